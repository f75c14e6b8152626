// The data module's datasets: what every one of them is, and every fixed query run against
// the schema, each declared field checked against the column it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "module/composition/dtm_di_zoduv.h"
#include "module/data/data_module_fixture.h"
#include "platform/core/text.h"
#include "suite/services/gn_libre.h"

namespace zd::test {
namespace {

// Every dataset of the data module is a remote client dataset of company 0 without audit
// fields, and nothing is open before a rule opens it.
TEST(DatasetCatalogue, everyDatasetIsARemoteSetOfCompanyZeroWithoutAuditFields) {
    module::TDtmDiZoduv dm;
    for (const db::ClientDataSet* ds : dm.dataSets()) {
        SCOPED_TRACE(ds->name());
        EXPECT_FALSE(ds->providerName.empty());
        EXPECT_EQ(ds->company, 0);
        EXPECT_FALSE(ds->auditFields);
        EXPECT_FALSE(ds->active());
    }
}

// A name listed twice is one value: setting it once fills both places of the query.
TEST(DatasetCatalogue, aRepeatedParameterNameIsOneValue) {
    // The places of this query are company, employee, company, employee, at indexes 0 to 3.
    // Setting the company by name must therefore show 4 at index 2 as well, and the four places
    // must reach the server as two parameters.
    module::TDtmDiZoduv dm;
    dm.QryMaxNmContr.params().byName("P_COD_EMPR").setAsInteger(4);
    EXPECT_EQ(dm.QryMaxNmContr.params()[2].value().asInteger(), 4);
    EXPECT_EQ(dm.QryMaxNmContr.params().toServer().size(), 2u);
}

// Each fixed query, re-queried as the rules do (values in parameter order), runs on the
// schema and reads the fixture.
TEST_F(DataModuleTest, everyFixedQueryRunsOnTheSchema) {
    struct Run {
        db::ClientDataSet* dataSet;
        std::vector<Value> values;
        int rows;
        std::string field, text;  // one value of the first row, trimmed
    };
    const std::vector<Run> runs = {
        {&dm.QryDiZoduv, {}, 0, "", ""},
        {&dm.QryNmDdhod, {1, kTeacher, "10"}, 3, "COD_ASIG", "MAT101"},
        {&dm.QryBiEmple, {1, kTeacher}, 1, "ape_empl", "PÉREZ GÓMEZ"},
        {&dm.QryNmContr, {1, kTeacher, "10"}, 1, "FEC_VENC", "15/12/2024"},
        // Contract numbers are text: "9" is the maximum over "10".
        {&dm.QryMaxNmContr, {1, kTeacher, 1, kTeacher}, 1, "NRO_CONT", "9"},
        {&dm.QryBiCargo, {1, "DOC001"}, 1, "nom_carg", "DOCENTE DE CÁTEDRA"},
        {&dm.QryGnCcost, {1, 10}, 1, "nom_ccos", "FACULTAD DE INGENIERÍA"},
        {&dm.QryNmTnomi, {1, 1}, 1, "nom_tnom", "QUINCENAL"},
        {&dm.QryNmDcado, {1, 3}, 1, "VAL_CADO", "25000"},
        {&dm.QryNmDrdoc, {1, kTeacher, "10"}, 1, "COD_CADO", "3"},
        {&dm.QryNmDasig, {1, "MAT101"}, 1, "NOM_ASIG", "CÁLCULO DIFERENCIAL"},
        {&dm.QryNmConce, {1, 105}, 1, "nom_conc", "HORA CÁTEDRA"},
        {&dm.QrySumHorSema, {1, kTeacher, "10"}, 1, "SUMA", "7"},
        {&dm.QryMaxFecFina, {1, kTeacher, "10"}, 1, "FEC_FINA", "06/12/2024"},
        {&dm.QryMaxHorCont, {1, kTeacher, "10"}, 3, "COD_ASIG", "MAT101"},
        {&dm.QryActNmContr, {1, kTeacher, "10"}, 1, "fec_venc", "15/12/2024"},
        {&dm.QryGnEmpre, {2}, 1, "NIT_EMPR", "899123456"},
        {&dm.QryGnVexof, {"Z0000072", 1, 1}, 0, "", ""},
    };
    // Every dataset is run here but QryTemporal, which has no text of its own, and the line
    // delete, a command (below).
    std::set<const db::ClientDataSet*> run{&dm.QryTemporal, &dm.QryDeleteNmDdhod};
    for (const Run& r : runs) run.insert(r.dataSet);
    for (const db::ClientDataSet* ds : dm.dataSets())
        EXPECT_TRUE(run.count(ds)) << ds->name() << " no se prueba sobre el esquema";

    suite::TDtmGnLibre gnLibre;
    for (const Run& r : runs) {
        db::ClientDataSet& ds = *r.dataSet;
        SCOPED_TRACE(ds.name());
        ASSERT_NO_THROW(gnLibre.ReConsultar(ds, r.values));
        EXPECT_EQ(ds.recordCount(), r.rows);
        if (!r.field.empty()) {
            EXPECT_EQ(trim(ds.fieldValue(r.field).asString()), r.text);
        }
        // A declared field reads a column of the open, at least as wide, so nothing read is
        // cut, and of the column's type where the schema declares it (a one-table select; an
        // aggregate's type is its values'). The header and the lines declare theirs with
        // their rules.
        if (&ds != &dm.QryDiZoduv && &ds != &dm.QryNmDdhod) {
            const server::ResultSet columns =
                connection->open(ds.providerName, ds.commandText(), ds.params().toServer());
            for (int f = 0; f < ds.fieldCount(); ++f) {
                const db::Field& field = ds.field(f);
                const auto column = std::find_if(
                    columns.columns.begin(), columns.columns.end(), [&](const server::Column& c) {
                        return upperCase(c.name) == upperCase(field.name());
                    });
                ASSERT_NE(column, columns.columns.end()) << field.name();
                if (!columns.updateTable.empty()) {
                    EXPECT_EQ(field.dataType(), column->type) << field.name();
                }
                EXPECT_GE(field.size(), column->width) << field.name();
            }
        }
        ds.close();
    }
}

// The contract's dates name themselves in the header save's refusals (before_post_test).
TEST(DatasetCatalogue, theContractsDatesCarryTheLabelsTheRefusalsShow) {
    module::TDtmDiZoduv dm;
    EXPECT_EQ(dm.QryNmContr.fieldByName("fec_ingr").displayLabel(), "Fecha Ingreso Contrato");
    EXPECT_EQ(dm.QryNmContr.fieldByName("FEC_VENC").displayLabel(), "Fecha Vencimiento Contrato");
}

// The delete returns no rows to read, so it goes through execute() and not open(). Its text says
// DELETE without FROM, a form SQLite's own grammar does not accept, so success also depends on the
// text being adapted on its way to the database.
TEST_F(DataModuleTest, theLineDeleteRunsAsACommand) {
    // Set by index in text order: company, employee, contract. The contract number is text, as in
    // the lookup queries.
    dm.QryDeleteNmDdhod.params()[0].setAsSmallInt(1);
    dm.QryDeleteNmDdhod.params()[1].setAsFloat(kTeacher);
    dm.QryDeleteNmDdhod.params()[2].setAsString("10");
    // The result is the number of deleted rows, here the fixture's three lines of contract "10".
    EXPECT_EQ(dm.QryDeleteNmDdhod.execute(), 3);
    // Reads the lines again with the same three keys, which proves that the rows are gone and not
    // merely counted.
    suite::TDtmGnLibre().ReConsultar(dm.QryNmDdhod, {1, kTeacher, "10"});
    EXPECT_TRUE(dm.QryNmDdhod.isEmpty());
}

}  // namespace
}  // namespace zd::test
