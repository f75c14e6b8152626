#pragma once
// The model of a teacher's week as a picture: Monday to Sunday as columns, the hours as rows
// of half an hour, and one block per span of each active line with a day (a line with a
// day-time and a night-time range gives two blocks). It is what the week page paints and
// the weekly report prints; it knows nothing of pixels, millimetres or colours.
//
// The rows run from the earliest start to the latest end of the blocks shown, widened to
// whole half hours and to at least 06:00–22:00. Blocks that share time in one column sit
// side by side: each has a lane among the lanes of its group of overlapping blocks, the
// current contract's blocks first. A block is marked as a clash when its span shares time
// with another line of the teacher (schedule_clashes.h) — also with another contract's line
// that is not shown.
#include <string>
#include <vector>

#include "module/lines/teaching_line.h"

namespace zd::module {

struct WeekBlock {
    TeachingLine line;  // row: its place in the line set (current contract only), else -1
    DaySpan span;
    bool currentContract = true;
    bool clash = false;
    std::vector<std::string> clashesWith;  // each line it clashes with (describeLine)
    int lane = 0, lanes = 1;
};

struct WeekPicture {
    int firstRow = 12, lastRow = 44;  // half hours since midnight: rows firstRow..lastRow-1
    std::vector<WeekBlock> blocks;    // by day, then start

    int rowCount() const { return lastRow - firstRow; }
};

// contractLines: the current contract's lines (inactive ones and those without a day are
// left out); otherLines: the active lines of the teacher's other active contracts, drawn
// only when showOtherContracts but always compared for clashes.
WeekPicture weekPicture(const std::vector<TeachingLine>& contractLines,
                        const std::vector<TeachingLine>& otherLines, bool showOtherContracts);

// The texts a block is labelled with, most important first: "¡Cruce!" for a clash (so that
// it is not told by colour alone), "Contrato <n>" for another contract, then subject code
// and name, "Grupo <g>" (when there is a group) and
// the hours ("08:00–10:00").
std::vector<std::string> blockLabel(const WeekBlock& block);

// "06:00" for row 12: the time a row starts at, in the short time format.
std::string rowTimeText(int row);

}  // namespace zd::module
