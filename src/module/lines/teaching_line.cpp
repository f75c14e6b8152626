/*
 * Turns raw field values into teaching lines. Whatever the source, a data set's current record, a
 * stored row or a server row, the values pass through one positional conversion, so trimming, day,
 * span and active rules are the same for all. The data set readers then add the row, and for the
 * current record the subject name.
 */
#include "module/lines/teaching_line.h"

#include "module/lines/schedule_time.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"

namespace zd::module {
namespace {

// A value's text without its blanks; a text value is read without a copy.
std::string trimmedText(const Value& value) {
    if (const std::string* text = value.text()) return trim(*text);
    return trim(value.asString());
}

// " 3 " gives 3; "8", "10" and blank text give 0, which means no valid day.
int dayOf(const Value& code) {
    const std::string text = trimmedText(code);
    return text.size() == 1 && text[0] >= '1' && text[0] <= '7' ? text[0] - '0' : 0;
}

// The time of day is dropped, so dates compare as whole days.
std::optional<double> dateOf(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.asDateTime().datePart();
}

}  // namespace

// The pointers refer to the local values array, which lives until the conversion returns.
TeachingLine teachingLine(const std::function<Value(const char* field)>& read) {
    std::array<Value, kTeachingLineFields.size()> values;
    std::array<const Value*, kTeachingLineFields.size()> fields;
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = read(kTeachingLineFields[i]);
        fields[i] = &values[i];
    }
    return teachingLineOf(fields);
}

// The indexes follow the order of kTeachingLineFields; a field moved there must be moved here too,
// as the compiler would not notice.
TeachingLine teachingLineOf(const std::array<const Value*, kTeachingLineFields.size()>& values) {
    TeachingLine line;
    line.contract = trimmedText(*values[0]);
    line.subject = trimmedText(*values[1]);
    line.group = trimmedText(*values[2]);
    line.day = dayOf(*values[3]);
    line.dayTime = spanOf(*values[4], *values[5], false);
    line.nightTime = spanOf(*values[6], *values[7], true);
    line.firstDate = dateOf(*values[8]);
    line.lastDate = dateOf(*values[9]);
    // Any state other than "I", blank included, counts as active.
    line.active = trimmedText(*values[10]) != "I";
    return line;
}

std::vector<DaySpan> TeachingLine::spans() const {
    std::vector<DaySpan> all;
    if (dayTime) all.push_back(*dayTime);
    if (nightTime) all.push_back(*nightTime);
    return all;
}

// A range from 18:00 to 00:00 gives 64800 and 0, so there is no span; equal ends give none either.
std::optional<DaySpan> spanOf(const Value& start, const Value& end, bool night) {
    if (start.isNull() || end.isNull()) return std::nullopt;
    const int from = secondOfDay(start.asDateTime());
    const int to = secondOfDay(end.asDateTime());
    if (to <= from) return std::nullopt;
    return DaySpan{from, to, night};
}

TeachingLine currentTeachingLine(const db::DataSet& lines) {
    TeachingLine line = teachingLine([&](const char* name) { return lines.fieldValue(name); });
    line.subjectName = trim(lines.fieldValue("DtfNmbAsignatura").asString());
    // recNo counts from 1. Subtracting 1 gives the index storedTeachingLine uses, which lets
    // linesOf skip this same record.
    line.row = lines.state() == db::DataSetState::Insert ? -1 : lines.recNo() - 1;
    return line;
}

TeachingLine storedTeachingLine(const db::DataSet& lines, int index) {
    TeachingLine line =
        teachingLine([&](const char* name) { return lines.storedValue(index, name); });
    line.row = index;
    return line;
}

}  // namespace zd::module
