/*
 * Prints a text summary of a schedule database using SELECT statements alone. One connection,
 * opened for the engine that --db names, is lent first to the table counts and then to the listing
 * of each company, in order of company code. Past the opening of the connection, only the query on
 * the table catalogue depends on the engine.
 */
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "platform/connection/connection.h"
#include "platform/core/text.h"
#include "server/backends.h"

namespace zdserver {

namespace {

constexpr const char* kProvider = "DtsPGeneral";
constexpr int kHeadersShown = 20;

// Text that already fills the width comes back whole, never cut, so a long name pushes the rest of
// its row to the right. The comparison also keeps the unsigned subtraction from wrapping round.
std::string padded(const std::string& text, std::size_t width) {
    const std::size_t n = zd::charCount(text);
    return n >= width ? text : text + std::string(width - n, ' ');
}

void showTables(zd::server::Connection& db, bool postgres) {
    const auto tables =
        db.open(kProvider,
                postgres ? "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"
                           " ORDER BY 1"
                         : "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                {});
    std::cout << "Tablas (filas):\n";
    for (const auto& row : tables.rows) {
        const std::string name = row[0].asString();
        std::string quoted = "\"";
        // A table name cannot be a bound parameter, so it is quoted as an identifier with inner
        // quotes doubled: a"b becomes "a""b", the closing quote being added in the query.
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        const auto count = db.open(kProvider, "SELECT COUNT(*) FROM " + quoted + "\"", {});
        // Upper case is for display only; the count ran on the exact name, since quoted
        // identifiers are case-sensitive in PostgreSQL.
        std::cout << "  " << padded(zd::upperCase(name), 10) << " " << count.rows[0][0].asString()
                  << "\n";
    }
}

// `company` is a row of the query in runShow, read by position, so the column order there must
// stay code, name, tax identifier.
void showCompany(zd::server::Connection& db, const std::vector<zd::Value>& company) {
    const zd::Value code = company[0];
    std::cout << "\nEmpresa " << code.asString() << ": " << company[1].asString() << " (NIT "
              << company[2].asString() << ")\n";
    const std::vector<zd::server::Param> params = {{"empresa", zd::DataType::SmallInt, code}};
    // The left join keeps a schedule whose teacher has no BI_EMPLE row, and the subquery gives 0
    // for a schedule without lines.
    const auto headers = db.open(
        kProvider,
        "SELECT H.COD_EMPL, TRIM(E.NOM_EMPL) || ' ' || TRIM(E.APE_EMPL) AS DOCENTE, "
        "TRIM(H.NRO_CONT) AS CONTRATO, "
        "H.IND_ACTI, (SELECT COUNT(*) FROM NM_DDHOD L WHERE L.COD_EMPR = H.COD_EMPR AND L.COD_EMPL "
        "= H.COD_EMPL "
        "AND L.NRO_CONT = H.NRO_CONT) AS LINEAS FROM NM_DHODO H LEFT JOIN BI_EMPLE E ON E.COD_EMPR "
        "= H.COD_EMPR "
        "AND E.COD_EMPL = H.COD_EMPL WHERE H.COD_EMPR = :empresa ORDER BY DOCENTE, CONTRATO",
        params);
    std::cout << "  Horarios: " << headers.rows.size() << "\n";
    int shown = 0;
    for (const auto& h : headers.rows) {
        // With 25 schedules, 20 are printed and the 21st pass finds the counter at 20, prints "...
        // y 5 más" and stops. Exactly 20 schedules end the loop without that line.
        if (shown++ == kHeadersShown) {
            std::cout << "    ... y " << headers.rows.size() - kHeadersShown << " más\n";
            break;
        }
        std::cout << "    " << padded(zd::sqlNumber(h[0].asFloat()), 11) << " "
                  << padded(h[1].asString(), 40) << " contrato " << padded(h[2].asString(), 4)
                  << (h[3].asString() == "I" ? " inactivo" : "         ") << " líneas "
                  << h[4].asString() << "\n";
    }
}

}  // namespace

int runShow(int argc, char** argv) {
    const Options options(argc, argv, {"--db"}, {});
    const std::string path = options.required("--db");
    const bool postgres = zd::server::isPostgresTarget(path);
    auto db = postgres ? zd::server::openPostgresConnection(path, {}, {})
                       : zd::server::openSqliteConnection(path);
    std::cout << "Base de datos: " << zd::server::describeDatabase(path) << "\n";
    showTables(*db, postgres);
    const auto companies = db->open(
        kProvider, "SELECT COD_EMPR, NOM_EMPR, NIT_EMPR FROM GN_EMPRE ORDER BY COD_EMPR", {});
    for (const auto& company : companies.rows) showCompany(*db, company);
    return 0;
}

}  // namespace zdserver
