// The single-value lookup composed from a value the user typed: whatever the text, a quoted
// value stays one literal, so the composed text is one statement (no ';' outside literals)
// and the value never becomes SQL of its own.
#include <cstdint>
#include <string>

#include "module/data/single_value_lookup.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/sql/sql_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    try {
        const zd::module::ComposedLookup lookup = zd::module::composeSingleValueLookup(
            "NOM_CENT", "NM_CENDO", {"COD_CENT"}, {zd::sqlQuoted(typed)}, 1);
        int words = 0;
        for (const zd::server::SqlToken& token : zd::server::tokenizeSql(lookup.sql)) {
            if (token.kind == zd::server::SqlToken::Kind::Symbol && token.text == ";")
                __builtin_trap();
            if (token.kind == zd::server::SqlToken::Kind::Word) ++words;
        }
        // SELECT NOM_CENT FROM NM_CENDO WHERE COD_CENT = … AND COD_EMPR = 1: eight words.
        if (words != 8) __builtin_trap();
    } catch (const zd::Error&) {
        // a blank value or too many dates: refused in Spanish, as documented
    }
    zd::module::ComposedLookup free;
    try {
        (void)zd::module::ParametrizarFechas(free, typed);
    } catch (const zd::Error&) {}
    return 0;
}
