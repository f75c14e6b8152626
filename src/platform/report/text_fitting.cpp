/*
 * Turns a font description into a Qt font or a lookup key, and cuts text to its box. fitText()
 * first measures the whole text wrapped, and lays it out line by line only when it is too high.
 */
#include "platform/report/text_fitting.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

namespace zd::report {

QFont toFont(const FontSpec& style) {
    QFont font(QString::fromStdString(style.family));
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

void appendFontKey(std::string& key, const FontSpec& style) {
    // The size's bytes, not its decimal text: a key is made for every text painted.
    key += style.family;
    // Family is the only part of varying length and comes first, so the fixed-size tail keeps keys
    // unambiguous. These bytes may include zeros, so a key must not be handled as a C string.
    key.append(reinterpret_cast<const char*>(&style.pointSize), sizeof style.pointSize);
    key += static_cast<char>((style.bold ? 1 : 0) | (style.italic ? 2 : 0) |
                             (style.underline ? 4 : 0));
}

QString fitText(const QFont& font, QPaintDevice* device, const QRectF& rect, const QString& text) {
    const QFontMetricsF metrics(font, device);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, rect.width(), 1e9), flags, text);
    // Half a unit of tolerance keeps rounding in the metrics from cutting text that fits.
    if (needed.height() <= rect.height() + 0.5) return text;
    // A height of 50 with a spacing of 16 gives 3 lines: two kept whole, the third elided. A
    // height of 10 gives 0, raised to 1.
    const int room = std::max(1, int(rect.height() / metrics.lineSpacing()));
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int restStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line has no text range until its width is set.
        line.setLineWidth(rect.width());
        if (lines.size() + 1 == room) break;  // the last line gets the rest, cut
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        restStart = line.textStart() + line.textLength();
    }
    layout.endLayout();
    lines << metrics.elidedText(text.mid(restStart).trimmed(), Qt::ElideRight, rect.width());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace zd::report
