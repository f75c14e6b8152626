/*
 * Checks the starting values of the session and the way message boxes are routed. dialogs() gives
 * the implementation installed with setDialogs, or the console one when none is installed, and
 * setDialogs returns the one it replaces. Both parts live in state shared by the whole process, so
 * a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "suite/services/dialogs.h"
#include "suite/services/session.h"
#include "suite_fixture.h"

namespace zd::suite {
namespace {

// These are values from program start, so the test holds only while no earlier test in the same
// process leaves them changed. The tag is set back to 0 for that reason.
TEST(Session, StartsWithEmptyTextsAndModifyPermission) {
    EXPECT_EQ(gpStPerMod, "S");
    EXPECT_EQ(gStParPas, "");
    EXPECT_EQ(gStCodiUsua, "");
    EXPECT_FALSE(gSlParams.has_value());
    application().tag = 7;
    EXPECT_EQ(application().tag, 7);
    application().tag = 0;
}

TEST(ConsoleDialogs, PrintEveryTextWithTheModuleNameAndAnswerNo) {
    testing::internal::CaptureStderr();
    dialogs().message("uno");
    dialogs().information("dos");
    dialogs().error("tres");
    const bool answer = dialogs().confirm("¿Borrar?");
    // The output is collected before the checks, so that gtest's own failure messages are not
    // captured with it.
    const std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(answer);
    EXPECT_NE(printed.find("Horario de Docentes: uno\n"), std::string::npos);
    EXPECT_NE(printed.find("Horario de Docentes: dos\n"), std::string::npos);
    EXPECT_NE(printed.find("Horario de Docentes: tres\n"), std::string::npos);
    EXPECT_NE(printed.find("Horario de Docentes: ¿Borrar?"), std::string::npos);
}

TEST(Dialogs, InstalledImplementationAnswersUntilRemoved) {
    ScriptedDialogs scripted;
    scripted.answers = {true};
    // A null result means that nothing was installed before, so the console was in use.
    EXPECT_EQ(setDialogs(&scripted), nullptr);
    EXPECT_TRUE(dialogs().confirm("¿Seguro?"));
    dialogs().message("hola");
    EXPECT_EQ(scripted.shown, (std::vector<std::string>{"confirm: ¿Seguro?", "message: hola"}));

    // `scripted` is a local object and has to be uninstalled before it goes away, or dialogs()
    // would be left with a dangling pointer. The capture that follows keeps the console's question
    // out of the test output.
    EXPECT_EQ(setDialogs(nullptr), &scripted);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dialogs().confirm("¿Otra vez?"));
    testing::internal::GetCapturedStderr();
}

TEST(Dialogs, RunShowingErrorsShowsTheMessageInTheErrorBox) {
    ScriptedDialogs scripted;
    // Declared after `scripted`, the guard is destroyed first, while the object it installed still
    // exists.
    DialogsGuard guard(&scripted);

    // Three calls leave two boxes: success shows nothing, and both Error and a standard exception
    // become false plus an error box instead of reaching the caller.
    EXPECT_TRUE(runShowingErrors([] {}));
    EXPECT_FALSE(runShowingErrors([] { throw Error("Código de Arbol no válido"); }));
    EXPECT_FALSE(runShowingErrors([] { throw std::runtime_error("otro"); }));
    EXPECT_EQ(scripted.shown,
              (std::vector<std::string>{"error: Código de Arbol no válido", "error: otro"}));
}

}  // namespace
}  // namespace zd::suite
