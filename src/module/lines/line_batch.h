#pragma once
// Many lines added to the current header at once (a copied schedule, an imported sheet),
// stored as typing them one by one would store them, and all or nothing:
//  1. every line is built as typing it into the line set would build it — its defaults,
//     then each cell in the set's field order through the same rules (line_entry.h) — and
//     taken as the set would send it (its required fields checked); nothing is sent, the
//     line set is not touched, and every refusal is collected;
//  2. before any transaction opens, the questions of a line save, once for the batch: the
//     clash question naming every clashing line (batch_clashes.h; No stores nothing) and the
//     expiry-date question (LineRules::askBatchExpiry);
//  3. one server transaction: the lines as they were taken, sent in one request, then the
//     header's weekly hours and base salary (once) and the expiry date agreed to. A refusal
//     anywhere — a line's check or save, the header's checks on the new totals, a value out
//     of its column's range, the server or a lost connection — rolls all of it back;
//  4. after the commit, outside any transaction: the line set takes the lines stored as
//     their posts would have, the header refresh of a line save, then the contract update
//     of the header's saves, once (afterCommit).
// The steps are batch_steps.h; the lines of several headers at once, header_batches.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/lines/sheet_cell_entry.h"
#include "platform/core/error.h"
#include "platform/core/sheet.h"
#include "platform/core/value.h"

namespace zd::db {
class Field;
}

namespace zd::module {

class LineRules;

// Where a draft's cell is entered: the line field it goes to (its name, type, width and
// label), and the two ways typing enters a value. Both throw zd::Error to refuse.
class CellInput {
public:
    virtual const db::Field& field() const = 0;
    virtual void assign(const Value& value) = 0;         // as Field::setValue
    virtual void typeText(const std::string& text) = 0;  // as Field::setText

protected:
    ~CellInput() = default;
};

// A cell typed into the line set's field itself.
class FieldInput final : public CellInput {
public:
    explicit FieldInput(db::Field& field) : field_(field) {}
    const db::Field& field() const override { return field_; }
    void assign(const Value& value) override;
    void typeText(const std::string& text) override;

private:
    db::Field& field_;
};

// One value to enter: the field, the column the clerk knows it by, and what is entered — a
// sheet's cell as typing it (sheet_cell_entry.h; the sheet outlives the batch), or else
// `value` as assigning it. The names are views of texts that outlive the batch (the line
// set's field names and labels).
struct LineCell {
    std::string_view field;
    std::string_view column;
    const SheetCell* sheetCell = nullptr;
    Value value;
};

// Enters the cell into its field; throws zd::Error to refuse. `rule`: sheetFieldRule of the
// field's name, when the caller found it once for many cells.
void enterCell(const LineCell& cell, CellInput& input);
void enterCell(const LineCell& cell, CellInput& input, SheetFieldRule rule);

struct LineDraft {
    int row = 0;  // as the clerk knows it (a sheet's row, a copied line's number); 1 or more
    std::vector<LineCell> cells;
};

struct LineRefusal {
    int row = 0;         // 0: the header, refused with the batch's new totals
    std::string column;  // empty when the whole line (or the header) was refused
    std::string message;
};

struct BatchOutcome {
    int saved = 0;  // 0 whenever something was refused
    std::vector<LineRefusal> refusals;
    // The lines are stored, but what followed their commit failed — the contract update
    // (its "Error Sincronizando el Contrato del Docente." message) or the header refresh.
    // The caller tells the clerk what was saved, then shows this error.
    std::optional<Error> afterCommitFailure;
};

// The refusals one a line, "Fila <row>, <column>: <message>" ("Horario: <message>" for the
// header), the first 40 and a count of the others.
std::string refusalsText(const std::vector<LineRefusal>& refusals);

// Requires the header and its lines in browse state ("Guarde o cancele ... antes de ...").
// Every draft is tried even after a refusal, so that the clerk gets every refusal at once;
// after one, nothing is stored, the header shows what it showed and the lines are read
// again. A clash answered No raises zd::Abort with nothing stored and no transaction
// opened. A transaction already open is refused with the server's error.
BatchOutcome saveLineBatch(LineRules& dm, const std::vector<LineDraft>& drafts);

}  // namespace zd::module
