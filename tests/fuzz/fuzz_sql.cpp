// SQL texts composed from outside values: the token scanner, the dialect adapter and the
// updatable-select analysis. Tokens must lie inside the text, in order.
#include <cstdint>
#include <string>
#include <string_view>

#include "server/sql/sql_adapter.h"
#include "server/sql/sql_tokens.h"
#include "server/sql/update_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    std::size_t end = 0;
    for (const zd::server::SqlToken& token : zd::server::tokenizeSql(sql)) {
        if (token.offset < end || token.offset + token.text.size() > sql.size() ||
            token.text.data() != sql.data() + token.offset)
            __builtin_trap();
        end = token.offset + token.text.size();
    }
    (void)zd::server::adaptSql(sql);
    if (const auto select = zd::server::findUpdatableSelect(sql))
        (void)zd::server::withRowIdColumn(sql, *select);
    return 0;
}
