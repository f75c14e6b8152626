#pragma once
// Paints prepared pages with QPainter: on a PDF file, a printer or an image. Sizes come from
// the page's millimetres and the device's resolution, so every device shows the same layout.
#include <string>

#include <QImage>

#include "platform/report/prepared_report.h"

class QPainter;
class QPrinter;

namespace zd::report {

// Paints page `index` (0-based) on an active painter whose device is the page.
void paintPage(QPainter& painter, const PreparedReport& report, int index);

// Writes every page to a new PDF file at path (letter, no margins of its own; replaced when
// it exists). Spanish zd::Error when the file cannot be written.
void writePdf(const PreparedReport& report, const std::string& path);

// Prints every page on printer as it is set up. Spanish zd::Error when printing cannot
// start (no printer, or the printer refuses).
void printReport(const PreparedReport& report, QPrinter& printer);

// The height in mm text needs when wrapped at widthMm in font (as paintPage sets it).
// Needs the Qt application (fonts).
double textHeightMm(const FontSpec& font, double widthMm, const std::string& text);

// Page `index` as an image at dotsPerInch (96: the screen at 100 %), white background.
QImage pageImage(const PreparedReport& report, int index, double dotsPerInch);

}  // namespace zd::report
