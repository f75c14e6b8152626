// zdshots OUTDIR DATABASE: loads the module on DATABASE (company 1, user ADMIN) in a
// 1600×1000 window and writes PNG pictures of its forms and dialogs into OUTDIR (the free-slot
// suggestion and the calendar export among them, the exported .ics beside them), then the
// schedule report as OUTDIR/informe.pdf. Used by scripts/screenshots.sh, which runs it
// under Xvfb and turns the PDF's first page into a PNG. With ZD_SHOTS_DARK=1 in the
// environment the pictures are taken under the Fusion style with a dark palette, as a dark
// desktop gives it (QT_SCALE_FACTOR pictures a large desktop).
#include <cstdio>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "module/data/data_module_core.h"
#include "module/host/entry_points.h"
#include "module/host/module_objects.h"
#include "module/lines/line_rules.h"
#include "module/lines/schedule_copy.h"
#include "module/lines/slot_suggestion.h"
#include "module/report/report_commands.h"
#include "module/report/schedule_report.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/week_page.h"
#include "module/ui/week_tools.h"
#include "module/ui/working_hours_setting.h"
#include "platform/core/error.h"
#include "platform/widgets/message_boxes.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/qt_dialogs.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_nivel.h"
#include "suite/widgets/z_notas.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace {

QDir outDir;
int written = 0;

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void save(QWidget& widget, const QString& name) {
    settle();
    const QString path = outDir.filePath(name + QStringLiteral(".png"));
    if (widget.grab().save(path)) {
        ++written;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "zdshots: no se pudo escribir %s\n", qPrintable(path));
    }
}

// Runs open (which shows a modal dialog), pictures the dialog as name and closes it.
void pictureModal(const QString& name, const std::function<void()>& open) {
    bool pictured = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (!pictured) save(*modal, name);  // what follows it (a message) is closed unseen
        pictured = true;
        modal->close();
    });
    timer.start(50);
    open();
    if (!pictured) std::fprintf(stderr, "zdshots: %s no se abrió\n", qPrintable(name));
}

// Runs open, pictures every modal dialog it shows in turn as name-1, name-2, ... and closes
// each (a question closed is answered No).
void pictureModals(const QString& name, const std::function<void()>& open) {
    int pictured = 0;
    QWidget* last = nullptr;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last) return;
        last = modal;
        save(*modal, QStringLiteral("%1-%2").arg(name).arg(++pictured));
        modal->close();
    });
    timer.start(50);
    open();
    if (pictured == 0) std::fprintf(stderr, "zdshots: %s no se abrió\n", qPrintable(name));
}

// Makes the first header with lines current; false when none has any.
bool goToHeaderWithLines(zd::module::DataModuleCore& dm) {
    for (dm.QryDiZoduv.first(); !dm.QryDiZoduv.eof(); dm.QryDiZoduv.next())
        if (dm.QryNmDdhod.active() && dm.QryNmDdhod.recordCount() > 1) return true;
    dm.QryDiZoduv.first();
    return false;
}

// "Sugerir horario" for a new line of the first line's subject, the week page with the first
// slot filled in (then cancelled), and "Exportar a calendario" of the current header into
// OUTDIR: its question and its message.
void pictureSuggestionAndCalendar(zd::module::ui::TFrmDiZoduv& form,
                                  zd::module::DataModuleCore& dm) {
    zd::db::ClientDataSet& lines = dm.QryNmDdhod;
    const zd::Value subject = lines.fieldValue("COD_ASIG");
    lines.append();
    lines.setFieldValue("COD_ASIG", subject);
    lines.setFieldValue("HOR_CONT", 2);
    pictureModal(QStringLiteral("04-sugerir-horario"),
                 [&] { form.weekTools->spbSugerirHorario->Click(); });
    try {
        const zd::module::SlotSuggestion suggestion(dm);
        const auto free = suggestion.freeSlotsFor(2, zd::module::ui::savedWorkingHours(1));
        if (!free.empty()) zd::module::applySlot(lines, free.front());
    } catch (const zd::Error& e) {
        std::fprintf(stderr, "zdshots: %s\n", e.what());
    }
    form.PageControl2->setCurrentWidget(form.TbsHorarioSemanal);
    save(form, QStringLiteral("04-horario-sugerido"));
    lines.cancel();

    form.weekTools->chooseFile = [](const QString& suggested) {
        return outDir.filePath(suggested);
    };
    pictureModals(QStringLiteral("04-calendario"),
                  [&] { form.weekTools->spbExportarCalendario->Click(); });
}

// A dark desktop's palette (the colours of a common dark theme).
QPalette darkPalette() {
    const QColor window(0x31, 0x36, 0x3b), base(0x23, 0x26, 0x29), text(0xef, 0xf0, 0xf1);
    QPalette p;
    for (const auto& [role, color] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window},
             {QPalette::WindowText, text},
             {QPalette::Base, base},
             {QPalette::AlternateBase, window},
             {QPalette::ToolTipBase, window},
             {QPalette::ToolTipText, text},
             {QPalette::Text, text},
             {QPalette::Button, window},
             {QPalette::ButtonText, text},
             {QPalette::BrightText, Qt::white},
             {QPalette::Highlight, QColor(0x3d, 0xae, 0xe9)},
             {QPalette::HighlightedText, text},
             {QPalette::PlaceholderText, QColor(0x7f, 0x8c, 0x8d)},
             {QPalette::Light, QColor(0x47, 0x4d, 0x54)},
             {QPalette::Dark, QColor(0x1b, 0x1e, 0x20)},
             {QPalette::Mid, QColor(0x2a, 0x2e, 0x32)}})
        p.setColor(role, color);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x72, 0x76));
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 3) {
        std::fprintf(stderr, "uso: zdshots CARPETA BASE_DE_DATOS\n");
        return 2;
    }
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ZD_SHOTS_DARK")) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(darkPalette());
    }
    outDir = QDir(QString::fromLocal8Bit(argv[1]));
    outDir.mkpath(QStringLiteral("."));

    zd::module::host::SessionArguments session;
    session.protocol = "sqlite";
    session.alias = argv[2];
    session.user = "ADMIN";
    session.company = "1";
    if (zd::module::host::loadModule(session) == 0) return 1;
    zd::module::host::ModuleObjects& objects = zd::module::host::moduleObjects();
    zd::module::ui::TFrmDiZoduv& form = *objects.frmDiZoduv();
    zd::module::DataModuleCore& dm =
        zd::module::partOf<zd::module::DataModuleCore>(*objects.dtmDiZoduv());

    form.setParent(nullptr);
    // The screen's free area (1600 × 1000 under scripts/screenshots.sh; less at a
    // QT_SCALE_FACTOR above 1, as a clerk's large desktop has it).
    form.resize(QApplication::primaryScreen()->availableGeometry().size());
    form.show();
    settle();
    save(form, QStringLiteral("01-tabla-encabezados"));

    goToHeaderWithLines(dm);
    form.setRecordViewVisible(true);
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        form.PageControl1->setCurrentIndex(page);
        save(form, QStringLiteral("02-formulario-pagina-%1").arg(page + 1));
    }
    form.PageControl1->setCurrentIndex(0);
    form.DBGNmDdhod->horizontalScrollBar()->setValue(0);
    save(form, QStringLiteral("03-lineas-izquierda"));
    form.DBGNmDdhod->horizontalScrollBar()->setValue(
        form.DBGNmDdhod->horizontalScrollBar()->maximum());
    save(form, QStringLiteral("03-lineas-derecha"));
    form.DBGNmDdhod->horizontalScrollBar()->setValue(0);

    form.PageControl2->setCurrentWidget(form.TbSNiveles);
    save(form, QStringLiteral("04-niveles"));
    pictureModal(QStringLiteral("04-niveles-dialogo"), [&] { form.ZNivel1->Click(); });
    form.PageControl2->setCurrentWidget(form.TbsHorarioSemanal);
    save(form, QStringLiteral("04-horario-semanal"));
    pictureSuggestionAndCalendar(form, dm);
    form.PageControl2->setCurrentWidget(form.TabSheet3);
    pictureModal(QStringLiteral("04-notas"), [&] { form.ZNtsCodEmpl->Click(); });

    // The lookups that act on a browsed header, then, in edit, the rest.
    dm.QryDiZoduv.edit();
    int lookup = 0;
    for (zd::suite::TZPField* button :
         {form.ZPFBiEmple, form.ZPFNmDcado, form.ZPFBiCargo, form.ZPFNmTnomi, form.ZPFGnCcost,
          form.ZPFCentro, form.ZPFArea, form.ZPFNmDasig, form.ZPFCodCohe, form.ZPFCodCcos,
          form.ZPFCodCogn})
        pictureModal(QStringLiteral("05-lista-%1-%2")
                         .arg(++lookup, 2, 10, QLatin1Char('0'))
                         .arg(button->objectName()),
                     [button] { button->click(); });
    pictureModal(QStringLiteral("06-busqueda"), [&] { form.DBQbe1->click(); });
    pictureModal(QStringLiteral("07-hora"), [&] { form.ZsHHinDiur->click(); });
    pictureModal(QStringLiteral("08-fecha"), [&] { form.ZsFecRein->click(); });
    pictureModal(QStringLiteral("09-valor-rechazado"), [&] {
        try {
            dm.QryDiZoduv.fieldByName("COD_CARG").setText("NO-EXISTE");
        } catch (const zd::Error& refused) {
            zd::widgets::showErrorBox(&form, refused.message());
        }
    });
    dm.QryDiZoduv.cancel();

    // A schedule copied onto itself over its own dates: every line clashes, and the copy
    // asks once for all of them (closed unanswered: nothing is copied).
    pictureModal(QStringLiteral("09-copia-cruces"), [&] {
        zd::suite::Dialogs* previous = zd::suite::installQtDialogs();
        try {
            zd::module::copySchedule(
                zd::module::partOf<zd::module::LineRules>(*objects.dtmDiZoduv()),
                {dm.QryDiZoduv.fieldByName("NRO_CONT").asString(), "2026-1", "C1",
                 zd::DateTime::fromDate(1990, 1, 1), zd::DateTime::fromDate(2090, 12, 31)});
        } catch (const zd::Error&) {}
        zd::suite::setDialogs(previous);
    });

    // A search by teacher: the headers found and the sign that a filter is on.
    form.EdtBuscarDocente->setText(QStringLiteral("perez"));
    form.EdtBuscarDocenteReturn();
    save(form, QStringLiteral("09-filtro-docente"));
    form.QuitarFiltro();
    form.EdtBuscarDocente->clear();

    pictureModal(QStringLiteral("10-vista-preliminar"), [&] {
        zd::module::runReportCommand(zd::module::ReportCommand::Preview, dm, &form);
    });
    zd::module::renderScheduleReportPdf(
        dm, outDir.filePath(QStringLiteral("informe.pdf")).toStdString());
    std::printf("%s\n", qPrintable(outDir.filePath(QStringLiteral("informe.pdf"))));

    form.hide();
    zd::module::host::unloadModule();
    std::printf("zdshots: %d imágenes\n", written);
    return written > 0 ? 0 : 1;
}
