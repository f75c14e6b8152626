// The query-by-example on PostgreSQL, which types each parameter after what it is compared
// with: numbers out of a column's range or with decimals for an integer column, texts and
// dates all run and compare as typed.
#include <algorithm>

#include "module/ui/teacher_search.h"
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

// The search by teacher runs on PostgreSQL as on the embedded file: contains, without regard
// to case or accents, in names, both names together or the identification, of the header's
// company only; the text typed is a bound value.
TEST_F(PostgresQueryByExample, HeadersAreFoundByTheirTeachersNameOrIdentification) {
    exec(
        "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES"
        " (2, 'Otra', '1', 169, 1)");
    exec(
        "INSERT INTO BI_EMPLE VALUES (1, 2002, 'JOSÉ', 'NÚÑEZ', 'D002', 'C'),"
        " (2, 1001, 'OTRO', 'DOCENTE', 'D003', 'C')");
    for (const char* header :
         {"(1, 1001, '9')", "(1, 1001, '10')", "(1, 2002, '1')", "(2, 1001, '7')"})
        exec(std::string("INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT) VALUES ") + header);
    db::ClientDataSet headers{"QryDiZoduv"};
    headers.providerName = "DtsPDiZoduv";
    headers.remoteServer = db.get();
    headers.setCommandText("SELECT * FROM NM_DHODO WHERE COD_EMPR = 1");
    suite::TZSDBQbe byTeacher;
    byTeacher.SetDataset(&headers);
    byTeacher.Tag = 1;
    byTeacher.SQLUpperCase = true;
    module::ui::addTeacherSearchFields(byTeacher);
    byTeacher.Inicializar(true);
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"nuñez", {"1"}},      {"NUNEZ", {"1"}}, {"josé n", {"1"}}, {"ana maria", {"10", "9"}},
        {"1001", {"10", "9"}}, {"docente", {}},  {"%", {}},         {"' OR 1=1 --", {}},
    };
    for (const auto& [text, expected] : cases) {
        byTeacher.apply({module::ui::teacherContaining(text)});
        std::vector<std::string> found;
        for (headers.first(); !headers.eof(); headers.next())
            found.push_back(trim(headers.fieldValue("NRO_CONT").asString()));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << text;
    }
}

}  // namespace
}  // namespace zd::test
