#include "platform/db/sorted_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace zd::db {
namespace {

// A key value as compareFieldValues orders it: first the kind's rank (null, number, text),
// then the number; a text's number is its place among the distinct texts of its column.
struct Key {
    std::uint8_t rank = 0;
    double number = 0;
};

constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kText = 3;
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53: integers a double holds exactly

// The key of a value that is not a text; nullopt when it does not read as one.
std::optional<Key> numberKey(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            return Key{};
        case Value::Kind::Integer: {
            const auto n = static_cast<double>(value.asInteger());
            if (std::fabs(n) >= kExactIntegers) return std::nullopt;
            return Key{kNumber, n};
        }
        case Value::Kind::Float:
        case Value::Kind::DateTime: {
            const double d = value.asFloat();
            if (std::isnan(d)) return std::nullopt;
            return Key{kNumber, d};
        }
        default:
            return std::nullopt;
    }
}

// A text as its field compares it: a fixed-width one without its trailing blanks.
std::string_view comparedText(DataType type, const std::string& text) {
    std::string_view view = text;
    if (type == DataType::FixedString)
        while (!view.empty() && static_cast<unsigned char>(view.back()) <= ' ')
            view.remove_suffix(1);
    return view;
}

// The keys of the rows into keys[i * width + k], read row by row so that each row is
// fetched into the cache once; false when a value does not read as a key.
bool readKeys(std::vector<StoredRow>::iterator first, std::size_t count, std::size_t width,
              const RowOrder& order, std::vector<Key>& keys) {
    struct ColumnTexts {
        std::unordered_map<std::string_view, std::uint32_t> ids;
        std::vector<std::string_view> byId;
    };
    std::vector<ColumnTexts> texts(width);
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<Value>& values = first[static_cast<std::ptrdiff_t>(i)].values;
        for (std::size_t k = 0; k < width; ++k) {
            const Value& value = values[order.slots[k]];
            Key& key = keys[i * width + k];
            if (const std::string* text = value.text()) {
                ColumnTexts& column = texts[k];
                const auto [at, added] =
                    column.ids.try_emplace(comparedText(order.types[k], *text), column.byId.size());
                if (added) column.byId.push_back(at->first);
                key = {kText, static_cast<double>(at->second)};
            } else if (const std::optional<Key> number = numberKey(value)) {
                key = *number;
            } else {
                return false;
            }
        }
    }
    // A text's key: its place among the distinct texts of its column.
    for (std::size_t k = 0; k < width; ++k) {
        const std::vector<std::string_view>& byId = texts[k].byId;
        if (byId.empty()) continue;
        std::vector<std::uint32_t> byText(byId.size());
        std::iota(byText.begin(), byText.end(), 0u);
        std::sort(byText.begin(), byText.end(),
                  [&byId](std::uint32_t a, std::uint32_t b) { return byId[a] < byId[b]; });
        std::vector<double> placeOf(byId.size());
        for (std::size_t place = 0; place < byText.size(); ++place)
            placeOf[byText[place]] = static_cast<double>(place);
        for (std::size_t i = 0; i < count; ++i) {
            Key& key = keys[i * width + k];
            if (key.rank == kText) key.number = placeOf[static_cast<std::size_t>(key.number)];
        }
    }
    return true;
}

}  // namespace

void stableSortRows(std::vector<StoredRow>& rows, std::size_t from, const RowOrder& order) {
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(std::min(from, rows.size()));
    const auto count = static_cast<std::size_t>(rows.end() - first);
    const std::size_t width = order.slots.size();
    if (count < 2) return;
    std::vector<Key> keys(count * width);  // row by row, `width` keys each
    if (!readKeys(first, count, width, order, keys)) {
        // By reference: the sort copies its comparison at every step of its recursion.
        std::stable_sort(first, rows.end(),
                         [&order](const StoredRow& a, const StoredRow& b) { return order(a, b); });
        return;
    }
    std::vector<std::uint32_t> sorted(count);
    std::iota(sorted.begin(), sorted.end(), 0u);
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Key* x = &keys[a * width];
        const Key* y = &keys[b * width];
        for (std::size_t k = 0; k < width; ++k) {
            if (x[k].rank != y[k].rank) return x[k].rank < y[k].rank;
            if (x[k].number != y[k].number) return x[k].number < y[k].number;
        }
        return false;
    });
    std::vector<StoredRow> placed;
    placed.reserve(count);
    for (std::uint32_t i : sorted) placed.push_back(std::move(first[i]));
    std::move(placed.begin(), placed.end(), first);
}

}  // namespace zd::db
