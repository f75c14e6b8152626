#pragma once
// The layouts' pixel sizes (fixed widths of code edits, panel heights, dialog sizes) were
// drawn for an 8-point font. The program takes the desktop's font size, so those sizes grow
// in proportion to it and no caption or value is cut; QT_SCALE_FACTOR scales both alike.
class QFont;
class QWidget;

namespace zd::widgets {

// The point size the layouts were drawn for.
inline constexpr double kLayoutPoints = 8;

// `font`'s point size over kLayoutPoints, never below 1 (a smaller font keeps the layout).
double layoutScale(const QFont& font);

// Multiplies every fixed and minimum width and height of `root` and of every widget inside
// it by `scale` (rounded); a scale of 1 or less changes nothing. Call it once per window,
// when its controls are built.
void scaleLayoutSizes(QWidget& root, double scale);

// scaleLayoutSizes(root, layoutScale(root.font())).
void scaleToFont(QWidget& root);

}  // namespace zd::widgets
