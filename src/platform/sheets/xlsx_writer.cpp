/*
 * Streams rows into a workbook through libxlsxwriter and publishes it under its final name only at
 * the end. The constructor opens the library's workbook on a partial name and prepares the
 * formats; row() writes one row and records how wide each column needs to be; close() applies
 * those widths, finishes the file and renames it. The workbook pointer in Book tells whether the
 * writer is still open: close() clears it, after which row() throws, a second close() does nothing
 * and the destructor has nothing left to undo.
 */
#include "platform/sheets/xlsx_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::sheets {
namespace {

// Widths in characters. The padding is added before the upper limit applies, so a text of 100
// characters gets 80, not 102.
constexpr double kMinimumWidth = 4, kMaximumWidth = 80, kPadding = 2;
constexpr double kBoldWidening = 1.1;  // the heading's bold letters are wider

Error cannotWrite(const std::string& path, lxw_error error) {
    return Error("No se pudo escribir el archivo '" + path + "'.", lxw_strerror(error));
}

}  // namespace

// The library's workbook with its one worksheet and the formats its cells use. The
// workbook is made in a temporary file of its own folder and only renamed onto `path` once
// complete, so a failure leaves no half-written workbook where the clerk looks for it.
struct XlsxSheetWriter::Book {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format *heading = nullptr, *date = nullptr, *time = nullptr, *timeSeconds = nullptr,
               *dateTime = nullptr;
    std::string partial;
    ~Book() {
        if (!workbook) return;
        // Never closed: the library still owns its memory and temporary files; closing
        // writes the partial file, which then goes.
        workbook_close(workbook);
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
    }
};

XlsxSheetWriter::XlsxSheetWriter(std::string path, const std::string& sheetName)
    : book_(std::make_unique<Book>()), path_(std::move(path)) {
    // The same folder as the target, so the rename in close() stays within one file system. From
    // here on, a throw in this constructor destroys Book, which removes the partial file.
    book_->partial = path_ + ".parcial";
    lxw_workbook_options options = {};
    // In this mode the library lets go of a row once a later one begins, so rows must be written
    // in increasing order; rows_ sees to that.
    options.constant_memory = LXW_TRUE;
    book_->workbook = workbook_new_opt(book_->partial.c_str(), &options);
    if (!book_->workbook) throw cannotWrite(path_, LXW_ERROR_MEMORY_MALLOC_FAILED);
    book_->sheet = workbook_add_worksheet(book_->workbook, sheetName.c_str());
    if (!book_->sheet) throw cannotWrite(path_, LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED);
    // The formats belong to the workbook, which frees them when it closes.
    auto format = [&](const char* pattern) {
        lxw_format* f = workbook_add_format(book_->workbook);
        if (pattern) format_set_num_format(f, pattern);
        return f;
    };
    book_->heading = format(nullptr);
    format_set_bold(book_->heading);
    book_->date = format("dd/mm/yyyy");
    book_->time = format("hh:mm");
    book_->timeSeconds = format("hh:mm:ss");
    book_->dateTime = format("dd/mm/yyyy hh:mm:ss");
    worksheet_freeze_panes(book_->sheet, 1, 0);
}

XlsxSheetWriter::~XlsxSheetWriter() = default;

void XlsxSheetWriter::row(const SheetRow& cells) {
    if (!book_->workbook) throw Error("El archivo '" + path_ + "' ya se cerró.");
    const auto r = static_cast<lxw_row_t>(rows_);
    // Rows may differ in length: a column first seen in a later row starts at the minimum width.
    if (widths_.size() < cells.size()) widths_.resize(cells.size(), kMinimumWidth);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const SheetCell& cell = cells[c];
        const auto col = static_cast<lxw_col_t>(c);
        lxw_error error = LXW_NO_ERROR;
        double width = 0;
        switch (cell.kind) {
            case SheetCell::Kind::Empty:
                // Leaves the switch and goes to the next column: nothing is written and the width
                // stays as it was.
                continue;
            case SheetCell::Kind::Text:
                if (cell.text.empty()) continue;
                error = worksheet_write_string(book_->sheet, r, col, cell.text.c_str(),
                                               rows_ == 0 ? book_->heading : nullptr);
                // Characters, not bytes, so an accented letter counts once. A heading of 10
                // characters needs 10 × 1.1 + 2 = 13.
                width =
                    static_cast<double>(charCount(cell.text)) * (rows_ == 0 ? kBoldWidening : 1.0);
                break;
            case SheetCell::Kind::Number:
                error = worksheet_write_number(book_->sheet, r, col, cell.number, nullptr);
                width = static_cast<double>(sqlNumber(cell.number).size());
                break;
            case SheetCell::Kind::DateTime: {
                const DateTime value(cell.number);
                const DateTime::Parts p = value.parts();
                // The order of the tests decides: 46048 (2026-01-26) has no time and shows as a
                // date, 46048.3125 has both parts, and 0.3125 is 07:30 alone. Milliseconds without
                // seconds also choose the format with seconds.
                lxw_format* f = value.timePart() == 0   ? book_->date
                                : value.datePart() != 0 ? book_->dateTime
                                : p.second || p.msec    ? book_->timeSeconds
                                                        : book_->time;
                error = worksheet_write_number(book_->sheet, r, col, cell.number, f);
                // The number of characters each pattern shows, as in 10 for dd/mm/yyyy.
                width = f == book_->date          ? 10
                        : f == book_->time        ? 5
                        : f == book_->timeSeconds ? 8
                                                  : 19;
                break;
            }
        }
        // Also reached when the library refuses a row or column beyond the format's limits or a
        // text too long for a cell. The row is then not counted, though its earlier cells were
        // already handed over.
        if (error != LXW_NO_ERROR) throw cannotWrite(path_, error);
        widths_[c] = std::max(widths_[c], std::min(width + kPadding, kMaximumWidth));
    }
    ++rows_;
}

void XlsxSheetWriter::close() {
    if (!book_->workbook) return;
    // Waits until now because any row, even the last, may have widened a column.
    for (std::size_t c = 0; c < widths_.size(); ++c)
        worksheet_set_column(book_->sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             widths_[c], nullptr);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared first;
    // otherwise the destructor would close it a second time.
    const lxw_error error = workbook_close(std::exchange(book_->workbook, nullptr));
    std::error_code moved;
    // Replaces a file already at path_. It is skipped after a failed close, so that file then
    // stays as it was.
    if (error == LXW_NO_ERROR) std::filesystem::rename(book_->partial, path_, moved);
    if (error != LXW_NO_ERROR || moved) {
        std::error_code ignored;
        std::filesystem::remove(book_->partial, ignored);
        if (error != LXW_NO_ERROR) throw cannotWrite(path_, error);
        throw Error("No se pudo escribir el archivo '" + path_ + "'.", moved.message());
    }
}

}  // namespace zd::sheets
