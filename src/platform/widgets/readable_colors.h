#pragma once
// Colours that stay readable whatever the desktop's palette: a background the program sets
// comes with a text colour that contrasts with it.
#include <QColor>

class QPalette;

namespace zd::widgets {

// WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// `preferred` when it reads well on `background` (a contrast of 4.5 or more, as for body
// text), else black or white, whichever contrasts more.
QColor readableTextOn(const QColor& background, const QColor& preferred = QColor());

// True for a light colour (black text reads better on it than white).
bool isLight(const QColor& color);

// A background the layout gives for a light desktop (the read-only grey) on `palette`: itself
// when the palette's fields are light; on a dark desktop a shade of its window colour, so the
// mark stays and nothing glares.
QColor shadeFor(const QColor& lightBackground, const QPalette& palette);

// The program's brand blue (the logos' "Tarsel"), lightened on a dark background so that it
// reads there too.
QColor brandColorOn(const QColor& background);

}  // namespace zd::widgets
