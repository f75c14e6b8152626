// The query-by-example criteria a clerk types, run for real: a table of every field type in
// a SQLite file, reached through the application server and a client dataset, as the form
// does it. Whatever is typed,
// - criteria the component takes run: the query never fails (no syntax error, no type
//   error), and its condition holds only keywords, the dataset's field names, operators and
//   parameter markers, one marker per criterion bound to the value typed — nothing typed is
//   ever SQL text;
// - criteria it refuses leave the query, its rows and the last criteria as they were.
//
// Input: one byte of options (bit 0: upper-case texts, bit 1: the base query already has a
// WHERE, bit 2: dates as yyyy-MM-dd), then one criterion a line, "field<TAB>operator<TAB>
// value" (the value runs to the end of the line).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/plain_text.h"
#include "platform/core/text.h"
#include "platform/db/client_dataset.h"
#include "server/backends.h"
#include "server/database_tools.h"
#include "server/sql/sql_tokens.h"
#include "suite/services/qbe.h"

namespace {

using zd::server::SqlToken;
using Criterion = zd::suite::TZSDBQbe::Criterion;

constexpr const char* kBase =
    "SELECT NOMBRE, CIUDAD, CODIGO, HORAS, SUELDO, VALOR, FECHA, ACTIVO FROM QBE_MUESTRA";
constexpr const char* kBaseWithWhere =
    "SELECT NOMBRE, CIUDAD, CODIGO, HORAS, SUELDO, VALOR, FECHA, ACTIVO FROM QBE_MUESTRA "
    "WHERE CODIGO IS NOT NULL";
constexpr std::size_t kRows = 4;

struct World {
    std::string path;
    std::unique_ptr<zd::server::Connection> connection;
    zd::db::ClientDataSet rows{"CdsTmp"};
    zd::suite::TZSDBQbe qbe;

    World() {
        path = (std::filesystem::temp_directory_path() /
                ("zd_fuzz_qbe_" + std::to_string(::getpid()) + ".sqlite"))
                   .string();
        std::filesystem::remove(path);
        zd::server::createSchema(path);
        connection = zd::server::openSqliteConnection(path);
        for (const char* sql : {
                 "CREATE TABLE QBE_MUESTRA (NOMBRE CHAR(25) COLLATE RTRIM, CIUDAD VARCHAR(20),"
                 " CODIGO SMALLINT, HORAS INTEGER, SUELDO MONEY, VALOR FLOAT, FECHA DATETIME,"
                 " ACTIVO BOOLEAN)",
                 "INSERT INTO QBE_MUESTRA VALUES"
                 " ('José', 'Bogotá', 1, 40, 1500000.5, 2.5, 43831, 1),"
                 " ('D''Alessandro', 'Medellín', 2, 20, 900000, -1, 44000.5, 0),"
                 " ('Núñez %_', NULL, 3, NULL, NULL, 1e300, NULL, NULL),"
                 " ('', 'Cali', -4, 0, 0, 0, 0, 1)",
             })
            connection->execute("DtsPGeneral", sql, {});
        rows.providerName = "DtsPTemporal";
        rows.remoteServer = connection.get();
        qbe.SetDataset(&rows);
    }
    ~World() {
        rows.close();
        connection.reset();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path + suffix);
    }
};

World* world = nullptr;

std::vector<Criterion> criteriaOf(std::string_view text) {
    std::vector<Criterion> criteria;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        Criterion criterion;
        const std::size_t tab = line.find('\t');
        criterion.field = std::string(line.substr(0, tab));
        if (tab != std::string_view::npos) {
            line = line.substr(tab + 1);
            const std::size_t second = line.find('\t');
            criterion.op = std::string(line.substr(0, second));
            if (second != std::string_view::npos)
                criterion.value = std::string(line.substr(second + 1));
        }
        criteria.push_back(std::move(criterion));
    }
    return criteria;
}

// The literals the component writes itself: the letters its text folding translates, and
// the escape character of its LIKE patterns.
bool isOwnLiteral(const std::string& text) {
    return text == zd::sqlQuoted(zd::kAccentedLetters) ||
           text == zd::sqlQuoted(zd::kPlainLetters) || text == "'\\'";
}

// The condition appended to the base: only these words, the dataset's fields, comparison
// symbols, the component's own literals and the value markers, one per criterion, numbered
// in order.
void checkConditionHoldsNothingTyped(std::string_view condition, std::size_t criteria) {
    static const std::set<std::string> words = {"WHERE",  "AND",  "UPPER", "TRANSLATE", "LIKE",
                                                "ESCAPE", "CAST", "AS",    "BIGINT",    "FLOAT"};
    std::size_t markers = 0;
    for (const SqlToken& token : zd::server::tokenizeSql(condition)) {
        const std::string text(token.text);
        switch (token.kind) {
            case SqlToken::Kind::Word:
                if (!words.count(zd::upperCase(text)) && !world->rows.findField(text))
                    __builtin_trap();
                break;
            case SqlToken::Kind::Symbol:
                if (text.find_first_not_of("=<>(),") != std::string::npos) __builtin_trap();
                break;
            case SqlToken::Kind::String:
                if (!isOwnLiteral(text)) __builtin_trap();
                break;
            case SqlToken::Kind::Parameter:
                if (text != ":QBE_VALOR_" + std::to_string(++markers)) __builtin_trap();
                break;
            default:  // a literal, a number or a quoted name: something typed became SQL
                __builtin_trap();
        }
    }
    if (markers != criteria) __builtin_trap();
}

// Each marker holds the value typed for its criterion: a text as the component binds it
// (boundText: trimmed, folded, a pattern for "contiene").
void checkValuesAreBound(const std::vector<Criterion>& criteria) {
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const zd::db::Param* param =
            world->rows.params().find("QBE_VALOR_" + std::to_string(i + 1));
        if (!param || param->isNull()) __builtin_trap();
        const zd::db::Field* field = world->rows.findField(zd::trim(criteria[i].field));
        if (zd::isTextType(field->dataType()) &&
            param->value().asString() != world->qbe.boundText(criteria[i]))
            __builtin_trap();
    }
}

void run(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    zd::suite::TZSDBQbe& qbe = world->qbe;
    const std::uint8_t options = data[0];
    qbe.SQLUpperCase = (options & 1) != 0;
    qbe.Tag = (options & 2) != 0 ? 1 : 0;
    qbe.dateFormat = (options & 4) != 0 ? "yyyy-MM-dd" : "dd/MM/yyyy";
    const std::string base = qbe.Tag == 1 ? kBaseWithWhere : kBase;
    world->rows.close();
    world->rows.setCommandText(base);
    qbe.Inicializar(true);
    qbe.Zquery("");
    if (world->rows.recordCount() != static_cast<int>(kRows)) __builtin_trap();

    const std::vector<Criterion> criteria =
        criteriaOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        (void)qbe.conditionText(criteria);
    } catch (const zd::Error& refused) {
        if (refused.message().empty()) __builtin_trap();
        try {
            qbe.apply(criteria);
            __builtin_trap();  // conditionText refused what apply takes
        } catch (const zd::Error&) {}
        if (world->rows.commandText() != base || !world->rows.active() ||
            world->rows.recordCount() != static_cast<int>(kRows) || !qbe.lastCriteria().empty())
            __builtin_trap();
        return;
    }
    try {
        qbe.apply(criteria);
    } catch (const zd::Error&) {
        __builtin_trap();  // taken criteria that the backend cannot run
    }
    const std::string& text = world->rows.commandText();
    if (text.compare(0, base.size(), base) != 0) __builtin_trap();
    checkConditionHoldsNothingTyped(std::string_view(text).substr(base.size()), criteria.size());
    checkValuesAreBound(criteria);
    if (!world->rows.active() || world->rows.recordCount() > static_cast<int>(kRows))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = new World();
    std::atexit([] { delete world; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    run(data, size);
    return 0;
}
