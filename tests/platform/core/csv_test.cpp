/*
 * Pins the strict CSV format through parseCsv and csvLine with ';' as the separator. One table
 * lists texts and the records they give, another the texts refused with record, field and reason,
 * and the last tests send written lines back through the parser so that both functions stay in
 * step.
 */
#include "platform/core/csv.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

using Records = std::vector<CsvRecord>;

TEST(Csv, ReadsPlainAndQuotedFields) {
    struct Case {
        std::string text;
        Records records;
    };
    // The byte order mark and "a" are separate literals because a hex escape takes every hex digit
    // that follows, and "a" is one. Empty text gives no records, while an empty line gives one
    // record with one empty field.
    const std::vector<Case> cases = {
        {"", {}},
        {"a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a;b\nc;d", {{"a", "b"}, {"c", "d"}}},  // LF ends and no final line end
        {"\xEF\xBB\xBF"
         "a",
         {{"a"}}},                    // the byte order mark is not text
        {";\n\n", {{"", ""}, {""}}},  // empty fields, an empty line
        {"\"x;y\";\"dos\nlíneas\";\"\"\"citado\"\"\"\r\n", {{"x;y", "dos\nlíneas", "\"citado\""}}},
        {"\"\";\"\"", {{"", ""}}},
        {"a b ; c", {{"a b ", " c"}}},  // blanks are text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCsv(c.text, ';'), c.records);
    }
}

TEST(Csv, RefusesWhatIsNotStrictCsvWithItsPlace) {
    struct Case {
        std::string text;
        int record, field;
        std::string reason;
    };
    // Record and field count from 1. In the last case the quoted line break belongs to record 1,
    // so the open quote on the third line is in record 2.
    const std::vector<Case> cases = {
        {"a;\"abierto\n", 1, 2, "comillas sin cerrar"},
        {"a\nb;c\"d", 2, 2, "comillas dentro de un campo sin comillas"},
        {"\"x\"y;z", 1, 1, "texto después de las comillas de cierre"},
        {"a;b\rc", 1, 2, "retorno de carro sin salto de línea"},
        {"\"uno\ndos\";x\n\"y", 2, 1, "comillas sin cerrar"},  // records, not lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseCsv(c.text, ';');
            ADD_FAILURE() << "accepted";
        } catch (const CsvError& e) {
            EXPECT_EQ(e.record(), c.record);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_EQ(e.message(), "Fila " + std::to_string(c.record) + ", columna " +
                                       std::to_string(c.field) + ": " + c.reason + ".");
        }
    }
}

TEST(Csv, WritesWhatItReadsBack) {
    // One field per quoting reason. Only the separator, quotes and line breaks bring quotes; empty
    // and accented values are written bare.
    const CsvRecord fields = {"plano", "", "x;y", "con \"comillas\"", "dos\r\nlíneas", "ñandú"};
    const std::string line = csvLine(fields, ';');
    EXPECT_EQ(line, "plano;;\"x;y\";\"con \"\"comillas\"\"\";\"dos\r\nlíneas\";ñandú\r\n");
    EXPECT_EQ(parseCsv(line + line, ';'), (Records{fields, fields}));
}

// Found by fuzzing: a first value that begins with the byte order mark lost it on the way back.
TEST(Csv, AValueBeginningWithTheByteOrderMarkKeepsIt) {
    const CsvRecord fields = {std::string(kUtf8Bom) + "valor", "b"};
    // The parser drops one leading mark as the file's own, so csvLine has to write such a value in
    // a form that survives. With a real file mark in front, just that one goes.
    EXPECT_EQ(parseCsv(csvLine(fields, ';'), ';'), (Records{fields}));
    EXPECT_EQ(parseCsv(std::string(kUtf8Bom) + csvLine(fields, ';'), ';'), (Records{fields}));
}

}  // namespace
}  // namespace zd
