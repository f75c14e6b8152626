#pragma once
// The preview window: one prepared page at a time, opening on the first page at 100 %. It
// keeps every page compactly (compact_pages.h).
//   navigation  first / previous / next / last page, PgUp / PgDn, Ctrl+Home / Ctrl+End,
//               and "Página X de Y"
//   zoom        fit width, whole page, zoom in / out (Ctrl++, Ctrl+=, keypad + / Ctrl+-,
//               keypad -), 10 % to 400 %
//   find        the next text item holding the text (case and accents ignored), from the
//               page shown on; its page is shown with the text marked
//   "Imprimir"  (Ctrl+P) the print dialog, then the chosen printer
//   "Exportar PDF"  a save dialog proposing the suggested name in the user's documents
//               folder, then a PDF file and a box saying where it was written
// The report cannot be edited here. Errors of printing or exporting are shown in an error
// box; the preview stays open.
#include <QDialog>
#include <QString>

#include "platform/report/compact_pages.h"
#include "platform/report/pdf_metadata.h"
#include "platform/report/prepared_report.h"

class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;

namespace zd::report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // printer: the set-up printer the print dialog starts from; it is not changed (each
    // print uses a printer of its own), not owned, may be null (the default printer then).
    ReportPreview(CompactReport report, QPrinter* printer, QWidget* parent = nullptr);
    ReportPreview(PreparedReport report, QPrinter* printer, QWidget* parent = nullptr);

    // Keeps the window's size, place and maximised state for `user` (widgets/window_memory.h;
    // without it the preview opens at a size fitting the screen each time).
    void rememberPlaceFor(const QString& user);

    // What the PDF "Exportar PDF" writes says about itself (pdf_metadata.h; none unless set).
    void setPdfMetadata(PdfMetadata metadata) { pdfMetadata_ = std::move(metadata); }

    // The file name "Exportar PDF" proposes ("informe.pdf" unless set).
    void setSuggestedPdfName(const QString& fileName) { suggestedPdfName_ = fileName; }

    int pageCount() const { return report_.pages.size(); }
    int currentPage() const { return current_ + 1; }  // 1-based; 0 when there is no page
    double zoom() const { return zoom_; }             // 1.0 is 100 %

    void showPage(int number);  // 1-based, kept within the pages
    void setZoom(double zoom);  // kept within 10 % and 400 %
    void fitWidth();
    void fitPage();
    // Shows and marks the next occurrence after the one marked (from the page shown on,
    // round to the first page); false, after a Spanish box, when the report has none.
    bool findNext(const QString& text);

    void printPages();
    void exportPdf();

private:
    void render();
    double viewportRatio(bool wholePage) const;

    CompactReport report_;  // every page, compactly: a long report stays small
    QPrinter* printer_;
    QString suggestedPdfName_ = QStringLiteral("informe.pdf");
    PdfMetadata pdfMetadata_;
    int current_ = 0;
    double zoom_ = 1.0;
    int foundPage_ = -1;  // the marked occurrence: page and item index
    int foundItem_ = -1;
    QScrollArea* scroll_;
    QLabel* page_;
    QLabel* pageLabel_;
    QLabel* zoomLabel_;
    QLineEdit* findText_;
};

// The folder "Exportar PDF" proposes: the user's documents folder, else the home folder.
QString documentsFolder();

}  // namespace zd::report
