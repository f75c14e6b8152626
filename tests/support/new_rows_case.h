#pragma once
// One case both backends' tests run on a connection to a fresh database: new rows sent
// together (Connection::insertAll) to NM_DDHOD for teacher 1009 — who has no lines — of
// company 1. Rows are stored in order as their inserts would be (their nulls left out,
// fixed-width text without its trailing blanks), rows with their nulls in other columns
// among them; outside a transaction nothing is sent; a refused row is named by its index,
// and after the caller's rollback nothing of the batch is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::test {

inline void checkNewRowsSentTogether(server::Connection& db) {
    const auto stored = [&] {
        std::vector<std::string> out;
        const server::ResultSet rs = db.open(
            "DtsPGeneral",
            "SELECT COD_ASIG, HOR_CONT, LENGTH(NRO_CONT) FROM NM_DDHOD WHERE COD_EMPL = 1009"
            " ORDER BY HOR_CONT",
            {});
        for (const auto& row : rs.rows)
            out.push_back((row[0].isNull() ? std::string("-") : trimRight(row[0].asString())) +
                          "/" + row[1].asString() + "/" + row[2].asString());
        return out;
    };
    server::NewRows rows;
    rows.table = "nm_ddhod";
    rows.columns = {{"COD_EMPR", DataType::SmallInt, 0},
                    {"COD_EMPL", DataType::Float, 0},
                    {"NRO_CONT", DataType::FixedString, 12},
                    {"COD_ASIG", DataType::FixedString, 15},
                    {"HOR_CONT", DataType::SmallInt, 0}};
    rows.rows = {{Value(1), Value(1009.0), Value("10          "), Value("MAT101"), Value(2)},
                 {Value(1), Value(1009.0), Value("10"), Value(), Value(3)},
                 {Value(1), Value(1009.0), Value("10"), Value("FIS201"), Value(4)}};

    EXPECT_THROW(db.insertAll("DtsPNmDdhod", rows), Error);
    EXPECT_TRUE(stored().empty());

    db.beginTransaction();
    const std::vector<std::int64_t> ids = db.insertAll("DtsPNmDdhod", rows);
    db.commit();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_TRUE(ids[0] != ids[1] && ids[1] != ids[2] && ids[0] != ids[2]);
    EXPECT_EQ(stored(), (std::vector<std::string>{"MAT101/2/2", "-/3/2", "FIS201/4/2"}));

    server::NewRows refused = rows;
    refused.rows[1][3] = Value(std::string(16, 'X'));  // one more than its column holds
    db.beginTransaction();
    std::size_t at = 99;
    try {
        db.insertAll("DtsPNmDdhod", refused, &at);
        ADD_FAILURE() << "a text longer than its column was stored";
    } catch (const Error& e) {
        EXPECT_NE(e.message().find("admite 15"), std::string::npos) << e.message();
    }
    EXPECT_EQ(at, 1u);
    db.rollback();
    EXPECT_EQ(stored().size(), 3u);
}

}  // namespace zd::test
