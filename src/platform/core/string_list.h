#pragma once
// An ordered list of texts, as the query texts and lookup settings use it. text() joins the
// lines with CR LF after every line (also the last one); setText splits at CR LF, LF or CR
// (a break at the very end starts no further line). An index out of range throws
// std::out_of_range.
#include <string>
#include <string_view>
#include <vector>

namespace zd {

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> lines) : lines_(lines) {}

    void clear() { lines_.clear(); }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    int count() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](int i) const { return lines_.at(static_cast<std::size_t>(i)); }
    std::string& operator[](int i) { return lines_.at(static_cast<std::size_t>(i)); }
    void remove(int i);
    int indexOf(std::string_view s) const;  // exact match, -1 when absent

    std::string text() const;
    void setText(std::string_view text);

    const std::vector<std::string>& lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    friend bool operator==(const StringList&, const StringList&) = default;

private:
    std::vector<std::string> lines_;
};

}  // namespace zd
