#include "suite/services/notes_store.h"

namespace zd::suite {

const std::vector<Note>& NotesStore::notes(const std::string& form, const std::string& key) const {
    static const std::vector<Note> none;
    auto found = notes_.find({form, key});
    return found == notes_.end() ? none : found->second;
}

void NotesStore::add(const std::string& form, const std::string& key, Note note) {
    notes_[{form, key}].push_back(std::move(note));
}

NotesStore& notesStore() {
    static NotesStore store;
    return store;
}

}  // namespace zd::suite
