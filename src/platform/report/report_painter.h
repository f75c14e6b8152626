#pragma once
// Paints prepared pages with QPainter: on a PDF file, a printer or an image. Sizes come from
// the page's millimetres and the device's resolution, so every device shows the same layout.
#include <memory>
#include <string>

#include <QImage>
#include <QPainter>

#include <QDateTime>

#include "platform/report/compact_pages.h"
#include "platform/report/item_painter.h"
#include "platform/report/pdf_metadata.h"
#include "platform/report/prepared_report.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace zd::report {

// Paints pages one after the other as they arrive, on a PDF file or a printer, so a report
// of any length needs the memory of one page. finish() ends the document; a writer destroyed
// unfinished abandons it.
class PageWriter {
public:
    virtual ~PageWriter();
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    void add(const PreparedPage& page);
    virtual void finish();

protected:
    PageWriter() = default;
    void begin(QPagedPaintDevice& device, const std::string& failure);

    QPainter painter_;

private:
    QPagedPaintDevice* device_ = nullptr;
    ItemPainter items_;
    int pages_ = 0;
};

// A new PDF file at path (the page's size, no margins of its own; replaced when it exists),
// removed again when the writer is destroyed unfinished. Spanish zd::Error when it cannot
// be created or written. With metadata it is a PDF/A-1b document that carries it
// (pdf_metadata.h): title, author, subject, keywords, creator, made now.
class PdfPageWriter final : public PageWriter {
public:
    PdfPageWriter(const std::string& path, const PageSetup& page, PdfMetadata metadata = {});
    ~PdfPageWriter() override;
    void finish() override;

private:
    std::unique_ptr<QPdfWriter> writer_;
    std::string path_;
    PdfMetadata metadata_;
    QDateTime created_;
};

// The printer as it is set up. Spanish zd::Error when printing cannot start. A writer
// destroyed unfinished (an error, a cancelled report) aborts the job: no half report prints.
class PrinterPageWriter final : public PageWriter {
public:
    // Turns the printer to the page's orientation: landscape when it is wider than high.
    explicit PrinterPageWriter(QPrinter& printer, const PageSetup& page = {});
    ~PrinterPageWriter() override;

private:
    QPrinter& printer_;
};

// Paints page `index` (0-based) on an active painter whose device is the page.
void paintPage(QPainter& painter, const PreparedReport& report, int index);

// Writes every page to a new PDF file at path (letter, no margins of its own; replaced when
// it exists), with `metadata` as PdfPageWriter says. Spanish zd::Error when the file cannot
// be written.
void writePdf(const PreparedReport& report, const std::string& path,
              const PdfMetadata& metadata = {});
void writePdf(const CompactReport& report, const std::string& path,
              const PdfMetadata& metadata = {});

// Prints every page on printer as it is set up, turned as the report's page (see
// PrinterPageWriter). Spanish zd::Error when printing cannot start (no printer, or the
// printer refuses).
void printReport(const PreparedReport& report, QPrinter& printer);
void printReport(const CompactReport& report, QPrinter& printer);

// A text item's text as it is painted at dotsPerMm: whole when it fits its box wrapped,
// else the lines that fit whole with the last one cut and ending in "…" (one line at least).
// No text is ever painted half. Needs the Qt application (fonts).
std::string paintedText(const PreparedItem& item, double dotsPerMm);

// The height in mm text needs when wrapped at widthMm in font (as paintPage sets it).
// Needs the Qt application (fonts).
double textHeightMm(const FontSpec& font, double widthMm, const std::string& text);

// Page `index` as an image at dotsPerInch (96: the screen at 100 %), white background.
QImage pageImage(const PreparedReport& report, int index, double dotsPerInch);
QImage pageImage(const PageSetup& setup, const PreparedPage& page, double dotsPerInch);

}  // namespace zd::report
