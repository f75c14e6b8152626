/*
 * Builds the week picture in stages that depend on each other: lines with something to draw are
 * gathered, each span becomes a block with its clashes, the blocks are sorted, and only then do
 * they get lanes and the picture its row range. Clashes are looked for among all gathered lines,
 * lanes only among the blocks actually drawn. The label and row-time functions turn the finished
 * model into text.
 */
#include "module/lines/week_blocks.h"

#include <algorithm>

#include "module/lines/schedule_clashes.h"
#include "platform/core/format_settings.h"

namespace zd::module {
namespace {

constexpr int kHalfHour = 1800;   // seconds
constexpr int kEarliestRow = 12;  // 06:00
constexpr int kLatestRow = 44;    // 22:00
constexpr int kRowsPerDay = 48;

// Lines refused here are neither drawn nor compared for clashes.
bool shown(const TeachingLine& line) {
    return line.active && line.day != 0 && !line.spans().empty();
}

// The lines of `all` (but `self`) that `span` of `line` shares time with, described.
std::vector<std::string> clashesWith(const TeachingLine& line, const DaySpan& span,
                                     const std::vector<TeachingLine>& all,
                                     const TeachingLine* self) {
    // The copy is cut down to the one span, so a clash marks only the block it concerns: for a
    // line at 08:00–10:00 and 19:00–21:00, another line at 20:00 marks the night block alone.
    TeachingLine alone = line;
    alone.dayTime.reset();
    alone.nightTime.reset();
    (span.night ? alone.nightTime : alone.dayTime) = span;
    std::vector<TeachingLine> others;
    // The line itself is recognised by address, not by content, so `self` must point into `all`; a
    // second line with the same data is still compared.
    for (const TeachingLine& other : all)
        if (&other != self) others.push_back(other);
    std::vector<std::string> described;
    for (const Clash& clash : clashesOf(alone, others))
        described.push_back(describeLine(clash.other, clash.theirs));
    return described;
}

// Lanes for the blocks of one day, sorted by start: groups of blocks that overlap in time
// share the column, each block in the first lane free at its start.
void assignLanes(std::vector<WeekBlock*>& day) {
    // Blocks at 08–10, 09–11 and 10–12 form one group: the second starts before 10 and opens lane
    // 1, the third starts before 11 but finds lane 0 free at 10. All three get lanes = 2.
    std::size_t groupStart = 0;
    // Below any start, so the first block opens a group, and closing the empty one before it
    // changes nothing.
    int groupEnd = -1;
    std::vector<int> laneEnds;
    auto closeGroup = [&](std::size_t upTo) {
        for (std::size_t i = groupStart; i < upTo; ++i)
            day[i]->lanes = static_cast<int>(laneEnds.size());
    };
    for (std::size_t i = 0; i < day.size(); ++i) {
        WeekBlock& block = *day[i];
        // The test is against the latest end in the group, not the previous block's, as a long
        // early block can outlast later ones. A block starting exactly at that end opens a new
        // group.
        if (block.span.start >= groupEnd) {
            closeGroup(i);
            groupStart = i;
            laneEnds.clear();
        }
        auto free = std::find_if(laneEnds.begin(), laneEnds.end(),
                                 [&](int end) { return end <= block.span.start; });
        if (free == laneEnds.end()) free = laneEnds.insert(laneEnds.end(), 0);
        *free = block.span.end;
        block.lane = static_cast<int>(free - laneEnds.begin());
        groupEnd = std::max(groupEnd, block.span.end);
    }
    // No later block closes the last group, so it is closed here; otherwise its blocks would keep
    // lanes = 1.
    closeGroup(day.size());
}

}  // namespace

WeekPicture weekPicture(const std::vector<TeachingLine>& contractLines,
                        const std::vector<TeachingLine>& otherLines, bool showOtherContracts) {
    // Own lines come first, so an index below ownCount tells them apart. The vector must not
    // change once blocks are being built, because clashesWith identifies a line by its address in
    // it.
    std::vector<TeachingLine> all;
    for (const TeachingLine& line : contractLines)
        if (shown(line)) all.push_back(line);
    const std::size_t ownCount = all.size();
    for (const TeachingLine& line : otherLines)
        if (shown(line)) all.push_back(line);

    WeekPicture picture;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool own = i < ownCount;
        // A hidden line gets no block but stays in `all`, where the drawn lines are still compared
        // with it.
        if (!own && !showOtherContracts) continue;
        for (const DaySpan& span : all[i].spans()) {
            WeekBlock block;
            block.line = all[i];
            block.span = span;
            block.currentContract = own;
            block.clashesWith = clashesWith(all[i], span, all, &all[i]);
            block.clash = !block.clashesWith.empty();
            // Its row belongs to no line of the current set, and a number kept here could be
            // mistaken for one that does.
            if (!own) block.line.row = -1;
            picture.blocks.push_back(std::move(block));
        }
    }
    // Sorting has to precede the lanes: assignLanes relies on the order of starts and is given
    // pointers into this vector. At equal starts the current contract's block comes first and so
    // takes the lower lane; remaining ties keep the order of the input.
    std::stable_sort(picture.blocks.begin(), picture.blocks.end(),
                     [](const WeekBlock& a, const WeekBlock& b) {
                         if (a.line.day != b.line.day) return a.line.day < b.line.day;
                         if (a.span.start != b.span.start) return a.span.start < b.span.start;
                         return a.currentContract && !b.currentContract;
                     });
    for (int day = 1; day <= 7; ++day) {
        std::vector<WeekBlock*> column;
        for (WeekBlock& block : picture.blocks)
            if (block.line.day == day) column.push_back(&block);
        assignLanes(column);
    }

    picture.firstRow = kEarliestRow;
    picture.lastRow = kLatestRow;
    for (const WeekBlock& block : picture.blocks) {
        // Starts round down and ends round up to half hours: 05:45 is 20700 s, row 11, and an end
        // at 22:10, 79800 s, gives a lastRow of 45, so the row starting at 22:00 is included.
        picture.firstRow = std::min(picture.firstRow, block.span.start / kHalfHour);
        picture.lastRow = std::min(
            kRowsPerDay, std::max(picture.lastRow, (block.span.end + kHalfHour - 1) / kHalfHour));
    }
    return picture;
}

// The hours are added unconditionally and last, so a label is never empty, even for a line without
// subject or group.
std::vector<std::string> blockLabel(const WeekBlock& block) {
    std::vector<std::string> label;
    const TeachingLine& line = block.line;
    if (block.clash) label.push_back("¡Cruce!");
    if (!block.currentContract) label.push_back("Contrato " + line.contract);
    std::string subject = line.subject;
    if (!line.subjectName.empty())
        subject += subject.empty() ? line.subjectName : " " + line.subjectName;
    if (!subject.empty()) label.push_back(subject);
    if (!line.group.empty()) label.push_back("Grupo " + line.group);
    label.push_back(spanText(block.span, "–"));
    return label;
}

// Row 25 gives 12:30. The % 24 turns row 48, the end of the day, into 00:00.
std::string rowTimeText(int row) {
    return formatDateTime(formatSettings().shortTime,
                          DateTime::fromTime(row / 2 % 24, row % 2 * 30, 0));
}

}  // namespace zd::module
