#pragma once
// A lexical view of an SQL text, enough to adapt dialects and to recognise the shape of a
// query. It never interprets the text: literals, quoted names and comments are kept whole
// so that nothing inside them is mistaken for a keyword or a parameter.
#include <cstddef>
#include <string_view>
#include <vector>

namespace zd::server {

struct SqlToken {
    enum class Kind {
        Word,        // keyword or plain identifier
        QuotedName,  // "name", [name] or `name`
        String,      // 'text' (doubled quotes inside)
        Number,
        Parameter,  // :name, @name, $name or ?
        Symbol,     // any other single character: ( ) , . * = ...
    };
    Kind kind;
    std::string_view text;  // a view into the tokenized text
    std::size_t offset;     // byte offset of the token in the text
    int depth;              // parenthesis depth before the token ('(' itself is at the outer depth)
};

// Splits the text into tokens; blanks and comments are dropped. An unterminated literal or
// quoted name runs to the end of the text (SQLite then reports the error).
std::vector<SqlToken> tokenizeSql(std::string_view sql);

// Whether the text holds nothing but blanks, comments and semicolons.
bool onlySeparators(std::string_view sql);
// Whether a statement follows the first one: a token other than ';' after a ';' that is no
// part of a literal, quoted name or comment.
bool holdsSecondStatement(std::string_view sql);

// Case-insensitive comparison of a word token with an upper-case keyword.
bool isKeyword(const SqlToken& token, std::string_view keyword);

}  // namespace zd::server
