/*
 * Enlarges the minimum and fixed sizes of a widget tree by the ratio of its font size to the
 * layouts' design size.
 */
#include "platform/widgets/layout_scale.h"

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zd::widgets {
namespace {

int scaled(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}

void scaleOne(QWidget& w, double scale) {
    const QSize minimum = w.minimumSize(), maximum = w.maximumSize();
    if (minimum.width() > 0) {
        // Fixed means that minimum and maximum are equal, which must be read before either
        // changes. Such a width stays fixed: 75 at a scale of 1.25 becomes 94 for both. A larger
        // maximum is left alone.
        const bool fixed = maximum.width() == minimum.width();
        w.setMinimumWidth(scaled(minimum.width(), scale));
        if (fixed) w.setMaximumWidth(w.minimumWidth());
    }
    if (minimum.height() > 0) {
        const bool fixed = maximum.height() == minimum.height();
        w.setMinimumHeight(scaled(minimum.height(), scale));
        if (fixed) w.setMaximumHeight(w.minimumHeight());
    }
}

}  // namespace

double layoutScale(const QFont& font) {
    // A font set in pixels reports no point size, so it is converted at 96 pixels to the inch: 16
    // pixels are 12 points, a scale of 1.5.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
    return std::max(1.0, points / kLayoutPoints);
}

void scaleLayoutSizes(QWidget& root, double scale) {
    if (scale <= 1.0) return;
    scaleOne(root, scale);
    for (QWidget* w : root.findChildren<QWidget*>()) scaleOne(*w, scale);
}

void scaleToFont(QWidget& root) {
    scaleLayoutSizes(root, layoutScale(root.font()));
}

}  // namespace zd::widgets
