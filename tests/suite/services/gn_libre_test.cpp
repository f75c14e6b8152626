/*
 * Checks how ReConsultar re-runs a parameterised query on a client dataset. The fixture seeds
 * positions for two companies and points the dataset at the test connection. Each test then passes
 * a list of values and reads the names back to see which rows the query returned. Between them the
 * tests cover assignment by position, short lists, and lists refused with an Error that must leave
 * both parameters and rows untouched.
 */
#include "suite/services/gn_libre.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "suite_fixture.h"

namespace zd::suite {
namespace {

class ReConsultar : public SuiteDatabase {
protected:
    void SetUp() override {
        SuiteDatabase::SetUp();
        exec(
            "INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, NOM_CARG) VALUES"
            " (1, 'DOC', 'Docente'), (1, 'COO', 'Coordinador'), (2, 'DOC', 'Docente sede 2')");
        positions.providerName = "DtsPBiCargo";
        positions.remoteServer = &connection.server();
        positions.setCommandText(
            "SELECT COD_CARG, NOM_CARG FROM BI_CARGO WHERE COD_CARG >= :DESDE"
            " AND COD_EMPR = :COD_EMPR ORDER BY COD_CARG");
        // The order of these two calls is the order in which ReConsultar hands out its values: the
        // first goes to DESDE, the second to COD_EMPR.
        positions.params().add("DESDE", DataType::String);
        positions.params().add("COD_EMPR", DataType::SmallInt);
    }

    // Rewinds first, so it can be called repeatedly; it leaves the cursor at the end.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (positions.first(); !positions.eof(); positions.next())
            out.push_back(trimRight(positions.fieldValue("NOM_CARG").asString()));
        return out;
    }

    db::ClientDataSet positions{"QryBiCargo"};
    TDtmGnLibre libre;
};

TEST_F(ReConsultar, AssignsValuesInParameterOrderAndReadsAfreshEveryTime) {
    libre.ReConsultar(positions, {"A", 1});
    EXPECT_EQ(names(), (std::vector<std::string>{"Coordinador", "Docente"}));

    // AUX is past 'A' and sorts before COO. The values passed next are the same as before, so the
    // new row shows up only if the query really runs again.
    exec("INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, NOM_CARG) VALUES (1, 'AUX', 'Auxiliar')");
    libre.ReConsultar(positions, {"A", 1});
    EXPECT_EQ(names(), (std::vector<std::string>{"Auxiliar", "Coordinador", "Docente"}));
}

TEST_F(ReConsultar, FewerValuesLeaveTheOtherParametersAsTheyWere) {
    libre.ReConsultar(positions, {"D", 2});
    // One value for two parameters: DESDE becomes "A" and COD_EMPR stays 2, which leaves the
    // single position of company 2.
    libre.ReConsultar(positions, {"A"});
    EXPECT_EQ(positions.params().byName("COD_EMPR").value().asInteger(), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Docente sede 2"}));
}

TEST_F(ReConsultar, RefusedValuesChangeNeitherParametersNorRows) {
    libre.ReConsultar(positions, {"D", 1});

    EXPECT_THROW(libre.ReConsultar(positions, {"A", 1, 3}), Error);   // more values than parameters
    // The first value is valid and the second is not. DESDE must still be "D" afterwards, so a
    // list has to be checked as a whole before anything is assigned.
    EXPECT_THROW(libre.ReConsultar(positions, {"A", "dos"}), Error);  // not a small integer

    EXPECT_EQ(positions.params().byName("COD_EMPR").value().asInteger(), 1);
    EXPECT_EQ(positions.params().byName("DESDE").value().asString(), "D");
    EXPECT_TRUE(positions.active());
    EXPECT_EQ(names(), (std::vector<std::string>{"Docente"}));
}

TEST_F(ReConsultar, TheTooManyValuesMessageNamesTheDataset) {
    try {
        libre.ReConsultar(positions, {"A", 1, 3});
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "ReConsultar de 'QryBiCargo': 3 valores para 2 parámetros");
    }
}

}  // namespace
}  // namespace zd::suite
