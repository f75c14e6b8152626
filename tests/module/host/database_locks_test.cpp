// The program's file boxes opened on the database's own folder leave the database's locks
// where they were: a second program then still sees the database in use and leaves its log
// alone. The module is loaded as a host loads it, on a demo database in a folder of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "module/host/entry_points.h"
#include "module/host/module_objects.h"
#include "module/host/qt_application.h"
#include "module/host/session_arguments.h"
#include "module/report/report_commands.h"
#include "module/ui/clerk_tools.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/week_tools.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/qt_app.h"
#include "server/database_tools.h"
#include "server/demo/demo_data.h"
#include "support/program_run.h"
#include "support/scripted_dialogs.h"

namespace zd::module::host {
namespace {

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// "<inode> <kind> <start>-<end>" of the locks /proc/locks lists for this process on the files
// (a lock being set again may show twice there).
std::set<std::string> locksOn(const std::vector<std::string>& paths) {
    std::set<ino_t> inodes;
    for (const std::string& p : paths) inodes.insert(inodeOf(p));
    std::set<std::string> held;
    std::ifstream table("/proc/locks");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, kind, mode, access, pid, device, start, end;
        fields >> id >> kind;
        if (kind == "->") fields >> kind;  // a waiter, not a holder
        fields >> mode >> access >> pid >> device >> start >> end;
        if (kind != "POSIX" || pid != std::to_string(::getpid())) continue;
        const ino_t inode = std::stoull(device.substr(device.rfind(':') + 1));
        if (inodes.count(inode))
            held.insert(std::to_string(inode) + " " + access + " " + start + "-" + end);
    }
    return held;
}

class DatabaseLocks : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        ASSERT_TRUE(folder.isValid());
        server::createSchema(path);
        server::loadDemoData(path);
        SessionArguments session;
        session.protocol = "sqlite";
        session.alias = path;
        session.user = "ADMIN";
        session.company = "3";
        ASSERT_NE(loadModule(session), 0);
        form = moduleObjects().frmDiZoduv();
        dm = &partOf<DataModuleCore>(*moduleObjects().dtmDiZoduv());
        before = locksOn({path, path + "-shm"});
    }
    void TearDown() override { unloadModule(); }

    // Answers the next file box: shows the database's folder in detail, lets it list and
    // paint every file, then cancels.
    // `over`: a modal window the box opens above.
    void lookIntoTheFolder(bool* shown, QWidget* over = nullptr) {
        zd::testing::whenModalShown(
            [this, shown](QWidget* modal) {
                auto* box = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(box, nullptr) << modal->metaObject()->className();
                *shown = true;
                auto* model = box->findChild<QFileSystemModel*>();
                ASSERT_NE(model, nullptr);
                box->setViewMode(QFileDialog::Detail);
                box->setDirectory(folder.path());
                // Every file, as a typed "*" shows them, then the ones the box offers.
                const QStringList own = box->nameFilters();
                box->setNameFilter(QStringLiteral("*"));
                QElapsedTimer clock;
                clock.start();
                while (model->rowCount(model->index(folder.path())) < 3 && clock.elapsed() < 20000)
                    QApplication::processEvents(QEventLoop::AllEvents, 50);
                ASSERT_GE(model->rowCount(model->index(folder.path())), 3);
                for (const QStringList& filters : {QStringList(QStringLiteral("*")), own}) {
                    box->setNameFilters(filters);
                    for (int i = 0; i < 5; ++i) {
                        box->grab();  // paints names, icons, types
                        QApplication::processEvents();
                    }
                }
                box->reject();
            },
            over);
    }
    ui::ClerkTools& tools() { return *form->findChild<ui::ClerkTools*>("ClerkTools"); }

    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("horario.db")).toStdString();
    ui::TFrmDiZoduv* form = nullptr;
    DataModuleCore* dm = nullptr;
    std::set<std::string> before;
    suite::ScriptedDialogs dialogs;
    suite::DialogsGuard dialogsGuard{&dialogs};
};

TEST_F(DatabaseLocks, FileBoxesOnTheDatabasesFolderKeepItsLocks) {
    ASSERT_FALSE(before.empty()) << "the open database holds no lock";
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));

    bool pdf = false, qtsOwn = false;
    zd::testing::whenModalShown([&](QWidget* modal) {
        auto* preview = qobject_cast<report::ReportPreview*>(modal);
        ASSERT_NE(preview, nullptr);
        lookIntoTheFolder(&pdf, preview);
        preview->exportPdf();
    });
    runReportCommand(ReportCommand::Preview, *dm, form);
    EXPECT_TRUE(pdf);
    EXPECT_EQ(locksOn({path, path + "-shm"}), before) << "Exportar a PDF";

    using Sheet = ui::ClerkTools::SheetFile;
    for (const Sheet kind : {Sheet::Csv, Sheet::Xlsx}) {
        bool exported = false, imported = false;
        dialogs.answers = {false};  // the scope question: the current schedule
        lookIntoTheFolder(&exported);
        tools().exportLines(kind);
        EXPECT_TRUE(exported);
        EXPECT_EQ(locksOn({path, path + "-shm"}), before) << "Exportar";

        lookIntoTheFolder(&imported);
        tools().importLines(kind);
        EXPECT_TRUE(imported);
        EXPECT_EQ(locksOn({path, path + "-shm"}), before) << "Importar";
    }

    bool calendar = false;
    // Paula's contract "1", a schedule with lines on the week.
    ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {1045678123.0, "1"}));
    dialogs.answers = {false};  // the teacher's other contracts: no
    lookIntoTheFolder(&calendar);
    form->weekTools->exportCalendar();
    EXPECT_TRUE(calendar);
    EXPECT_EQ(locksOn({path, path + "-shm"}), before) << "Exportar a calendario";

    // A box Qt makes itself, as the print dialog's "print to file" does.
    lookIntoTheFolder(&qtsOwn);
    QFileDialog::getOpenFileName(form, QStringLiteral("Imprimir a archivo"), folder.path());
    EXPECT_TRUE(qtsOwn);
    EXPECT_EQ(locksOn({path, path + "-shm"}), before) << "QFileDialog::getOpenFileName";

    // A second program that opens and closes the database sees it in use: the log stays.
    const test::ProgramRun show = test::runProgram("zdserver", "show --db '" + path + "'");
    EXPECT_EQ(show.exitCode, 0) << show.output;
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
    EXPECT_EQ(locksOn({path, path + "-shm"}), before);
}

TEST_F(DatabaseLocks, TheDatabasesOwnFilesCannotBeChosen) {
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
        std::string told;
        bool offeredAgain = false;
        zd::testing::whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(box, nullptr);
            zd::testing::whenModalShownOver(box, [&, box](QWidget* refusal) {
                told = static_cast<QMessageBox*>(refusal)->text().toStdString();
                zd::testing::whenModalShown([&, box](QWidget* again) {
                    offeredAgain = again == box;
                    box->reject();
                });
                static_cast<QMessageBox*>(refusal)->accept();
            });
            box->selectFile(QString::fromStdString(file));
            auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(file));  // as the clerk types it
            static_cast<QDialog*>(box)->accept();
        });
        tools().importLines(ui::ClerkTools::SheetFile::Csv);
        EXPECT_EQ(told, "El archivo '" + file +
                            "' es la base de datos del programa: elija otro archivo.");
        EXPECT_TRUE(offeredAgain) << file;
    }
    EXPECT_EQ(locksOn({path, path + "-shm"}), before);
}

}  // namespace
}  // namespace zd::module::host
