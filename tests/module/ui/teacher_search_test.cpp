// Finding schedules by the teacher from the tool panel's search box, on the embedded demo
// database (the same search runs on PostgreSQL in tests/postgres/pg_qbe_test.cpp): what it
// finds, the sign that a filter is on and its removal, and a pending edit kept.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/text.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"

namespace zd::module::ui {
namespace {

class TeacherSearch : public test::UiFixture {
protected:
    // The teachers of the headers shown, each once, in order.
    std::vector<std::int64_t> teachersShown() {
        std::vector<std::int64_t> out;
        db::ClientDataSet& headers = dm->QryDiZoduv;
        for (headers.first(); !headers.eof(); headers.next()) {
            const auto teacher =
                static_cast<std::int64_t>(headers.fieldValue("COD_EMPL").asFloat());
            if (std::find(out.begin(), out.end(), teacher) == out.end()) out.push_back(teacher);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void search(TFrmDiZoduv& f, const QString& text) {
        f.EdtBuscarDocente->setText(text);
        QTest::keyClick(f.EdtBuscarDocente, Qt::Key_Return);
    }
};

TEST_F(TeacherSearch, FindsByAPieceOfTheNamesOrTheIdentificationWithoutCaseOrAccents) {
    TFrmDiZoduv& f = form("1");
    const int all = dm->QryDiZoduv.recordCount();
    using T = std::vector<std::int64_t>;
    const std::vector<std::pair<QString, T>> cases = {
        {"gomez", {43512876}},
        {"ANDRÉS", {71234567}},
        {"maria gómez", {43512876}},
        {"ramirez ospina", {98765432}},
        {"3512", {43512876}},
        {"andres perez", {71234567}},
        {"zzz", {}},
        {"50%", {}},
    };
    for (const auto& [text, expected] : cases) {
        search(f, text);
        EXPECT_EQ(teachersShown(), expected) << text.toStdString();
        EXPECT_TRUE(f.LblFiltro->isVisibleTo(&f));
    }
    EXPECT_TRUE(f.LblFiltro->text().contains(QStringLiteral("(ninguno coincide)")));
    search(f, QStringLiteral("Pérez"));
    EXPECT_EQ(f.LblFiltro->text(),
              QStringLiteral("Filtro: Docente (nombre o identificación) contiene «Pérez»"));

    // "Quitar filtro" shows every schedule of the company again, and empties the box; so does
    // an empty box.
    f.BtnQuitarFiltro->Click();
    EXPECT_EQ(dm->QryDiZoduv.recordCount(), all);
    EXPECT_FALSE(f.LblFiltro->isVisibleTo(&f));
    EXPECT_TRUE(f.EdtBuscarDocente->text().isEmpty());
    search(f, QStringLiteral("gomez"));
    search(f, QString());
    EXPECT_EQ(dm->QryDiZoduv.recordCount(), all);
    EXPECT_FALSE(f.BtnQuitarFiltro->isVisibleTo(&f));
}

// The header's search dialog offers the teacher's names first; a pending edit of a header is
// saved before any search reopens the list, never dropped.
TEST_F(TeacherSearch, NamesComeFirstInTheDialogAndAPendingEditIsSavedFirst) {
    TFrmDiZoduv& f = form("3");
    const std::vector<suite::TZSDBQbe::Choice> choices = f.DBQbe1->fieldChoices();
    ASSERT_GE(choices.size(), 4u);
    EXPECT_EQ(choices[0].label, "Nombres");
    EXPECT_EQ(choices[1].label, "Apellidos");
    EXPECT_EQ(choices.back().name, "COD_EMPR");

    ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL", {Value(72123456.0)}));
    dm->QryDiZoduv.edit();
    dm->QryDiZoduv.fieldByName("COD_TNOM").setText("3");
    search(f, QStringLiteral("de la hoz"));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    EXPECT_EQ(scalar("SELECT COD_TNOM FROM NM_DHODO WHERE COD_EMPR = 3 AND COD_EMPL = 72123456"),
              Value(3));
    EXPECT_EQ(teachersShown(), std::vector<std::int64_t>{72123456});
}

}  // namespace
}  // namespace zd::module::ui
