/*
 * Exercises the lifetime of the module's objects at two levels: a local ModuleObjects driven
 * directly through create, resize and release, and the shared one behind loadModule and
 * unloadModule. Both levels publish their objects through the same globals, such as
 * suite::DtmGnLibre and ui::Captura. The direct tests call storeSession first, because create
 * takes no arguments and works from the stored session. The textToInt32 test at the end needs
 * neither database nor fixture.
 */
#include "module/host/module_objects.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "module/data/data_module_core.h"
#include "module/host/demo_database.h"
#include "module/host/entry_points.h"
#include "module/host/qt_application.h"
#include "module/host/session_arguments.h"
#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_horario.h"
#include "platform/core/error.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/gn_libre.h"
#include "suite/services/session.h"
#include "support/scripted_dialogs.h"

namespace zd::module::host {
namespace {

SessionArguments session(const std::string& database, const std::string& user = "ADMIN",
                         const std::string& company = "1") {
    SessionArguments a;
    a.protocol = "sqlite";
    a.alias = database;
    a.user = user;
    // The load-failure test searches the shown error for this exact text, so both places must
    // change together or that check proves nothing.
    a.password = "clave-de-prueba";
    a.company = company;
    a.versionAndDate = "1.0;01/03/2026";
    return a;
}

class ModuleObjectsTest : public ::testing::Test {
protected:
    // Qt requires a QApplication before the first QWidget is constructed.
    void SetUp() override { ensureApplication(); }
    // Covers tests that end with the module still loaded; after an unload this second release does
    // nothing.
    void TearDown() override { moduleObjects().release(); }

    suite::ScriptedDialogs dialogs;
    // Declared after dialogs so that it is destroyed first, while the object it points to still
    // exists.
    suite::DialogsGuard guard{&dialogs};
};

TEST_F(ModuleObjectsTest, CreatesTheSixObjectsAndReleasesThemOnce) {
    test::DemoDatabase db;
    storeSession(session(db.path));
    // Declared after db, so it is destroyed before the temporary database goes away.
    ModuleObjects objects;
    objects.create();

    ASSERT_TRUE(objects.complete());
    EXPECT_EQ(suite::DtmGnLibre, objects.dtmGnLibre());
    EXPECT_EQ(suite::DtmGnArbol, objects.dtmGnArbol());
    EXPECT_EQ(ui::Captura, objects.captura());
    EXPECT_EQ(ui::FrmHorario, objects.frmHorario());
    EXPECT_TRUE(partOf<DataModuleCore>(*objects.dtmDiZoduv()).QryDiZoduv.active());
    EXPECT_NE(objects.windowHandle(), 0);
    objects.CambiarTamano(640, 480);
    EXPECT_EQ(objects.frmDiZoduv()->size(), QSize(640, 480));
    objects.CambiarAltura(300);
    EXPECT_EQ(objects.frmDiZoduv()->size(), QSize(640, 300));

    // A QPointer turns null when its widget is destroyed, so this proves the form was deleted and
    // not merely forgotten by the accessor.
    QPointer<QWidget> form = objects.frmDiZoduv();
    objects.release();
    EXPECT_FALSE(objects.anyAlive());
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(suite::DtmGnLibre, nullptr);
    EXPECT_EQ(suite::DtmGnArbol, nullptr);
    EXPECT_EQ(ui::Captura, nullptr);
    EXPECT_EQ(ui::FrmHorario, nullptr);

    objects.release();  // a second unload and a resize after it do nothing
    objects.CambiarTamano(10, 10);
    EXPECT_EQ(objects.windowHandle(), 0);
}

TEST_F(ModuleObjectsTest, MissingDatabaseKeepsWhatWasMadeBeforeTheMainForm) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "zd_no_existe_horario.sqlite").string();
    std::filesystem::remove(missing);
    storeSession(session(missing));
    // Counting top-level widgets catches a half-built form left behind, which the null accessors
    // alone would not reveal.
    const auto widgetsBefore = QApplication::topLevelWidgets().size();
    ModuleObjects objects;
    try {
        objects.create();
        FAIL() << "se esperaba un error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("No se encontró la base de datos"), std::string::npos)
            << e.what();
    }
    // A failed create does not undo its earlier steps: the three data modules stay alive until
    // release, so the caller must release even after an exception.
    EXPECT_NE(objects.dtmGnLibre(), nullptr);
    EXPECT_NE(objects.dtmDiZoduv(), nullptr);
    EXPECT_NE(objects.dtmGnArbol(), nullptr);
    EXPECT_EQ(objects.frmDiZoduv(), nullptr);
    EXPECT_EQ(objects.captura(), nullptr);
    EXPECT_EQ(objects.frmHorario(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), widgetsBefore);
    EXPECT_FALSE(std::filesystem::exists(missing));  // never created

    objects.release();
    EXPECT_FALSE(objects.anyAlive());
    EXPECT_EQ(suite::DtmGnLibre, nullptr);
    EXPECT_THROW(objects.create(), Error);  // the session still names the missing file
    // Non-null here means the second attempt got as far as the first one and was not turned away
    // at the start.
    EXPECT_NE(objects.dtmGnArbol(), nullptr);
}

TEST_F(ModuleObjectsTest, CreatingAgainWhileAliveIsRefused) {
    test::DemoDatabase db;
    storeSession(session(db.path));
    ModuleObjects objects;
    objects.create();
    TDtmDiZoduv* first = objects.dtmDiZoduv();
    // The refusal must come before anything is replaced, hence the comparison with the first
    // pointer.
    EXPECT_THROW(objects.create(), Error);
    EXPECT_EQ(objects.dtmDiZoduv(), first);
}

TEST_F(ModuleObjectsTest, FormDeletedWithItsHostFrameIsNotFreedAgain) {
    test::DemoDatabase db;
    storeSession(session(db.path));
    ModuleObjects objects;
    objects.create();
    auto frame = std::make_unique<QWidget>();
    // Reparenting hands ownership to the frame, so destroying the frame deletes the form before
    // release runs.
    objects.frmDiZoduv()->setParent(frame.get());
    frame.reset();
    EXPECT_EQ(objects.frmDiZoduv(), nullptr);
    objects.CambiarTamano(100, 100);
    objects.release();
    EXPECT_FALSE(objects.anyAlive());
}

TEST_F(ModuleObjectsTest, LoadSetsTheModifyPermissionOfTheUser) {
    test::DemoDatabase db;
    struct Case {
        const char* user;
        const char* permission;
    };
    for (const Case& c : {Case{"ADMIN", "S"}, Case{"CONSULTA", "N"}, Case{"NADIE", "S"}}) {
        // The marker matches no expected value, so each permission must have been written by this
        // iteration's load.
        suite::gpStPerMod = "?";
        EXPECT_NE(loadModule(session(db.path, c.user)), 0) << c.user;
        EXPECT_EQ(suite::gpStPerMod, c.permission) << c.user;
        EXPECT_EQ(suite::gStCodiUsua, c.user);
        unloadModule();
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ModuleObjectsTest, LoadFailuresAreShownAndReturnZero) {
    test::DemoDatabase db;
    struct Case {
        SessionArguments arguments;
        const char* message;
        // Tells how far the load got: company 'dos' is rejected before any object exists, while
        // the bad protocol and company 99 fail later and leave objects for unloadModule to free.
        bool objectsMade;
    };
    SessionArguments badCompany = session(db.path, "ADMIN", "dos");
    SessionArguments badProtocol = session(db.path);
    badProtocol.protocol = "dcom";
    SessionArguments unknownCompany = session(db.path, "ADMIN", "99");
    for (const Case& c : {Case{badCompany, "'dos'", false},
                          Case{badProtocol, "Protocolo de conexión no soportado", true},
                          Case{unknownCompany, "99", true}}) {
        // The checks below expect exactly one message per load, so those of the previous case must
        // go.
        dialogs.shown.clear();
        EXPECT_EQ(loadModule(c.arguments), 0);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].find(c.message), std::string::npos) << dialogs.shown[0];
        EXPECT_EQ(dialogs.shown[0].find("clave-de-prueba"), std::string::npos);
        EXPECT_EQ(moduleObjects().anyAlive(), c.objectsMade) << c.message;
        EXPECT_EQ(moduleObjects().frmDiZoduv(), nullptr);
        unloadModule();
        EXPECT_FALSE(moduleObjects().anyAlive());
    }
}

TEST_F(ModuleObjectsTest, LoadWhileLoadedIsRefusedAndKeepsTheSession) {
    test::DemoDatabase db;
    ASSERT_NE(loadModule(session(db.path)), 0);
    EXPECT_EQ(loadModule(session(db.path, "CONSULTA", "2")), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].find("ya está cargado"), std::string::npos);
    // The refused call carried CONSULTA and company 2; finding ADMIN and 1 shows it was turned
    // away before its session replaced the first.
    EXPECT_EQ(suite::gStParUsu, "ADMIN");
    EXPECT_EQ(suite::application().tag, 1);
}

TEST(TextToInt32, SignedDecimalWithinThirtyTwoBits) {
    EXPECT_EQ(textToInt32(u"800"), 800);
    EXPECT_EQ(textToInt32(u" -12 "), -12);
    // The largest 32-bit value is accepted, and 2147483648, one more, must be refused instead of
    // wrapping to a negative number.
    EXPECT_EQ(textToInt32(u"2147483647"), 2147483647);
    for (const char16_t* bad : {u"", u"abc", u"12px", u"2147483648", u"1e3", u"0x20"}) {
        try {
            textToInt32(bad);
            // Non-fatal, so the remaining bad texts are still tried.
            ADD_FAILURE() << "sin error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("no es un valor entero válido"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zd::module::host
