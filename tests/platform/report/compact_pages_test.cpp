// The preview's compact pages: every page reads back as it was added, pictures
// still shared, in a small part of the memory the pages take as prepared.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/report/compact_pages.h"

namespace zd::report {
namespace {

// Lengths kept to the micrometre.
bool near(double a, double b) {
    // Half a micrometre either way, the most that rounding to a thousandth of a millimetre can
    // move a value: 12.3456 read back as 12.346 is off by 0.0004 and passes, while 12.345 is off
    // by 0.0006 and fails.
    return std::abs(a - b) <= 0.0005;
}

// Only lengths get the tolerance; texts, fonts and colours must match exactly. The image test
// compares the shared pointers, not the bytes, so an equal picture held in another string counts
// as different.
bool sameItem(const PreparedItem& a, const PreparedItem& b) {
    return a.kind == b.kind && near(a.rect.left, b.rect.left) && near(a.rect.top, b.rect.top) &&
           near(a.rect.width, b.rect.width) && near(a.rect.height, b.rect.height) &&
           a.text == b.text && a.font.family == b.font.family &&
           a.font.pointSize == b.font.pointSize && a.font.bold == b.font.bold &&
           a.font.italic == b.font.italic && a.font.underline == b.font.underline &&
           a.align == b.align && a.shadeRgb == b.shadeRgb && a.textRgb == b.textRgb &&
           a.frameRgb == b.frameRgb && near(a.frameWidthMm, b.frameWidthMm) &&
           near(a.paddingMm, b.paddingMm) && a.image == b.image;
}

// A page like the schedule report's: a logo, then blocks of labels over values in frames.
PreparedPage schedulePage(int number, const std::shared_ptr<const std::string>& logo) {
    PreparedPage page;
    PreparedItem picture;
    picture.kind = PreparedItem::Kind::Picture;
    picture.rect = {10, 10, 40, 25};
    picture.image = logo;
    page.items.push_back(picture);
    for (int block = 0; block < 10; ++block) {
        // Ten blocks 23.1 mm apart put the last one at 40 + 9 * 23.1 = 247.9 mm. Its twenty
        // columns of 9.79 mm take 195.8 of the frame's 195.9 mm.
        const double top = 40 + block * 23.1;
        for (int column = 0; column < 20; ++column) {
            PreparedItem label;
            label.rect = {10 + column * 9.79, top, 9.79, 4};
            label.text = "Hora Inicio Diur.";
            label.font.underline = true;
            label.font.pointSize = 7;
            PreparedItem value = label;
            value.rect.top += 4;
            // The number differs for each page and block (page 17, block 3 gives 173) but repeats
            // across the twenty columns, so a page holds both repeated and changing texts.
            value.text = "JORGE ENRIQUE PARRA DÍAZ " + std::to_string(number * 10 + block);
            // The value began as a copy of the label; a fresh font drops the underline and the 7
            // points.
            value.font = FontSpec{};
            value.align = HAlign::Center;
            value.shadeRgb = 0xD9D9D9;
            value.textRgb = 0x102030;
            value.frameRgb = 0xFF0000;
            value.frameWidthMm = 0.3;
            value.paddingMm = 0.5;
            page.items.push_back(label);
            page.items.push_back(value);
        }
        PreparedItem frame;
        frame.kind = PreparedItem::Kind::Frame;
        frame.rect = {10, top, 195.9, 23.1};
        page.items.push_back(frame);
    }
    return page;
}

TEST(CompactPages, EveryPageReadsBackAsAddedInAFewKilobytes) {
    const auto logo = std::make_shared<const std::string>(48 * 1024, 'L');
    CompactPages pages;
    constexpr int kPages = 30;
    for (int number = 0; number < kPages; ++number) pages.add(schedulePage(number, logo));
    ASSERT_EQ(pages.size(), kPages);
    for (int number : {0, 17, kPages - 1}) {
        // schedulePage gives the same page for the same number, so the expected page is rebuilt
        // instead of kept.
        const PreparedPage expected = schedulePage(number, logo);
        const PreparedPage read = pages.page(number);
        ASSERT_EQ(read.items.size(), expected.items.size());
        for (std::size_t i = 0; i < read.items.size(); ++i)
            EXPECT_TRUE(sameItem(read.items[i], expected.items[i]))
                << "page " << number << " item " << i;
        EXPECT_EQ(read.items.front().image, logo) << "the logo is shared, not copied";
    }
    // A page has 1 + 10 * (20 * 2 + 1) = 411 items. Only the item structs are counted, not the
    // heap memory of their texts nor the logo's 48 KB.
    const std::size_t prepared = kPages * schedulePage(0, logo).items.size() * sizeof(PreparedItem);
    EXPECT_LT(pages.heldBytes() * 10, prepared) << "a tenth of the pages as prepared";
    // Page numbers start at 0, so kPages is the first one past the end.
    EXPECT_THROW(pages.page(kPages), std::out_of_range);
}

}  // namespace
}  // namespace zd::report
