#pragma once
// What the line rules look up for every line, read once for a whole batch of lines (a sheet
// read in, the lines of a company written out): the current company's subjects (NM_DASIG),
// payroll concepts (NM_CONCE) and cost centres (GN_CCOST) — three requests — and, for a
// batch that adds lines, one reading of the server's clock. While the object lives, the line
// set's code checks and names by code (QryNmDasig, QryNmConce, QryGnCcost) and its new-line
// stamp are answered from them, exactly as the server would answer (a code the table lacks
// has no row), so a batch sends no request per line for them. These are tables the module never
// changes; what another workstation changes in them meanwhile is seen by the next batch.
//
// Lookups for another company, or with a code of another kind than the column's, still go
// to the server. The module's lookups by code (DataModuleCore::lookUpReference) ask the rows
// directly, without opening the sets (DataModuleCore::heldLookup). One object at a time per
// data module; the destructor puts back what it replaced. Construction raises the server's
// error.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "module/data/data_module_core.h"
#include "platform/connection/connection.h"

namespace zd::db {
class ClientDataSet;
}

namespace zd::module {

class BatchReferences {
public:
    enum class Clock { Read, NotNeeded };
    explicit BatchReferences(DataModuleCore& dm, Clock clock = Clock::Read);
    ~BatchReferences();
    BatchReferences(const BatchReferences&) = delete;
    BatchReferences& operator=(const BatchReferences&) = delete;

private:
    // Codes looked up by a view, without a string made for each lookup.
    struct CodeHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view code) const {
            return std::hash<std::string_view>{}(code);
        }
    };
    // One table's rows by code: the lookup's result columns, and its row for each code
    // (a text code without its trailing blanks, a number as written).
    struct Table {
        db::ClientDataSet* lookup;
        bool textCode;
        std::vector<server::Column> columns;
        std::unordered_map<std::string, std::vector<Value>, CodeHash, std::equal_to<>> rows;
    };
    void read(Table& table, const std::string& codeColumn, const std::string& nameColumn,
              const std::string& from);
    std::optional<server::ResultSet> answer(const Table& table,
                                            const std::vector<server::Param>& params) const;
    // DataModuleCore::heldLookup.
    std::optional<DataModuleCore::HeldLookup> held(const db::ClientDataSet& reference,
                                                   std::span<const Value> values,
                                                   const char* column) const;

    DataModuleCore& dm_;
    int company_;
    bool clockHeld_ = false;
    std::vector<Table> tables_;
};

}  // namespace zd::module
