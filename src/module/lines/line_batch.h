#pragma once
// Many lines added to the current header at once (a copied schedule, an imported sheet):
// each one entered field by field through the same checks as typing it, all of them saved
// in one server transaction or none, and then the effects of a line save — weekly hours,
// base salary, contract expiry, header refresh — run once for the whole batch, as after a
// typed line (their questions asked once, their errors raised with the lines stored).
#include <functional>
#include <string>
#include <vector>

namespace zd::db {
class Field;
}

namespace zd::module {

class DataModuleCore;

// One value to enter: the field, the column the clerk knows it by, and how it is entered
// (assigning a value, or setting a text as typing does); throws zd::Error to refuse.
struct LineCell {
    std::string field;
    std::string column;
    std::function<void(db::Field&)> enter;
};

struct LineDraft {
    int row = 0;  // as the clerk knows it (a sheet's row, a copied line's number)
    std::vector<LineCell> cells;
};

struct LineRefusal {
    int row = 0;
    std::string column;  // empty when the whole line was refused (its save)
    std::string message;
};

struct BatchOutcome {
    int saved = 0;  // 0 whenever something was refused
    std::vector<LineRefusal> refusals;
};

// The refusals one a line, "Fila <row>, <column>: <message>", the first 40 and a count of
// the others.
std::string refusalsText(const std::vector<LineRefusal>& refusals);

// Requires the header and its lines in browse state ("Guarde o cancele ... antes de ...").
// Every draft is tried even after a refusal, so that the clerk gets every refusal at once;
// after one, the transaction is rolled back and the lines are read again. A warning the
// clerk does not accept (a clash answered No) refuses its line like a check. A transaction
// already open is refused with the server's error.
BatchOutcome saveLineBatch(DataModuleCore& dm, const std::vector<LineDraft>& drafts);

// saveLineBatch's step inside its transaction, for a caller that holds one transaction
// around the lines of several headers (header_batches.h): every draft entered as a new line
// of the current header and saved, the line set's own save effects held; the refusals.
std::vector<LineRefusal> enterLineDrafts(DataModuleCore& dm, const std::vector<LineDraft>& drafts);

}  // namespace zd::module
