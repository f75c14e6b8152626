/*
 * Writes schedule lines as the rows of a sheet and reads such a sheet back into drafts for the
 * batch saves. Export sends a heading of display labels and then one row per line to the
 * SheetWriter. Import reads in the constructor of SheetReading, in the order heading, rows, weekly
 * hours, and gathers refusals in one list; outcome() saves only if that list is empty, so one
 * refused cell holds back the whole sheet. With the three identity columns, rows are grouped by
 * header; without them, they all belong to the current header.
 */
#include "module/lines/lines_sheet.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "module/data/data_module_core.h"
#include "module/lines/batch_references.h"
#include "module/lines/company_lines.h"
#include "module/lines/header_batches.h"
#include "module/lines/line_rules.h"
#include "module/lines/schedule_time.h"
#include "module/lines/sheet_cell_entry.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

// The columns that tell a company's rows apart, in the order written.
enum class Identity { None = -1, Company, Teacher, Contract };
// Indexed by Identity, whose number is also the position in a header key. Titles, enumerators and
// the key order COD_EMPR, COD_EMPL, NRO_CONT must therefore stay in step.
constexpr const char* kIdentityTitles[] = {"Código Empresa", "Identificación", "Nro. Contrato"};

// The four hour fields: two ranges, start then end.
constexpr const char* kHourFields[] = {"HIN_DIUR", "HFI_DIUR", "HIN_NOCT", "HFI_NOCT"};

// Must name the same fields as kHourFields, which findHourColumns uses to find the ranges.
bool isHourField(const std::string& name) {
    return name == "HIN_DIUR" || name == "HFI_DIUR" || name == "HIN_NOCT" || name == "HFI_NOCT";
}

// What the checks compute from other fields; a sheet's value for them is read over.
bool isComputed(const db::Field& field) {
    // The two intensities are named because they may be stored fields, which the test on the kind
    // would let through.
    return field.kind() != db::FieldKind::Data || field.name() == "INT_DIUR" ||
           field.name() == "INT_NOCT";
}

// A fixed-width text without the blanks that pad it.
std::string unpadded(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

SheetCell cellOf(const db::Field& field) {
    const Value value = field.value();
    if (value.isNull()) return SheetCell::empty();
    switch (field.dataType()) {
        case DataType::DateTime:
            if (!isHourField(field.name())) return SheetCell::ofDateTime(value.asDateTime().days);
            // A zero hour goes out as an empty cell, just as hourText shows it blank.
            if (value.asDateTime().isZero()) return SheetCell::empty();
            // Only the time of day is written: a value of 45000.75 goes out as 0.75, which is
            // 18:00.
            return SheetCell::ofDateTime(value.asDateTime().timePart());
        case DataType::SmallInt:
        case DataType::Integer:
        case DataType::LargeInt:
        case DataType::Float:
        case DataType::Money:
            return SheetCell::ofNumber(value.asFloat());
        default:
            // A field with an onGetText binding goes out as the user sees it, so COD_FRAN of the
            // line set carries its state text and not its code.
            return SheetCell::ofText(
                unpadded(field.onGetText ? field.displayText() : value.asString()));
    }
}

// The identifying cells come first, in the order of kIdentityTitles, to match the heading
// writeLinesSheet has already sent.
SheetRow rowOf(const db::DataSet& lines, const std::vector<const db::Field*>& fields,
               bool identified) {
    SheetRow row;
    if (identified) {
        row.push_back(SheetCell::ofNumber(lines.fieldValue("COD_EMPR").asFloat()));
        row.push_back(SheetCell::ofNumber(lines.fieldValue("COD_EMPL").asFloat()));
        row.push_back(SheetCell::ofText(unpadded(lines.fieldValue("NRO_CONT").asString())));
    }
    for (const db::Field* field : fields) row.push_back(cellOf(*field));
    return row;
}

// --- reading -------------------------------------------------------------------------

struct SheetColumn {
    std::string title;                 // empty: a column without title, which may hold no value
    const db::Field* field = nullptr;  // a line field, or
    Identity identity = Identity::None;
};

// One header with the rows that go to it. drafts[i] and rows[i] come from the same sheet row,
// which checkWeeklyHours relies on to name the row it refuses.
struct ReadHeader {
    std::vector<Value> key;  // COD_EMPR, COD_EMPL, NRO_CONT
    std::vector<LineDraft> drafts;
    std::vector<const SheetRow*> rows;  // of each draft
};

// Drafts and rows keep pointers to cells of the sheet, so the Sheet must outlive this object and
// the save that outcome() starts.
class SheetReading {
public:
    SheetReading(LineRules& dm, const Sheet& sheet, const std::vector<std::string>& names)
        : dm_(dm), sheet_(sheet) {
        readHeading(names);
        // Without a good heading the cells can't be assigned to fields, so no row is read.
        if (!refused_.refusals.empty()) return;
        // The heading counts as row 1, so rows[1] is reported as row 2, as a spreadsheet numbers
        // it. A refused row does not end the loop, and later rows still get their own refusals.
        for (std::size_t r = 1; r < sheet.rows.size(); ++r)
            readRow(sheet.rows[r], static_cast<int>(r) + 1);
        // Hours add up per header, so this has to wait until the rows are grouped. It runs even if
        // some rows were refused, so both kinds of refusal come back together.
        for (ReadHeader& header : headers_) checkWeeklyHours(header);
    }
    // To be called once: for a company sheet the drafts are moved out of headers_.
    BatchOutcome outcome() {
        if (!refused_.refusals.empty()) return refused_;
        const BatchReferences references(dm_);
        // readHeading put exactly one header here, so front() is valid even for a sheet with a
        // heading and no rows.
        if (!identified_) return saveLineBatch(dm_, headers_.front().drafts);
        std::vector<HeaderDrafts> batches;
        for (ReadHeader& header : headers_)
            batches.push_back({header.key, std::move(header.drafts)});
        return saveHeaderBatches(dm_, batches);
    }

private:
    void refuse(int row, const std::string& column, const std::string& message) {
        refused_.refusals.push_back({row, column, message});
    }

    void readHeading(const std::vector<std::string>& names) {
        if (sheet_.rows.empty()) return refuse(1, {}, "El archivo no tiene encabezado.");
        std::map<std::string, SheetColumn> known;
        for (const std::string& name : names) {
            const db::Field& field = dm_.QryNmDdhod.fieldByName(name);
            known[foldedText(trim(field.displayLabel()))] = {field.displayLabel(), &field};
        }
        // Entered after the fields, so a grid column with one of these labels gives way to the
        // identity column.
        for (int i = 0; i < 3; ++i)
            known[foldedText(kIdentityTitles[i])] = {kIdentityTitles[i], nullptr,
                                                     static_cast<Identity>(i)};
        std::set<std::string> seen;
        int identities = 0;
        for (const SheetCell& cell : sheet_.rows.front()) {
            // A heading cell that is not text counts as having no title.
            const std::string title = cell.kind == SheetCell::Kind::Text ? trim(cell.text) : "";
            // One entry per heading cell, recognised or not, keeps columns_[c] in line with
            // cells[c] of the rows and lets readRow compare the widths.
            columns_.push_back(SheetColumn{title});
            // A column without title may stand empty, as spreadsheets leave columns past the last.
            if (title.empty()) continue;
            const auto found = known.find(foldedText(title));
            if (found == known.end()) {
                refuse(1, title, "Columna desconocida.");
            } else if (!seen.insert(found->first).second) {
                refuse(1, title, "Columna repetida.");
            } else {
                columns_.back() = found->second;
                if (found->second.identity != Identity::None) ++identities;
            }
        }
        // One or two identity columns would leave it open which header a row belongs to, so it is
        // none or all three.
        if (identities != 0 && identities != 3)
            refuse(1, {},
                   "Una hoja de toda la empresa lleva las tres columnas \"Código Empresa\", "
                   "\"Identificación\" y \"Nro. Contrato\"; faltan las demás.");
        identified_ = identities == 3;
        findHourColumns();
        if (!identified_)
            headers_.push_back(
                {{dm_.QryDiZoduv.fieldValue("COD_EMPR"), dm_.QryDiZoduv.fieldValue("COD_EMPL"),
                  dm_.QryDiZoduv.fieldValue("NRO_CONT")},
                 {},
                 {}});
    }

    void readRow(const SheetRow& cells, int row) {
        // Tested before the width, so a blank row shorter or longer than the heading is passed
        // over. A row with no cells counts as blank too.
        if (std::all_of(cells.begin(), cells.end(), [](const SheetCell& c) { return c.isEmpty(); }))
            return;  // a blank row, as spreadsheets leave at the end
        if (cells.size() != columns_.size())
            return refuse(row, {},
                          "La fila tiene " + std::to_string(cells.size()) +
                              " columnas y el encabezado " + std::to_string(columns_.size()) + ".");
        LineDraft draft;
        draft.row = row;
        draft.cells.reserve(cells.size());
        std::vector<Value> key(identified_ ? 3 : 0);  // read only from a company's sheet
        bool keyRead = true;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const SheetColumn& column = columns_[c];
            if (column.title.empty() && !cells[c].isEmpty()) {
                refuse(row, {},
                       "La columna " + std::to_string(c + 1) +
                           " tiene un valor y no tiene título en el encabezado.");
                continue;
            }
            if (column.identity != Identity::None) {
                // readKey stands first in the && so that it runs for each identity cell; the other
                // way round, one bad cell would hide the refusals of those after it.
                keyRead = readKey(cells[c], column, row, key) && keyRead;
                continue;
            }
            // An empty cell adds nothing to the draft, so the batch sees the field as not given
            // rather than as null.
            if (!column.field || isComputed(*column.field) || cells[c].isEmpty()) continue;
            draft.cells.push_back(
                {column.field->name(), column.field->displayLabel(), &cells[c], Value()});
        }
        if (!keyRead) return;
        // The pointer serves this row only: adding another header can make headers_ grow and move
        // its elements.
        ReadHeader* header = identified_ ? headerOf(key, row) : &headers_.front();
        if (!header) return;
        header->drafts.push_back(std::move(draft));
        header->rows.push_back(&cells);
    }

    // One identifying cell into `key`; false (and refused) when it does not read.
    bool readKey(const SheetCell& cell, const SheetColumn& column, int row,
                 std::vector<Value>& key) {
        const auto index = static_cast<std::size_t>(column.identity);
        if (column.identity == Identity::Contract) {
            // The key holds the contract as text, so a number cell is accepted and converted. Any
            // other kind of cell ends up empty and is refused as missing.
            const std::string text = cell.kind == SheetCell::Kind::Text     ? unpadded(cell.text)
                                     : cell.kind == SheetCell::Kind::Number ? sqlNumber(cell.number)
                                                                            : std::string();
            if (text.empty()) {
                refuse(row, column.title, "Falta el número de contrato.");
                return false;
            }
            key[index] = text;
            return true;
        }
        const std::optional<double> number = sheetNumber(cell);
        if (!number) {
            refuse(row, column.title, "'" + cell.text + "' no es un número válido.");
            return false;
        }
        if (column.identity == Identity::Company) {
            // Compared as a floating-point number, so 1.5 is not taken for company 1.
            if (*number != DataModuleCore::companyCode()) {
                refuse(row, column.title,
                       "La fila es de la empresa " + sqlNumber(*number) +
                           " y la empresa actual es la " +
                           std::to_string(DataModuleCore::companyCode()) + ".");
                return false;
            }
            key[index] = DataModuleCore::companyCode();
            return true;
        }
        key[index] = *number;
        return true;
    }

    // The header of a company row's key, found once in the header set; null (and the row
    // refused) when the set has none.
    ReadHeader* headerOf(const std::vector<Value>& key, int row) {
        // The separator keeps keys apart that would otherwise run together: 12 with 3 and 1 with
        // 23 would both give "123". The company is left out because readKey accepts only the
        // current one.
        const std::string name = key[1].asString() + "\x1f" + key[2].asString();
        const auto known = headerIndex_.find(name);
        if (known != headerIndex_.end()) {
            // The lookup is not repeated for a header known to be absent, but each of its rows
            // still gets a refusal.
            if (known->second < 0) refuse(row, kIdentityTitles[2], missingHeader(key));
            return known->second < 0 ? nullptr : &headers_[static_cast<std::size_t>(known->second)];
        }
        // The column asked for is part of the key just matched, so a null result means that no
        // header was found.
        const bool exists =
            !dm_.QryDiZoduv.lookup("COD_EMPR;COD_EMPL;NRO_CONT", key, "NRO_CONT").isNull();
        // Set before the push_back below, while the size is still the index the new header will
        // get; the first one found gets 0.
        headerIndex_[name] = exists ? static_cast<int>(headers_.size()) : -1;
        if (!exists) {
            refuse(row, kIdentityTitles[2], missingHeader(key));
            return nullptr;
        }
        headers_.push_back({key, {}, {}});
        return &headers_.back();
    }

    static std::string missingHeader(const std::vector<Value>& key) {
        return "No hay un horario de la identificación " + sqlNumber(key[1].asFloat()) +
               " con el contrato " + key[2].asString() + " entre los consultados.";
    }

    // The header's weekly hours with every row's hours added, checked against their column
    // before anything is stored: the first row that takes them beyond it is refused.
    void checkWeeklyHours(const ReadHeader& header) {
        const db::Field& weekly = dm_.QryDiZoduv.fieldByName("HOR_SEMA");
        // Summed for this header's own key, which in a company sheet need not be that of the
        // current header.
        dm_.reConsultar(dm_.QrySumHorSema, header.key);
        // The sum is null when the header has no lines yet, and counts as 0.
        std::int64_t total = dm_.QrySumHorSema.fieldValue("SUMA").isNull()
                                 ? 0
                                 : dm_.QrySumHorSema.fieldValue("SUMA").asInteger();
        for (std::size_t i = 0; i < header.rows.size(); ++i) {
            const auto [hours, column] = rowHours(*header.rows[i]);
            total += hours;
            try {
                // Called only for the error it raises when the total does not fit the column's
                // type; the result is dropped. With 30 hours stored and rows of 4 and 6, the
                // totals tried are 34 and 40.
                coerce(Value(total), weekly.dataType());
            } catch (const Error& e) {
                // Stops at the first such row, since the rows after it can't bring the total down
                // again.
                return refuse(header.drafts[i].row, column,
                              "Con esta fila las horas semanales del horario (" +
                                  weekly.displayLabel() + ") serían " + std::to_string(total) +
                                  ": " + e.message() + ".");
            }
        }
    }

    // The whole hours a row's ranges add, as the end-hour checks compute them, and the
    // title of the last end column that adds some.
    std::pair<int, std::string> rowHours(const SheetRow& cells) const {
        std::optional<DateTime> hours[4];
        // Stays unset when the sheet lacks the column or sheetHour gives no hour for the cell.
        for (std::size_t h = 0; h < 4; ++h)
            if (hourColumns_[h]) hours[h] = sheetHour(cells[*hourColumns_[h]]);
        int total = 0;
        std::string column;
        for (std::size_t start = 0; start < 4; start += 2) {
            const std::optional<DateTime>& from = hours[start];
            const std::optional<DateTime>& to = hours[start + 1];
            // A range with an end missing, or one that does not end after it starts, adds nothing
            // and is not refused here.
            if (!from || !to || to->days <= from->days) continue;
            total += wholeHours(*to, *from);
            // The second range overwrites the first: 08:00 to 12:00 and 18:00 to 20:00 give 6
            // hours and the title of HFI_NOCT.
            column = columns_[*hourColumns_[start + 1]].title;
        }
        return {total, column};
    }

    // The places of the four hour columns (kHourFields) among the sheet's, found once.
    void findHourColumns() {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            for (std::size_t h = 0; h < 4; ++h)
                if (columns_[c].field && columns_[c].field->name() == kHourFields[h])
                    hourColumns_[h] = c;
    }

    LineRules& dm_;
    const Sheet& sheet_;
    BatchOutcome refused_;
    std::vector<SheetColumn> columns_;
    std::optional<std::size_t> hourColumns_[4];
    bool identified_ = false;
    std::vector<ReadHeader> headers_;
    std::map<std::string, int> headerIndex_;  // -1: not in the header set
};

}  // namespace

// Returns the number of lines written, without the heading.
std::size_t writeLinesSheet(DataModuleCore& dm, const std::vector<std::string>& fieldNames,
                            bool wholeCompany, SheetWriter& out) {
    db::ClientDataSet& header = dm.QryDiZoduv;
    db::ClientDataSet& lines = dm.QryNmDdhod;
    // Checked before the heading goes out, so a refused export has written nothing. A line set
    // that is not open does not block it.
    if (wholeCompany && (header.state() != db::DataSetState::Browse ||
                         (lines.active() && lines.state() != db::DataSetState::Browse)))
        throw Error("Guarde o cancele el horario antes de exportar los de toda la empresa.");
    SheetRow heading;
    if (wholeCompany)
        for (const char* title : kIdentityTitles) heading.push_back(SheetCell::ofText(title));
    for (const std::string& name : fieldNames)
        heading.push_back(SheetCell::ofText(lines.fieldByName(name).displayLabel()));
    out.row(heading);
    std::size_t written = 0;
    if (!wholeCompany) {
        std::vector<const db::Field*> fields;
        for (const std::string& name : fieldNames) fields.push_back(&lines.fieldByName(name));
        // If the line set is closed the loop does not run, and the sheet holds just its heading.
        for (int row = 0; lines.active() && row < lines.recordCount(); ++row, ++written)
            lines.forRow(row, [&] { out.row(rowOf(lines, fields, false)); });
        return written;
    }
    std::vector<const db::Field*> fields;
    forEachCompanyLine(dm, [&](db::DataSet& companyLines) {
        // The fields can be looked up only once the callback supplies the data set. The pointers
        // are kept for later lines, which relies on forEachCompanyLine passing the same set each
        // time.
        if (fields.empty())
            for (const std::string& name : fieldNames)
                fields.push_back(&companyLines.fieldByName(name));
        out.row(rowOf(companyLines, fields, true));
        ++written;
    });
    return written;
}

BatchOutcome importLinesSheet(LineRules& dm, const Sheet& sheet,
                              const std::vector<std::string>& fieldNames) {
    return SheetReading(dm, sheet, fieldNames).outcome();
}

}  // namespace zd::module
