/*
 * Draws prepared pages with Qt on PDF files, printers and images, and measures text with the same
 * kind of device metrics. A writer starts its painter in its constructor, takes pages one by one
 * through add, and must be ended with finish; its destructor treats a still active painter as an
 * abandoned document. The free functions writePdf and printReport build the right writer and run
 * that sequence, so an exception on the way unwinds into the abandoning destructor. Layout stays
 * in millimetres until a device's dots per millimetre turn it into pixels.
 */
#include "platform/report/report_painter.h"

#include <cstdio>
#include <string>
#include <unordered_map>

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/core/error.h"
#include "platform/report/text_fitting.h"

namespace zd::report {
namespace {

QRectF toDevice(const RectMm& rect, double dotsPerMm) {
    return {rect.left * dotsPerMm, rect.top * dotsPerMm, rect.width * dotsPerMm,
            rect.height * dotsPerMm};
}

// Fonts get their metrics from a device's resolution, not its size, so one pixel is enough. At 300
// dpi, 300 / 25.4 = 11.811 dots per mm gives 11811 dots per metre.
QImage measuringDevice(double dotsPerMm) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    device.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    return device;
}

void writeAll(const PreparedReport& report, PageWriter& writer) {
    for (const PreparedPage& page : report.pages) writer.add(page);
    writer.finish();
}

// Takes the pages from the compact store one at a time, so no more than one full page is held in
// this loop.
void writeAll(const CompactReport& report, PageWriter& writer) {
    for (int page = 0; page < report.pages.size(); ++page) writer.add(report.pages.page(page));
    writer.finish();
}

}  // namespace

// Runs after the derived destructor and its members are gone, so a derived class that owns its
// device has to end the painter itself beforehand. This covers what is left.
PageWriter::~PageWriter() {
    if (painter_.isActive()) painter_.end();
}

void PageWriter::begin(QPagedPaintDevice& device, const std::string& failure) {
    if (!painter_.begin(&device)) throw Error(failure);
    device_ = &device;
}

// The device opens with its first page ready, so newPage comes before each page except the first:
// three pages make two calls. begin must have succeeded before.
void PageWriter::add(const PreparedPage& page) {
    if (pages_ > 0) device_->newPage();
    items_.paint(painter_, page);
    ++pages_;
}

void PageWriter::finish() {
    if (painter_.isActive()) painter_.end();
}

// Version, metadata, page size and margins are all set before begin, because painting starts the
// document with them. If begin throws, this class's destructor does not run, as the object was
// never completed.
PdfPageWriter::PdfPageWriter(const std::string& path, const PageSetup& page, PdfMetadata metadata)
    : writer_(std::make_unique<QPdfWriter>(QString::fromStdString(path))),
      path_(path),
      metadata_(std::move(metadata)),
      created_(QDateTime::currentDateTimeUtc()) {
    writer_->setResolution(300);
    // Empty metadata leaves an ordinary PDF. created_ is taken once, so the XMP packet here and
    // the document information added in finish get the same time.
    if (!metadata_.empty()) {
        writer_->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);  // fonts embedded whole
        writer_->setTitle(QString::fromStdString(metadata_.title));
        writer_->setCreator(QString::fromStdString(metadata_.creator));
        writer_->setDocumentXmpMetadata(xmpPacket(metadata_, created_));
    }
    writer_->setPageSize(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    begin(*writer_, "No se pudo crear el archivo PDF '" + path + "'");
}

PdfPageWriter::~PdfPageWriter() {
    if (!painter_.isActive()) return;
    painter_.end();  // unfinished: the half-written file is not left behind
    std::remove(path_.c_str());
}

// An inactive painter makes a second call do nothing. The writer is released before the document
// information is appended, since that step works on the file by its path. No page may be added
// afterwards: the base still holds a pointer to the released writer.
void PdfPageWriter::finish() {
    if (!painter_.isActive()) return;
    if (!painter_.end()) throw Error("No se pudo escribir el archivo PDF '" + path_ + "'");
    writer_.reset();  // the file closed, as Qt finished it
    if (!metadata_.empty()) appendDocumentInformation(path_, metadata_, created_);
}

// Full page puts the origin at the paper's corner, as the page's millimetres expect. Orientation
// is settled before begin; a square page counts as portrait.
PrinterPageWriter::PrinterPageWriter(QPrinter& printer, const PageSetup& page) : printer_(printer) {
    printer.setFullPage(true);
    printer.setPageOrientation(page.widthMm > page.heightMm ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    begin(printer, "No se pudo iniciar la impresión en la impresora '" +
                       printer.printerName().toStdString() + "'");
}

// Aborts before ending the painter, because ending first would complete the job. After finish the
// painter is inactive and nothing is aborted.
PrinterPageWriter::~PrinterPageWriter() {
    if (!painter_.isActive()) return;
    printer_.abort();
    painter_.end();
}

void paintPage(QPainter& painter, const PreparedReport& report, int index) {
    ItemPainter().paint(painter, report.pages.at(static_cast<std::size_t>(index)));
}

void writePdf(const PreparedReport& report, const std::string& path, const PdfMetadata& metadata) {
    PdfPageWriter writer(path, report.page, metadata);
    writeAll(report, writer);
}

void writePdf(const CompactReport& report, const std::string& path, const PdfMetadata& metadata) {
    PdfPageWriter writer(path, report.page, metadata);
    writeAll(report, writer);
}

void printReport(const PreparedReport& report, QPrinter& printer) {
    PrinterPageWriter writer(printer, report.page);
    writeAll(report, writer);
}

void printReport(const CompactReport& report, QPrinter& printer) {
    PrinterPageWriter writer(printer, report.page);
    writeAll(report, writer);
}

// The box shrinks by the padding on all four sides before fitting: a 50 mm wide item with 1 mm
// padding leaves 48 mm for text.
std::string paintedText(const PreparedItem& item, double dotsPerMm) {
    QImage device = measuringDevice(dotsPerMm);
    const double padding = item.paddingMm * dotsPerMm;
    const QRectF inner =
        toDevice(item.rect, dotsPerMm).adjusted(padding, padding, -padding, -padding);
    return fitText(toFont(item.font), &device, inner, QString::fromStdString(item.text))
        .toStdString();
}

double textHeightMm(const FontSpec& font, double widthMm, const std::string& text) {
    // A report measures the same texts (labels, names, codes) page after page: each is
    // measured once, on one device, with the metrics of each font made once.
    constexpr double kDotsPerMm = 300 / 25.4;
    // When this many heights are kept the whole cache is emptied, which bounds memory without
    // tracking use. The font metrics are not emptied with it.
    constexpr std::size_t kMaxKept = 4096;
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
        return image;
    }();
    // Both caches and the device are per thread, so they need no lock. The device is declared
    // first because the metrics are made for it.
    thread_local std::unordered_map<std::string, QFontMetricsF> metricsOfFont;
    thread_local std::unordered_map<std::string, double> heights;
    std::string style;
    appendFontKey(style, font);
    // The separator keeps font, width and text from running into each other and giving two
    // different requests one key.
    std::string key = style + '\x1f' + std::to_string(widthMm) + '\x1f' + text;
    if (auto found = heights.find(key); found != heights.end()) return found->second;
    auto metrics = metricsOfFont.find(style);
    if (metrics == metricsOfFont.end())
        metrics = metricsOfFont.emplace(style, QFontMetricsF(toFont(font), &device)).first;
    // The box is 1e6 dots high so that only the width limits the text. Dividing by the dots per mm
    // brings the result back: 60 dots / 11.811 = 5.08 mm.
    const QRectF bounds = metrics->second.boundingRect(
        QRectF(0, 0, widthMm * kDotsPerMm, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QString::fromStdString(text));
    const double height = bounds.height() / kDotsPerMm;
    if (heights.size() >= kMaxKept) heights.clear();
    heights.emplace(std::move(key), height);
    return height;
}

QImage pageImage(const PreparedReport& report, int index, double dotsPerInch) {
    return pageImage(report.page, report.pages.at(static_cast<std::size_t>(index)), dotsPerInch);
}

// A letter page of 215.9 x 279.4 mm at 96 dpi becomes 816 x 1056 pixels. The resolution is set
// before the painter starts so that fonts sized in points scale with the page, and the fill is
// needed because a new QImage has undefined contents.
QImage pageImage(const PageSetup& setup, const PreparedPage& page, double dotsPerInch) {
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image(qRound(setup.widthMm * dotsPerMm), qRound(setup.heightMm * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    ItemPainter().paint(painter, page);
    return image;
}

}  // namespace zd::report
