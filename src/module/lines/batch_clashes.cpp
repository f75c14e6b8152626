#include "module/lines/batch_clashes.h"

#include <algorithm>
#include <limits>
#include <map>
#include <queue>
#include <set>

#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_rules.h"

namespace zd::module {
namespace {

constexpr double kNoFirstDate = std::numeric_limits<double>::lowest();
constexpr double kNoLastDate = std::numeric_limits<double>::max();

// One span of a line on its day, with its line's dates: the batch's lines by their index,
// the stored ones after them (index batch.size() + their position).
struct Timed {
    DaySpan span;
    std::size_t owner;
    double first, last;  // the line's dates, unbounded where it has none
};

// The pairs of spans of one day that share time and whose lines' dates meet, each given
// once to `meet`. The spans are swept in order of first date; those whose dates may still
// meet a later one stay open, by their start, so that a span is compared only with open
// spans that start less than the day's longest span before it: a batch of thousands of
// lines costs its sorts and the pairs that come near, whether its lines share their hours
// (a year of weeks) or their dates (a term).
template <typename Meet>
void sweepDay(std::vector<Timed>& spans, const Meet& meet) {
    std::sort(spans.begin(), spans.end(),
              [](const Timed& a, const Timed& b) { return a.first < b.first; });
    int longest = 0;
    for (const Timed& t : spans) longest = std::max(longest, t.span.end - t.span.start);
    std::multimap<int, const Timed*> open;  // by start
    using Open = std::multimap<int, const Timed*>::iterator;
    const auto endsFirst = [](const std::pair<double, Open>& a, const std::pair<double, Open>& b) {
        return a.first > b.first;
    };
    std::priority_queue<std::pair<double, Open>, std::vector<std::pair<double, Open>>,
                        decltype(endsFirst)>
        byLastDate(endsFirst);
    for (const Timed& next : spans) {
        // Dates that end before this one begins meet no later line either.
        while (!byLastDate.empty() && byLastDate.top().first < next.first) {
            open.erase(byLastDate.top().second);
            byLastDate.pop();
        }
        const auto from = open.upper_bound(next.span.start - longest);
        const auto to = open.lower_bound(next.span.end);
        for (auto it = from; it != to; ++it)
            if (it->second->span.end > next.span.start) meet(next, *it->second);
        byLastDate.push({next.last, open.emplace(next.span.start, &next)});
    }
}

}  // namespace

std::vector<BatchClash> batchClashes(const std::vector<BatchLine>& batch,
                                     const std::vector<TeachingLine>& stored) {
    const std::size_t batchSize = batch.size();
    auto lineOf = [&](std::size_t owner) -> const TeachingLine& {
        return owner < batchSize ? batch[owner].line : stored[owner - batchSize];
    };
    // The spans of every active line, by day.
    std::vector<std::vector<Timed>> byDay(8);
    for (std::size_t owner = 0; owner < batchSize + stored.size(); ++owner) {
        const TeachingLine& line = lineOf(owner);
        if (!line.active || line.day < 1 || line.day > 7) continue;
        for (const DaySpan& span : line.spans())
            byDay[static_cast<std::size_t>(line.day)].push_back(
                {span, owner, line.firstDate.value_or(kNoFirstDate),
                 line.lastDate.value_or(kNoLastDate)});
    }
    // (batch line, other line): the other a stored line or an earlier line of the batch.
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    for (std::vector<Timed>& spans : byDay)
        sweepDay(spans, [&](const Timed& x, const Timed& y) {
            const std::size_t a = std::min(x.owner, y.owner);
            const std::size_t b = std::max(x.owner, y.owner);
            if (a == b || a >= batchSize) return;  // one line, or two stored ones
            // The sweep's order leaves one case to the full check: a line whose first date
            // comes after its last.
            if (!datesOverlap(lineOf(a), lineOf(b))) return;
            if (b < batchSize)
                pairs.insert({b, a});  // the later batch line meets the earlier
            else
                pairs.insert({a, b});
        });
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
