#pragma once
// A prepared report: every page with what it prints, in page millimetres (from the page's
// top-left corner), ready to be painted on any device. Expressions are already resolved.
// A picture's encoded bytes are shared by every page that shows the same picture, so a logo
// on each page is held (and, on PDF, embedded) once.
#include <memory>
#include <string>
#include <vector>

#include "platform/report/report_definition.h"

namespace zd::report {

struct PreparedItem {
    enum class Kind { Text, Picture, Frame };
    Kind kind = Kind::Text;
    RectMm rect;
    std::string text;  // Text
    FontSpec font;     // Text
    HAlign align = HAlign::Left;
    unsigned shadeRgb = 0;                     // Text: 0 transparent
    unsigned textRgb = 0;                      // Text: its colour
    unsigned frameRgb = 0;                     // Text: frame over the fill, when
    double frameWidthMm = 0;                   //   frameWidthMm > 0
    double paddingMm = 0;                      // Text: kept free inside the rect
    std::shared_ptr<const std::string> image;  // Picture: an encoded image (BMP, PNG, ...)
};

struct PreparedPage {
    std::vector<PreparedItem> items;
};

struct PreparedReport {
    PageSetup page;
    std::vector<PreparedPage> pages;
    // The name of every band printed, in printing order (page headers and footers included);
    // kept only when the report is prepared whole (not when its pages are streamed).
    std::vector<std::string> printedBands;
};

}  // namespace zd::report
