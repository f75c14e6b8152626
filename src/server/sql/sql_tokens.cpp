/*
 * Splits SQL text into tokens in a single forward scan and answers simple questions about the
 * result. Each branch of tokenizeSql recognises one form by its first characters and moves the
 * position past it, so a quote or a comment is consumed whole before anything inside it can be
 * looked at. Tokens are views, so the text must outlive them.
 */
#include "server/sql/sql_tokens.h"

#include <cctype>

namespace zd::server {

namespace {

// Bytes from 0x80 up count as letters, which keeps UTF-8 names in one token. The argument is
// unsigned because the ctype functions are undefined for negative values.
bool isWordStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isWordChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// End of a quoted run starting at `open`; a doubled closing character stays inside.
std::size_t quotedEnd(std::string_view s, std::size_t open, char close) {
    std::size_t i = open + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            // Brackets have no doubled form here, so the first "]" closes the name. For the other
            // quotes a pair is stepped over: 'O''B' opened at 0 ends at 6.
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

}  // namespace

std::vector<SqlToken> tokenizeSql(std::string_view s) {
    std::vector<SqlToken> tokens;
    int depth = 0;
    std::size_t i = 0;
    // Captures depth by reference, so a token gets the depth current at the moment of the push.
    auto push = [&](SqlToken::Kind kind, std::size_t begin, std::size_t end) {
        tokens.push_back({kind, s.substr(begin, end - begin), begin, depth});
    };
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t close = s.find("*/", i + 2);
            i = close == std::string_view::npos ? s.size() : close + 2;
        } else if (c == '\'') {
            const std::size_t end = quotedEnd(s, i, '\'');
            push(SqlToken::Kind::String, i, end);
            i = end;
        } else if (c == '"' || c == '`' || c == '[') {
            const std::size_t end = quotedEnd(s, i, c == '[' ? ']' : static_cast<char>(c));
            push(SqlToken::Kind::QuotedName, i, end);
            i = end;
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < s.size() &&
                   isWordChar(static_cast<unsigned char>(s[i + 1]))) {
            // A ":" followed by another ":" does not reach this branch and falls through to a
            // symbol.
            std::size_t end = i + 1;
            while (end < s.size() && isWordChar(static_cast<unsigned char>(s[end]))) ++end;
            push(SqlToken::Kind::Parameter, i, end);
            i = end;
        } else if (c == '?') {
            // Digits after the mark belong to it, so "?12" is one token.
            std::size_t end = i + 1;
            while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
            push(SqlToken::Kind::Parameter, i, end);
            i = end;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() &&
                                       std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // Letters and dots are taken along, which keeps 0x1F, 1.5 and 1e5 whole.
            std::size_t end = i;
            while (end < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '.'))
                ++end;
            push(SqlToken::Kind::Number, i, end);
            i = end;
        } else if (isWordStart(c)) {
            std::size_t end = i;
            while (end < s.size() && isWordChar(static_cast<unsigned char>(s[end]))) ++end;
            push(SqlToken::Kind::Word, i, end);
            i = end;
        } else {
            // Depth drops before a ")" is pushed and rises after a "(", so both carry the outer
            // depth: in "(a)" the depths are 0, 1, 0. An unmatched ")" leaves it at 0.
            if (c == ')' && depth > 0) --depth;
            push(SqlToken::Kind::Symbol, i, i + 1);
            if (c == '(') ++depth;
            ++i;
        }
    }
    return tokens;
}

// An empty text has no tokens and so gives true.
bool onlySeparators(std::string_view sql) {
    for (const SqlToken& t : tokenizeSql(sql))
        if (t.kind != SqlToken::Kind::Symbol || t.text != ";") return false;
    return true;
}

// Further semicolons after the first are accepted: "SELECT 1;;" gives false, "SELECT 1; SELECT 2"
// gives true.
bool holdsSecondStatement(std::string_view sql) {
    bool ended = false;
    for (const SqlToken& t : tokenizeSql(sql)) {
        const bool separator = t.kind == SqlToken::Kind::Symbol && t.text == ";";
        if (ended && !separator) return true;
        ended = ended || separator;
    }
    return false;
}

// Only the token's letters are upper-cased, so a keyword passed in lower case would never match.
// Quoted names do not match either, being of another kind.
bool isKeyword(const SqlToken& token, std::string_view keyword) {
    if (token.kind != SqlToken::Kind::Word || token.text.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(token.text[i])) != keyword[i]) return false;
    }
    return true;
}

}  // namespace zd::server
