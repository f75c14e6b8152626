#include "platform/report/report_painter.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>

#include "platform/core/error.h"

namespace zd::report {
namespace {

QRectF toDevice(const RectMm& rect, double dotsPerMm) {
    return {rect.left * dotsPerMm, rect.top * dotsPerMm, rect.width * dotsPerMm,
            rect.height * dotsPerMm};
}

QFont toFont(const FontSpec& style) {
    QFont font(QString::fromStdString(style.family));
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

Qt::Alignment toAlignment(HAlign align) {
    switch (align) {
        case HAlign::Center:
            return Qt::AlignHCenter;
        case HAlign::Right:
            return Qt::AlignRight;
        case HAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

// What of text fits rect when wrapped: all of it, or the lines that fit whole, the last one
// cut with "…" (one line at least, so a box lower than a line still shows its start).
QString fitText(const QFont& font, QPaintDevice* device, const QRectF& rect, const QString& text) {
    const QFontMetricsF metrics(font, device);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, rect.width(), 1e9), flags, text);
    if (needed.height() <= rect.height() + 0.5) return text;
    const int room = std::max(1, int(rect.height() / metrics.lineSpacing()));
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int restStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        if (lines.size() + 1 == room) break;  // the last line gets the rest, cut
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        restStart = line.textStart() + line.textLength();
    }
    layout.endLayout();
    lines << metrics.elidedText(text.mid(restStart).trimmed(), Qt::ElideRight, rect.width());
    return lines.join(QLatin1Char('\n'));
}

QImage measuringDevice(double dotsPerMm) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    device.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    return device;
}

void paintItem(QPainter& painter, const PreparedItem& item, double dotsPerMm,
               PictureCache& pictures) {
    const QRectF rect = toDevice(item.rect, dotsPerMm);
    switch (item.kind) {
        case PreparedItem::Kind::Frame:
            painter.setPen(QPen(Qt::black, 0.2 * dotsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            return;
        case PreparedItem::Kind::Picture: {
            const QImage& image = pictures.image(item.image);
            if (image.isNull()) return;
            const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
            painter.drawImage(target, image);
            return;
        }
        case PreparedItem::Kind::Text: {
            if (item.shadeRgb != 0) painter.fillRect(rect, QColor::fromRgb(item.shadeRgb));
            if (item.frameWidthMm > 0) {
                const double width = item.frameWidthMm * dotsPerMm;
                painter.setPen(QPen(QColor::fromRgb(item.frameRgb), width));
                painter.setBrush(Qt::NoBrush);
                // Inside the rect; a rect of no height or no width is a line.
                const double inset = std::min({width / 2, rect.width() / 2, rect.height() / 2});
                painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
            }
            if (item.text.empty()) return;
            const double padding = item.paddingMm * dotsPerMm;
            painter.setPen(QColor::fromRgb(item.textRgb));
            painter.setFont(toFont(item.font));
            const QRectF inner = rect.adjusted(padding, padding, -padding, -padding);
            painter.drawText(inner, toAlignment(item.align) | Qt::AlignTop | Qt::TextWordWrap,
                             fitText(painter.font(), painter.device(), inner,
                                     QString::fromStdString(item.text)));
            return;
        }
    }
}

void paintItems(QPainter& painter, const PreparedPage& page, PictureCache& pictures) {
    const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
    for (const PreparedItem& item : page.items) paintItem(painter, item, dotsPerMm, pictures);
}

void writeAll(const PreparedReport& report, PageWriter& writer) {
    for (const PreparedPage& page : report.pages) writer.add(page);
    writer.finish();
}

}  // namespace

const QImage& PictureCache::image(const std::shared_ptr<const std::string>& bytes) {
    static const QImage none;
    if (!bytes) return none;
    auto found = images_.find(bytes.get());
    if (found == images_.end()) {
        QImage decoded;
        decoded.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                             static_cast<int>(bytes->size()));
        found = images_.emplace(bytes.get(), std::make_pair(bytes, std::move(decoded))).first;
    }
    return found->second.second;
}

PageWriter::~PageWriter() {
    if (painter_.isActive()) painter_.end();
}

void PageWriter::begin(QPagedPaintDevice& device, const std::string& failure) {
    if (!painter_.begin(&device)) throw Error(failure);
    device_ = &device;
}

void PageWriter::add(const PreparedPage& page) {
    if (pages_ > 0) device_->newPage();
    paintItems(painter_, page, pictures_);
    ++pages_;
}

void PageWriter::finish() {
    if (painter_.isActive()) painter_.end();
}

PdfPageWriter::PdfPageWriter(const std::string& path, const PageSetup& page)
    : writer_(std::make_unique<QPdfWriter>(QString::fromStdString(path))), path_(path) {
    writer_->setResolution(300);
    writer_->setPageSize(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    begin(*writer_, "No se pudo crear el archivo PDF '" + path + "'");
}

PdfPageWriter::~PdfPageWriter() {
    if (!painter_.isActive()) return;
    painter_.end();  // unfinished: the half-written file is not left behind
    std::remove(path_.c_str());
}

void PdfPageWriter::finish() {
    if (painter_.isActive() && !painter_.end())
        throw Error("No se pudo escribir el archivo PDF '" + path_ + "'");
}

PrinterPageWriter::PrinterPageWriter(QPrinter& printer, const PageSetup& page) : printer_(printer) {
    printer.setFullPage(true);
    printer.setPageOrientation(page.widthMm > page.heightMm ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    begin(printer, "No se pudo iniciar la impresión en la impresora '" +
                       printer.printerName().toStdString() + "'");
}

PrinterPageWriter::~PrinterPageWriter() {
    if (!painter_.isActive()) return;
    printer_.abort();
    painter_.end();
}

void paintPage(QPainter& painter, const PreparedReport& report, int index) {
    PictureCache pictures;
    paintItems(painter, report.pages.at(static_cast<std::size_t>(index)), pictures);
}

void writePdf(const PreparedReport& report, const std::string& path) {
    PdfPageWriter writer(path, report.page);
    writeAll(report, writer);
}

void printReport(const PreparedReport& report, QPrinter& printer) {
    PrinterPageWriter writer(printer, report.page);
    writeAll(report, writer);
}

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
    constexpr std::size_t kMaxKept = 4096;
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
        return image;
    }();
    thread_local std::unordered_map<std::string, QFontMetricsF> metricsOfFont;
    thread_local std::unordered_map<std::string, double> heights;
    std::string fontKey = font.family + '\x1f' + std::to_string(font.pointSize) + '\x1f' +
                          (font.bold ? 'b' : '-') + (font.italic ? 'i' : '-') +
                          (font.underline ? 'u' : '-');
    std::string key = fontKey + '\x1f' + std::to_string(widthMm) + '\x1f' + text;
    if (auto found = heights.find(key); found != heights.end()) return found->second;
    auto metrics = metricsOfFont.find(fontKey);
    if (metrics == metricsOfFont.end())
        metrics = metricsOfFont.emplace(fontKey, QFontMetricsF(toFont(font), &device)).first;
    const QRectF bounds = metrics->second.boundingRect(
        QRectF(0, 0, widthMm * kDotsPerMm, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QString::fromStdString(text));
    const double height = bounds.height() / kDotsPerMm;
    if (heights.size() >= kMaxKept) heights.clear();
    heights.emplace(std::move(key), height);
    return height;
}

QImage pageImage(const PreparedReport& report, int index, double dotsPerInch) {
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image(qRound(report.page.widthMm * dotsPerMm), qRound(report.page.heightMm * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, report, index);
    return image;
}

}  // namespace zd::report
