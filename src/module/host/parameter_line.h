#pragma once
// The host's optional parameter line: blank-separated items, an item in double quotes may
// hold blanks; items whose first word is "AND" (any case) are filter conditions — "AND"
// followed by the end, a blank or a symbol, never by a letter, digit or underscore.
//
// Tokens: one that starts with a double quote runs to the next double quote (an unclosed
// quote takes the rest of the line); its text without the quotes, trimmed, is one item (it
// may be empty). Any other token runs to the first space (tabs and other control characters
// do not end it; a double quote inside it is part of it). After each token the rest of the
// line is trimmed, but not before the first one: a line that starts with blanks yields an
// empty first item. Lines of any length are handled.
//
// The filter is the earliest filter item of the line (empty when there is none); every
// filter item is removed from the list.
#include <string>
#include <string_view>

#include "platform/core/string_list.h"

namespace zd::module::host {

struct ParameterLine {
    StringList params;   // the items in the order of the line, without the filter items
    std::string filter;  // the filter text, or empty
};

ParameterLine parseParameterLine(std::string_view line);

// Load step 2 on the session globals: when gStParHpv is not blank, gSlParams becomes the new
// list and gStParHpv the filter text. A blank line is left exactly as passed and leaves no
// list (gSlParams empty), so a list from an earlier load never outlives its session.
void applyParameterLine();

}  // namespace zd::module::host
