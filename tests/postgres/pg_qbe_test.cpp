// The query-by-example on PostgreSQL, which types each parameter after what it is compared
// with: numbers out of a column's range or with decimals for an integer column, texts and
// dates all run and compare as typed.
#include <algorithm>

#include "pg_fixture.h"
#include "platform/core/text.h"
#include "platform/db/client_dataset.h"
#include "suite/services/qbe.h"

namespace zd::test {
namespace {

class PostgresQueryByExample : public PgServerTest {
protected:
    void SetUp() override {
        PgServerTest::SetUp();
        if (IsSkipped()) return;
        contracts.providerName = "DtsPTemporal";
        contracts.remoteServer = db.get();
        contracts.setCommandText("SELECT COD_EMPR, COD_EMPL, NRO_CONT, FEC_INGR FROM NM_CONTR");
        qbe.SetDataset(&contracts);
        qbe.Inicializar(true);
        qbe.Zquery(" WHERE 1=0");  // the fields, no rows
    }

    std::vector<std::string> contractsFound(const std::vector<suite::TZSDBQbe::Criterion>& c) {
        qbe.apply(c);
        std::vector<std::string> out;
        for (contracts.first(); !contracts.eof(); contracts.next())
            out.push_back(trim(contracts.fieldValue("NRO_CONT").asString()));
        std::sort(out.begin(), out.end());
        return out;
    }

    db::ClientDataSet contracts{"CdsTmp"};
    suite::TZSDBQbe qbe;
};

TEST_F(PostgresQueryByExample, EveryKindOfValueRunsAsAParameter) {
    using V = std::vector<std::string>;
    EXPECT_EQ(contractsFound({{"COD_EMPR", "=", "99999"}}), V{});  // beyond SMALLINT
    EXPECT_EQ(contractsFound({{"COD_EMPR", "=", "1"}, {"COD_EMPL", "<", "1001.5"}}),
              (V{"10", "9"}));
    EXPECT_EQ(contractsFound({{"NRO_CONT", "=", "9"}}), V{"9"});  // blank-padded column
    EXPECT_EQ(contractsFound({{"FEC_INGR", ">=", "01/07/2024"}}), V{"10"});
    qbe.SQLUpperCase = true;
    EXPECT_EQ(contractsFound({{"NRO_CONT", "LIKE", "1%"}, {"FEC_INGR", "<>", "15/01/2024"}}),
              V{"10"});
    EXPECT_EQ(contractsFound({{"NRO_CONT", "=", "x' OR '1'='1"}}), V{});
}

}  // namespace
}  // namespace zd::test
