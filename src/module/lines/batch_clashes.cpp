#include "module/lines/batch_clashes.h"

#include <algorithm>
#include <set>

#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_rules.h"

namespace zd::module {
namespace {

// One span of a line on its day: the batch's lines by their index, the stored ones after
// them (index batch.size() + their position).
struct Timed {
    DaySpan span;
    std::size_t owner;
};

}  // namespace

std::vector<BatchClash> batchClashes(const std::vector<BatchLine>& batch,
                                     const std::vector<TeachingLine>& stored) {
    const std::size_t batchSize = batch.size();
    auto lineOf = [&](std::size_t owner) -> const TeachingLine& {
        return owner < batchSize ? batch[owner].line : stored[owner - batchSize];
    };
    // The spans of every active line, by day; then each day swept in order of start, so
    // that only spans that share time are compared: a batch of thousands of lines costs
    // its sort, not every pair of lines.
    std::vector<std::vector<Timed>> byDay(8);
    for (std::size_t owner = 0; owner < batchSize + stored.size(); ++owner) {
        const TeachingLine& line = lineOf(owner);
        if (!line.active || line.day < 1 || line.day > 7) continue;
        for (const DaySpan& span : line.spans())
            byDay[static_cast<std::size_t>(line.day)].push_back({span, owner});
    }
    // (batch line, other line): the other a stored line or an earlier line of the batch.
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    for (std::vector<Timed>& spans : byDay) {
        std::sort(spans.begin(), spans.end(),
                  [](const Timed& a, const Timed& b) { return a.span.start < b.span.start; });
        std::vector<const Timed*> open;  // spans begun and not yet ended
        for (const Timed& next : spans) {
            std::erase_if(open, [&](const Timed* t) { return t->span.end <= next.span.start; });
            for (const Timed* other : open) {
                const std::size_t a = std::min(next.owner, other->owner);
                const std::size_t b = std::max(next.owner, other->owner);
                if (a == b || a >= batchSize) continue;  // one line, or two stored ones
                // Lines of one hour in periods apart (a sheet of a year's weeks) share time
                // on the day: only pairs whose dates meet are kept, so the set stays small.
                if (!datesOverlap(lineOf(a), lineOf(b))) continue;
                if (b < batchSize)
                    pairs.insert({b, a});  // the later batch line meets the earlier
                else
                    pairs.insert({a, b});
            }
            open.push_back(&next);
        }
    }
    // In batch order; for each, the stored lines in their order, then the earlier ones of
    // the batch in theirs.
    std::vector<std::pair<std::size_t, std::size_t>> ordered(pairs.begin(), pairs.end());
    std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        const bool xStored = x.second >= batchSize, yStored = y.second >= batchSize;
        if (xStored != yStored) return xStored;
        return x.second < y.second;
    });
    std::vector<BatchClash> found;
    for (const auto& [mine, other] : ordered) {
        const std::vector<Clash> clash = clashesOf(batch[mine].line, {lineOf(other)});
        if (clash.empty()) continue;  // their dates do not meet
        found.push_back({batch[mine].row, other < batchSize ? batch[other].row : 0, clash[0]});
    }
    return found;
}

std::string batchClashQuestion(const std::vector<BatchClash>& clashes) {
    constexpr std::size_t kShown = 40;
    std::string text = clashes.size() == 1 ? "Una línea se cruza con otra del mismo docente:\n"
                                           : "Hay " + std::to_string(clashes.size()) +
                                                 " cruces con otras líneas del mismo docente:\n";
    for (std::size_t i = 0; i < clashes.size() && i < kShown; ++i) {
        const BatchClash& c = clashes[i];
        text += "\n- Fila " + std::to_string(c.row) + ", " + dayName(c.clash.other.day) + " de " +
                spanText(c.clash.mine) + ": con ";
        if (c.otherRow != 0) text += "la fila " + std::to_string(c.otherRow) + " (";
        text += describeLine(c.clash.other, c.clash.theirs);
        if (c.otherRow != 0) text += ")";
    }
    if (clashes.size() > kShown)
        text += "\n... y " + std::to_string(clashes.size() - kShown) + " más.";
    return text + "\n\n¿Desea guardar las líneas de todos modos?";
}

}  // namespace zd::module
