/*
 * Keeps bands and texts in insertion order and finds them by linear scan, so the first of several
 * equal names or kinds wins. Bands sit behind unique_ptr, so references to them survive later
 * additions. A pointer from findText points into the vector itself and may dangle after addText.
 */
#include "platform/report/report_definition.h"

namespace zd::report {

TextObject* Band::findText(const std::string& objectName) {
    for (TextObject& text : texts)
        if (text.name == objectName) return &text;
    return nullptr;
}

Band& ReportDefinition::addBand(std::string bandName, BandKind kind, double heightMm) {
    return *bands.emplace_back(std::make_unique<Band>(std::move(bandName), kind, heightMm));
}

Band* ReportDefinition::findBand(const std::string& bandName) const {
    for (const auto& band : bands)
        if (band->name == bandName) return band.get();
    return nullptr;
}

Band* ReportDefinition::firstOfKind(BandKind kind) const {
    for (const auto& band : bands)
        if (band->kind == kind) return band.get();
    return nullptr;
}

std::vector<Band*> ReportDefinition::detailsOf(const Band& master) const {
    std::vector<Band*> details;
    bool afterMaster = false;
    // For master M1, the order M1, D1, Summary, D2, M2, D3 gives D1 and D2.
    for (const auto& band : bands) {
        if (band.get() == &master) {
            afterMaster = true;
        } else if (afterMaster && band->kind == BandKind::MasterData) {
            break;
        } else if (afterMaster && band->kind == BandKind::DetailData) {
            details.push_back(band.get());
        }
    }
    return details;
}

}  // namespace zd::report
