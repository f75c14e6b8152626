#pragma once
// Prepared pages held compactly, for a preview that keeps every page of a long report: each
// page is kept as its items written out and compressed (labels and layouts repeat from page
// to page), its fonts and pictures in tables shared by every page. A page reads back as it
// was added, its lengths to the micrometre.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QByteArray>

#include "platform/report/prepared_report.h"

namespace zd::report {

class CompactPages {
public:
    void add(const PreparedPage& page);
    int size() const { return static_cast<int>(pages_.size()); }
    // Page `index` (0-based) as it was added; std::out_of_range outside the pages.
    PreparedPage page(int index) const;
    // The bytes the pages hold: compressed, with any room their buffers keep beyond that.
    std::size_t heldBytes() const;

private:
    int fontIndex(const FontSpec& font);
    int imageIndex(const std::shared_ptr<const std::string>& image);

    std::vector<QByteArray> pages_;
    std::vector<FontSpec> fonts_;
    std::vector<std::shared_ptr<const std::string>> images_;  // kept alive: the keys below
    std::unordered_map<const std::string*, int> imageIndices_;
};

// A report whose pages are held compactly: what the preview keeps.
struct CompactReport {
    PageSetup page;
    CompactPages pages;
};

// The report's pages, compacted one by one as they are let go.
CompactReport compacted(PreparedReport report);

}  // namespace zd::report
