/*
 * Carries out the main form's report commands: preview, print and printer setup. All three work on
 * one shared QPrinter, so what the setup dialog changes is what the next print uses. Preview and
 * print both run prepareScheduleReport with a callback that takes each finished page and then
 * reports progress. Cancelling throws ReportCancelled from that callback, which unwinds the
 * preparation and ends quietly in runReportCommand.
 */
#include "module/report/report_commands.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "module/data/data_module_core.h"
#include "module/report/report_metadata.h"
#include "module/report/report_progress.h"
#include "module/report/schedule_report.h"
#include "module/report/schedule_report_definition.h"
#include "platform/core/error.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_preview.h"

namespace zd::module {
namespace {

// The report's own paper: letter, 10 mm margins all round.
void setReportPage(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

// The name of the company the report is for ("" when there is no company list).
std::string currentCompanyName(const DataModuleCore& dm) {
    // The company list may be absent, closed or empty; each case gives an empty name, which
    // schedulePdfName then leaves out.
    const db::DataSet* companies = dm.form.CdsGnEmpre;
    if (!companies || !companies->active() || companies->isEmpty()) return {};
    const db::Field* name = companies->findField("NOM_EMPR");
    return name ? name->asString() : std::string();
}

// Every page for the preview, each kept compactly as soon as it is prepared.
report::CompactReport collectScheduleReport(DataModuleCore& dm, QWidget* parent, int threshold) {
    // The pages gather in a local object, so a cancel thrown from the callback discards them all
    // and the caller never sees a partial report.
    report::CompactReport prepared;
    prepared.page = buildFrxRptDiZoduv()->page;
    ReportProgress progress(dm.QryDiZoduv, parent, threshold);
    prepareScheduleReport(dm, [&](report::PreparedPage&& page, int number, int headers) {
        prepared.pages.add(page);
        progress.pageFinished(number, headers);
    });
    return prepared;
}

void printScheduleReport(DataModuleCore& dm, QWidget* parent, int threshold) {
    QPrinter& printer = reportPrinter();
    // Output to a file needs no printer, so the default printer is required only when no file name
    // is set. The check comes before any page is prepared.
    if (printer.outputFileName().isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        throw Error("No hay una impresora predeterminada para imprimir el informe.");
    ReportProgress progress(dm.QryDiZoduv, parent, threshold);
    // Each page goes to the printer as soon as it is ready, instead of the whole report being held
    // first. finish() is reached only after the last page; a cancel or an error leaves through the
    // writer's destructor without it.
    report::PrinterPageWriter writer(printer);
    prepareScheduleReport(dm, [&](report::PreparedPage&& page, int number, int headers) {
        writer.add(page);
        progress.pageFinished(number, headers);
    });
    writer.finish();
}

// The printer setup: which printer, and its properties; it prints nothing itself.
void setUpPrinter(QWidget* parent) {
    // The dialog edits the shared printer itself, so an accepted choice remains for later commands
    // without being copied back.
    QPrintDialog PrinterSetupDialog1(&reportPrinter(), parent);
    PrinterSetupDialog1.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    PrinterSetupDialog1.setWindowTitle(QStringLiteral("Configurar impresión"));
    PrinterSetupDialog1.setOptions(QAbstractPrintDialog::PrintToFile |
                                   QAbstractPrintDialog::PrintShowPageSize);
    // Relabels the OK button wherever the dialog has a Qt button box; if none is found, the loop
    // does nothing and the dialog keeps its own labels.
    for (auto* buttons : PrinterSetupDialog1.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("&Aceptar"));
    PrinterSetupDialog1.exec();
}

}  // namespace

// Toolbar buttons and menu items share commands, so a renamed widget must be renamed here too or
// its click maps to nothing.
std::optional<ReportCommand> reportCommandOf(const std::string& senderName) {
    if (senderName == "spbPreview" || senderName == "Imprimir3") return ReportCommand::Preview;
    if (senderName == "spbReporte" || senderName == "Imprimir1") return ReportCommand::Print;
    if (senderName == "PrepararPgina1") return ReportCommand::PageSetup;
    return std::nullopt;
}

QPrinter& reportPrinter() {
    // Created on the first call, so the page setup is applied once and later calls keep what the
    // user chose. The printer is held by pointer and not deleted, so no static destructor runs on
    // it after the application object is gone.
    static QPrinter* printer = [] {
        auto* created = new QPrinter(QPrinter::HighResolution);  // lives until exit
        setReportPage(*created);
        return created;
    }();
    return *printer;
}

QString schedulePdfName(const std::string& companyName, const QDate& day) {
    QString company = QString::fromStdString(companyName).simplified();
    // A company name may hold characters no file name can.
    for (const QChar bad : QStringLiteral("/\\:*?\"<>|")) company.replace(bad, QLatin1Char(' '));
    // Simplified again because the replacements can leave double or outer spaces: "A/B: C" becomes
    // "A B  C" and then "A B C". A name made only of forbidden characters ends up empty and is
    // left out.
    company = company.simplified();
    QString name = QStringLiteral("Horario de Docentes");
    if (!company.isEmpty()) name += QStringLiteral(" - ") + company;
    return name + QStringLiteral(" - ") + day.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".pdf");
}

void runReportCommand(ReportCommand command, DataModuleCore& dm, QWidget* parent,
                      int progressThreshold) {
    try {
        switch (command) {
            case ReportCommand::Preview: {
                // The pages are collected before the preview is constructed, so cancelling the
                // preparation means no window ever opens.
                report::ReportPreview preview(collectScheduleReport(dm, parent, progressThreshold),
                                              &reportPrinter(), parent);
                preview.setSuggestedPdfName(
                    schedulePdfName(currentCompanyName(dm), QDate::currentDate()));
                preview.rememberPlaceFor(QString::fromStdString(DataModuleCore::CodiUsua()));
                preview.setPdfMetadata(reportMetadata(dm, ReportKind::Schedules));
                preview.exec();
                return;
            }
            case ReportCommand::Print:
                printScheduleReport(dm, parent, progressThreshold);
                return;
            case ReportCommand::PageSetup:
                setUpPrinter(parent);
                return;
        }
    } catch (const ReportCancelled&) {
        // the user stopped it: nothing is shown or printed
    }
}

}  // namespace zd::module
