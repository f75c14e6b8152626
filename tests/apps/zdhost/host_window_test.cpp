// The host's frame with the real plug-in, loaded as zdhost loads it: the clerk sees one
// Archivo, the module's entries and the host's Salir (Ctrl+Q) in it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "host_window.h"
#include "module_library.h"
#include "platform/widgets/qt_app.h"

namespace {

// A demo database made by the database tool, as a clerk's would be.
QString demoDatabase(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    // The single quotes keep paths with spaces in one piece for the shell. A command that fails
    // gives an empty path, which the caller has to check.
    const std::string command = "'" + std::string(ZD_BIN_DIR) + "/zdserver' init --db '" +
                                path.toStdString() + "' --demo > /dev/null";
    return std::system(command.c_str()) == 0 ? path : QString();
}

// The search goes through all descendants, so the menu bar of an embedded module counts as well as
// the host's. isVisibleTo leaves out bars hidden within the window, and the mnemonic mark is
// dropped from a copy of the text: "&Archivo" is listed as "Archivo".
QStringList visibleMenuTitles(const QWidget& window) {
    QStringList titles;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (bar->isVisibleTo(&window))
            for (const QAction* entry : bar->actions())
                if (entry->menu()) titles << entry->text().remove(QLatin1Char('&'));
    return titles;
}

// Selects bars and entries as visibleMenuTitles does and returns the first menu with that title,
// or null when there is none. The menu still belongs to its window.
QMenu* visibleMenu(const QWidget& window, const QString& title) {
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (bar->isVisibleTo(&window))
            for (QAction* entry : bar->actions())
                if (entry->menu() && entry->text().remove(QLatin1Char('&')) == title)
                    return entry->menu();
    return nullptr;
}

TEST(HostWindow, TheModulesArchivoIsTheOnlyOneAndEndsWithSalir) {
    // Qt needs its application object before the first widget is created.
    zd::testing::qtApp();
    // Declared before the library and the window, so the database's directory is removed only
    // after both are gone.
    QTemporaryDir dir;
    const QString database = demoDatabase(dir);
    ASSERT_FALSE(database.isEmpty());

    ModuleLibrary library;
    HostWindow window(library);
    window.show();
    EXPECT_EQ(visibleMenuTitles(window), QStringList{QStringLiteral("Archivo")});  // the host's

    const std::int32_t handle =
        library.load(QStringLiteral("sqlite"), database, QStringLiteral("ADMIN"),
                     QStringLiteral("1"), {}, QStringLiteral("1.0;01/01/2026"));
    ASSERT_NE(handle, 0);
    ASSERT_TRUE(window.embed(handle));
    // Delivers the events posted while embedding, before the menus are examined.
    QApplication::processEvents();

    const QStringList titles = visibleMenuTitles(window);
    // If the host's bar and the module's were both visible with an Archivo, the count would be 2.
    EXPECT_EQ(titles.count(QStringLiteral("Archivo")), 1) << titles.join(',').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Ver")));
    QMenu* file = visibleMenu(window, QStringLiteral("Archivo"));
    ASSERT_NE(file, nullptr);
    QStringList entries;
    for (const QAction* entry : file->actions())
        if (!entry->isSeparator()) entries << entry->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(entries.contains(QStringLiteral("Imprimir..."))) << entries.join(',').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Vista preliminar")));
    ASSERT_FALSE(file->actions().isEmpty());
    QAction* last = file->actions().last();
    // Compares the action itself, so an entry of the module that merely reads Salir would not
    // pass.
    EXPECT_EQ(last, window.exitAction());
    EXPECT_EQ(last->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(last->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // A window's shortcuts answer only while it is active, so it is activated before the key
    // press.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());  // Ctrl+Q closed the frame
    library.unload();
}

}  // namespace
