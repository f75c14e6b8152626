#pragma once
// The preview window: the prepared pages as images at 100 % one under the other, with
// "Imprimir" (the print dialog, then the chosen printer) and "Exportar PDF" (a save dialog,
// then a PDF file). The report cannot be edited here. Errors of printing or exporting are
// shown in an error box; the preview stays open.
#include <QDialog>

#include "platform/report/prepared_report.h"

class QPrinter;

namespace zd::report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // printer: used by "Imprimir", not owned, may be null (a default printer then).
    ReportPreview(PreparedReport report, QPrinter* printer, QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    void printPages();
    void exportPdf();

private:
    PreparedReport report_;
    QPrinter* printer_;
};

}  // namespace zd::report
