#pragma once
// Private to the dataset framework: row storage, the current record buffer and the steps
// the operations share. Not for use outside src/platform/db.
//
// Reentrancy: event handlers may move, edit, close or reopen the very dataset whose event
// is running. No step keeps an iterator or reference into `rows` or `buffer` across a
// handler call; positions are kept as indices or serials and re-checked afterwards, and a
// step that continues after a handler first checks that the same open is still running
// (generation).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/text.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"

namespace zd::db {

struct StoredRow {
    std::uint64_t serial = 0;  // identity for bookmarks; unique within the dataset
    std::int64_t rowId = 0;    // the server's identity of the row
    // Data fields, by data slot, as read from the server or last stored there (what a
    // change sends as the values as read).
    std::vector<Value> values;
    // Calculated and lookup values as last computed, by computed slot; valid only once the
    // row has been computed (a fetched row is computed when first read).
    std::vector<Value> computed;
    bool computedValid = false;
    // A row of the open not fetched yet (packets): its position in the cursor; no values, no
    // serial. -1 once fetched, and for rows the dataset stored itself.
    std::int64_t pendingAt = -1;
    bool pending() const { return pendingAt >= 0; }
};

// A value under validation: while its OnValidate runs, the field reads as this value.
struct ProposedFieldValue {
    const Field* field;
    Value value;
};

// One searched field of a locate or lookup: its data slot, type and the searched value
// converted to that type.
struct SearchKey {
    std::size_t slot;
    DataType type;
    Value wanted;
};

// The order indexFieldNames gives stored rows: the named data slots compared in turn.
struct RowOrder {
    std::vector<std::size_t> slots;
    std::vector<DataType> types;
    int compare(const StoredRow& a, const StoredRow& b) const;
    bool operator()(const StoredRow& a, const StoredRow& b) const { return compare(a, b) < 0; }
};

struct DataSet::Impl {
    explicit Impl(DataSet& owner) : self(owner) {}
    DataSet& self;

    // Rows of the open, in the current order, and the current one (-1 when empty).
    std::vector<StoredRow> rows;
    int current = -1;
    // The current record: every field by field index. In edit and insert state it is the
    // edit copy; calculated and lookup values live only here. While dataInRow is set (browse,
    // from reading the current row until it is edited), the data fields are not copied here:
    // they read as rows[current] stores them (recordValue).
    std::vector<Value> buffer;
    bool dataInRow = false;
    // Field `fieldIndex` of the current record, as buffer and dataInRow give it.
    const Value& recordValue(std::size_t fieldIndex) const;
    // Every field of the current record: the buffer with the data fields filled in.
    std::vector<Value> recordValues() const;
    // The current row's data values copied into the buffer (before it is edited): dataInRow
    // is then unset.
    void copyRowIntoBuffer();
    // Insert state: where the new row goes, and the row to return to on cancel.
    int insertPosition = -1;
    int currentBeforeInsert = -1;

    // Field layout: the data slot of each field (-1 for calculated and lookup fields) and
    // the field index of each slot. Fields created from the server's columns come first.
    std::vector<int> slotOfField;
    // Each field's index by its name in any case (sameText; the first of a name).
    using FieldIndex = std::unordered_map<std::string, int, SameTextHash, SameTextEqual>;
    FieldIndex fieldIndexByName;
    std::vector<int> fieldOfSlot;
    bool hasComputedFields = false;
    std::vector<int> computedFields;  // field index of each computed slot
    // For each field index: the computed fields (field indices) to recompute when it
    // changes, its dependents' dependents included. Resolved at open.
    std::vector<std::vector<int>> dependentsOf;
    bool dependenciesResolved = false;  // until the fields change
    // While OnCalcFields runs: by field index, whether that computed field is being computed.
    std::vector<bool> due;
    int openFieldCount = 0;                           // fields created at open, set aside at close
    std::vector<std::unique_ptr<Field>> spareFields;  // those of the last open, while closed
    // The layout of the last open, set aside with its fields at close: an open that makes
    // the same fields again, with no other layout worked out since, takes it back.
    struct SetAsideLayout {
        std::vector<int> slotOfField, fieldOfSlot, computedFields;
        FieldIndex fieldIndexByName;
        bool hasComputedFields = false;
        std::vector<std::vector<int>> dependentsOf;
        bool dependenciesResolved = false;
        std::uint64_t afterLayout = 0;  // the layout worked out at that close
        bool held = false;
        // Taken back: what is set aside now is the layout of the fields left at that close,
        // which the next close puts back as it is when no other layout was worked out since.
        bool ofFieldsLeft = false;
    } setAside;
    std::uint64_t layoutsMade = 0;  // by layoutFields
    void setLayoutAside();
    void takeLayoutBack();

    std::string updateTable;
    server::ResultSet localData;
    // What an open fetches into, kept for the next open (a query reopened with other
    // parameters reuses its storage); let go after an open of many rows.
    server::ResultSet fetched;

    std::uint64_t nextSerial = 1;
    std::uint64_t firstSerialOfOpen = 1;  // older bookmarks fall back to their position
    std::uint64_t generation = 0;         // changes at every open and close

    // Values under validation, innermost last.
    std::vector<ProposedFieldValue> proposed;
    int newRecordDepth = 0;  // inside OnNewRecord assignments do not mark the row modified

    std::vector<DataSource*> sources;
    int controlsHeld = 0;  // disableControls less enableControls

    // Where a post or delete began, kept while its AfterPost / AfterDelete runs so that
    // takeBack() can return there.
    struct UndoPoint {
        DataSetState state = DataSetState::Browse;
        bool modified = false, bof = true, eof = true;
        std::vector<Value> buffer;  // every field (recordValues)
        int current = -1;
        int insertPosition = -1;
        int currentBeforeInsert = -1;
        StoredRow row;             // the row as stored before (edit, delete)
        std::uint64_t serial = 0;  // the row the operation stored or removed
        std::uint64_t generation = 0;
        bool requested = false;
    };
    UndoPoint* undoPoint = nullptr;  // set only while the after-event runs
    UndoPoint undoPointOf(DataSetState state) const;
    // Fires the after-event of a post or delete; returns to `point` when the handler asked
    // for it and raised.
    void fireUndoable(const DataSetEvent& event, UndoPoint& point);
    void returnTo(const UndoPoint& point);

    // Steps.
    // Runs a copy of a handler set, so the handler may rebind events. The checks for
    // nothing to do are inline: most events have no handler and most sets no data source.
    void fire(const DataSetEvent& event) {
        if (event) fireSet(event);
    }
    void setState(DataSetState state);  // notifies state-change when it differs
    void notifyDataChange(Field* field) {
        if (controlsHeld <= 0 && !sources.empty()) tellDataChange(field);
    }
    void notifyStateChange() {
        if (controlsHeld <= 0 && !sources.empty()) tellStateChange();
    }
    void fireSet(const DataSetEvent& event);
    void tellDataChange(Field* field);
    void tellStateChange();
    void updateRecord();  // the sources' update listeners (before a post)
    bool sameOpen(std::uint64_t openGeneration) const;
    void requireActive() const;
    void requireCanModify() const;

    void layoutFields();
    void createFieldsFrom(const std::vector<server::Column>& columns);
    void dropOpenFields();
    // The rows of an open, and of a further packet (converted by columnOfSlot). Both take the
    // values of `result` (moved out of it), and leave its storage for the next fetch.
    void loadRows(server::ResultSet& result);
    void appendRows(server::ResultSet& result);
    // A fetched row's values (by columnOfSlot, converted), identity and a new serial, into row.
    void storeFetched(StoredRow& row, std::vector<Value>& raw, std::int64_t rowId);
    // At close: the emptied value storage of the rows back into `fetched`, whose rows the
    // next open reads into (where a row there has given its storage away).
    void giveRowStorageBack();
    // A value from the server, converted to the type of the field of data slot `slot`.
    Value asFieldValue(std::size_t slot, Value v) const;
    void toFieldType(std::size_t slot, Value& v) const;  // the same, in place
    // Packets. The rows hold the cursor's rows [0, tailFrom) in order — fetched ones, and
    // pending ones (pendingAt) where a jump passed over them — among rows stored since; the
    // cursor's rows from tailFrom on are the tail, not held yet.
    std::size_t tailFrom = 0;
    std::size_t pendingRows = 0;  // rows held pending
    bool tailDone = false;        // the cursor said no rows follow tailFrom
    bool countAsked = false;      // the cursor's total was asked (the server counted)
    server::RowCursor* cursor() const { return self.rowCursor(); }
    std::size_t tailRows();  // asks the server to count the open, once
    // Whether row `index` (0-based) exists; the server counts only for one past the rows held.
    bool holdsOrCounts(int index);
    // Row `index` (0-based, in the current order) held and fetched: the next packet of the
    // tail when it is near, else the packet around it. Nothing when there is no such row.
    void ensureRow(std::size_t index);
    void holdTailUpTo(std::size_t count);  // pending rows for the tail, until `count` are held
    void fetchAround(std::size_t index);   // the packet of pending rows around pending `index`
    void fetchAllRows();                   // every row of the open held and fetched
    void finishFetchWhenDone();            // nothing pending and no tail: the cursor goes
    // The first row (by index) whose data fields `keys` match under `options`, fetched; -1
    // when none does. Rows not fetched are searched on the server.
    int findRow(const std::vector<SearchKey>& keys, const LocateOptions& options);
    // Forward only, before a move to the next row: when that move fetches a further
    // packet, the rows before the current one are let go first.
    void letGoRowsBehind();
    bool rowsLetGo() const;         // since the open, some rows were let go
    std::uint64_t letGoInOpen = 0;  // the generation of the open that let rows go
    std::vector<int> columnOfSlot;  // the result column of each data slot
    std::vector<int> slotsOf(const std::string& fieldNames) const;  // data fields only
    std::vector<SearchKey> searchKeys(const std::string& fieldNames,
                                      const std::vector<Value>& values) const;
    RowOrder rowOrder() const;  // of indexFieldNames
    void sortRows();
    // The same when the rows before `sortedBefore` are in order already, as they were held
    // before rows were added after them: only the added ones are sorted, then merged.
    void sortRowsFrom(std::size_t sortedBefore);
    // Row `index` moved to the place sortRows would give it, the other rows being sorted
    // already (a posted row): the same order, in O(log n) comparisons. Returns its index.
    std::size_t placeSortedRow(std::size_t index);
    int indexOfSerial(std::uint64_t serial) const;

    void readCurrentRow();  // buffer from rows[current] (nulls when empty), then calc
    // Reads the current row, then tells the data sources (state-change first when the state
    // changed) — also when computing its fields fails, whose error is raised afterwards.
    void showCurrentRow(bool stateChanged);
    // Lookup fields, then OnCalcFields in Calc state, for the computed fields marked in
    // `which` (by field index; the others keep their buffered values), or for all of them
    // when `which` is empty. Nothing runs when none is marked.
    void computeFields(const std::vector<bool>& which = {});
    void resolveDependencies();  // dependentsOf from the fields' declarations
    // Recomputes the buffered fields that depend on field `fieldIndex`; returns them.
    std::vector<int> computeDependentsOf(int fieldIndex);
    void keepComputed(StoredRow& row) const;  // the buffer's computed values, into the row
    // The row's kept computed values into the buffer, or computes them and keeps them with
    // row `index` (when the handler left it there).
    void readComputed(const StoredRow& row, int index);
    void fillLookupFields();
    std::vector<Value> bufferedDataValues() const;

    void prepareMove();  // active, post or cancel a pending edit, still active
    void scrollTo(int index, bool bof, bool eof);

    void startInsert(bool atEnd);
    void checkRequiredFields() const;
    // The same over a record of one value per field (addRowToPost with a record).
    void checkRequiredFields(const std::vector<Value>& record) const;
    // The table and columns of rows to post, set by the first row and checked after it.
    void shapeRowsToPost(server::NewRows& rows) const;
    // The change that stores the buffer (Insert, Update) or removes the current row (Delete):
    // every data field, with the value as read (not for inserts) and the buffered value (not
    // for deletes). An insert marks every field changed, an update only those whose value
    // differs (none when nothing changed), a delete none.
    server::Change changeOf(server::Change::Kind kind) const;
    // The buffer as the row stored; `stored` (ApplyResult::stored, by data slot), when the
    // database rewrote the row, takes the place of the buffered values.
    void storePostedRow(bool inserted, server::ApplyResult&& applied);
};

struct DataSet::Checkpoint {
    Impl::UndoPoint point;
};

}  // namespace zd::db
