/*
 * Weighs colours by relative luminance and uses the contrast between two of them to choose a text,
 * shade or brand colour that reads on a given background. No state is kept, so the functions may
 * be called in any order.
 */
#include "platform/widgets/readable_colors.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace zd::widgets {
namespace {

constexpr double kReadable = 4.5;

double channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 on both sides keeps the divisor above zero for black: white on black gives 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLight(const QColor& color) {
    return contrastRatio(color, Qt::black) >= contrastRatio(color, Qt::white);
}

QColor readableTextOn(const QColor& background, const QColor& preferred) {
    // An invalid `preferred`, which is the default argument, goes straight to the black or white
    // choice.
    if (preferred.isValid() && contrastRatio(background, preferred) >= kReadable) return preferred;
    return isLight(background) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor shadeFor(const QColor& lightBackground, const QPalette& palette) {
    if (isLight(palette.color(QPalette::Base))) return lightBackground;
    return palette.color(QPalette::Window).lighter(125);
}

QColor brandColorOn(const QColor& background) {
    const QColor brand(0x1f, 0x3f, 0x7f);
    return contrastRatio(background, brand) >= kReadable ? brand : QColor(0x9f, 0xbf, 0xff);
}

}  // namespace zd::widgets
