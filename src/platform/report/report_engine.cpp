/*
 * Walks a definition's datasets and turns its bands into pages of positioned items. prepare()
 * opens the first page, prints the master bands with their details, then the summary, and closes
 * the last page. A printed band passes through place(), which breaks pages, and layOut(), which
 * turns its objects into items. The cursor, page number, print counts and current page are shared
 * members, so results depend on print order, and scripts and callbacks must not start another
 * prepare() on the same engine. A page break inside place() prints a footer and a header through
 * these same functions.
 */
#include "platform/report/report_engine.h"

#include <algorithm>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/report/report_expression.h"

namespace zd::report {

ReportEngine::ReportEngine(ReportDefinition& definition,
                           std::map<std::string, db::DataSet*> dataSets, ValueCallback getValue)
    : now(&DateTime::now),
      definition_(definition),
      dataSets_(std::move(dataSets)),
      getValue_(std::move(getValue)) {}

PreparedReport ReportEngine::prepare() {
    PreparedReport result;
    result.page = definition_.page;
    // Points into the local result, so it is reset on the failing path too; otherwise it would
    // dangle after the throw.
    printedBands_ = &result.printedBands;
    try {
        prepare([&result](PreparedPage&& page, int) { result.pages.push_back(std::move(page)); });
    } catch (...) {
        printedBands_ = nullptr;
        throw;
    }
    printedBands_ = nullptr;
    return result;
}

void ReportEngine::prepare(const PageSink& sink) {
    sink_ = sink;
    // Cleared before startPage(), because the first page header already counts its print and may
    // fill the caches. The clock is read once, so [DATE] and [TIME] agree on all pages even when
    // preparing runs past midnight.
    pageNumber_ = 0;
    printCounts_.clear();
    images_.clear();
    parts_.clear();
    startedAt_ = now();
    startPage();
    for (const auto& band : definition_.bands)
        if (band->kind == BandKind::MasterData) walkMaster(*band);
    if (Band* summary = definition_.firstOfKind(BandKind::Summary)) printWithScripts(*summary);
    finishPage();
    sink_ = nullptr;
}

void ReportEngine::walkMaster(Band& master) {
    db::DataSet& rows = dataSet(master.dataSet);
    if (!rows.active()) return;
    for (rows.first(); !rows.eof(); rows.next()) {
        printWithScripts(master);
        walkDetails(master);
    }
}

void ReportEngine::walkDetails(const Band& master) {
    const std::vector<Band*> details = definition_.detailsOf(master);
    // Walks each distinct dataset once per master row. With details A on X, B on Y and C on X,
    // every row of X prints A then C, and after that the rows of Y print B. Rows are not matched
    // to the master row here: whatever the dataset yields from first() to eof() is printed.
    std::vector<std::string> walked;
    for (const Band* detail : details) {
        const std::string& name = detail->dataSet;
        if (std::find(walked.begin(), walked.end(), name) != walked.end()) continue;
        walked.push_back(name);
        db::DataSet& rows = dataSet(name);
        if (!rows.active()) continue;
        for (rows.first(); !rows.eof(); rows.next())
            for (Band* band : details)
                if (band->dataSet == name) printWithScripts(*band);
    }
}

void ReportEngine::printWithScripts(Band& band) {
    if (band.beforePrint) band.beforePrint(band, *this);
    // Tested after beforePrint, which may have just changed it. A hidden band takes no space, is
    // not counted and skips afterPrint.
    if (!band.visible) return;
    place(band);
    if (band.afterPrint) band.afterPrint(band, *this);
}

// Goes straight to place(), so band.visible is ignored and a beforePrint that shows its own band
// does not recurse. Page breaks and print counts work as for other bands.
void ReportEngine::showBand(Band& band) {
    place(band);
}

void ReportEngine::place(Band& band) {
    const bool pageFrame = band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter;
    LaidOutBand laid = layOut(band);
    // With bodyBottom_ at 254.4, a 10 mm band at y_ 250 moves to a new page. A band too tall for
    // an empty page prints there anyway, since pageHasBody_ is false; without that test it would
    // ask for new pages forever. Headers and footers are exempt because finishPage() and
    // startPage() print them from here.
    if (!pageFrame && pageHasBody_ && y_ + laid.heightMm > bodyBottom_) {
        finishPage();
        startPage();
        // Only the layout is repeated: variables are asked for again, but the band's beforePrint
        // does not run a second time.
        laid = layOut(band);  // [PAGE#] and friends on the new page
    }
    const double top = band.kind == BandKind::PageFooter ? bodyBottom_ : y_;
    // Raised after layOut(), so a band's own [COUNT(Band)] shows 0 on its first print and 1 on its
    // second.
    ++printCounts_[band.name];
    if (printedBands_) printedBands_->push_back(band.name);
    for (PreparedItem& item : laid.items) {
        item.rect.left += definition_.page.leftMm;
        item.rect.top += top;
        page_.items.push_back(std::move(item));
    }
    // The footer sits at bodyBottom_ and leaves the cursor alone; the header moves it, so the body
    // starts below.
    if (band.kind != BandKind::PageFooter) y_ = top + laid.heightMm;
    if (!pageFrame) pageHasBody_ = true;
}

ReportEngine::LaidOutBand ReportEngine::layOut(const Band& band) const {
    LaidOutBand laid;
    // A text that may grow takes the height its text needs; what lies below it, in the
    // columns it spans, moves down by as much.
    struct Growth {
        RectMm before;
        double byMm;
    };
    // Growths are collected first and applied after the pictures are added, so pictures below a
    // grown text move too.
    std::vector<Growth> growths;
    for (const TextObject& text : band.texts) {
        if (!text.visible) continue;
        PreparedItem item;
        item.rect = text.rect;
        item.text = text.plain ? text.text : expand(text.text, text.displayFormat);
        item.font = text.font;
        item.align = text.align;
        item.shadeRgb = text.shadeRgb;
        item.textRgb = text.textRgb;
        item.frameRgb = text.frameRgb;
        item.frameWidthMm = text.frameWidthMm;
        item.paddingMm = text.paddingMm;
        if (text.canGrow && measureTextHeight) {
            const double needed = measureTextHeight(item.font, item.rect.width, item.text);
            if (needed > item.rect.height) {
                growths.push_back({item.rect, needed - item.rect.height});
                item.rect.height = needed;
            }
        }
        laid.items.push_back(std::move(item));
    }
    for (const PictureObject& picture : band.pictures) {
        if (!picture.visible) continue;
        db::DataSet& source = dataSet(picture.dataSet);
        const Value bytes =
            source.findField(picture.field) ? source.fieldValue(picture.field) : Value();
        // A missing field and an empty value both leave the picture out without an error, whereas
        // an unknown dataset has already thrown in dataSet().
        if (bytes.isEmpty()) continue;
        PreparedItem item;
        item.kind = PreparedItem::Kind::Picture;
        item.rect = picture.rect;
        item.image = sharedImage(picture, bytes.asString());
        laid.items.push_back(std::move(item));
    }
    double bandGrowth = 0;
    for (const Growth& growth : growths) {
        // The band takes the largest growth: side-by-side texts growing by 3 and 5 mm make a 20 mm
        // band 25 mm tall.
        bandGrowth = std::max(bandGrowth, growth.byMm);
        const RectMm& grown = growth.before;
        for (PreparedItem& item : laid.items) {
            // Compared with the bottom edge before growing. The tolerance absorbs rounding: 0.1 +
            // 0.2 gives slightly more than 0.3, yet an object at 0.3 still counts as below.
            const bool below = item.rect.top >= grown.top + grown.height - 1e-9;
            const bool sameColumns = item.rect.left < grown.left + grown.width &&
                                     grown.left < item.rect.left + item.rect.width;
            if (below && sameColumns) item.rect.top += growth.byMm;
        }
    }
    laid.heightMm = band.heightMm + bandGrowth;
    // Added after the moves, so the frame stays at the band's top and spans its final height.
    if (band.framed) {
        PreparedItem frame;
        frame.kind = PreparedItem::Kind::Frame;
        frame.rect = {0, 0, definition_.page.usableWidthMm(), laid.heightMm};
        laid.items.push_back(std::move(frame));
    }
    return laid;
}

std::shared_ptr<const std::string> ReportEngine::sharedImage(const PictureObject& picture,
                                                             std::string bytes) const {
    // Keeps one image per picture object. A logo repeated on 50 page headers is stored once, while
    // images A, B, A in turn make three copies. Earlier pages hold their own shared_ptr, so
    // replacing the entry leaves them intact.
    std::shared_ptr<const std::string>& last = images_[&picture];
    if (!last || *last != bytes) last = std::make_shared<const std::string>(std::move(bytes));
    return last;
}

void ReportEngine::startPage() {
    page_ = PreparedPage{};
    ++pageNumber_;
    const PageSetup& page = definition_.page;
    // The position and limits are set before the header prints, since place() reads them. Letter
    // paper with a 10 mm bottom margin and a 15 mm footer gives 279.4 - 10 - 15 = 254.4. The
    // footer's height is reserved even if its script later hides it.
    y_ = page.topMm;
    const Band* footer = definition_.firstOfKind(BandKind::PageFooter);
    bodyBottom_ = page.heightMm - page.bottomMm - (footer ? footer->heightMm : 0);
    pageHasBody_ = false;
    if (Band* header = definition_.firstOfKind(BandKind::PageHeader)) printWithScripts(*header);
}

void ReportEngine::finishPage() {
    // The footer must print before the page is moved to the sink, while pageNumber_ still belongs
    // to this page.
    if (Band* footer = definition_.firstOfKind(BandKind::PageFooter)) printWithScripts(*footer);
    if (sink_) sink_(std::move(page_), pageNumber_);
    page_ = PreparedPage{};
}

Value ReportEngine::variable(const std::string& name) const {
    Value value;
    if (getValue_) getValue_(name, value);
    return value;
}

db::DataSet& ReportEngine::dataSet(const std::string& name) const {
    const auto found = dataSets_.find(name);
    if (found == dataSets_.end() || !found->second)
        throw Error("El informe '" + definition_.name + "' no tiene el conjunto de datos '" + name +
                    "'");
    return *found->second;
}

std::string ReportEngine::expand(const std::string& text, const std::string& format) const {
    std::string out;
    for (const ResolvedPart& part : partsOf(text)) out += resolve(part, format);
    return out;
}

const std::vector<ReportEngine::ResolvedPart>& ReportEngine::partsOf(
    const std::string& text) const {
    // Adding entries keeps references to the others valid, but clear() does not. expand() holds
    // the returned reference while it resolves the parts, so a value callback must not lead back
    // here.
    if (const auto found = parts_.find(text); found != parts_.end()) return found->second;
    constexpr std::size_t kMaxKept = 4096;  // scripts that make texts anew do not pile them up
    if (parts_.size() >= kMaxKept) parts_.clear();
    std::vector<ResolvedPart> parts;
    for (TextPart& part : splitText(text)) {
        // Reads part.text before the part is moved below. An unknown dataset throws here, before
        // anything is cached.
        db::DataSet* source = part.kind == TextPart::Kind::Field ? &dataSet(part.text) : nullptr;
        parts.push_back({std::move(part), source});
    }
    return parts_.emplace(text, std::move(parts)).first->second;
}

std::string ReportEngine::resolve(const ResolvedPart& resolved, const std::string& format) const {
    const TextPart& part = resolved.part;
    switch (part.kind) {
        case TextPart::Kind::Literal:
            return part.text;
        case TextPart::Kind::Page:
            return std::to_string(pageNumber_);
        case TextPart::Kind::Date:
            return dateToText(DateTime(startedAt_.datePart()));
        case TextPart::Kind::Time:
            return timeToText(startedAt_);
        case TextPart::Kind::Count: {
            const auto count = printCounts_.find(part.text);
            return std::to_string(count == printCounts_.end() ? 0 : count->second);
        }
        case TextPart::Kind::Field:
            return fieldText(resolved, format);
        case TextPart::Kind::Variable:
            break;
    }
    // The display format reaches only fields and variables; page numbers, dates, times and counts
    // ignore it.
    const Value value = variable(part.text);
    return applyDisplayFormat(value, format).value_or(value.asString());
}

std::string ReportEngine::fieldText(const ResolvedPart& resolved, const std::string& format) const {
    db::DataSet& source = *resolved.dataSet;
    // A client dataset may make its fields anew at open: the place found is checked each time.
    const int index = resolved.fieldIndex;
    // The remembered index saves a lookup by name for each row. If the field moves from place 2 to
    // 4, the name at 2 no longer matches, so it is looked up again and 4 is kept. The initial -1
    // forces the first lookup.
    const bool stillThere = index >= 0 && index < source.fieldCount() &&
                            source.field(index).name() == resolved.part.field;
    const db::Field& field =
        stillThere ? source.field(index) : source.fieldByName(resolved.part.field);
    resolved.fieldIndex = field.index();
    return applyDisplayFormat(field.value(), format).value_or(field.displayText());
}

}  // namespace zd::report
