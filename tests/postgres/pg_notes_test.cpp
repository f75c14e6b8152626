// The notes buttons' notes on PostgreSQL: kept per form and key (the form's own under an empty
// key), read back by another connection, a text of the column's full width in two-byte
// characters whole; a database made without the notes table says so in Spanish.
#include "pg_fixture.h"
#include "platform/core/failure_cause.h"
#include "platform/core/text.h"
#include "suite/services/notes_store.h"

namespace zd::test {
namespace {

using PostgresNotes = PgServerTest;

TEST_F(PostgresNotes, AreKeptPerFormAndKeyAndReadBackByAnotherConnection) {
    std::string fullWidth;
    for (std::size_t i = 0; i < suite::kNoteTextWidth; ++i) fullWidth += "ñ";
    const DateTime written = DateTime(DateTime::fromDate(2025, 3, 14).days + 0.5);
    suite::NotesStore store(*db);
    store.add("FrmDiZoduv", "1001", {"NOMINA", written, "Dicta solo en la noche"});
    store.add("FrmDiZoduv", "1001", {"ADMIN", written, fullWidth});
    store.add("FrmDiZoduv", "", {"NOMINA", written, "Revisar los horarios en enero"});

    const auto other = connect();
    const suite::NotesStore reader(*other);
    const std::vector<suite::Note> teacher = reader.notes("FrmDiZoduv", "1001");
    ASSERT_EQ(teacher.size(), 2u);
    EXPECT_EQ(teacher[0].text, "Dicta solo en la noche");
    EXPECT_EQ(teacher[0].user, "NOMINA");
    EXPECT_NEAR(teacher[0].written.days, written.days, 1e-6);
    EXPECT_EQ(teacher[1].text, fullWidth);
    EXPECT_EQ(teacher[1].user, "ADMIN");
    ASSERT_EQ(reader.notes("FrmDiZoduv", "").size(), 1u);
    EXPECT_TRUE(reader.notes("FrmOtraForma", "1001").empty());

    exec("DROP TABLE GN_NOTAS");
    const std::string missing = refusal([&] { (void)reader.notes("FrmDiZoduv", "1001"); });
    EXPECT_NE(missing.find(causeMessage(FailureCause::SchemaMismatch)), std::string::npos)
        << missing;
}

}  // namespace
}  // namespace zd::test
