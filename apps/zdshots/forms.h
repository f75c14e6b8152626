#pragma once
// The module's forms, pages, lists and dialogs pictured one by one, each from the state the
// picture before left: the header table, the record view's pages, the lines scrolled left
// and right, the levels, the week (with a suggested slot and the calendar export), the notes,
// every lookup list, the search, time and date dialogs, a copy whose every line clashes and
// the teacher filter. Leaves the form browsing, nothing pending.
namespace zdshots {

struct Scene;

void pictureForms(const Scene& s);

}  // namespace zdshots
