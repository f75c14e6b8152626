/*
 * Opens a ZIP archive over the caller's bytes and hands out its parts as strings. relationships()
 * works out which .rels part belongs to a source part, fetches it through part() and has a reader
 * fill two maps with part names, ready to be passed back to part(). The archive handle is the one
 * state these calls share, and it is closed with the package.
 */
#include "platform/sheets/xlsx_package.h"

#include <zip.h>

#include <vector>

#include "platform/core/error.h"
#include "platform/sheets/xml_part.h"

namespace zd::sheets {
namespace {

const char* const kNotAWorkbook = "El archivo no es un libro de Excel (.xlsx) que se pueda leer.";

// "a/b/../c" → "a/c"; a leading "/" names the package's root.
std::string normalized(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string piece = path.substr(at, slash - at);
        if (piece == "..") {
            // A ".." with nothing above it is dropped, so a name cannot climb out of the package's
            // root.
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        at = slash + 1;
    }
    std::string joined;
    for (const std::string& piece : parts) joined += (joined.empty() ? "" : "/") + piece;
    return joined;
}

class RelationshipsReader : public XmlPartReader {
public:
    RelationshipsReader(std::string folder, XlsxPackage::Relationships& out)
        : folder_(std::move(folder)), out_(out) {}
    void start(std::string_view element, const XmlAttributes& attributes) override {
        if (element != "Relationship") return;
        // An external target lies outside the archive, so there is no part to name.
        if (attribute(attributes, "TargetMode") == "External") return;
        const std::string target = attribute(attributes, "Target");
        // A relative target starts at the source's folder: "worksheets/sheet1.xml" from "xl/"
        // gives "xl/worksheets/sheet1.xml", while "/xl/styles.xml" ignores the folder and gives
        // "xl/styles.xml".
        const std::string name =
            normalized(!target.empty() && target[0] == '/' ? target : folder_ + target);
        const std::string type = attribute(attributes, "Type");
        out_.byId.emplace(attribute(attributes, "Id"), name);
        // A type without "/" is kept whole, since npos + 1 is 0. emplace leaves an entry already
        // there, so the first target wins.
        out_.byType.emplace(type.substr(type.rfind('/') + 1), name);
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}

private:
    std::string folder_;
    XlsxPackage::Relationships& out_;
};

}  // namespace

struct XlsxPackage::Archive {
    zip_t* zip = nullptr;
    ~Archive() {
        // Null when the constructor failed to open the archive.
        if (zip) zip_discard(zip);
    }
};

XlsxPackage::XlsxPackage(std::string_view bytes) : archive_(std::make_unique<Archive>()) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) archive_->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_->zip) {
        const std::string detail = zip_error_strerror(&error);
        // Only a successful open takes over the source; after a failed one it must be freed here.
        // The detail is copied first, because its text belongs to the error being finished.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        throw Error(kNotAWorkbook, detail);
    }
    zip_error_fini(&error);
}

XlsxPackage::~XlsxPackage() = default;

std::optional<std::string> XlsxPackage::part(const std::string& name) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_->zip, name.c_str(), 0, &stat) != 0) return std::nullopt;
    // The stated size sizes the buffer below, so a part without one is refused too.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxPartBytes)
        throw Error("El libro es demasiado grande para leerlo (la parte '" + name + "' pasa de " +
                    std::to_string(kMaxPartBytes >> 20) + " MiB).");
    zip_file_t* file = zip_fopen(archive_->zip, name.c_str(), 0);
    if (!file) throw Error(kNotAWorkbook, zip_strerror(archive_->zip));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    char extra = 0;
    // Asks for one byte past the stated size: getting it means the part holds more than it states.
    const bool longer = read >= 0 && zip_fread(file, &extra, 1) > 0;
    const std::string detail = read < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (read < 0 || static_cast<std::size_t>(read) != bytes.size() || longer)
        throw Error(kNotAWorkbook,
                    detail.empty() ? "size of '" + name + "' not as stated" : detail);
    return bytes;
}

XlsxPackage::Relationships XlsxPackage::relationships(const std::string& source) const {
    const std::size_t slash = source.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : source.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? source : source.substr(slash + 1);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "" gives "_rels/.rels". A source
    // without such a part gets empty maps.
    const std::string name = folder + "_rels/" + file + ".rels";
    Relationships found;
    if (const std::optional<std::string> xml = part(name)) {
        RelationshipsReader reader(folder, found);
        readXmlPart(*xml, name, reader);
    }
    return found;
}

}  // namespace zd::sheets
