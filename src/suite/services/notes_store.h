#pragma once
// The notes of the suite's notes buttons, kept in the table GN_NOTAS of the company database
// through the application server's Connection (SQL every backend runs, every value a
// parameter): one list per company, form and record key, oldest first. A store serves one
// company: it neither reads nor writes another's notes. Nothing is kept in memory; every
// read asks the server afresh, so notes written at other workstations show too.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/datetime.h"

namespace zd::suite {

struct Note {
    std::string user;  // user code of the author
    DateTime written;  // workstation date and time
    std::string text;
};

// A note's text holds at most this many characters (the column's width).
inline constexpr std::size_t kNoteTextWidth = 4000;

class NotesStore {
public:
    NotesStore(server::Connection& server, int company) : server_(server), company_(company) {}

    // `key` is the record's key value; empty for notes of the form as a whole. Throws the
    // server's zd::Error.
    std::vector<Note> notes(const std::string& form, const std::string& key) const;
    // Stores the note after the others of its form and key. Throws zd::Error, nothing
    // stored: the server's refusal, or a text longer than kNoteTextWidth (before the server
    // is asked).
    void add(const std::string& form, const std::string& key, const Note& note);

private:
    std::vector<server::Param> keyParams(const std::string& form, const std::string& key) const;

    server::Connection& server_;
    int company_;
};

}  // namespace zd::suite
