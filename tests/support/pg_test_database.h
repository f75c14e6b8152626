#pragma once
// A PostgreSQL database of its own on the test command's throwaway cluster (ZD_PG_URI, see
// scripts/pg-cluster.sh): created empty from template0 with the server's schema (and the
// demonstration data when asked), dropped by the destructor (its connections ended). Named
// "zd_<prefix>_<pid>_<n>" so that tests running in parallel never share one.
//
// ZD_REQUIRE_POSTGRES() skips a test when ZD_PG_URI is not set (ctest run by hand, without
// the cluster); the test command always sets it.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "server/database_tools.h"
#include "server/demo/demo_data.h"

#define ZD_REQUIRE_POSTGRES()                                                                   \
    do {                                                                                        \
        if (!::zd::test::PgTestDatabase::clusterUri())                                          \
            GTEST_SKIP() << "ZD_PG_URI no está definido: las pruebas de PostgreSQL necesitan " \
                            "el clúster que inicia scripts/test.sh";                            \
    } while (0)

namespace zd::test {

class PgTestDatabase {
public:
    enum class Contents { Empty, Schema, DemoData };

    static const char* clusterUri() {
        const char* uri = std::getenv("ZD_PG_URI");
        return uri && *uri ? uri : nullptr;
    }

    explicit PgTestDatabase(const std::string& prefix, Contents contents = Contents::Schema)
        : name_(uniqueName(prefix)) {
        admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        admin("CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'");
        uri = uriFor(name_);
        if (contents != Contents::Empty) server::createSchema(uri);
        if (contents == Contents::DemoData) server::loadDemoData(uri);
    }
    ~PgTestDatabase() {
        try {
            admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (...) {  // a failed drop only leaves a database in a throwaway cluster
        }
    }
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    // The cluster's URI with this database in place of its own.
    static std::string uriFor(const std::string& database) {
        const std::string cluster = clusterUri();
        const auto query = cluster.find('?');
        return "postgresql:///" + database +
               (query == std::string::npos ? std::string() : cluster.substr(query));
    }

    // Runs one statement on the cluster's own database as its superuser.
    static void admin(const std::string& sql) {
        PGconn* conn = PQconnectdb(clusterUri());
        if (PQstatus(conn) != CONNECTION_OK) {
            const std::string error = PQerrorMessage(conn);
            PQfinish(conn);
            throw std::runtime_error("cluster: " + error);
        }
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        PGresult* r = PQexec(conn, sql.c_str());
        const bool ok =
            PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string error = ok ? "" : PQerrorMessage(conn);
        PQclear(r);
        PQfinish(conn);
        if (!ok) throw std::runtime_error(sql + ": " + error);
    }

    const std::string& name() const { return name_; }
    std::string uri;

private:
    static std::string uniqueName(const std::string& prefix) {
        static int made = 0;
        return "zd_" + prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    }
    std::string name_;
};

}  // namespace zd::test
