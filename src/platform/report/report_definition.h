#pragma once
// A banded report defined in code: a page, bands from top to bottom and the objects each
// band prints. Every length is in millimetres; an object's position is relative to its
// band's top-left corner (inside the page margins).
//
// A text object's text may hold expressions in square brackets (see report_expression.h);
// everything else is printed as written. Objects and bands are found by name from scripts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zd::report {

struct PageSetup {
    double widthMm = 215.9;  // letter, portrait
    double heightMm = 279.4;
    double leftMm = 10, topMm = 10, rightMm = 10, bottomMm = 10;
    double usableWidthMm() const { return widthMm - leftMm - rightMm; }
};

struct FontSpec {
    std::string family = "Arial";
    double pointSize = 8;
    bool bold = false, italic = false, underline = false;
};

enum class HAlign { Left, Center, Right };

struct RectMm {
    double left = 0, top = 0, width = 0, height = 0;
};

// A text; `displayFormat` "%2.2m" shows a numeric result as currency with two decimals.
struct TextObject {
    std::string name;
    RectMm rect;
    std::string text;
    FontSpec font;
    HAlign align = HAlign::Left;
    unsigned shadeRgb = 0;  // 0: transparent, else 0xRRGGBB fill
    std::string displayFormat;
    bool visible = true;
    bool canGrow = false;  // taller when its text needs it (see ReportEngine::measureTextHeight)
    bool plain = false;    // printed as written: square brackets are no expressions
    unsigned textRgb = 0;  // 0xRRGGBB of the text (black by default)
    // A frame around the rect, drawn over the fill when frameWidthMm > 0.
    unsigned frameRgb = 0;
    double frameWidthMm = 0;
    double paddingMm = 0;  // the text keeps this far from the rect's edges
};

// A picture read from a binary field of a report dataset, scaled to fit and centred.
struct PictureObject {
    std::string name;
    RectMm rect;
    std::string dataSet, field;
    bool visible = true;
};

enum class BandKind { PageHeader, MasterData, DetailData, Summary, PageFooter };

class Band;
class ReportEngine;
// Runs before a band prints (it may hide the band or its objects; a hidden band is not
// printed) and after it printed. The engine is the one preparing the report.
using BandScript = std::function<void(Band&, ReportEngine&)>;

class Band {
public:
    Band(std::string name, BandKind kind, double heightMm)
        : name(std::move(name)), kind(kind), heightMm(heightMm) {}

    std::string name;
    BandKind kind;
    double heightMm;
    bool framed = false;
    bool visible = true;  // kept between prints; beforePrint may change it
    // Master and detail bands: the report dataset walked, from its first row.
    std::string dataSet;
    BandScript beforePrint, afterPrint;

    std::vector<TextObject> texts;
    std::vector<PictureObject> pictures;

    TextObject& addText(TextObject text) { return texts.emplace_back(std::move(text)); }
    TextObject* findText(const std::string& objectName);  // nullptr when absent
};

// Owns its bands. Detail bands belong to the master band before them in `bands`; bands
// print in the order they were added, within their kind.
class ReportDefinition {
public:
    std::string name;
    PageSetup page;
    std::vector<std::unique_ptr<Band>> bands;

    Band& addBand(std::string bandName, BandKind kind, double heightMm);
    Band* findBand(const std::string& bandName) const;  // nullptr when absent
    // The first band of a kind, nullptr when none.
    Band* firstOfKind(BandKind kind) const;
    // The detail bands that follow `master` up to the next master band.
    std::vector<Band*> detailsOf(const Band& master) const;
};

}  // namespace zd::report
