// The built plug-in, loaded as a host loads it: dlopen of libRIzIrada.so and its entry
// points resolved by name.
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "module/host/demo_database.h"
#include "module/host/plugin_api.h"

// Handed to posix_spawn so that the child process inherits this process's environment.
extern char** environ;

namespace {

// dlsym matches these strings literally, so an entry point exported under a C++-mangled name would
// not be found.
const char* const exportedNames[] = {"ZOpLoadDll",        "ZOpLoadDllW",       "ZOpUnLoadDll",
                                     "getServerGuidNet",  "getServerGuidNetW", "getServerNameNet",
                                     "getServerNameNetW", "getServerPublicT",  "getServerPublicTW",
                                     "CambiarAltura",     "CambiarTamano",     "CambiarTamanoW",
                                     "ZdSysAllocString",  "ZdSysFreeString"};

// The library, opened once for the process (as a host keeps it).
void* library() {
    // The static initialiser runs once, so a failed dlopen is reported by the first caller alone
    // and later callers just get null. RTLD_NOW makes unresolved symbols fail here instead of at
    // some later call.
    static void* handle = [] {
        const std::string path = std::string(ZD_BIN_DIR) + "/libRIzIrada.so";
        void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) ADD_FAILURE() << dlerror();
        return h;
    }();
    return handle;
}

// F is a function type, taken with decltype from the declarations in plugin_api.h where there is
// one. The cast is unchecked, so F must match the real signature. A missing symbol records a
// non-fatal failure and yields null.
template <class F>
F* entry(const char* name) {
    void* symbol = library() ? dlsym(library(), name) : nullptr;
    if (!symbol) ADD_FAILURE() << "no exporta " << name;
    return reinterpret_cast<F*>(symbol);
}

// Standard error of the calls made while it lives.
class StderrCapture {
public:
    // Redirects descriptor 2 itself, so text is caught whether the library writes it through
    // stdio, C++ streams or directly. The flush comes first so that text already buffered still
    // goes to the real standard error.
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { restore(); }
    // Ends the capture before reading, because restoring also flushes what is still buffered into
    // the temporary file. Later output goes to the real standard error again.
    std::string text() {
        restore();
        std::rewind(file_);
        std::ostringstream out;
        // The character is held in an int so that EOF stays distinct from a byte of value 0xFF.
        for (int c; (c = std::fgetc(file_)) != EOF;) out.put(static_cast<char>(c));
        return out.str();
    }

private:
    // Called by both text() and the destructor; saved_ at -1 marks the work as done, so the second
    // call does nothing. The flush must precede dup2, or captured text would come out on the real
    // standard error.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// A set of pointers makes before and after comparable whatever order Qt lists the widgets in.
std::set<QWidget*> topLevelWidgets() {
    const auto list = QApplication::topLevelWidgets();
    return {list.begin(), list.end()};
}

// The handle has 32 bits while a window id may be wider, so the low 32 bits are compared, both as
// unsigned to keep a negative handle from being sign-extended. internalWinId() is used because
// winId() would create a native window for every widget it is asked about.
QWidget* widgetOfHandle(std::int32_t handle) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() &&
            static_cast<std::uint32_t>(w->internalWinId()) == static_cast<std::uint32_t>(handle))
            return w;
    return nullptr;
}

// Returns the handle of the loaded form, or 0 when loading fails. The alias is kept in a named
// string because the call receives a bare pointer into it, which must stay valid until the call
// returns.
std::int32_t loadW(const std::string& database, const char16_t* password = u"") {
    const std::u16string alias = std::filesystem::path(database).u16string();
    return entry<decltype(ZOpLoadDllW)>("ZOpLoadDllW")(nullptr, u"sqlite", alias.c_str(), u"",
                                                       u"ADMIN", password, u"1", nullptr,
                                                       u"1.0;01/03/2026");
}

void unload() {
    entry<decltype(ZOpUnLoadDll)>("ZOpUnLoadDll")();
}

// Runs one test of this binary in a process of its own (a process without a QApplication).
int runAlone(const std::string& testName) {
    // The filter limits the child to the named test, so no earlier test can have created an
    // application object there.
    const std::string filter = "--gtest_filter=" + testName;
    char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()),
                    nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A failed spawn or a death by signal gives -1, so a crash in the child cannot be mistaken for
    // exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PluginLibrary, ExportsTheEntryPointsByTheirPlainNames) {
    ASSERT_NE(library(), nullptr);
    for (const char* name : exportedNames) EXPECT_NE(dlsym(library(), name), nullptr) << name;
}

// When an application object already exists in this process, the test starts itself again in a
// child and judges the exit code. The child finds no instance, skips this branch and runs the real
// checks below.
TEST(PluginLibrary, LoadCreatesTheApplicationObjectWhenTheHostHasNone) {
    if (QCoreApplication::instance()) {
        EXPECT_EQ(runAlone("PluginLibrary.LoadCreatesTheApplicationObjectWhenTheHostHasNone"), 0);
        return;
    }
    zd::test::DemoDatabase db;
    EXPECT_NE(loadW(db.path), 0);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    unload();
}

class LoadedPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!qApp) {
            // QApplication keeps a reference to argc and uses argv for as long as it lives, so
            // both are static rather than locals of this function.
            static int argc = 1;
            static char name[] = "test_module_host";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // the host's own: the module keeps it
        }
    }
};

// The W queries hand out a pointer to constant text, the others a BSTR that the caller frees. Both
// are asked before any load, and the W pointers are compared again afterwards.
TEST_F(LoadedPlugin, IdentityQueriesGiveTheConstantsBeforeAndAfterLoading) {
    using PointerQuery = void(const char16_t**);
    using BstrQuery = void(char16_t**);
    auto* allocString = entry<decltype(ZdSysAllocString)>("ZdSysAllocString");
    auto* freeString = entry<decltype(ZdSysFreeString)>("ZdSysFreeString");
    struct Query {
        const char* pointerName;
        const char* bstrName;
        std::u16string value;
    };
    const Query queries[] = {
        {"getServerGuidNetW", "getServerGuidNet", u"{8571F8B5-C0CE-4C2B-8B3B-A0132286B89E}"},
        {"getServerNameNetW", "getServerNameNet", u"ZDiZoduvBD.ZDiZoduv"},
        {"getServerPublicTW", "getServerPublicT", u"5b7d19e2a4c6f803"}};
    std::vector<const char16_t*> before;
    for (const Query& q : queries) {
        const char16_t* pointer = nullptr;
        entry<PointerQuery>(q.pointerName)(&pointer);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(std::u16string(pointer), q.value);
        before.push_back(pointer);
        // The out parameter starts with an earlier string, so a query that left it untouched would
        // fail the value check.
        char16_t* bstr = allocString(u"valor anterior");
        entry<BstrQuery>(q.bstrName)(&bstr);
        ASSERT_NE(bstr, nullptr);
        std::uint32_t bytes = 0;
        // The four bytes before the text hold its length in bytes, without the terminator: the 19
        // characters of "ZDiZoduvBD.ZDiZoduv" give 38.
        std::memcpy(&bytes, reinterpret_cast<char*>(bstr) - 4, 4);
        EXPECT_EQ(bytes, q.value.size() * 2);
        EXPECT_EQ(std::u16string(bstr), q.value);
        freeString(bstr);
    }

    zd::test::DemoDatabase db;
    ASSERT_NE(loadW(db.path), 0);
    for (std::size_t i = 0; i < std::size(queries); ++i) {
        const char16_t* pointer = nullptr;
        entry<PointerQuery>(queries[i].pointerName)(&pointer);
        // Compares addresses, not just text: a pointer a host obtained before loading must be the
        // one it gets after loading.
        EXPECT_EQ(pointer, before[i]);
        EXPECT_EQ(std::u16string(pointer), queries[i].value);
    }
    unload();
}

TEST_F(LoadedPlugin, LoadsOnTheDemoDatabaseAndUnloadsWhatItMade) {
    zd::test::DemoDatabase db;
    const std::set<QWidget*> before = topLevelWidgets();
    const std::int32_t handle = loadW(db.path);
    ASSERT_NE(handle, 0);
    QWidget* form = widgetOfHandle(handle);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("GESTIÓN Y ADMÓN. DE REC. HUMANOS - Nómina - Horario de Docentes"));
    EXPECT_GE(topLevelWidgets().size(), before.size() + 3);  // form, search and time dialogs

    unload();
    // Equality works in both directions: nothing the module made is left, and no window that
    // existed before was destroyed.
    EXPECT_EQ(topLevelWidgets(), before);
    unload();  // a second unload and a resize after it do nothing
    entry<decltype(CambiarTamano)>("CambiarTamano")(300, 200);
    EXPECT_EQ(topLevelWidgets(), before);
}

TEST_F(LoadedPlugin, TheBstrFlavourLoadsTheSame) {
    zd::test::DemoDatabase db;
    auto* allocString = entry<decltype(ZdSysAllocString)>("ZdSysAllocString");
    auto* freeString = entry<decltype(ZdSysFreeString)>("ZdSysFreeString");
    const std::u16string alias = std::filesystem::path(db.path).u16string();
    std::vector<char16_t*> args;
    for (const char16_t* text : {u"", u"SQLITE", alias.c_str(), u"", u"ADMIN", u"", u"2",
                                 u"\"AND COD_EMPL > 0\"", u"1.0;01/03/2026"})
        args.push_back(allocString(text));
    const std::int32_t handle = entry<decltype(ZOpLoadDll)>("ZOpLoadDll")(
        args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]);
    // The caller owns the nine strings and frees them as soon as the call returns, while the
    // module is still loaded. The handle is looked up afterwards, so the form has to outlive its
    // arguments.
    for (char16_t* a : args) freeString(a);
    EXPECT_NE(handle, 0);
    EXPECT_NE(widgetOfHandle(handle), nullptr);
    unload();
}

TEST_F(LoadedPlugin, MissingDatabaseFailsCleanlyWithoutShowingThePassword) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "zd_plugin_no_existe.sqlite").string();
    // A file left by an earlier run would turn this into a different case. SQLite creates a
    // missing file when it opens one in its default mode, which is why the test also checks that
    // none appeared.
    std::filesystem::remove(missing);
    const std::set<QWidget*> before = topLevelWidgets();
    StderrCapture capture;
    const std::int32_t handle = loadW(missing, u"secreto-123");
    const std::string shown = capture.text();
    EXPECT_EQ(handle, 0);
    EXPECT_NE(shown.find("No se encontró la base de datos"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("secreto-123"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(topLevelWidgets(), before);  // the main form was not kept
    // Unloading after a failed load, even twice, must leave the windows as they were.
    unload();
    unload();
    EXPECT_EQ(topLevelWidgets(), before);
}

TEST_F(LoadedPlugin, ResizesThroughTheTextFlavourOnlyWithNumbers) {
    zd::test::DemoDatabase db;
    const std::int32_t handle = loadW(db.path);
    ASSERT_NE(handle, 0);
    QWidget* form = widgetOfHandle(handle);
    ASSERT_NE(form, nullptr);
    auto* resizeTexts = entry<decltype(CambiarTamanoW)>("CambiarTamanoW");
    resizeTexts(u"800", u"600");
    EXPECT_EQ(form->size(), QSize(800, 600));

    StderrCapture capture;
    // One bad value blocks the whole resize: the valid 500 is not applied as a height, and below
    // the valid 700 is not applied as a width. A null text is reported like an empty one, hence
    // the '' in the message.
    resizeTexts(u"abc", u"500");
    resizeTexts(u"700", nullptr);
    const std::string shown = capture.text();
    EXPECT_NE(shown.find("'abc' no es un valor entero válido."), std::string::npos) << shown;
    EXPECT_NE(shown.find("'' no es un valor entero válido."), std::string::npos) << shown;
    EXPECT_EQ(form->size(), QSize(800, 600));

    // Changes the height alone: the 800 set earlier stays as the width.
    entry<decltype(CambiarAltura)>("CambiarAltura")(400);
    EXPECT_EQ(form->size(), QSize(800, 400));
    unload();
}

}  // namespace
