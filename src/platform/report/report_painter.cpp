#include "platform/report/report_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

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

void paintItem(QPainter& painter, const PreparedItem& item, double dotsPerMm) {
    const QRectF rect = toDevice(item.rect, dotsPerMm);
    switch (item.kind) {
        case PreparedItem::Kind::Frame:
            painter.setPen(QPen(Qt::black, 0.2 * dotsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            return;
        case PreparedItem::Kind::Picture: {
            QImage image;
            if (!image.loadFromData(reinterpret_cast<const uchar*>(item.imageBytes.data()),
                                    static_cast<int>(item.imageBytes.size())))
                return;
            const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
            painter.drawImage(target, image);
            return;
        }
        case PreparedItem::Kind::Text:
            if (item.shadeRgb != 0) painter.fillRect(rect, QColor::fromRgb(item.shadeRgb));
            painter.setPen(Qt::black);
            painter.setFont(toFont(item.font));
            painter.drawText(rect, toAlignment(item.align) | Qt::AlignTop | Qt::TextWordWrap,
                             QString::fromStdString(item.text));
            return;
    }
}

void paintAll(QPainter& painter, const PreparedReport& report, QPagedPaintDevice& device) {
    for (int index = 0; index < static_cast<int>(report.pages.size()); ++index) {
        if (index > 0) device.newPage();
        paintPage(painter, report, index);
    }
}

}  // namespace

void paintPage(QPainter& painter, const PreparedReport& report, int index) {
    const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
    for (const PreparedItem& item : report.pages.at(static_cast<std::size_t>(index)).items)
        paintItem(painter, item, dotsPerMm);
}

void writePdf(const PreparedReport& report, const std::string& path) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(300);
    writer.setPageSize(
        QPageSize(QSizeF(report.page.widthMm, report.page.heightMm), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error("No se pudo crear el archivo PDF '" + path + "'");
    paintAll(painter, report, writer);
    if (!painter.end()) throw Error("No se pudo escribir el archivo PDF '" + path + "'");
}

void printReport(const PreparedReport& report, QPrinter& printer) {
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("No se pudo iniciar la impresión en la impresora '" +
                    printer.printerName().toStdString() + "'");
    paintAll(painter, report, printer);
    painter.end();
}

double textHeightMm(const FontSpec& font, double widthMm, const std::string& text) {
    constexpr double kDotsPerMm = 300 / 25.4;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
    device.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
    const QFontMetricsF metrics(toFont(font), &device);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * kDotsPerMm, 1e6),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                               QString::fromStdString(text));
    return bounds.height() / kDotsPerMm;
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
