// The time dialog run for a field: the picker's start, what cancelling leaves, edit or insert
// before writing, the time or text written, and the line rules' own check of an hour.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "module/ui/frm_horario.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/db/data_source.h"
#include "platform/widgets/qt_app.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {
namespace {

// Runs the dialog on a local two-row dataset, without a server. The first row holds 14:30 and the
// second only nulls, which covers a start from the field and a start from the clock. TEXTO is 8
// characters wide, just enough for a text such as "02:05 PM".
class FrmHorarioRun : public ::testing::Test {
protected:
    void SetUp() override {
        db::FieldDef hour, text;
        hour.name = "HORA";
        hour.type = DataType::DateTime;
        text.name = "TEXTO";
        text.size = 8;
        lines.addField(hour);
        lines.addField(text);
        server::ResultSet rows;
        rows.columns = {{"HORA", DataType::DateTime, 0}, {"TEXTO", DataType::String, 8}};
        rows.rows = {{Value(DateTime::fromTime(14, 30, 0)), Value()}, {Value(), Value()}};
        lines.setLocalData(rows);
        lines.open();
    }

    // Runs the dialog for `field`; `answer` gets it shown. Returns the picker's first time.
    QTime run(const std::string& field, const std::function<void()>& answer) {
        // start and answer can be captured by reference because EjecutarFrmHorario returns only
        // after the modal run has ended.
        QTime start;
        zd::testing::whenModalShown([&](QWidget*) {
            // Read before the answer runs, since the answer may set the picker to another time.
            start = dialog.DateTimePicker1->time();
            answer();
        });
        dialog.EjecutarFrmHorario(&source, field);
        return start;
    }
    // Whether a run for `source` showed the dialog (closed at once if it did).
    bool shows(db::DataSource* runSource) {
        bool shown = false;
        // If the dialog shows, its modal loop runs this check and closes it. If not, the timer is
        // still pending when the call returns and refers to the local shown, so it has to fire
        // before this function ends.
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.isVisible();
            dialog.reject();
        });
        dialog.EjecutarFrmHorario(runSource, "HORA");
        QCoreApplication::processEvents();  // the check runs here when nothing showed
        return shown;
    }
    std::function<void()> accept(QTime time) {
        // time is captured by value because the returned function runs after accept has ended.
        return [this, time] {
            dialog.DateTimePicker1->setTime(time);
            dialog.BitBtn1->click();
        };
    }

    // A member initialiser is used because SetUp runs only after the members are built; it must
    // stay declared above dialog, as members are initialised in declaration order.
    bool application = (host::ensureApplication(), true);  // before any widget
    db::DataSet lines{"lines"};
    db::DataSource source{&lines};
    TFrmHorario dialog;
};

TEST_F(FrmHorarioRun, ThePickerStartsAtTheFieldsTimeOrNow) {
    EXPECT_EQ(run("HORA", [&] { dialog.BitBtn2->click(); }), QTime(14, 30));
    EXPECT_EQ(dialog.LblFormato->text().toStdString(), formatSettings().shortTime);
    lines.next();
    // Now: a time between the moments before and after the run (to the minute, however long
    // a busy machine takes), unless the run crossed midnight.
    const auto minute = [](QTime t) { return QTime(t.hour(), t.minute()); };
    const QTime before = minute(QTime::currentTime());
    const QTime start = minute(run("HORA", [&] { dialog.BitBtn2->click(); }));
    const QTime after = minute(QTime::currentTime());
    if (before <= after) {
        EXPECT_LE(before, start);
        EXPECT_LE(start, after);
    }
}

// Typed at once into the picker, on an empty field (which opens at the clock's time) and on
// one holding 14:30:00: the time is read as written, the untyped sections are 0, and nothing
// of the clock or of the old value stays.
TEST_F(FrmHorarioRun, TheTimeIsReadAsTyped) {
    const std::vector<std::pair<const char*, QTime>> cases = {
        {"1830", QTime(18, 30)},        {"18:30", QTime(18, 30)},     {"10:00", QTime(10, 0)},
        {"10:00:00", QTime(10, 0)},     {"1000", QTime(10, 0)},       {"930", QTime(9, 30)},
        {"9:30", QTime(9, 30)},         {"07:05:09", QTime(7, 5, 9)}, {"070509", QTime(7, 5, 9)},
        {"18", QTime(18, 0)},           {"7:5", QTime(7, 5)},         {"1745\b\b30", QTime(17, 30)},
        {"23:59:59", QTime(23, 59, 59)}};
    for (int row : {1, 2})
        for (const auto& [typed, expected] : cases) {
            lines.setRecNo(row);
            QString focused;
            run("HORA", [&, typed = typed] {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                focused = focus->objectName();
                for (const QChar key : QString::fromLatin1(typed)) {
                    if (key == u'\b')
                        QTest::keyClick(focus, Qt::Key_Backspace);
                    else
                        QTest::keyClicks(focus, QString(key));
                }
                dialog.BitBtn1->click();
            });
            EXPECT_EQ(focused, "DateTimePicker1") << typed;
            const DateTime::Parts time = lines.fieldByName("HORA").asDateTime().parts();
            EXPECT_EQ(QTime(time.hour, time.minute, time.second).toString().toStdString(),
                      expected.toString().toStdString())
                << typed << " on row " << row;
            lines.cancel();
        }
}

TEST_F(FrmHorarioRun, CancellingLeavesTheFieldAndTheBrowsingStateAlone) {
    for (const auto& close : std::vector<std::function<void()>>{
             [&] { dialog.BitBtn2->click(); }, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }}) {
        run("HORA", close);
        EXPECT_EQ(lines.state(), db::DataSetState::Browse);
        EXPECT_EQ(lines.fieldValue("HORA"), Value(DateTime::fromTime(14, 30, 0)));
    }
}

TEST_F(FrmHorarioRun, AcceptingEditsABrowsedRowAndWritesATimeOfDay) {
    run("HORA", accept(QTime(9, 15, 42)));
    EXPECT_EQ(lines.state(), db::DataSetState::Edit);
    // Still the first record: the row was edited in place, not inserted beside it.
    EXPECT_EQ(lines.recNo(), 1);
    const DateTime written = lines.fieldByName("HORA").asDateTime();
    EXPECT_EQ(written, DateTime::fromTime(9, 15, 42));
    EXPECT_EQ(written.datePart(), 0.0);
}

TEST_F(FrmHorarioRun, AcceptingOnAnEmptySetInsertsARowWithItsDefaults) {
    lines.close();
    server::ResultSet none;
    none.columns = {{"HORA", DataType::DateTime, 0}, {"TEXTO", DataType::String, 8}};
    lines.setLocalData(none);
    // The handler is set before the run so that the inserted row passes through it; "nuevo"
    // surviving shows that writing HORA leaves the other defaults alone.
    lines.onNewRecord = [](db::DataSet& d) { d.setFieldValue("TEXTO", "nuevo"); };
    lines.open();
    run("HORA", accept(QTime(7, 0)));
    EXPECT_EQ(lines.state(), db::DataSetState::Insert);
    EXPECT_EQ(lines.fieldValue("TEXTO"), Value("nuevo"));
    EXPECT_EQ(lines.fieldValue("HORA"), Value(DateTime::fromTime(7, 0, 0)));
}

TEST_F(FrmHorarioRun, AnyOtherFieldTypeGetsTheTwelveHourText) {
    // 00:10 and 12:00 are the edges of the twelve-hour clock: both have hour 12 in the text, and
    // only AM or PM tells them apart. From the second round on, the dataset is already being
    // edited and must still take the new text.
    for (const auto& [time, text] :
         {std::pair{QTime(14, 5), "02:05 PM"}, std::pair{QTime(9, 30), "09:30 AM"},
          std::pair{QTime(0, 10), "12:10 AM"}, std::pair{QTime(12, 0), "12:00 PM"}}) {
        run("TEXTO", accept(time));
        EXPECT_EQ(lines.fieldValue("TEXTO"), Value(text));
    }
}

TEST_F(FrmHorarioRun, NothingShowsWithoutAnOpenDataSet) {
    // The open case comes first to prove that shows() can return true, which gives the false
    // results below their meaning.
    EXPECT_TRUE(shows(&source));
    lines.close();
    EXPECT_FALSE(shows(&source));
    // After the closed dataset come a source with no dataset and then no source at all.
    db::DataSource none;
    EXPECT_FALSE(shows(&none));
    EXPECT_FALSE(shows(nullptr));
    lines.open();
    // A field the dataset lacks is refused before anything shows.
    EXPECT_THROW(dialog.EjecutarFrmHorario(&source, "NO_EXISTE"), Error);
    // The refused field must not have started an edit either.
    EXPECT_EQ(lines.state(), db::DataSetState::Browse);
}

TEST_F(FrmHorarioRun, TheHourButtonRunsTheLoadedInstanceForItsField) {
    suite::TZsHora button;
    button.DatField = "HORA";
    button.DataSource = &source;
    EjecutarFrmHorario(button);  // not loaded: nothing
    EXPECT_EQ(lines.state(), db::DataSetState::Browse);
    // The free function works through this global pointer, so the same call that did nothing above
    // now runs the fixture's dialog.
    FrmHorario = &dialog;
    zd::testing::whenModalShown([&](QWidget*) { accept(QTime(10, 0))(); });
    EjecutarFrmHorario(button);
    // The fixture destroys the dialog after the test, so the global must not keep pointing at it.
    FrmHorario = nullptr;
    EXPECT_EQ(lines.fieldValue("HORA"), Value(DateTime::fromTime(10, 0, 0)));
}

// The hour checks of a schedule line on the demonstration data.
using FrmHorarioLines = test::UiFixture;

TEST_F(FrmHorarioLines, TheDayTimeStartAcceptsSixInTheEveningAndRefusesHalfPast) {
    form("1");
    db::ClientDataSet& lines = dm->QryNmDdhod;
    ASSERT_TRUE(lines.active());
    db::DataSource source{&lines};
    TFrmHorario dialog;
    auto pick = [&](QTime time) {
        // time is copied, while dialog is shared by reference because it outlives every pick.
        zd::testing::whenModalShown([&dialog, time](QWidget*) {
            dialog.DateTimePicker1->setTime(time);
            dialog.BitBtn1->click();
        });
        dialog.EjecutarFrmHorario(&source, "HIN_DIUR");
    };
    pick(QTime(18, 0));
    EXPECT_TRUE(lines.isEditing());
    EXPECT_EQ(lines.fieldValue("HIN_DIUR"), Value(DateTime::fromTime(18, 0, 0)));
    try {
        // This second pick meets a row already being edited, with 18:00 in the field.
        pick(QTime(18, 30));
        // Reached only if nothing was thrown; it records a failure without throwing, so the
        // handler below can't hide it.
        ADD_FAILURE() << "18:30 was taken as a day-time start";
    } catch (const Error& e) {
        EXPECT_NE(e.message().find("Corresponde a Horario Nocturno."), std::string::npos)
            << e.message();
    }
    // A refused hour neither ends the edit nor replaces the last accepted value.
    EXPECT_TRUE(lines.isEditing());
    EXPECT_EQ(lines.fieldValue("HIN_DIUR"), Value(DateTime::fromTime(18, 0, 0)));
}

}  // namespace
}  // namespace zd::module::ui
