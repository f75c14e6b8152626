/*
 * Turns CSV text into records, and values back into CSV text. One position moves forward through
 * the text: eachRecord starts a record, record picks the plain or the quoted reader for each
 * field, and that reader stops just after its field, where record expects a separator, a line end
 * or the end of the text. The text is viewed, not copied, so it must outlive the parse.
 */
#include "platform/core/csv.h"

#include <functional>

namespace zd {
namespace {

class Reader {
public:
    Reader(std::string_view text, char separator) : text_(text), separator_(separator) {
        if (text_.substr(0, kUtf8Bom.size()) == kUtf8Bom) text_.remove_prefix(kUtf8Bom.size());
    }

    // Each record in turn into `fields` (emptied first), then `take`.
    void eachRecord(CsvRecord& fields, const std::function<void(CsvRecord&)>& take) {
        // The loop ends with the text, so a final line break opens no further record: a, LF gives
        // one record, while a, LF, LF gives two, the second with one empty field.
        for (int number = 1; pos_ < text_.size(); ++number) {
            fields.clear();
            record(number, fields);
            take(fields);
        }
    }

private:
    void record(int number, CsvRecord& fields) {
        for (;;) {
            const int column = static_cast<int>(fields.size()) + 1;
            // The field is read before the test for the end of the text, so a trailing separator
            // still yields an empty last field: with ';' as separator, a; gives "a" and "".
            fields.push_back(atQuote() ? quoted(number, column) : plain(number, column));
            if (pos_ == text_.size()) return;
            const char c = text_[pos_];
            if (c == separator_) {
                ++pos_;
                continue;
            }
            lineEnd(number, column);
            return;
        }
    }

    bool atQuote() const { return pos_ < text_.size() && text_[pos_] == '"'; }

    // A line end at pos_: LF or CRLF.
    void lineEnd(int number, int column) {
        if (text_[pos_] == '\n') {
            ++pos_;
            return;
        }
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            pos_ += 2;
            return;
        }
        throw CsvError(number, column, "retorno de carro sin salto de línea");
    }

    std::string plain(int number, int column) {
        const std::size_t start = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == separator_ || c == '\n' || c == '\r') break;
            if (c == '"')
                throw CsvError(number, column, "comillas dentro de un campo sin comillas");
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string quoted(int number, int column) {
        ++pos_;  // the opening quote
        std::string value;
        for (;;) {
            const std::size_t quote = text_.find('"', pos_);
            if (quote == std::string_view::npos)
                throw CsvError(number, column, "comillas sin cerrar");
            value.append(text_.substr(pos_, quote - pos_));
            pos_ = quote + 1;
            // For "a""b" the first pass appends a, finds another quote right after the one it
            // stopped at and adds a single quote; the second pass appends b and returns at the
            // closing quote.
            if (atQuote()) {  // a doubled quote
                value += '"';
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] != separator_ && text_[pos_] != '\n' &&
                text_[pos_] != '\r')
                throw CsvError(number, column, "texto después de las comillas de cierre");
            return value;
        }
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
};

}  // namespace

CsvError::CsvError(int record, int field, const std::string& reason)
    : Error("Fila " + std::to_string(record) + ", columna " + std::to_string(field) + ": " +
            reason + "."),
      record_(record),
      field_(field),
      reason_(reason) {}

std::vector<CsvRecord> parseCsv(std::string_view text, char separator) {
    std::vector<CsvRecord> all;
    CsvRecord fields;
    Reader(text, separator).eachRecord(fields, [&all](CsvRecord& r) {
        // Moving the fields out is allowed because eachRecord clears the record before filling it
        // again.
        all.push_back(std::move(r));
    });
    return all;
}

void parseCsv(std::string_view text, char separator, const std::function<void(CsvRecord&)>& take) {
    CsvRecord fields;
    Reader(text, separator).eachRecord(fields, take);
}

std::string csvField(std::string_view value, char separator) {
    // A value that begins with the byte order mark is quoted too: at the start of a text the
    // reader would take the mark for the file's and drop it from the value.
    const bool plain =
        value.find_first_of(std::string{'"', separator, '\r', '\n'}) == std::string_view::npos &&
        value.substr(0, kUtf8Bom.size()) != kUtf8Bom;
    if (plain) return std::string(value);
    std::string text = "\"";
    for (const char c : value) {
        if (c == '"') text += '"';
        text += c;
    }
    return text + '"';
}

std::string csvLine(const CsvRecord& fields, char separator) {
    // A record without fields gives a bare CRLF, which reads back as one empty field.
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        line += csvField(fields[i], separator);
    }
    return line + "\r\n";
}

}  // namespace zd
