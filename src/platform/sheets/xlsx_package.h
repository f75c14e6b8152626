#pragma once
// The ZIP package of a workbook, read from memory with libzip: its parts by name, each
// unpacked only when its stated size is within the limit (a part that unpacks to more than
// it states is cut off there and refused), and the relationships that name its parts.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zd::sheets {

inline constexpr std::size_t kMaxPartBytes = 512u << 20;  // one unpacked part

class XlsxPackage {
public:
    // The bytes must outlive the package. Throws zd::Error when they are no ZIP archive.
    explicit XlsxPackage(std::string_view bytes);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    // The part's bytes; nullopt when the package has no such part. Throws zd::Error for a
    // part too large or that cannot be unpacked.
    std::optional<std::string> part(const std::string& name) const;

    // The relationships of part `source` ("" for the package's own), by type's last word
    // ("officeDocument", "worksheet", "sharedStrings", "styles") and id, each target as a
    // part name; the first target of each type is also under its type.
    struct Relationships {
        std::map<std::string, std::string> byId, byType;
    };
    Relationships relationships(const std::string& source) const;

private:
    struct Archive;
    std::unique_ptr<Archive> archive_;
};

}  // namespace zd::sheets
