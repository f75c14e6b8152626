#include "module/report/report_commands.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "module/report/schedule_report.h"
#include "platform/core/error.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_preview.h"

namespace zd::module {

std::optional<ReportCommand> reportCommandOf(const std::string& senderName) {
    if (senderName == "spbPreview" || senderName == "Imprimir3") return ReportCommand::Preview;
    if (senderName == "spbReporte" || senderName == "Imprimir1") return ReportCommand::Print;
    if (senderName == "PrepararPgina1") return ReportCommand::PageSetup;
    return std::nullopt;
}

QPrinter& reportPrinter() {
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);  // lives until exit
    return *printer;
}

void runReportCommand(ReportCommand command, TDtmDiZoduv& dm, QWidget* parent) {
    switch (command) {
        case ReportCommand::Preview: {
            report::ReportPreview preview(prepareScheduleReport(dm), &reportPrinter(), parent);
            preview.exec();
            return;
        }
        case ReportCommand::Print: {
            QPrinter& printer = reportPrinter();
            if (printer.outputFileName().isEmpty() && QPrinterInfo::defaultPrinter().isNull())
                throw Error("No hay una impresora predeterminada para imprimir el informe.");
            report::PrinterPageWriter writer(printer);
            streamScheduleReport(dm, writer);
            return;
        }
        case ReportCommand::PageSetup: {
            QPageSetupDialog PrinterSetupDialog1(&reportPrinter(), parent);
            PrinterSetupDialog1.exec();
            return;
        }
    }
}

}  // namespace zd::module
