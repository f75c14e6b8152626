// zdshots OUTDIR DATABASE: loads the module on DATABASE (company 1, user ADMIN), embeds its
// form in a frame made as the host makes its own, at the host's first size (host_frame.h),
// and writes PNG pictures into OUTDIR: the forms, lists and dialogs one by one (forms.h; the
// free-slot suggestion and the calendar export among them, the exported .ics beside them),
// then a walk of the clerk's flows with the boxes and lists over the form (flows.h; the
// exported sheets beside them), the schedule report's preview and OUTDIR/informe.pdf. Used by
// scripts/screenshots.sh, which runs it under Xvfb in the es_CO locale and turns the PDF's
// first page into a PNG. With ZD_SHOTS_DARK=1 in the environment the pictures are taken under
// the Fusion style with a dark palette, as a dark desktop gives it (QT_SCALE_FACTOR pictures
// a large desktop).
#include <cstdio>

#include <QApplication>

#include "dark_palette.h"
#include "flows.h"
#include "forms.h"
#include "host_frame.h"
#include "module/data/data_module_core.h"
#include "module/host/entry_points.h"
#include "module/host/module_objects.h"
#include "module/report/report_commands.h"
#include "module/report/schedule_report.h"
#include "module/ui/frm_di_zoduv.h"
#include "scene.h"
#include "shots.h"

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 3) {
        std::fprintf(stderr, "uso: zdshots CARPETA BASE_DE_DATOS\n");
        return 2;
    }
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ZD_SHOTS_DARK")) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(zdshots::darkPalette());
    }
    zdshots::setOutput(QString::fromLocal8Bit(argv[1]));

    // The host shows its frame first, then loads the module into it.
    zdshots::HostFrame frame;
    frame.show();
    zd::module::host::SessionArguments session;
    session.protocol = "sqlite";
    session.alias = argv[2];
    session.user = "ADMIN";
    session.company = "1";
    if (zd::module::host::loadModule(session) == 0) return 1;
    zd::module::host::ModuleObjects& objects = zd::module::host::moduleObjects();
    zd::module::ui::TFrmDiZoduv& form = *objects.frmDiZoduv();
    zd::module::TDtmDiZoduv& module = *objects.dtmDiZoduv();
    zd::module::DataModuleCore& dm = zd::module::partOf<zd::module::DataModuleCore>(module);
    frame.embed(form);

    // No academic system during the pictures: the answer box of each save it sends would
    // stand between them (the history keeps the demo's attempts).
    dm.QryTemporal.remoteServer->execute("DtsPGeneral", "DELETE FROM GN_WEBSE", {});
    const zdshots::Scene scene{frame, form, module, dm};
    zdshots::pictureForms(scene);

    zdshots::goToHeaderWithLines(scene);
    form.setRecordViewVisible(true);
    zdshots::pickListOpen(scene);
    zdshots::timeTyped(scene);
    zdshots::refusedAfterTab(scene);
    zdshots::clashQuestion(scene);
    zdshots::copySchedule(scene);
    zdshots::csvRoundTrip(scene);
    zdshots::excelExport(scene);
    zdshots::syncHistory(scene);
    zdshots::headerDeleteQuestion(scene);
    zdshots::closingWithPendingEdit(scene);

    zdshots::goToHeaderWithLines(scene);
    zdshots::pictureModal(frame, QStringLiteral("10-vista-preliminar"), [&] {
        zd::module::runReportCommand(zd::module::ReportCommand::Preview, dm, &form);
    });
    const QString pdf = zdshots::outputPath(QStringLiteral("informe.pdf"));
    zd::module::renderScheduleReportPdf(dm, pdf.toStdString());
    std::printf("%s\n", qPrintable(pdf));

    frame.hide();
    form.setParent(nullptr);
    form.hide();
    zd::module::host::unloadModule();
    std::printf("zdshots: %d imágenes\n", zdshots::picturesWritten());
    return zdshots::picturesWritten() > 0 ? 0 : 1;
}
