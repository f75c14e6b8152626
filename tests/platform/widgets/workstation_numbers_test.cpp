// Money and numbers show the separators of a Spanish workstation; SQL texts stay plain, and
// what an edit shows reads back when typed.
#include <QLocale>
#include <QTest>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/db/field.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/widget_fixture.h"
#include "platform/widgets/workstation_numbers.h"

namespace zd::testing {
namespace {

// Checks number formatting at two levels: directly on the field and text functions for several
// locales, then through a focused edit with simulated typing. Both depend on the process-wide
// format settings that followWorkstationNumbers changes, so each test sets them before it looks at
// any text.
class WorkstationNumbers : public WidgetFixture {
protected:
    db::Field& sueldo() { return ds.fieldByName("SUELDO"); }
};

TEST_F(WorkstationNumbers, SpanishLocalesGiveTheirSeparatorsOthersKeepTheDefaults) {
    struct Case {
        const char* locale;
        bool followed;
        const char* money;   // 2323200 shown as currency
        const char* number;  // 1.5
    };
    for (const Case& c :
         {Case{"es_CO", true, "$2.323.200,00", "1,5"}, Case{"es_ES", true, "$2.323.200,00", "1,5"},
          Case{"es_MX", true, "$2,323,200.00", "1.5"}, Case{"C", false, "$2,323,200.00", "1.5"},
          Case{"en_US", false, "$2,323,200.00", "1.5"},
          Case{"de_DE", false, "$2,323,200.00", "1.5"}}) {
        // The settings outlast each pass. Without this reset, a locale that is not followed would
        // show the separators left by an earlier case instead of the defaults.
        formatSettings() = FormatSettings{};
        // For es_MX the texts equal the defaults, so only the returned flag shows that the locale
        // was followed.
        EXPECT_EQ(widgets::followWorkstationNumbers(QLocale(QString::fromLatin1(c.locale))),
                  c.followed)
            << c.locale;
        ds.edit();
        sueldo().setValue(2323200.0);
        EXPECT_EQ(sueldo().displayText(), c.money) << c.locale;
        EXPECT_EQ(floatToText(1.5), c.number) << c.locale;
        // A text the user sees reads back as the same amount.
        sueldo().setText(sueldo().displayText());
        EXPECT_EQ(sueldo().asFloat(), 2323200.0) << c.locale;
        // SQL texts never take the workstation's separators.
        EXPECT_EQ(sqlNumber(2323200.5), "2323200.5") << c.locale;
        EXPECT_EQ(sqlNumber(1.5), "1.5") << c.locale;
        ds.cancel();
    }
}

TEST_F(WorkstationNumbers, AnEditOnASpanishWorkstationTakesTheAmountAsShown) {
    ASSERT_TRUE(widgets::followWorkstationNumbers(QLocale(QStringLiteral("es_CO"))));
    QWidget window;
    auto* edit = new widgets::DBEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->onError = [this](const std::string& m) { errors.push_back(m); };
    edit->setDataSource(&source);
    edit->setDataField("SUELDO");
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus starts on the other control, so the edit first shows its display text, $1.000,50.
    // Gaining focus switches it to the plain form, 1000,5.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "$1.000,50");

    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "1000,5");
    // Selecting everything makes the typed amount replace the old text instead of being added to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, "2.323.200,00");
    // Return alone must store the value: the field is checked while the edit still has focus. The
    // typed dots are read as grouping and the comma as the decimal mark, giving 2323200.0.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(sueldo().asFloat(), 2323200.0);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "$2.323.200,00");
}

}  // namespace
}  // namespace zd::testing
