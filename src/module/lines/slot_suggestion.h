#pragma once
// The free-slot suggestion for a line of the current header: the line being edited or
// inserted, or else the current line (which enters editing when a slot is chosen for it).
//
// The constructor sends one request (teacher_lines.h): the active lines of the teacher's
// other active contracts and the sums of the contract's stored intensities. The line's own
// contract's other lines come from the line set, as the clash warning reads them. Listing
// the slots for any number of hours and working hours, and the salary effect of each
// (salary_preview.h), then cost no request.
//
// The data module is not owned and must outlive the suggestion.
#include <vector>

#include "module/lines/free_slots.h"
#include "module/lines/salary_preview.h"
#include "module/lines/teacher_lines.h"

namespace zd::db {
class DataSet;
}

namespace zd::module {

class DataModuleCore;

class SlotSuggestion {
public:
    // Throws zd::Error when no header is current (or it is being inserted), when the
    // header has no line to place, and when the server cannot be read.
    explicit SlotSuggestion(const DataModuleCore& dm);

    const TeachingLine& line() const { return request_.line; }
    // The hours the line asks for: its day-time plus night-time intensities, else its
    // contracted hours, else 2.
    int lineHours() const { return lineHours_; }
    // A range the line already holds is kept by every slot offered (free_slots.h).
    bool keepsDayTime() const { return request_.keepDayTime; }
    bool keepsNightTime() const { return request_.keepNightTime; }

    std::vector<FreeSlot> freeSlotsFor(int hours, const WorkingHours& within) const;
    // The header's weekly hours and base salary now and once the line, placed in `slot`,
    // is saved.
    SalaryImpact impactOf(const FreeSlot& slot) const;

private:
    const DataModuleCore& dm_;
    SlotRequest request_;
    int lineHours_ = 2;
    SalaryPreview preview_;
};

// Gives the line set's current line the day and hours of `slot`, each value assigned as a
// typed one (so every field check runs, and the clash warning at the save): DIA_SEMA, then
// the day-time start and end, then the night-time start and end, of the ranges the slot
// has. A browsed line enters editing first. A refusal is raised as the check raised it.
void applySlot(db::DataSet& lines, const FreeSlot& slot);

}  // namespace zd::module
