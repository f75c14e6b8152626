/*
 * Finds placements by trying each whole-hour start on each day against the time the teacher's
 * other lines take. freeSlots gathers that time by day, walks days and hours, then moves the
 * subject's days to the front. FreeSlot's hour counts also decide which placements would empty a
 * range to be kept.
 */
#include "module/lines/free_slots.h"

#include <algorithm>
#include <array>

#include "module/data/schedule_vocabulary.h"
#include "module/lines/schedule_clashes.h"
#include "module/lines/schedule_time.h"

namespace zd::module {
namespace {

constexpr int kHour = 3600;
constexpr int kNightStart = static_cast<int>(kNightStartsAt) * kHour;

}  // namespace

// The floor at 0 covers a slot wholly at night: 17:00 to 20:00 gives 1 hour here, while 19:00 to
// 21:00 gives 18 - 19, below zero, so 0.
int FreeSlot::dayHours() const {
    return std::max(0, std::min(end, kNightStart) - start) / kHour;
}

int FreeSlot::nightHours() const {
    return std::max(0, end - std::max(start, kNightStart)) / kHour;
}

std::optional<DaySpan> FreeSlot::dayTime() const {
    if (dayHours() == 0) return std::nullopt;
    return DaySpan{start, std::min(end, kNightStart), false};
}

std::optional<DaySpan> FreeSlot::nightTime() const {
    if (nightHours() == 0) return std::nullopt;
    return DaySpan{std::max(start, kNightStart), end, true};
}

std::vector<FreeSlot> freeSlots(const SlotRequest& request) {
    std::vector<FreeSlot> slots;
    if (request.hours < 1 || !request.within.valid()) return slots;

    std::array<std::vector<DaySpan>, 8> busy;  // by day, 1..7
    std::array<bool, 8> subjectDays{};
    for (const TeachingLine& other : request.others) {
        // Lines without a day are skipped here, so index 0 of both arrays stays empty.
        if (!other.active || other.day == 0 || !datesOverlap(request.line, other)) continue;
        const auto day = static_cast<std::size_t>(other.day);
        if (!request.line.subject.empty() && other.subject == request.line.subject)
            subjectDays[day] = true;
        for (const DaySpan& span : other.spans()) busy[day].push_back(span);
    }

    for (int day = 1; day <= 7; ++day) {
        const auto& taken = busy[static_cast<std::size_t>(day)];
        // The end may touch the limit: 3 hours within 6 to 22 are last tried at 19, as 19 + 3 =
        // 22.
        for (int hour = request.within.from; hour + request.hours <= request.within.to; ++hour) {
            const FreeSlot slot{day, hour * kHour, (hour + request.hours) * kHour,
                                subjectDays[static_cast<std::size_t>(day)]};
            if ((request.keepDayTime && slot.dayHours() == 0) ||
                (request.keepNightTime && slot.nightHours() == 0))
                continue;
            const DaySpan span{slot.start, slot.end};
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const DaySpan& t) { return spansShareTime(span, t); }))
                slots.push_back(slot);
        }
    }
    // Must be stable: both groups keep the day and start order the loops produced.
    std::stable_partition(slots.begin(), slots.end(),
                          [](const FreeSlot& s) { return s.subjectDay; });
    return slots;
}

std::string slotText(const FreeSlot& slot) {
    return dayName(slot.day) + " de " + spanText(DaySpan{slot.start, slot.end});
}

}  // namespace zd::module
