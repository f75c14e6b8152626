/*
 * Reads everything the slot search needs from the data module once, at construction, and keeps it
 * as a request without hours. Each later question copies that request and fills in the hours and
 * working hours, so asking again leaves the stored one unchanged. The salary preview is begun from
 * the same read of the teacher's lines. Writing a chosen slot back is a separate step on the line
 * set, and the suggestion goes on describing the line as it was when constructed.
 */
#include "module/lines/slot_suggestion.h"

#include "module/data/data_module_core.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

bool holds(const db::DataSet& lines, const char* start, const char* end) {
    return !lines.fieldValue(start).isNull() || !lines.fieldValue(end).isNull();
}

int hoursOf(const Value& value) {
    return value.isNull() ? 0 : static_cast<int>(value.asInteger());
}

// 37800 gives 10:30:00: 37800 / 3600 is 10, and 630 minutes % 60 is 30.
DateTime timeOf(int second) {
    return DateTime::fromTime(second / 3600, second / 60 % 60, second % 60);
}

}  // namespace

SlotSuggestion::SlotSuggestion(const DataModuleCore& dm) : dm_(dm) {
    const db::ClientDataSet& header = dm.QryDiZoduv;
    const db::ClientDataSet& lines = dm.QryNmDdhod;
    if (!header.active() || header.isEmpty() || header.state() == db::DataSetState::Insert)
        throw Error("Primero guarde o elija un horario.");
    // An empty set passes while it is editing, since the line being entered is then the one to
    // place.
    if (!lines.active() || (!lines.isEditing() && lines.isEmpty()))
        throw Error("Primero agregue o elija una línea del horario.");

    request_.line = currentTeachingLine(lines);
    // The line's own stored row is left out, or its present hours would count as taken. While
    // inserting, row is -1 and no row is skipped.
    request_.others = linesOf(lines, request_.line.row);
    const TeacherLines teacher =
        readTeacherLines(*lines.remoteServer, DataModuleCore::companyCode(),
                         header.fieldValue("COD_EMPL"), header.fieldValue("NRO_CONT").asString());
    request_.others.insert(request_.others.end(), teacher.otherContracts.begin(),
                           teacher.otherContracts.end());
    request_.keepDayTime = holds(lines, "HIN_DIUR", "HFI_DIUR");
    request_.keepNightTime = holds(lines, "HIN_NOCT", "HFI_NOCT");

    // A null counts as 0: intensities 3 and null ask for 3 hours even if HOR_CONT is 4; with both
    // null, HOR_CONT decides.
    const int intensities =
        hoursOf(lines.fieldValue("INT_DIUR")) + hoursOf(lines.fieldValue("INT_NOCT"));
    const int contracted = hoursOf(lines.fieldValue("HOR_CONT"));
    lineHours_ = intensities > 0 ? intensities : contracted > 0 ? contracted : 2;
    preview_.begin(dm, teacher.contractSums);
}

std::vector<FreeSlot> SlotSuggestion::freeSlotsFor(int hours, const WorkingHours& within) const {
    SlotRequest request = request_;
    request.hours = hours;
    request.within = within;
    return freeSlots(request);
}

SalaryImpact SlotSuggestion::impactOf(const FreeSlot& slot) const {
    return preview_.impactWith(dm_, slot.dayHours(), slot.nightHours());
}

void applySlot(db::DataSet& lines, const FreeSlot& slot) {
    if (!lines.isEditing()) lines.edit();
    lines.fieldByName("DIA_SEMA").setText(std::to_string(slot.day));
    // A range the slot lacks is left as the line has it, not cleared. Nothing is posted here: the
    // line stays in editing.
    if (const auto day = slot.dayTime()) {
        lines.fieldByName("HIN_DIUR").setValue(timeOf(day->start));
        lines.fieldByName("HFI_DIUR").setValue(timeOf(day->end));
    }
    if (const auto night = slot.nightTime()) {
        lines.fieldByName("HIN_NOCT").setValue(timeOf(night->start));
        lines.fieldByName("HFI_NOCT").setValue(timeOf(night->end));
    }
}

}  // namespace zd::module
