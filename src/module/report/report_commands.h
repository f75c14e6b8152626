#pragma once
// `BtnReporteClick`: the main form's report commands.
//   Preview    (spbPreview, Imprimir3)   the report in the preview window, prepared anew;
//                                         its PDF export proposes schedulePdfName
//   Print      (spbReporte, Imprimir1)   prepared and printed on the set-up printer, no dialog
//   PageSetup  (PrepararPgina1)          the printer setup dialog (which printer and its
//                                         properties), parent the main form
// The printer set up by `PrinterSetupDialog1` starts as the default printer on letter paper
// with 10 mm margins; Print uses it, and the preview's own print dialog starts from it
// without changing it. It lives until the process ends.
// A report of more than progressThreshold headers is prepared under a progress dialog the
// user may cancel; a cancelled command shows and prints nothing. Errors of the datasets, the
// engine and the printer are not caught (a missing default printer is a Spanish zd::Error);
// nothing more is printed then, and a started print job is aborted.
#include <optional>
#include <string>

#include <QString>

#include "module/report/report_progress.h"

class QDate;
class QPrinter;
class QWidget;

namespace zd::module {

class DataModuleCore;

enum class ReportCommand { Preview, Print, PageSetup };

// The command of a sender by its object name; nullopt for any other sender.
std::optional<ReportCommand> reportCommandOf(const std::string& senderName);

// parent: the main form (owner of the preview and the dialogs); may be null.
void runReportCommand(ReportCommand command, DataModuleCore& dm, QWidget* parent,
                      int progressThreshold = kReportProgressHeaders);

// The printer behind `PrinterSetupDialog1` (created at first use; needs the application).
QPrinter& reportPrinter();

// "Horario de Docentes - <empresa> - <dd-MM-yyyy>.pdf", the company's name cleared of
// characters a file name cannot hold (and left out when empty).
QString schedulePdfName(const std::string& companyName, const QDate& day);

}  // namespace zd::module
