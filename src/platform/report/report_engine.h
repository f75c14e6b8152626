#pragma once
// Prepares a report definition over its report datasets.
//
// The page header prints at the top of every page and the page footer at its bottom; master
// bands walk their dataset from the first row, and under each row the detail bands walk
// theirs from the first row (detail bands on the same dataset print in turn for each row);
// the summary prints once at the end. A band that does not fit above the footer starts a
// new page. A text that may grow makes its band taller by what it needs beyond its height,
// moving the objects below it down. Before a band prints its beforePrint script runs; a band left
// hidden is not printed; afterPrint runs after it printed.
//
// Pages are handed out as they are finished: prepare(sink) keeps only the page being filled,
// so memory does not grow with the report; prepare() collects them all (the preview).
//
// The datasets are not owned; they are left open, on the row where the walk ended. A
// dataset that is not open counts as empty; a band naming an unknown dataset is an error.
// Errors of the datasets, the scripts and the value callback are not caught: preparing
// stops there and the error leaves prepare().
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/value.h"
#include "platform/db/dataset.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_expression.h"

namespace zd::report {

// Answers a variable: sets value when it knows name, leaves it untouched otherwise.
using ValueCallback = std::function<void(const std::string& name, Value& value)>;
// Receives each finished page, numbered from 1. An error it raises stops preparing.
using PageSink = std::function<void(PreparedPage&& page, int number)>;

class ReportEngine {
public:
    // The definition must outlive the engine; scripts may change its bands and objects.
    ReportEngine(ReportDefinition& definition, std::map<std::string, db::DataSet*> dataSets,
                 ValueCallback getValue);

    // Prepares the report from scratch and returns every page.
    PreparedReport prepare();
    // Prepares the report from scratch, handing each page to sink as soon as it is finished.
    void prepare(const PageSink& sink);

    // For scripts while preparing: prints `band` now, as it is, without running its scripts.
    void showBand(Band& band);
    // The value a variable has now (null when the callback does not know it).
    Value variable(const std::string& name) const;
    // A report dataset by name; Spanish error when the report has none of that name.
    db::DataSet& dataSet(const std::string& name) const;

    ReportDefinition& definition() { return definition_; }
    // The clock behind [DATE] and [TIME] (tests fix it).
    std::function<DateTime()> now;
    // The height in mm a text needs at a width in mm; without it no text grows.
    std::function<double(const FontSpec&, double widthMm, const std::string& text)>
        measureTextHeight;

private:
    void printWithScripts(Band& band);
    struct LaidOutBand {
        std::vector<PreparedItem> items;  // relative to the band's top-left corner
        double heightMm = 0;
    };
    void place(Band& band);
    LaidOutBand layOut(const Band& band) const;
    void startPage();
    void finishPage();
    void walkMaster(Band& master);
    void walkDetails(const Band& master);
    // A part of a text with, for a field, its dataset found once and the field's place.
    struct ResolvedPart {
        TextPart part;
        db::DataSet* dataSet = nullptr;  // Field
        mutable int fieldIndex = -1;     // Field: its index in dataSet, checked at each use
    };
    std::string expand(const std::string& text, const std::string& format) const;
    const std::vector<ResolvedPart>& partsOf(const std::string& text) const;
    std::string resolve(const ResolvedPart& part, const std::string& format) const;
    std::string fieldText(const ResolvedPart& part, const std::string& format) const;

    ReportDefinition& definition_;
    std::map<std::string, db::DataSet*> dataSets_;
    ValueCallback getValue_;

    std::shared_ptr<const std::string> sharedImage(const PictureObject& picture,
                                                   std::string bytes) const;

    PageSink sink_;
    PreparedPage page_;                                 // the page being filled
    int pageNumber_ = 0;                                // of page_
    std::vector<std::string>* printedBands_ = nullptr;  // when preparing whole
    // The last image each picture object printed, shared while its bytes stay the same.
    mutable std::map<const PictureObject*, std::shared_ptr<const std::string>> images_;
    std::map<std::string, int> printCounts_;
    // The texts printed so far, split once (texts a script makes anew are split anew).
    mutable std::unordered_map<std::string, std::vector<ResolvedPart>> parts_;
    double y_ = 0;              // mm from the page top where the next band goes
    double bodyBottom_ = 0;     // mm from the page top where the footer starts
    bool pageHasBody_ = false;  // a band other than the page header is on the page
    DateTime startedAt_{};
};

}  // namespace zd::report
