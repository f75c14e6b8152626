/*
 * Scales each item from page millimetres to device dots and draws it in list order, so later items
 * cover earlier ones. Pictures, fonts and fitted texts are looked up in caches that live as long
 * as the painter object and carry over from page to page. Fitted texts are keyed without the
 * resolution, which is why one object must serve a single device resolution.
 */
#include "platform/report/item_painter.h"

#include <algorithm>
#include <cstring>

#include <QPainter>
#include <QPen>

#include "platform/report/text_fitting.h"

namespace zd::report {
namespace {

// Kept fitted texts; past this many the oldest are let go all at once.
constexpr std::size_t kMaxFitted = 4096;

QRectF toDevice(const RectMm& rect, double dotsPerMm) {
    return {rect.left * dotsPerMm, rect.top * dotsPerMm, rect.width * dotsPerMm,
            rect.height * dotsPerMm};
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

void appendBytes(std::string& key, double value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

void ItemPainter::paint(QPainter& painter, const PreparedPage& page) {
    fontSet_ = nullptr;  // a new page starts from the painter's state as it is
    // 25.4 mm make an inch: at 254 dpi a millimetre is 10 dots. The horizontal resolution is used
    // for both axes.
    const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
    for (const PreparedItem& item : page.items) paintItem(painter, item, dotsPerMm);
}

void ItemPainter::paintItem(QPainter& painter, const PreparedItem& item, double dotsPerMm) {
    const QRectF rect = toDevice(item.rect, dotsPerMm);
    switch (item.kind) {
        case PreparedItem::Kind::Frame:
            painter.setPen(QPen(Qt::black, 0.2 * dotsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            return;
        case PreparedItem::Kind::Picture: {
            const QImage& picture = image(item.image);
            // No bytes, or bytes that could not be decoded, draw nothing.
            if (picture.isNull()) return;
            // The largest size that fits without distortion, then centred: a 200 by 100 picture in
            // a 50 by 50 box is drawn 50 by 25, with 12.5 free above and below.
            const QSizeF size = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
            painter.drawImage(target, picture);
            return;
        }
        case PreparedItem::Kind::Text:
            paintText(painter, item, rect, dotsPerMm);
            return;
    }
}

void ItemPainter::paintText(QPainter& painter, const PreparedItem& item, const QRectF& rect,
                            double dotsPerMm) {
    // fromRgb ignores the alpha bits, so any value other than 0 fills opaquely.
    if (item.shadeRgb != 0) painter.fillRect(rect, QColor::fromRgb(item.shadeRgb));
    if (item.frameWidthMm > 0) {
        const double width = item.frameWidthMm * dotsPerMm;
        painter.setPen(QPen(QColor::fromRgb(item.frameRgb), width));
        painter.setBrush(Qt::NoBrush);
        // Inside the rect; a rect of no height or no width is a line.
        const double inset = std::min({width / 2, rect.width() / 2, rect.height() / 2});
        // A pen straddles the outline it follows, so the edges move in by half its width. A pen 4
        // wide in a box 100 by 1 moves in by min(2, 50, 0.5) = 0.5, leaving height 0 instead of a
        // negative one.
        painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    }
    // Leaves only after the fill and frame, so an empty cell still shows both.
    if (item.text.empty()) return;
    const double padding = item.paddingMm * dotsPerMm;
    const QRectF inner = rect.adjusted(padding, padding, -padding, -padding);
    painter.setPen(QColor::fromRgb(item.textRgb));
    key_.clear();
    // At this point the key holds the font alone, as font() needs it; the box and text are
    // appended later to make the key of the fitted text.
    appendFontKey(key_, item.font);
    const QFont& style = font(key_, item.font);
    // Comparing addresses is enough: fonts_ never drops an entry, and an unordered_map keeps its
    // elements in place when it grows.
    if (fontSet_ != &style) {
        painter.setFont(style);
        fontSet_ = &style;
    }
    // The exact bytes of width and height go in, so a fitted text is reused only for a box of the
    // very same size.
    appendBytes(key_, inner.width());
    appendBytes(key_, inner.height());
    key_ += item.text;
    auto fitted = fitted_.find(key_);
    if (fitted == fitted_.end()) {
        if (fitted_.size() >= kMaxFitted) fitted_.clear();
        // Measures with the painter's font, so the font must be set before this.
        const QString text =
            fitText(painter.font(), painter.device(), inner, QString::fromStdString(item.text));
        fitted = fitted_.emplace(key_, text).first;
    }
    painter.drawText(inner, toAlignment(item.align) | Qt::AlignTop | Qt::TextWordWrap,
                     fitted->second);
}

// Decodes on first use and keeps the result, a failed decode included, so bad bytes are not tried
// again for each item.
const QImage& ItemPainter::image(const std::shared_ptr<const std::string>& bytes) {
    static const QImage none;
    if (!bytes) return none;
    auto found = images_.find(bytes.get());
    if (found == images_.end()) {
        QImage decoded;
        decoded.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                             static_cast<int>(bytes->size()));
        // The shared pointer is stored beside the image to keep the bytes alive; otherwise their
        // address, which is the key, could come to belong to another picture.
        found = images_.emplace(bytes.get(), std::make_pair(bytes, std::move(decoded))).first;
    }
    return found->second.second;
}

// The key must describe the style in full, because on a hit the style itself is not looked at.
const QFont& ItemPainter::font(const std::string& key, const FontSpec& style) {
    auto found = fonts_.find(key);
    if (found == fonts_.end()) found = fonts_.emplace(key, toFont(style)).first;
    return found->second;
}

}  // namespace zd::report
