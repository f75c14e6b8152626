#pragma once
// `BtnReporteClick`: the main form's report commands.
//   Preview    (spbPreview, Imprimir3)   the report in the preview window, prepared anew
//   Print      (spbReporte, Imprimir1)   prepared and printed on the default printer, no dialog
//   PageSetup  (PrepararPgina1)          the printer setup dialog, parent the main form
// The printer set up by `PrinterSetupDialog1` is the one Print and the preview use; it lives
// until the process ends. Errors of the datasets, the engine and the printer are not caught
// (a missing default printer is a Spanish zd::Error); nothing more is printed then.
#include <optional>
#include <string>

#include "module/data/dtm_di_zoduv.h"

class QPrinter;
class QWidget;

namespace zd::module {

enum class ReportCommand { Preview, Print, PageSetup };

// The command of a sender by its object name; nullopt for any other sender.
std::optional<ReportCommand> reportCommandOf(const std::string& senderName);

// parent: the main form (owner of the preview and the setup dialog); may be null.
void runReportCommand(ReportCommand command, TDtmDiZoduv& dm, QWidget* parent);

// The printer behind `PrinterSetupDialog1` (created at first use; needs the application).
QPrinter& reportPrinter();

}  // namespace zd::module
