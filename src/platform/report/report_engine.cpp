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
    result_ = PreparedReport{};
    result_.page = definition_.page;
    printCounts_.clear();
    startedAt_ = now();
    startPage();
    for (const auto& band : definition_.bands)
        if (band->kind == BandKind::MasterData) walkMaster(*band);
    if (Band* summary = definition_.firstOfKind(BandKind::Summary)) printWithScripts(*summary);
    finishPage();
    return std::move(result_);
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
    if (!band.visible) return;
    place(band);
    if (band.afterPrint) band.afterPrint(band, *this);
}

void ReportEngine::showBand(Band& band) { place(band); }

void ReportEngine::place(Band& band) {
    const bool pageFrame = band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter;
    if (!pageFrame && pageHasBody_ && y_ + band.heightMm > bodyBottom_) {
        finishPage();
        startPage();
    }
    const PageSetup& page = definition_.page;
    const double top = band.kind == BandKind::PageFooter ? bodyBottom_ : y_;
    ++printCounts_[band.name];
    result_.printedBands.push_back(band.name);
    PreparedPage& target = result_.pages.back();
    for (const TextObject& text : band.texts) {
        if (!text.visible) continue;
        PreparedItem item;
        item.rect = {page.leftMm + text.rect.left, top + text.rect.top, text.rect.width, text.rect.height};
        item.text = expandText(text.text, [&](const std::string& expression) {
            return resolve(expression, text.displayFormat);
        });
        item.font = text.font;
        item.align = text.align;
        item.shadeRgb = text.shadeRgb;
        target.items.push_back(std::move(item));
    }
    for (const PictureObject& picture : band.pictures) {
        if (!picture.visible) continue;
        const Value bytes = dataSet(picture.dataSet).findField(picture.field)
                                ? dataSet(picture.dataSet).fieldValue(picture.field)
                                : Value();
        if (bytes.isEmpty()) continue;
        PreparedItem item;
        item.kind = PreparedItem::Kind::Picture;
        item.rect = {page.leftMm + picture.rect.left, top + picture.rect.top, picture.rect.width,
                     picture.rect.height};
        item.imageBytes = bytes.asString();
        target.items.push_back(std::move(item));
    }
    if (band.framed) {
        PreparedItem frame;
        frame.kind = PreparedItem::Kind::Frame;
        frame.rect = {page.leftMm, top, page.usableWidthMm(), band.heightMm};
        target.items.push_back(std::move(frame));
    }
    if (band.kind != BandKind::PageFooter) y_ = top + band.heightMm;
    if (!pageFrame) pageHasBody_ = true;
}

void ReportEngine::startPage() {
    result_.pages.emplace_back();
    const PageSetup& page = definition_.page;
    y_ = page.topMm;
    const Band* footer = definition_.firstOfKind(BandKind::PageFooter);
    bodyBottom_ = page.heightMm - page.bottomMm - (footer ? footer->heightMm : 0);
    pageHasBody_ = false;
    if (Band* header = definition_.firstOfKind(BandKind::PageHeader)) printWithScripts(*header);
}

void ReportEngine::finishPage() {
    if (Band* footer = definition_.firstOfKind(BandKind::PageFooter)) printWithScripts(*footer);
}

Value ReportEngine::variable(const std::string& name) const {
    Value value;
    if (getValue_) getValue_(name, value);
    return value;
}

db::DataSet& ReportEngine::dataSet(const std::string& name) const {
    const auto found = dataSets_.find(name);
    if (found == dataSets_.end() || !found->second)
        throw Error("El informe '" + definition_.name + "' no tiene el conjunto de datos '" + name + "'");
    return *found->second;
}

std::string ReportEngine::resolve(const std::string& expression, const std::string& format) const {
    if (expression == "PAGE#") return std::to_string(result_.pages.size());
    if (expression == "DATE") return dateToText(DateTime(startedAt_.datePart()));
    if (expression == "TIME") return timeToText(startedAt_);
    if (const auto band = parseCount(expression)) {
        const auto count = printCounts_.find(*band);
        return std::to_string(count == printCounts_.end() ? 0 : count->second);
    }
    if (const auto reference = parseFieldReference(expression)) return fieldText(*reference, format);
    const Value value = variable(expression);
    return applyDisplayFormat(value, format).value_or(value.asString());
}

std::string ReportEngine::fieldText(const FieldReference& reference, const std::string& format) const {
    const db::Field& field = dataSet(reference.dataSet).fieldByName(reference.field);
    return applyDisplayFormat(field.value(), format).value_or(field.displayText());
}

}  // namespace zd::report
