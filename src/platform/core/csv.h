#pragma once
// Strict CSV (RFC 4180) with a chosen separator, for spreadsheets written and read back.
//
// Reading: records end with CRLF or LF (the last one may end the text instead); a field is
// either plain — no quote, separator or line break in it — or quoted: it starts with '"',
// may hold separators, line breaks and doubled quotes ("" for "), and its closing quote is
// followed by a separator, a line end or the end of the text. A UTF-8 byte order mark at the
// start is skipped. Anything else is refused with the record and field where it was found.
// An empty text has no records; an empty line is a record of one empty field.
//
// Writing quotes a field only when it holds a quote, the separator, CR or LF, or begins with
// the byte order mark.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/error.h"

namespace zd {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

using CsvRecord = std::vector<std::string>;

// A refusal: record and field are 1-based, the message Spanish and without position.
class CsvError : public Error {
public:
    CsvError(int record, int field, const std::string& reason);
    int record() const { return record_; }
    int field() const { return field_; }
    const std::string& reason() const { return reason_; }

private:
    int record_, field_;
    std::string reason_;
};

// Throws CsvError.
std::vector<CsvRecord> parseCsv(std::string_view text, char separator);
// The same, each record handed to `take` as it is read (its fields may be taken; the
// record is emptied before the next); a refusal raises after the records before it.
void parseCsv(std::string_view text, char separator, const std::function<void(CsvRecord&)>& take);

std::string csvField(std::string_view value, char separator);
// The fields joined by the separator and ended by CRLF.
std::string csvLine(const CsvRecord& fields, char separator);

}  // namespace zd
