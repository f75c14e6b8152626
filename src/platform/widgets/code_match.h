#pragma once
// How the data-aware choice controls compare a field's text with their codes: trailing
// blanks do not count (fixed-width columns come back blank-padded), letter case does when
// exact is true.
#include <string>
#include <string_view>

namespace zd::widgets {

bool sameCode(std::string_view fieldText, std::string_view code, bool exact = true);

}  // namespace zd::widgets
