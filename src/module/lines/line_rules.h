#pragma once
// `LineRules`: what the schedule lines add to the data module — the fields of the line set
// QryNmDdhod, its event handlers, field texts and checks, their binding, and what a line save
// changes outside the line (the header's weekly hours and base salary, the contract's expiry
// date). It builds on the shared datasets and services of DataModuleCore and knows nothing
// of the header rules: it edits and posts the header set, whose own events then run.
//
// Where each part lives: lines_fields.cpp (the fields), lines_events.cpp (every binding),
// lines_record.cpp (opening order, defaults, names, texts), lines_checks.cpp (field checks),
// lines_effects.cpp (after a save, delete or cancel), clash_warning.cpp (before a save).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "module/data/data_module_core.h"

namespace zd::module {

class LineValues;

class LineRules : public virtual DataModuleCore {
public:
    // Declares QryNmDdhod's fields, in the dataset's order. Once, before the first open.
    void defineLineFields();
    // Binds every event of QryNmDdhod and every text and check of its fields to the handlers
    // below.
    void bindLineEvents();

    // Record: opening order, defaults, names, and the texts with which hours, the day of the
    // week and the record state are shown and entered (module/data/schedule_vocabulary.h).
    void QryNmDdhodBeforeOpen(db::DataSet& lines);
    void QryNmDdhodNewRecord(db::DataSet& lines);
    void QryNmDdhodCalcFields(db::DataSet& lines);
    void QryNmDdhodHIN_DIURGetText(const db::Field& field, std::string& text, bool display);
    void QryNmDdhodHFI_DIURGetText(const db::Field& field, std::string& text, bool display);
    void QryNmDdhodHIN_NOCTGetText(const db::Field& field, std::string& text, bool display);
    void QryNmDdhodHFI_NOCTGetText(const db::Field& field, std::string& text, bool display);
    void QryNmDdhodDIA_SEMAGetText(const db::Field& field, std::string& text, bool display);
    void QryNmDdhodCOD_FRANGetText(const db::Field& field, std::string& text, bool display);
    void QryNmDdhodCOD_FRANSetText(db::Field& field, const std::string& text);

    // Field checks: codes that must exist, the day of the week, and the day-time /
    // night-time hour ranges split at 18:00:00 with their whole hours. A check refuses by
    // throwing zd::Error.
    void QryNmDdhodCOD_COHEValidate(db::Field& field);
    void QryNmDdhodCOD_CCOSValidate(db::Field& field);
    void QryNmDdhodCOD_COGNValidate(db::Field& field);
    void QryNmDdhodCOD_ASIGValidate(db::Field& field);  // a subject that exists
    void QryNmDdhodDIA_SEMAValidate(db::Field& field);
    void QryNmDdhodHIN_DIURValidate(db::Field& field);
    void QryNmDdhodHFI_DIURValidate(db::Field& field);
    void QryNmDdhodHIN_NOCTValidate(db::Field& field);
    void QryNmDdhodHFI_NOCTValidate(db::Field& field);

    // The rules above written over a line's values (line_values.h), once: the handlers run
    // them on the record being typed, a batch (line_entry.h) on its plain line.
    // The values a new line starts with (QryNmDdhodNewRecord), in their order.
    void newLineDefaults(LineValues& line);
    // The check of a field's proposed value; what it computes (an end hour's whole hours)
    // it sets into the line. Refuses with zd::Error.
    using LineCheck = void (LineRules::*)(const Value& proposed, LineValues& line);
    static LineCheck lineCheckOf(const std::string& field);  // null: the field has none
    // The value a text typed into the field enters through the field's set-text rule (the
    // record state's text, its code); nullopt when it enters none. Only for the fields
    // hasLineTextRule names; the others take the text as setAsString converts it.
    static bool hasLineTextRule(const std::string& field);
    static std::optional<Value> lineTextValue(const std::string& field, const std::string& text);
    // The subject's name as the line's DtfNmbAsignatura shows it, trimmed; empty when the
    // code is empty or names no subject.
    std::string subjectNameOf(const Value& code);

    // Edit, save, delete and cancel.
    void QryNmDdhodAfterEdit(db::DataSet& line);
    // Before a line is saved (clash_warning.cpp): when it shares time with another line of
    // the same teacher in the company (schedule_clashes.h) — the other lines of its own
    // contract as the line set holds them, and the active lines of the teacher's other
    // active contracts (teacher_lines.h) — one Yes/No question names every clashing line and
    // asks whether to save anyway (the box's default is No). Yes saves; No raises zd::Abort,
    // so the save stops with the line still in edit and every value kept, and nothing is
    // shown: a warning, never a refusal. Nothing is asked nor sent when the line is
    // unchanged (edit state), inactive, or has no valid day or no span; otherwise exactly one
    // request reaches the server. The question comes before the save opens any transaction.
    void QryNmDdhodBeforePost(db::DataSet& line);
    void QryNmDdhodAfterPost(db::DataSet& line);
    void QryNmDdhodAfterDelete(db::DataSet& line);  // also after a cancelled line
    void ActualizarSueldoBasico();

    // A batch of new lines (line_batch.h) has the effects of one line save around its one
    // transaction. Before it opens: the expiry-date question of a typed line, asked when the
    // contract's lines together with the batch's (whose latest last date is `batchLatest`,
    // null for none) would move the active contract's expiry date; the date agreed to, or
    // null (nothing to move, or No).
    Value askBatchExpiry(const Value& batchLatest);
    // Inside it, its lines stored: the header's weekly hours and base salary, once, and the
    // expiry date moved to `agreed` (unless null) while it is still the lines' latest last
    // date. Raises what refuses them (the header's checks, a value out of its range, the
    // server), for the batch to roll back.
    void batchTotals(const Value& agreed);
    // After its commit: the header refresh of a line save (with the flag "S" the header set
    // is re-read and the same header is current again, its lines read with it). Whether the
    // header set was read again.
    bool refreshHeaderSet();

protected:
    ~LineRules() = default;  // only as part of the data module

private:
    // A checked field: the handler bound to it and the rule the handler runs.
    struct CheckedField {
        const char* field;
        void (LineRules::*handler)(db::Field&);
        LineCheck check;
    };
    static const std::vector<CheckedField>& checkedFields();
    // A code's name in its reference table; nullopt when the code is empty or has none.
    std::optional<Value> codeName(const Value& code, db::ClientDataSet& reference,
                                  const char* column);
    void checkLineCode(const Value& code, db::ClientDataSet& reference, const char* noun);
    void checkSubject(const Value& code, LineValues& line);
    void checkExamConcept(const Value& code, LineValues& line);
    void checkCostCentre(const Value& code, LineValues& line);
    void checkNewsConcept(const Value& code, LineValues& line);
    void checkWeekDay(const Value& day, LineValues& line);
    void checkDayStart(const Value& start, LineValues& line);
    void checkDayEnd(const Value& end, LineValues& line);  // sets INT_DIUR
    void checkNightStart(const Value& start, LineValues& line);
    void checkNightEnd(const Value& end, LineValues& line);  // sets INT_NOCT
    void requeryContract(db::ClientDataSet& query);
    void updateWeeklyHours(bool zeroWhenNoLines);
    void followLatestLastDate(bool askFirst);
    // The active contract's expiry date when the lines' latest last date `latest` would
    // change it; null when nothing would move. Re-reads QryActNmContr.
    Value expiryToMove(const Value& latest);
    static bool confirmExpiryMove(const Value& expiry, const Value& latest);
    void moveExpiry(const Value& latest);
    void headerFollowsExpiry(const Value& latest);
    // A line's change and the header's totals after it: one write transaction.
    void beginLineTransaction();
    void endLineTransaction(bool commit);
    void totalsWithLine(db::DataSet& line, bool zeroWhenNoLines);
    void lockHeaderRow();  // and reads storedHeader_
    // After the line's commit: what waited for it (afterCommit), then `steps`, then the
    // error of a failed contract update, if any.
    void afterLineCommit(const std::function<void()>& steps);
    bool lineTransaction_ = false;  // begun by the line rules and not yet ended
    // The header's totals as stored, read under its row's lock by the line save under way.
    struct StoredTotals {
        Value weeklyHours;  // HOR_SEMA
        Value salary;       // SUE_BASI
    };
    StoredTotals storedHeader_;
};

}  // namespace zd::module
