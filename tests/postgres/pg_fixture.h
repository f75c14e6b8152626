/*
 * Gives each test a database of its own with one company, one teacher, two contracts and a few
 * teaching lines. SetUp creates the database, then the connection, then the rows, because the
 * inserts run through that connection; TearDown lets go in the reverse order. The helpers exec,
 * query and scalar share that connection and the DtsPGeneral provider, so they also share its
 * transaction, while connect opens a separate session on the same database.
 */
#pragma once
// A fresh PostgreSQL database per test (the server's schema and a small fixture) reached
// through a real PostgreSQL connection; skipped when the test command's cluster is absent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/error.h"
#include "server/backends.h"
#include "support/pg_test_database.h"

namespace zd::test {

class PgServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here ends only this function, so a derived SetUp has to check IsSkipped() before
        // it uses db, which is then still null.
        ZD_REQUIRE_POSTGRES();
        database = std::make_unique<PgTestDatabase>("server");
        db = connect();
        // Teacher 1001 has contracts "9" and "10"; the lines of 1001/"9" end on two dates.
        exec(
            "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES"
            " (1, 'Universidad de Prueba', '890100200', 169, 1)");
        exec("INSERT INTO BI_EMPLE VALUES (1, 1001, 'ANA MARÍA', 'GÓMEZ', 'D001', 'C')");
        exec(
            "INSERT INTO NM_CONTR VALUES (1, 1001, '9', 'DOC01', 10, 1, '2024-01-15',"
            " '2024-06-30', 'H', 'A'), (1, 1001, '10', 'DOC01', 10, 1, '2024-07-01',"
            " '2024-12-15', 'C', 'A')");
        exec("INSERT INTO GN_PPROG VALUES ('ZNmDcado', 'programas/ZNmDcado.so ')");
        // The hour columns carry 1899-12-30, the usual day zero of a value that is only a time of
        // day. INT_DIUR and INT_NOCT add up to 2 + 2 + 4 = 8 over the three lines.
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, HIN_DIUR, HFI_DIUR,"
            " INT_DIUR, INT_NOCT, DIA_SEMA, FEC_FINA) VALUES"
            " (1, 1001, '9', 'MAT101', '1899-12-30 07:00', '1899-12-30 09:00', 2, 0, '1',"
            " '2024-05-31'),"
            " (1, 1001, '9', 'MAT101', '1899-12-30 07:00', '1899-12-30 09:00', 2, 0, '1',"
            " '2024-05-31'),"
            " (1, 1001, '9', 'FIS201', NULL, NULL, 0, 4, '5', '2024-06-07')");
    }
    void TearDown() override {
        // The connection goes before the database it is open on. Resetting an empty pointer does
        // nothing, so this also holds after a skip or when a derived TearDown has reset both
        // already.
        db.reset();
        database.reset();
    }

    // The caller owns the new session, which does not see what db has changed in a transaction
    // until it commits.
    std::unique_ptr<server::Connection> connect(const std::string& user = {},
                                                const std::string& password = {}) const {
        return server::openPostgresConnection(database->uri, user, password);
    }
    int exec(const std::string& sql, const std::vector<server::Param>& params = {}) {
        return db->execute("DtsPGeneral", sql, params);
    }
    server::ResultSet query(const std::string& sql, const std::vector<server::Param>& params = {}) {
        return db->open("DtsPGeneral", sql, params);
    }
    Value scalar(const std::string& sql, const std::vector<server::Param>& params = {}) {
        const auto rs = query(sql, params);
        // A query without rows gives a default Value instead of reading past the end of an empty
        // vector.
        return rs.rows.empty() ? Value() : rs.rows[0][0];
    }
    // Runs the action and returns the text of the Error it throws. An empty result means that
    // nothing was thrown, so a search for the expected words then fails; other exception types
    // pass through to the test.
    static std::string refusal(const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }

    std::unique_ptr<PgTestDatabase> database;
    std::unique_ptr<server::Connection> db;
};

}  // namespace zd::test
