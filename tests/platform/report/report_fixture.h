#pragma once
// A small master-detail report on local datasets: "Teachers" (COD, NAME) and "Classes"
// (COD, SUBJECT), the classes reloaded with the current teacher's rows at every teacher
// move, as a data module does. The report prints the teacher, then each class.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_engine.h"

namespace zd::report::testing {

class SmallReport {
public:
    // classes: for each teacher code, its subjects.
    SmallReport(std::vector<std::pair<int, std::string>> teachers,
                std::map<int, std::vector<std::string>> classes);

    PreparedReport prepare() { return engine().prepare(); }
    ReportEngine& engine();

    db::DataSet teachers{"Teachers"}, classes{"Classes"};
    ReportDefinition definition;
    std::map<std::string, Value> variables;  // answered by the value callback

private:
    std::map<int, std::vector<std::string>> classRows_;
    std::unique_ptr<ReportEngine> engine_;
};

// A text object at rect (default font, left aligned).
TextObject textAt(RectMm rect, std::string text);
// The texts of every text item on page `index`.
std::vector<std::string> pageTexts(const PreparedReport& report, int index);
// Whether any page prints exactly `text`.
bool printsText(const PreparedReport& report, const std::string& text);

}  // namespace zd::report::testing
