#pragma once
// How a prepared text is set: its font, and what of it fits its box when wrapped.
#include <string>

#include <QFont>
#include <QRectF>
#include <QString>

#include "platform/report/report_definition.h"

class QPaintDevice;

namespace zd::report {

QFont toFont(const FontSpec& style);

// Appends to key what tells fonts apart: equal keys, equal fonts (family, size and style).
void appendFontKey(std::string& key, const FontSpec& style);

// What of text fits rect on device when wrapped: all of it, or the lines that fit whole, the
// last one cut with "…" (one line at least, so a box lower than a line still shows its start).
QString fitText(const QFont& font, QPaintDevice* device, const QRectF& rect, const QString& text);

}  // namespace zd::report
