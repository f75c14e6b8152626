#include "platform/core/string_list.h"

#include <algorithm>
#include <stdexcept>

namespace zd {

void StringList::remove(int i) {
    if (i < 0 || i >= count()) throw std::out_of_range("StringList::remove");
    lines_.erase(lines_.begin() + i);
}

int StringList::indexOf(std::string_view s) const {
    const auto it = std::find(lines_.begin(), lines_.end(), s);
    return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

std::string StringList::text() const {
    std::string joined;
    for (const std::string& line : lines_) joined += line + "\r\n";
    return joined;
}

// A line break at the very end ends the last line; it does not start an empty one.
void StringList::setText(std::string_view text) {
    lines_.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        lines_.emplace_back(text.substr(pos, end - pos));
        if (end == std::string_view::npos) return;
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

}  // namespace zd
