/*
 * Writes each page's items into one byte stream, compresses it, and rebuilds the page on request.
 * Fonts and pictures go into tables that only grow, and the stream holds their indexes, so an
 * index written for an early page stays good. add and page must put and get the same fields, with
 * the same widths, in the same order.
 */
#include "platform/report/compact_pages.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace zd::report {
namespace {

// Items are written field after field in the machine's byte order: the bytes never leave
// the process.
class Writer {
public:
    // Copies the object's raw bytes, so it suits only plain values such as numbers; strings take
    // the overload below, which is preferred for them.
    template <class T>
    void put(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // The length goes first, so the text may hold any byte, zeros included: "abc" takes 4 + 3
    // bytes.
    void put(const std::string& text) {
        put(static_cast<std::uint32_t>(text.size()));
        bytes_.append(text.data(), static_cast<qsizetype>(text.size()));
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

class Reader {
public:
    // Keeps a reference, so the byte array must outlive the reader.
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    template <class T>
    void get(T& value) {
        std::memcpy(&value, take(sizeof value), sizeof value);
    }
    void get(std::string& text) {
        std::uint32_t size = 0;
        get(size);
        text.assign(take(size), size);
    }
    bool atEnd() const { return at_ >= static_cast<std::size_t>(bytes_.size()); }

private:
    const char* take(std::size_t size) {
        // Checked before the pointer is formed, so a short stream throws instead of reading past
        // its end.
        if (at_ + size > static_cast<std::size_t>(bytes_.size()))
            throw std::out_of_range("compact page cut short");
        const char* start = bytes_.constData() + at_;
        at_ += size;
        return start;
    }
    const QByteArray& bytes_;
    std::size_t at_ = 0;
};

// Fonts that agree in these fields share one table entry, and a page reads back with the entry
// first stored.
bool sameFont(const FontSpec& a, const FontSpec& b) {
    return a.family == b.family && a.pointSize == b.pointSize && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline;
}

// Lengths are kept in whole micrometres: far finer than any device shows, and numbers that
// repeat from band to band, so they compress well.
std::int32_t micrometres(double mm) {
    // Rounds to the nearest: 12.3456 mm is kept as 12346 and reads back as 12.346. An int32_t
    // reaches about 2147 m either way.
    return static_cast<std::int32_t>(std::lround(mm * 1000));
}
double millimetres(std::int32_t um) {
    return um / 1000.0;
}

}  // namespace

void CompactPages::add(const PreparedPage& page) {
    Writer out;
    // The item count leads the stream, since page needs it to size its vector before reading
    // items.
    out.put(static_cast<std::uint32_t>(page.items.size()));
    for (const PreparedItem& item : page.items) {
        out.put(static_cast<std::uint8_t>(item.kind));
        for (const double mm : {item.rect.left, item.rect.top, item.rect.width, item.rect.height})
            out.put(micrometres(mm));
        out.put(item.text);
        out.put(static_cast<std::int32_t>(fontIndex(item.font)));
        out.put(static_cast<std::uint8_t>(item.align));
        out.put(item.shadeRgb);
        out.put(item.textRgb);
        out.put(item.frameRgb);
        out.put(micrometres(item.frameWidthMm));
        out.put(micrometres(item.paddingMm));
        out.put(static_cast<std::int32_t>(imageIndex(item.image)));
    }
    QByteArray compressed = qCompress(out.bytes());
    compressed.squeeze();  // zlib's room for the worst case would stay with every page
    pages_.push_back(std::move(compressed));
}

PreparedPage CompactPages::page(int index) const {
    if (index < 0 || index >= size()) throw std::out_of_range("no such page");
    // Held in a named local because the reader only refers to it.
    const QByteArray bytes = qUncompress(pages_[static_cast<std::size_t>(index)]);
    Reader in(bytes);
    std::uint32_t count = 0;
    in.get(count);
    PreparedPage page;
    page.items.resize(count);
    for (PreparedItem& item : page.items) {
        std::uint8_t kind = 0, align = 0;
        std::int32_t font = 0, image = -1, frameWidth = 0, padding = 0;
        std::int32_t rect[4] = {};
        in.get(kind);
        item.kind = static_cast<PreparedItem::Kind>(kind);
        for (std::int32_t& um : rect) in.get(um);
        item.rect = {millimetres(rect[0]), millimetres(rect[1]), millimetres(rect[2]),
                     millimetres(rect[3])};
        in.get(item.text);
        in.get(font);
        item.font = fonts_.at(static_cast<std::size_t>(font));
        in.get(align);
        item.align = static_cast<HAlign>(align);
        in.get(item.shadeRgb);
        in.get(item.textRgb);
        in.get(item.frameRgb);
        in.get(frameWidth);
        item.frameWidthMm = millimetres(frameWidth);
        in.get(padding);
        item.paddingMm = millimetres(padding);
        in.get(image);
        // -1 stands for an item without a picture and leaves the pointer null.
        if (image >= 0) item.image = images_.at(static_cast<std::size_t>(image));
    }
    return page;
}

// Counts the page buffers only; the font and picture tables are not included.
std::size_t CompactPages::heldBytes() const {
    std::size_t bytes = 0;
    for (const QByteArray& page : pages_) bytes += static_cast<std::size_t>(page.capacity());
    return bytes;
}

int CompactPages::fontIndex(const FontSpec& font) {
    // A report has a handful of fonts: a look through them is the cheapest.
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (sameFont(fonts_[i], font)) return static_cast<int>(i);
    fonts_.push_back(font);
    return static_cast<int>(fonts_.size() - 1);
}

// Pictures are told apart by the address of their shared bytes, not by content: equal bytes in two
// separate strings take two entries.
int CompactPages::imageIndex(const std::shared_ptr<const std::string>& image) {
    if (!image) return -1;
    // emplace changes nothing when the address is already there, so a known picture keeps its
    // first index. With two pictures in the table, a new one gets index 2.
    const auto [found, added] =
        imageIndices_.emplace(image.get(), static_cast<int>(images_.size()));
    // Holding the pointer keeps the bytes alive, so their address cannot be reused by another
    // picture and find the wrong index.
    if (added) images_.push_back(image);
    return found->second;
}

// Takes the report by value; a caller that moves it in avoids a second copy of all its pages.
CompactReport compacted(PreparedReport report) {
    CompactReport compact;
    compact.page = report.page;
    for (PreparedPage& page : report.pages) {
        compact.pages.add(page);
        // Frees the items as soon as they are compressed, so the full and compact forms of the
        // whole report are not in memory together.
        page = PreparedPage{};
    }
    return compact;
}

}  // namespace zd::report
