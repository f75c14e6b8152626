#pragma once
// The notes of the suite's notes buttons. Notes are kept in memory for the life of the
// process (this stand-in has no notes table): one list per form and record key, oldest
// first.
#include <map>
#include <string>
#include <vector>

#include "platform/core/datetime.h"

namespace zd::suite {

struct Note {
    std::string user;  // user code of the author
    DateTime written;  // workstation date and time
    std::string text;
};

class NotesStore {
public:
    // `key` is the record's key value; empty for notes of the form as a whole.
    const std::vector<Note>& notes(const std::string& form, const std::string& key) const;
    void add(const std::string& form, const std::string& key, Note note);
    void clear() { notes_.clear(); }

private:
    std::map<std::pair<std::string, std::string>, std::vector<Note>> notes_;
};

NotesStore& notesStore();  // the process's one store

}  // namespace zd::suite
