/*
 * Turns raw schedule fields into a TeachingLine. One routine does the conversion and asks a
 * callback for each field, so the current record, a stored row and a server row are all read by
 * the same rules. The callers add what differs between sources: the subject name and the row
 * position.
 */
#include "module/lines/teaching_line.h"

#include "module/lines/schedule_time.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"

namespace zd::module {
namespace {

// The code must be one digit from 1 to 7 after trimming: " 3 " gives 3, while "0", "8" and "12"
// give 0.
int dayOf(const Value& code) {
    const std::string text = trim(code.asString());
    return text.size() == 1 && text[0] >= '1' && text[0] <= '7' ? text[0] - '0' : 0;
}

// The time part is dropped because ranges are compared by whole days; a start at noon would
// otherwise fall after an end on that same day.
std::optional<double> dateOf(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.asDateTime().datePart();
}

}  // namespace

TeachingLine teachingLine(const std::function<Value(const char* field)>& read) {
    TeachingLine line;
    line.contract = trim(read("NRO_CONT").asString());
    line.subject = trim(read("COD_ASIG").asString());
    line.group = trim(read("COD_GRUP").asString());
    line.day = dayOf(read("DIA_SEMA"));
    line.dayTime = spanOf(read("HIN_DIUR"), read("HFI_DIUR"), false);
    line.nightTime = spanOf(read("HIN_NOCT"), read("HFI_NOCT"), true);
    line.firstDate = dateOf(read("FEC_INIC"));
    line.lastDate = dateOf(read("FEC_FINA"));
    // Any code but "I" counts as active, a blank one included.
    line.active = trim(read("COD_FRAN").asString()) != "I";
    return line;
}

std::vector<DaySpan> TeachingLine::spans() const {
    std::vector<DaySpan> all;
    if (dayTime) all.push_back(*dayTime);
    if (nightTime) all.push_back(*nightTime);
    return all;
}

// Nulls are tested before conversion. 08:00 to 10:00 gives 28,800 and 36,000; an end of 00:00
// counts as second 0 and so yields no span.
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
    // recNo counts from 1, so the first record becomes row 0. A line being inserted has no stored
    // row yet.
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
