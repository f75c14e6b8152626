/*
 * Prepares the header tests: the harness is started, the module's connection and two client sets
 * are routed through the recording connection, and reference rows for two companies are inserted.
 * A test then works on the header set, which the two starter methods open if needed and leave
 * appending or editing. The reference data has no NM_DHODO rows, so a test that needs a stored
 * header inserts it itself.
 */
#include "header_fixture.h"

#include "platform/core/text.h"

namespace zd::test {

void HeaderTest::SetUp() {
    ModuleHarnessOf::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so without this check the
    // lines below would run on a harness that was not set up.
    if (IsSkipped()) return;  // PostgreSQL without its cluster
    recording.target = connection.get();
    DCOMCnction.attach(&recording);
    // These two sets hold a remote server pointer of their own, so each is pointed at the recorder
    // separately.
    generalQuery.remoteServer = &recording;
    CdsGnEmpre.remoteServer = &recording;
    insertReferenceData();
}

void HeaderTest::startNewHeader() {
    if (!header().active()) header().open();
    header().append();
}

void HeaderTest::editFirstHeader() {
    if (!header().active()) header().open();
    // The test must have inserted a header beforehand, since the fixture adds none.
    header().first();
    header().edit();
}

void HeaderTest::insertReferenceData() {
    // Both dates are joined into the SQL without quotes, so day() has to return a complete SQL
    // expression.
    const std::string enrolled = day(2024, 1, 15);
    const std::string expires = day(2024, 12, 15);
    // Apart from GN_EMPRE and NM_DCADO, the inserts name no columns, so their values must follow
    // the column order of the schema. The long cost centre name has 90 characters, more than the
    // 60 of DtfNmbCCosto.
    const std::vector<std::string> statements = {
        "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES"
        " (1, 'Colegio Mayor de Santa Lucía', '860012345', 169, 0),"
        " (2, 'Instituto Técnico del Valle', '899123456', 169, 0)",
        "INSERT INTO BI_EMPLE VALUES"
        " (1, 79123456, 'ANA MARÍA', 'ROJAS PÉREZ', 'D0001', 'C'),"
        " (1, 52987654, 'LUIS FERNANDO', 'GÓMEZ ARIAS', 'D0002', 'C'),"
        " (1, 41222333, 'MARTA', 'SUÁREZ', 'D0003', 'C'),"
        " (2, 80555111, 'CARLOS', 'MÉNDEZ LÓPEZ', 'D0100', 'C')",
        "INSERT INTO NM_CONTR VALUES"
        " (1, 79123456, '9', 'DOC01', 10, 1, " +
            enrolled + ", " + expires +
            ", 'H', 'A'),"
            " (1, 79123456, '10', 'COORD', 20, 2, " +
            enrolled + ", " + expires +
            ", 'M', 'A'),"
            " (1, 52987654, '3', 'DOC01', 10, 1, " +
            enrolled + ", " + expires +
            ", 'H', 'I'),"
            " (1, 52987654, '4', 'DOC01', 10, 1, " +
            enrolled + ", " + expires +
            ", 'H', 'I'),"
            " (2, 80555111, '1', 'DOC01', 10, 1, " +
            enrolled + ", " + expires + ", 'H', 'A')",
        "INSERT INTO NM_DRDOC VALUES (1, 79123456, '9', 3), (1, 79123456, '10', 4)",
        "INSERT INTO BI_CARGO VALUES (1, 'DOC01', 'Docente de cátedra'),"
        " (1, 'COORD', 'Coordinador académico'), (2, 'DOC01', 'Docente')",
        "INSERT INTO GN_CCOST VALUES (1, 10, 'Sede Norte'),"
        " (1, 20, 'Sede Centro de Formación Avanzada en Ciencias de la Educación y Pedagogía"
        " Aplicada al Aula'), (2, 10, 'Sede Única')",
        "INSERT INTO NM_TNOMI VALUES (1, 1, 'Quincenal'), (1, 2, 'Mensual'), (2, 1, 'Mensual')",
        "INSERT INTO NM_DCADO (COD_EMPR, COD_CADO, NOM_CADO, VAL_CADO) VALUES"
        " (1, 0, 'Sin categoría', 0), (1, 3, 'Asistente', 21500.5), (1, 4, 'Asociado', 30000),"
        " (2, 5, 'Titular', 42000)",
        "INSERT INTO NM_CENDO VALUES (1, 'C01', 'Centro Principal')",
        "INSERT INTO NM_AREDO VALUES (1, 'A01', 'Área de Ciencias Básicas')",
        "INSERT INTO NM_DPTDO VALUES (1, 'A01', 'D01', 'Departamento de Matemáticas')",
        "INSERT INTO GN_ARBOL VALUES (1, 1, 'BI', 'Organigrama', 'S', 0),"
        " (1, 2, 'BI', 'Organigrama anterior', 'N', 0), (1, 3, 'NM', 'Árbol de nómina', 'S', 0),"
        " (2, 4, 'BI', 'Organigrama', 'S', 0)",
        "INSERT INTO GN_NIVAR VALUES (1, 1, 101, NULL, 1, 1, 'Rectoría'),"
        " (1, 1, 102, 101, 2, 10, 'Facultad de Ciencias'),"
        " (1, 1, 103, 101, 2, 20, 'Facultad de Artes')",
    };
    for (const std::string& statement : statements) exec(statement);
}

}  // namespace zd::test
