/*
 * Gives each test its own SQLite database, filled with a small set of rows, and links a data
 * module to it through the connection objects a form would supply. SetUp has a fixed order:
 * directory, schema and connection come first, because insertFixture writes through that
 * connection, and the link is made once the rows exist. The inserts all go through exec, with
 * dates bound by dateParam as typed values. TearDown closes the database before deleting its
 * directory.
 */
#include "module/data/data_module_fixture.h"

#include <cstdlib>

#include "platform/core/datetime.h"
#include "server/backends.h"
#include "server/database_tools.h"
#include "suite/services/session.h"

namespace zd::test {

void DataModuleTest::SetUp() {
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable string; the
    // directory name is known only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "zd-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    const std::string file = (dir / "horario.db").string();
    server::createSchema(file);
    connection = server::openSqliteConnection(file);
    insertFixture();

    // The connection is passed as a plain pointer; the fixture's unique_ptr stays its owner.
    DCOMCnction.attach(connection.get());
    generalQuery.providerName = "DtsPGeneral";
    generalQuery.remoteServer = &DCOMCnction.server();
    link.DCOMCnction = &DCOMCnction;
    link.generalQuery = &generalQuery;
    module::linkToForm(*dataModule, link);
    // The tag is the current company code and is global, so it is set again for each test; a test
    // that switches to company 3 does not affect the next one.
    suite::application().tag = 1;
}

void DataModuleTest::TearDown() {
    connection.reset();
    // The error_code overload reports a failed removal through its argument, so cleaning up does
    // not throw.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void DataModuleTest::exec(const std::string& sql, const std::vector<server::Param>& params) {
    connection->execute("DtsPTemporal", sql, params);
}

server::Param DataModuleTest::dateParam(const std::string& name, int year, int month, int day) {
    return {name, DataType::DateTime, Value(DateTime::fromDate(year, month, day))};
}

void DataModuleTest::insertFixture() {
    // Companies: 1 and 3 share flag group 5, 1 and 2 share country 170.
    exec(
        "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES "
        "(1, 'Colegio Mayor de Occidente', '800100200', 170, 5), "
        "(2, 'Universidad del Caribe', '899123456', 170, 7), "
        "(3, 'Instituto Andino', '900300400', 218, 5)");
    // The same teacher code exists in two companies with different names, so a query that leaves
    // out the company reads a visibly different or extra row.
    exec(
        "INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, NOM_EMPL, APE_EMPL, COD_INTE, TIP_DOCU) "
        "VALUES (1, 79123456, 'CARLOS ANDRÉS', 'PÉREZ GÓMEZ', 'D001', 'C'), "
        "(3, 79123456, 'CARLOS', 'PÉREZ', 'A17', 'C')");
    // The two contracts differ only in their number, so a query that ignores NRO_CONT finds two
    // rows instead of one.
    for (const char* contract : {"9", "10"}) {
        exec(
            "INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM, "
            "FEC_INGR, FEC_VENC, TIP_REMU, IND_ACTI) VALUES "
            "(1, 79123456, :NRO, 'DOC001', 10, 1, :INGR, :VENC, 'M', 'A')",
            {{"NRO", DataType::String, Value(contract)},
             dateParam("INGR", 2024, 1, 15),
             dateParam("VENC", 2024, 12, 15)});
    }
    exec(
        "INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, NOM_CARG) VALUES "
        "(1, 'DOC001', 'DOCENTE DE CÁTEDRA')");
    exec(
        "INSERT INTO GN_CCOST (COD_EMPR, COD_CCOS, NOM_CCOS) VALUES "
        "(1, 10, 'FACULTAD DE INGENIERÍA')");
    exec("INSERT INTO NM_TNOMI (COD_EMPR, COD_TNOM, NOM_TNOM) VALUES (1, 1, 'QUINCENAL')");
    exec(
        "INSERT INTO NM_DCADO (COD_EMPR, COD_CADO, NOM_CADO, VAL_CADO) VALUES "
        "(1, 3, 'ASOCIADO', 25000)");
    exec(
        "INSERT INTO NM_DRDOC (COD_EMPR, COD_EMPL, NRO_CONT, COD_CADO) VALUES "
        "(1, 79123456, '10', 3)");
    exec(
        "INSERT INTO NM_DASIG (COD_EMPR, COD_ASIG, NOM_ASIG) VALUES "
        "(1, 'MAT101', 'CÁLCULO DIFERENCIAL')");
    exec("INSERT INTO NM_CONCE (COD_EMPR, COD_CONC, NOM_CONC) VALUES (1, 105, 'HORA CÁTEDRA')");

    // Lines of contract "10": two in the first half of 2024 (4 + 2 contracted hours), one
    // ending in December (3 hours).
    struct Line {
        const char* group;
        int dayHours, nightHours, contracted, month, day;
    };
    // The totals differ on purpose of the column: day plus night hours give 2 + 2 + 3 = 7,
    // contracted hours 4 + 2 + 3 = 9.
    for (const Line& line :
         {Line{"G1", 2, 0, 4, 6, 15}, Line{"G2", 0, 2, 2, 5, 31}, Line{"G3", 3, 0, 3, 12, 6}}) {
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, COD_GRUP, INT_DIUR, "
            "INT_NOCT, HOR_CONT, DIA_SEMA, FEC_FINA) VALUES "
            "(1, 79123456, '10', 'MAT101', :GRUP, :DIUR, :NOCT, :CONT, '1', :FINA)",
            {{"GRUP", DataType::String, Value(line.group)},
             {"DIUR", DataType::SmallInt, Value(line.dayHours)},
             {"NOCT", DataType::SmallInt, Value(line.nightHours)},
             {"CONT", DataType::SmallInt, Value(line.contracted)},
             dateParam("FINA", 2024, line.month, line.day)});
    }
}

}  // namespace zd::test
