#pragma once
// A dataset: rows in memory, one current row, and a state. The business rules are written
// against the exact event order below; do not change it.
//
// | operation  | order |
// |------------|-------|
// | Open       | BeforeOpen → rows fetched (sorted by indexFieldNames) → browse → AfterOpen →
// |            | AfterScroll (only if not empty) |
// | Close      | BeforeClose → inactive → AfterClose (pending edits dropped, no cancel events)|
// | Insert /   | (checkBrowseMode: post if modified, else cancel) → BeforeInsert → insert state
// | Append     | → OnNewRecord → AfterInsert → AfterScroll. Values set in OnNewRecord do not |
// |            | mark the row modified. Calculated fields start empty.                       |
// | Edit       | no-op in edit/insert; on an empty set it inserts; else BeforeEdit → edit →   |
// |            | AfterEdit                                                                   |
// | assign     | needs edit/insert; read-only refused; OnValidate with the field reading as   |
// |            | the proposed value (refuse = throw, nothing stored); store; recalc the calc |
// |            | fields that depend on it; OnChange; data-change(field), then data-change of |
// |            | each recalculated field                                                     |
// | Post       | update record (the controls write what they hold typed; a refusal throws)  |
// |            | → BeforePost → required check → apply to the server → browse → (recalc of an |
// |            | inserted row) → AfterPost. If the server refuses: throw, stay in edit/insert,|
// |            | values kept                                                                 |
// | Cancel     | BeforeCancel → discard → browse → AfterCancel → AfterScroll (after an insert |
// |            | only; the row current before the insert is current again)                  |
// | Delete     | in insert state: Cancel. Else BeforeDelete → apply to the server → row       |
// |            | removed → AfterDelete → AfterScroll. Pending edits of the row are dropped    |
// | First, Next, Prior, Last, Locate, GotoBookmark, setRecNo | checkBrowseMode → move →    |
// |            | AfterScroll when the current row changed                                    |
//
// BeforeScroll runs before every step that ends in AfterScroll except Open: right after
// BeforeInsert, after BeforeCancel of an insert, after BeforeDelete, and before a move.
//
// Every state change notifies attached data sources (state-change); every move, open,
// post, cancel and delete notifies data-change(none); every stored assignment notifies
// data-change(field).
//
// Details the rules rely on:
// - Insert places the new row before the current one, Append after the last; a posted row
//   keeps its sorted place under indexFieldNames and stays current. After a delete the next
//   row is current (the new last one, with eof, when the last row was deleted).
// - Post in edit state sends only when some field differs from its value as read; a post
//   with nothing changed skips the server but runs every event. The required check names
//   the first required data field that is null: "El campo '<label>' debe tener un valor".
//   When the server returns the row as the database stored it (a trigger rewrote it,
//   ApplyResult::stored), the posted row holds those values, and its calculated fields are
//   computed again when they differ from what was typed; the data sources hear it.
// - Post and Cancel do nothing outside edit/insert (Cancel not even when inactive).
// - Reading a field of an inactive or empty dataset gives null; isEmpty() is true and
//   recordCount() 0 while inactive. Other operations on an inactive dataset raise
//   "El conjunto de datos '<name>' no está abierto".
// - Opened rows keep the values as the server returned them, converted to the field's
//   type (texts are not cut, so the values sent back as originals are exact).
// - Sort, locate and lookup compare fixed-width texts without regard to trailing blanks.
//
// Calculated and lookup fields are kept with their row. They are computed when a row is
// first read after it was fetched (made current, or read by forRow for a grid or a report)
// and when an inserted row is posted; while editing, a change of a field recomputes the
// calculated fields that depend on it (FieldDef::dependsOn), and only those. Nothing is
// recomputed for a repaint, a move back to a row already computed, an edit, a cancel or a
// post of an edited row (its values followed every change). Reopening recomputes all.
// Inside OnCalcFields the dataset is in Calc state: data fields read the row being
// calculated, only calculated fields may be assigned, and calculationDue(name) tells which
// are being computed (the others keep their values). Open, moves, post, delete, an
// assignment and a recalculation each run as one action (action_scope.h).
//
// Errors are zd::Error with Spanish messages. An exception from an event handler leaves the
// operation at that point (state as it was at the throw, except where said above).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/db/field.h"
#include "platform/db/params.h"

namespace zd::db {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert, Calc };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text values match when they begin with the searched text
};

// A row's identity; survives sorts. After the dataset was reopened, gotoBookmark falls
// back to the row at the remembered position.
struct Bookmark {
    std::uint64_t serial = 0;
    int position = -1;  // 0-based
    bool valid() const { return position >= 0; }
};

using DataSetEvent = std::function<void(class DataSet&)>;

class DataSet {
public:
    explicit DataSet(std::string name = {});
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const std::string& name() const { return name_; }
    int tag = 0;

    // Fields. Declared fields are added while inactive and live as long as the dataset.
    // Without declared data fields, a client dataset creates the server's columns at open
    // and removes them at close (do not keep references to those across a close; a reopen on
    // the same columns takes back the same fields, as they were made).
    Field& addField(FieldDef def);
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    // A const dataset hands out const fields: reading through it cannot assign.
    Field& field(int index);
    const Field& field(int index) const;
    Field& fieldByName(const std::string& name);  // Spanish error when absent
    const Field& fieldByName(const std::string& name) const;
    Field* findField(const std::string& name);  // nullptr when absent
    const Field* findField(const std::string& name) const;
    Value fieldValue(const std::string& name) const { return fieldByName(name).value(); }
    void setFieldValue(const std::string& name, const Value& v) { fieldByName(name).setValue(v); }

    Params& params() { return params_; }
    const Params& params() const { return params_; }

    // State.
    DataSetState state() const { return state_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    bool isEditing() const {
        return state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    }
    void open();
    void close();
    bool readOnly = false;  // refuses edit, insert and delete
    // Forward only (a long walk, such as a report's, on a set that fetches in packets):
    // when next() needs a further packet, the rows behind the current one are let go first,
    // so the walk holds about one packet whatever the number of rows. Meant for open, next
    // and reading the current row; once rows were let go, positions (recNo, setRecNo,
    // forRow, storedValue, bookmarks) and recordCount count from the first row still held,
    // and first() is a Spanish error until the set is reopened. Set it while inactive.
    bool forwardOnly = false;

    // Navigation. recordCount() counts the stored rows: a row being inserted is not among
    // them until it is posted (recNo() gives the place it will take). A dataset that fetches
    // in packets counts the rows still to come too (the server counts them) and fetches a
    // packet as a row is reached (moves, forRow, storedValue): the next one when the row is
    // near, else the packet around it, never the rows between. locate, lookup and last search
    // and reach rows not yet fetched on the server; append reaches past the last; only a sort
    // fetches them all.
    bool isEmpty() const;
    int recordCount() const;
    int fetchedRecordCount() const;  // the rows fetched so far: recordCount() less those to come
    // Whether rows after those held may still come from the server (a packet set whose
    // cursor is not exhausted). Asks no count: it may answer true once when the last packet
    // happened to end the rows exactly.
    bool moreRowsToFetch() const;
    // Holds the next packet after the rows held; nothing when none are to come. Raises no
    // event and does not move the current row.
    void fetchMoreRows();
    // Whether recordCount() answers without asking the server (every row held, or the
    // server counted the open already).
    bool recordCountKnown() const;
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();
    int recNo() const;  // 1-based position of the current row, 0 when empty
    void setRecNo(int recNo);
    bool locate(const std::string& fieldNames, const std::vector<Value>& values,
                LocateOptions options = {});
    // The value of resultField in the first row whose keyFields equal values; null when no
    // row matches. Key and result are data fields; stored values are compared (a pending
    // edit is not seen). Does not move the current row and raises no event.
    Value lookup(const std::string& keyFields, const std::vector<Value>& values,
                 const std::string& resultField) const;
    // The stored value of data field `fieldName` in row `index` (0-based, current order), as
    // read or last posted: no event, no calculation, and a pending edit is not seen. Spanish
    // error for an unknown or non-data field, or an index outside 0..recordCount()-1.
    Value storedValue(int index, const std::string& fieldName) const;
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark& mark);  // Spanish error when the row is gone
    // Client-side sort by "A;B;C", ascending and stable. Applies at once when open.
    void setIndexFieldNames(const std::string& names);
    const std::string& indexFieldNames() const { return indexFieldNames_; }

    // Editing.
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();  // Delete
    void checkBrowseMode();
    bool modified() const { return modified_; }
    // The row being inserted as post() would send it, after the required-field check (whose
    // error it raises), added to `rows`: its data fields' values, in the order of the
    // columns, which the first row added names (the set's table and data fields). No event
    // runs and nothing is sent: for a batch that enters many rows through the fields, lets
    // each go and sends them together (Connection::insertAll).
    void addRowToPost(server::NewRows& rows) const;
    // The same for a new row built outside the set (a batch that checks its rows itself):
    // `record` holds a value per field of the set, in the fields' order, each as the field
    // would store it (Field::valueToAssign); the calculated and lookup fields' are ignored.
    // The set may be in any open state.
    void addRowToPost(server::NewRows& rows, std::vector<Value>&& record) const;
    // The columns such rows are posted with: the place of field `fieldIndex` among them (-1
    // for a calculated or lookup field), and how many there are. Valid while the set keeps
    // its fields.
    int postColumnOf(int fieldIndex) const;
    std::size_t postColumnCount() const;
    // The same as addRowToPost with a record, for a row built in the columns' order
    // already: `columns` holds a value per column (postColumnOf), each as its field would
    // store it; it is taken whole, without a copy.
    void addColumnsToPost(server::NewRows& rows, std::vector<Value>&& columns) const;
    // Those rows once the caller has stored them (with the identities the server gave,
    // one per row), taken into the set as posting each would have taken it: in the set's
    // order, the last of them current, their calculated fields computed when first read. No
    // event runs; the data sources hear one data-change. Only in browse state.
    void addPostedRows(server::NewRows&& rows, const std::vector<std::int64_t>& ids);

    // Reads row `index` (0-based, in the current order) through the fields, with its
    // calculated and lookup fields computed, inside `read`. No event but OnCalcFields.
    // The current row reads as the current record (the edit copy while editing) without a
    // recalculation; another row reads in Browse state, so nothing can be assigned to it.
    // Afterwards state, current row and record are as before, also when `read` throws.
    void forRow(int index, const std::function<void()>& read);

    // Inside OnCalcFields: whether calculated or lookup field `fieldName` is being computed
    // (a handler skips the lookups of the others). False outside OnCalcFields.
    bool calculationDue(const std::string& fieldName) const;
    // Recomputes the named calculated fields ("A;B") of the current record, and those that
    // depend on them, for an input outside the row (another table) that has changed; the
    // others keep their values. Notifies data-change of each one recomputed. Nothing
    // happens on an empty set; a data field's name is a Spanish error.
    void recalculate(const std::string& fieldNames);

    // In-memory data for a dataset that has no server: open() takes these rows.
    void setLocalData(server::ResultSet rows);

    // Events.
    DataSetEvent beforeOpen, afterOpen, beforeClose, afterClose;
    DataSetEvent beforeInsert, afterInsert, beforeEdit, afterEdit;
    DataSetEvent beforePost, afterPost, beforeCancel, afterCancel;
    DataSetEvent beforeDelete, afterDelete, beforeScroll, afterScroll;
    DataSetEvent onNewRecord, onCalcFields;
    // Runs when the server refuses a delete, before the error leaves remove(); the row stays.
    DataSetEvent onDeleteError;
    // Runs when a post fails after BeforePost and before AfterPost (a required field, or the
    // server's refusal), before the error leaves post(); the record stays in editing.
    DataSetEvent onPostError;

    // For an AfterPost or AfterDelete handler that has just undone the row's change on the
    // server (its transaction rolled back) and is about to raise: when the error leaves
    // post() or remove(), the dataset is back where the operation began — the edit or
    // insert with every value as typed, or the deleted row current again. Outside those two
    // events, or when the handler closed or reopened the dataset, it does nothing.
    void takeBack();

    // A picture of the state, the current record and the current stored row, for returnTo()
    // when every change made to that row since was undone on the server (a rolled-back
    // transaction that saved it). Worthless once the dataset is closed or reopened.
    struct Checkpoint;
    std::shared_ptr<const Checkpoint> checkpoint() const;
    void returnTo(const Checkpoint& point);

    // Controls held, while a batch enters many rows: the data sources hear nothing until the
    // last hold ends, then state-change and data-change(none), so that they show the set as
    // it then is. Holds nest.
    void disableControls();
    void enableControls();

    // Data sources (called by DataSource).
    void attach(DataSource* source);
    void detach(DataSource* source);

protected:
    // Fetches the rows of an open (all of them, or the first packet) into `into`, in place of
    // all it holds (its storage, kept from the last open, may be reused). The base class
    // gives the local data.
    virtual void fetchRows(server::ResultSet& into);
    // Packets: the cursor of the open while it has rows not yet fetched (null otherwise), and
    // how many rows one packet holds. The dataset fetches the rest through the cursor as they
    // are reached, and searches it for rows it has not fetched. The base class has none.
    virtual server::RowCursor* rowCursor() { return nullptr; }
    virtual std::size_t packetSize() const { return 0; }
    virtual void endFetch();  // every row fetched, or closed: no further rows will be asked for
    // Stores a posted or deleted row. The base class stores nothing and returns the row id.
    virtual server::ApplyResult applyChange(const server::Change& change);
    // True when the store behind the rows takes no changes (a database open for reading
    // only): edit, insert and delete are then refused up front with readOnlyRefusal().
    virtual bool storeReadOnly() const { return false; }

private:
    friend class Field;
    struct Impl;
    // The field's current value, valid until the record or the dataset next changes.
    const Value& readField(const Field& f) const;
    void assignField(Field& f, const Value& v);

    std::string name_;
    std::vector<std::unique_ptr<Field>> fields_;
    Params params_;
    DataSetState state_ = DataSetState::Inactive;
    bool eof_ = true, bof_ = true, modified_ = false;
    std::string indexFieldNames_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zd::db
