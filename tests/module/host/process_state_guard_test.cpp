// The test support's guard (support/process_state_guard.h) puts back every piece of
// process-wide state a test may change, so that no test sees what an earlier one left.
#include "support/process_state_guard.h"

#include <gtest/gtest.h>

#include "module/host/demo_database.h"
#include "module/host/entry_points.h"
#include "module/host/module_objects.h"
#include "module/host/qt_application.h"
#include "platform/core/format_settings.h"
#include "suite/services/gn_libre.h"
#include "suite/services/session.h"
#include "support/scripted_dialogs.h"

namespace zd::test {
namespace {

TEST(ProcessStateGuard, PutsBackSettingsSessionDialogsAndDataModules) {
    // These locals are about to be published through process-wide pointers, so the restore must
    // replace the pointers before the test ends, or they would dangle.
    suite::ScriptedDialogs scripted;
    suite::TDtmGnLibre libre;
    // Taken as a copy, because formatSettings() refers to the live object that the test modifies
    // below.
    const FormatSettings settings = formatSettings();
    const std::string user = suite::gStCodiUsua, permission = suite::gpStPerMod;
    const std::optional<StringList> params = suite::gSlParams;
    const int company = suite::application().tag;
    suite::Dialogs* const dialogs = &suite::dialogs();
    suite::TDtmGnLibre* const published = suite::DtmGnLibre;

    // The state is captured at this call and put back when the returned function is called, so the
    // changes have to lie between the two.
    const auto restore = saveProcessState();
    formatSettings().shortDate = "yyyy-MM-dd";
    formatSettings().decimalSeparator = ',';
    suite::gStCodiUsua = "OTRO";
    suite::gpStPerMod = "N";
    suite::gSlParams = StringList{"A", "B"};
    suite::application().tag = 99;
    suite::setDialogs(&scripted);
    suite::DtmGnLibre = &libre;
    restore();

    EXPECT_EQ(formatSettings().shortDate, settings.shortDate);
    EXPECT_EQ(formatSettings().decimalSeparator, settings.decimalSeparator);
    EXPECT_EQ(suite::gStCodiUsua, user);
    EXPECT_EQ(suite::gpStPerMod, permission);
    EXPECT_EQ(suite::gSlParams, params);
    EXPECT_EQ(suite::application().tag, company);
    EXPECT_EQ(&suite::dialogs(), dialogs);
    EXPECT_EQ(suite::DtmGnLibre, published);
}

TEST(ProcessStateGuard, UnloadsAModuleATestLeftLoaded) {
    module::host::ensureApplication();
    suite::ScriptedDialogs scripted;
    // Installed before the state is saved, so the restore returns to these scripted dialogs and
    // the guard then puts back the ones before them.
    suite::DialogsGuard quiet{&scripted};
    DemoDatabase db;
    module::host::SessionArguments session;
    session.protocol = "sqlite";
    session.alias = db.path;
    session.user = "ADMIN";
    session.company = "1";

    const auto restore = saveProcessState();
    // The module is deliberately not unloaded here; that is left to the restore, which runs while
    // the database is still in place. If loading fails, the dialog texts it produced are printed
    // as the reason.
    ASSERT_NE(module::host::loadModule(session), 0) << ::testing::PrintToString(scripted.shown);
    restore();

    EXPECT_FALSE(module::host::moduleObjects().anyAlive());
}

}  // namespace
}  // namespace zd::test
