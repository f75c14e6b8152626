#include <string_view>

#include "platform/core/error.h"
#include "platform/db/client_dataset.h"

namespace zd::db {

void SqlLines::clear() {
    owner_.setCommandText({});
}

namespace {

// Whether the text is as StringList::text writes it: each line ended by "\r\n", no other
// line break.
bool inListForm(std::string_view text) {
    if (!text.empty() && !text.ends_with("\r\n")) return false;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1))
        if (at == 0 || text[at - 1] != '\r') return false;
    for (std::size_t at = text.find('\r'); at != std::string_view::npos;
         at = text.find('\r', at + 1))
        if (at + 1 == text.size() || text[at + 1] != '\n') return false;
    return true;
}

}  // namespace

void SqlLines::add(const std::string& line) {
    // A text composed line by line is already in list form: the line is appended to it.
    if (inListForm(owner_.commandText()) && line.find('\r') == std::string::npos &&
        line.find('\n') == std::string::npos) {
        owner_.setCommandText(owner_.commandText() + line + "\r\n");
        return;
    }
    StringList lines = list();
    lines.add(line);
    assign(lines);
}

int SqlLines::count() const {
    return list().count();
}

std::string SqlLines::operator[](int i) const {
    const StringList lines = list();
    // Valid indexes run from 0 to count() - 1, so an empty list refuses them all.
    if (i < 0 || i >= lines.count())
        throw Error("La línea " + std::to_string(i) + " no existe en el texto de la consulta");
    return lines[i];
}

std::string SqlLines::text() const {
    return list().text();
}

void SqlLines::setText(const std::string& text) {
    // Passing through a StringList stores the text in the same form that add leaves it in.
    StringList lines;
    lines.setText(text);
    assign(lines);
}

StringList SqlLines::list() const {
    StringList lines;
    lines.setText(owner_.commandText());
    return lines;
}

void SqlLines::assign(const StringList& lines) {
    owner_.setCommandText(lines.text());
}

}  // namespace zd::db
