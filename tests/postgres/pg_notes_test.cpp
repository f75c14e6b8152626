// The notes buttons' notes on PostgreSQL: kept per company, form and key (the form's own under
// an empty key), read back by another connection, a text of the column's full width in
// two-byte characters whole, another company's never seen; a database without the notes
// table, or of the layout before notes had a company, says so in Spanish.
#include "pg_fixture.h"
#include "platform/core/failure_cause.h"
#include "platform/core/text.h"
#include "server/postgres/pg_session.h"
#include "suite/services/notes_store.h"

namespace zd::test {
namespace {

using PostgresNotes = PgServerTest;

TEST_F(PostgresNotes, AreKeptPerFormAndKeyAndReadBackByAnotherConnection) {
    std::string fullWidth;
    for (std::size_t i = 0; i < suite::kNoteTextWidth; ++i) fullWidth += "ñ";
    const DateTime written = DateTime(DateTime::fromDate(2025, 3, 14).days + 0.5);
    suite::NotesStore store(*db, 1);
    store.add("FrmDiZoduv", "1001", {"NOMINA", written, "Dicta solo en la noche"});
    store.add("FrmDiZoduv", "1001", {"ADMIN", written, fullWidth});
    store.add("FrmDiZoduv", "", {"NOMINA", written, "Revisar los horarios en enero"});

    const auto other = connect();
    const suite::NotesStore reader(*other, 1);
    const std::vector<suite::Note> teacher = reader.notes("FrmDiZoduv", "1001");
    ASSERT_EQ(teacher.size(), 2u);
    EXPECT_EQ(teacher[0].text, "Dicta solo en la noche");
    EXPECT_EQ(teacher[0].user, "NOMINA");
    EXPECT_NEAR(teacher[0].written.days, written.days, 1e-6);
    EXPECT_EQ(teacher[1].text, fullWidth);
    EXPECT_EQ(teacher[1].user, "ADMIN");
    ASSERT_EQ(reader.notes("FrmDiZoduv", "").size(), 1u);
    EXPECT_TRUE(reader.notes("FrmOtraForma", "1001").empty());
    // Company 3 never sees company 1's notes, and numbers its own from 1.
    suite::NotesStore third(*other, 3);
    EXPECT_TRUE(third.notes("FrmDiZoduv", "1001").empty());
    third.add("FrmDiZoduv", "1001", {"NOMINA", written, "De la empresa 3"});
    ASSERT_EQ(third.notes("FrmDiZoduv", "1001").size(), 1u);
    EXPECT_EQ(reader.notes("FrmDiZoduv", "1001").size(), 2u);
    EXPECT_EQ(scalar("SELECT NUM_NOTA FROM GN_NOTAS WHERE COD_EMPR = 3"), Value(1));

    exec("DROP TABLE GN_NOTAS");
    const std::string missing = refusal([&] { (void)reader.notes("FrmDiZoduv", "1001"); });
    EXPECT_NE(missing.find(causeMessage(FailureCause::SchemaMismatch)), std::string::npos)
        << missing;
}

TEST_F(PostgresNotes, ADatabaseOfTheLayoutBeforeNotesHadACompanyIsToldAtOpen) {
    exec("ALTER TABLE GN_NOTAS DROP COLUMN COD_EMPR");
    exec("UPDATE ZD_SCHEMA SET VERSION = 1");
    try {
        connect();
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "No se pudo abrir la base de datos " +
                                   server::describePgTarget(database->uri) + ": " +
                                   causeMessage(FailureCause::SchemaMismatch));
        EXPECT_EQ(e.detail(),
                  "falta la columna GN_NOTAS.COD_EMPR. La base de datos tiene la versión 1 de la "
                  "estructura y este módulo usa la 2");
    }
    EXPECT_EQ(scalar("SELECT VERSION FROM ZD_SCHEMA"), Value(1));  // nothing changed
}

}  // namespace
}  // namespace zd::test
