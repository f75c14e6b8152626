/*
 * Shows the owner's command text as a list of lines without keeping a copy: reads split the
 * current text, and changes write the whole text back through setCommandText.
 */
#include "platform/core/error.h"
#include "platform/db/client_dataset.h"

namespace zd::db {

void SqlLines::clear() {
    owner_.setCommandText({});
}

void SqlLines::add(const std::string& line) {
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
