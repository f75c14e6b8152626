/*
 * Reads a column's declared SQL type into a DeclaredType. The first word, in upper case, picks the
 * data type, and the number after the first parenthesis gives the width, which only the text types
 * keep.
 */
#include "server/sql/declared_type.h"

#include <cctype>
#include <string>

namespace zd::server {

namespace {

// Stops at the first character that cannot belong to the word, so "double precision" gives DOUBLE.
// Digits count only once the word has begun, which keeps VARCHAR2 whole.
std::string upperWord(std::string_view decl) {
    std::string word;
    for (char c : decl) {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
            (std::isdigit(static_cast<unsigned char>(c)) && !word.empty()))
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (!word.empty())
            break;
    }
    return word;
}

// Only digits directly after the parenthesis count: "NUMERIC(10,2)" gives 10, "VARCHAR(MAX)" gives
// 0.
int declaredWidth(std::string_view decl) {
    const auto open = decl.find('(');
    if (open == std::string_view::npos) return 0;
    int width = 0;
    for (std::size_t i = open + 1;
         i < decl.size() && std::isdigit(static_cast<unsigned char>(decl[i])); ++i)
        width = width * 10 + (decl[i] - '0');
    return width;
}

}  // namespace

DeclaredType parseDeclaredType(const char* decl) {
    return decl ? parseDeclaredType(std::string_view(decl)) : DeclaredType{};
}

DeclaredType parseDeclaredType(std::string_view decl) {
    const std::string word = upperWord(decl);
    const int width = declaredWidth(decl);
    // CHAR without a width means one character in SQL, whereas a VARCHAR without one keeps 0, no
    // declared limit.
    if (word == "CHAR" || word == "CHARACTER" || word == "NCHAR")
        return {DataType::FixedString, width > 0 ? width : 1, false};
    if (word == "VARCHAR" || word == "NVARCHAR" || word == "VARCHAR2" || word == "TEXT" ||
        word == "CLOB")
        return {DataType::String, width, false};
    if (word == "SMALLINT") return {DataType::SmallInt, 0, false};
    if (word == "INTEGER" || word == "INT") return {DataType::Integer, 0, false};
    if (word == "BIGINT") return {DataType::LargeInt, 0, false};
    if (word == "FLOAT" || word == "DOUBLE" || word == "REAL" || word == "NUMERIC" ||
        word == "DECIMAL")
        return {DataType::Float, 0, false};
    if (word == "MONEY") return {DataType::Money, 0, false};
    if (word == "DATETIME" || word == "DATE" || word == "TIME" || word == "TIMESTAMP")
        return {DataType::DateTime, 0, false};
    if (word == "BOOLEAN" || word == "BIT") return {DataType::Boolean, 0, false};
    if (word == "BLOB") return {DataType::String, 0, true};
    // Whole words are compared, so a type such as "INT8" is not taken for INT and ends here as
    // Unknown.
    return {};
}

}  // namespace zd::server
