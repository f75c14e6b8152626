// The before-save step: the academic configuration read at every save, the information
// the academic system requires, and the contract record captured for it.
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "save_fixture.h"

namespace zd::test {
namespace {

// The end of the refusal, written after the list of missing names: "La información de Centro es
// requerida para la Sincronización de Docentes."
const std::string kMissingFill = " es requerida para la Sincronización de Docentes.";
// No academic-system library: a stored save sends nothing and shows nothing.
const char* kNoLibrary = "libZActDocenAusente.so";

// Each test starts with an academic service configured, so the required-information check is on
// until a test removes the service.
class BeforePostTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        if (IsSkipped()) return;
        dm->academicLibrary_ = kNoLibrary;
        // The address only has to be readable as configuration; without the library nothing is
        // sent to it.
        configureAcademicService("http://127.0.0.1:9/docentes");
    }
};

TEST_F(BeforePostTest, MissingInformationIsListedAndRefused) {
    struct Case {
        std::vector<std::string> emptied;
        std::string list;
    };
    // The list follows the order of the check, not the order in which fields were emptied: the
    // third case clears COD_CADO first, yet "Identificación" leads. Names with a blank in them are
    // quoted.
    const std::vector<Case> cases = {
        {{"COD_CENT", "COD_AREA", "COD_DPTO"}, "Centro,Area,Departamento"},
        {{"COD_CENT", "NRO_CONT"}, "\"Nro. Contrato\",Centro"},
        {{"COD_CADO", "IND_ACTI", "COD_EMPL"}, "Identificación,\"Ind. Actividad\",Categoría"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        editHeader(1);
        for (const std::string& name : c.emptied) header().fieldByName(name).clear();
        EXPECT_EQ(refusal([&] { header().post(); }), "La información de " + c.list + kMissingFill);
        // The header stays in editing with what was entered; nothing reached the server.
        EXPECT_EQ(header().state(), db::DataSetState::Edit);
        for (const std::string& name : c.emptied) EXPECT_TRUE(header().fieldByName(name).isNull());
        EXPECT_EQ(requestLog.to("DtsPDiZoduv").size(), 1u);  // the open only
        EXPECT_EQ(storedColumn("COD_CENT", kTeacher, "9").asString(), "C01 ");
        // Drops the cleared values, so the next case starts again from the stored row.
        header().cancel();
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BeforePostTest, CategoryZeroCountsAsFilled) {
    editHeader(1);
    header().setFieldValue("COD_CADO", 0);
    // Only null counts as missing, so 0 passes here although a cleared COD_CADO is refused above.
    EXPECT_EQ(refusal([&] { header().post(); }), "");
    EXPECT_EQ(storedColumn("COD_CADO", kTeacher, "9").asInteger(), 0);
    EXPECT_EQ(dm->gEsDocente.COD_CADO, 0);
}

TEST_F(BeforePostTest, ContractWithoutEntryDateBlocksOnlyWhenConfigured) {
    editHeader(3);
    header().setFieldValue("COD_AREA", "A02");
    EXPECT_EQ(refusal([&] { header().post(); }),
              "La información de \"Fecha Ingreso Contrato\"" + kMissingFill);
    EXPECT_EQ(header().state(), db::DataSetState::Edit);
    EXPECT_EQ(storedColumn("COD_AREA", kNoEntryDate, "5").asString(), "A01");

    // The refused edit is still open with "A02" in it, so the second post stores that value
    // without entering it again; only the configuration has changed.
    removeAcademicService();
    EXPECT_EQ(refusal([&] { header().post(); }), "");
    EXPECT_FALSE(dm->gBoExisteWSDocentes);
    EXPECT_EQ(storedColumn("COD_AREA", kNoEntryDate, "5").asString(), "A02");
}

TEST_F(BeforePostTest, WithoutServiceNothingIsRequired) {
    removeAcademicService();
    editHeader(1);
    // These are the fields whose absence is refused in the first case above when a service is
    // configured.
    for (const char* name : {"COD_CENT", "COD_AREA", "COD_DPTO"})
        header().fieldByName(name).clear();
    EXPECT_EQ(refusal([&] { header().post(); }), "");
    EXPECT_TRUE(storedColumn("COD_CENT", kTeacher, "9").isNull());
}

TEST_F(BeforePostTest, CapturesTheContractRecordFieldByField) {
    editHeader(1);
    // The ampersand must arrive in the record as typed: nothing is escaped at this step.
    header().setFieldValue("COD_DPTO", "D&1");
    header().post();
    const module::TDocente& captured = dm->gEsDocente;
    EXPECT_EQ(captured.COD_EMPL, kTeacher);
    EXPECT_EQ(captured.NRO_CONT, "9           ");  // as stored: blank-filled to 12
    EXPECT_EQ(captured.IND_ACTI, "A");
    EXPECT_EQ(captured.COD_CENT, "C01 ");  // untrimmed
    EXPECT_EQ(captured.COD_AREA, "A01");
    EXPECT_EQ(captured.COD_DPTO, "D&1");
    EXPECT_EQ(captured.COD_CADO, 3);
    EXPECT_EQ(captured.TIP_REMU, "H ");
    EXPECT_EQ(captured.FEC_INIC, DateTime::fromDate(2024, 1, 15));
    EXPECT_EQ(captured.FEC_FINA, DateTime::fromDate(2024, 12, 15));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BeforePostTest, EmptyPayTypeIsCapturedAsOneBlank) {
    exec("UPDATE NM_CONTR SET TIP_REMU = NULL WHERE COD_EMPL = 79123456 AND NRO_CONT = '10'");
    editHeader(2);
    header().post();
    // A null pay type becomes exactly one blank, neither empty nor filled to two like the stored
    // "H ".
    EXPECT_EQ(dm->gEsDocente.TIP_REMU, " ");
    EXPECT_EQ(dm->gEsDocente.NRO_CONT, "10          ");
}

TEST_F(BeforePostTest, ConfigurationIsReadAtEverySaveTrimmed) {
    // Each of the three texts has blanks, tabs or line ends around it, so each one shows its own
    // trimming.
    configureAcademicService(" \thttp://127.0.0.1:9/docentes\r\n", "  ACTUALIZA_CONTRATO ",
                             "\tclave ");
    editHeader(1);
    header().post();
    EXPECT_TRUE(dm->gBoExisteWSDocentes);
    EXPECT_EQ(dm->gStUrlu, "http://127.0.0.1:9/docentes");
    EXPECT_EQ(dm->gStServ, "ACTUALIZA_CONTRATO");
    EXPECT_EQ(dm->gStPeur, "clave");

    // Only the service of type "D" counts; without it the texts are emptied.
    exec("UPDATE GN_WEBSE SET TIP_SERV = 'N'");
    editHeader(1);
    header().post();
    EXPECT_FALSE(dm->gBoExisteWSDocentes);
    // Joined, the three are empty only if each of them is.
    EXPECT_EQ(dm->gStUrlu + dm->gStServ + dm->gStPeur, "");
    // The record of the last configured save is kept.
    EXPECT_EQ(dm->gEsDocente.COD_EMPL, kTeacher);
}

TEST_F(BeforePostTest, UnreadableConfigurationCountsAsMissing) {
    // With the table gone the configuration query fails; the save must take that as no service and
    // go on without a message.
    exec("DROP TABLE GN_WEBSE");
    editHeader(1);
    // With a service configured this empty field would be refused, so the save going through shows
    // that the check is off.
    header().fieldByName("COD_CENT").clear();
    EXPECT_EQ(refusal([&] { header().post(); }), "");
    EXPECT_FALSE(dm->gBoExisteWSDocentes);
    EXPECT_TRUE(storedColumn("COD_CENT", kTeacher, "9").isNull());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BeforePostTest, RequiredFieldsAreCheckedAfterTheAcademicCheck) {
    removeAcademicService();
    editHeader(1);
    header().fieldByName("COD_CARG").clear();
    EXPECT_EQ(refusal([&] { header().post(); }), "El campo 'Cargo' debe tener un valor");

    configureAcademicService("http://127.0.0.1:9/docentes");
    header().fieldByName("COD_CENT").clear();
    // COD_CARG is still empty from the first refusal, so both checks would now fail; the academic
    // message appears because that check runs first.
    EXPECT_EQ(refusal([&] { header().post(); }), "La información de Centro" + kMissingFill);
}

}  // namespace
}  // namespace zd::test
