/*
 * Runs small master-detail reports through the engine and checks the order of the printed bands,
 * the texts on each page and the positions of items. A test builds a SmallReport from its rows,
 * then changes the definition, the variables or the engine's callbacks before calling prepare. The
 * fixture keeps one engine, so callbacks set through engine() serve the later prepare calls, and a
 * second prepare must pick up what changed since the first. Text comparisons rely on the fixture's
 * band texts and heights.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "report_fixture.h"

namespace zd::report {
namespace {

using testing::pageTexts;
using testing::printsText;
using testing::SmallReport;
using testing::textAt;
using Strings = std::vector<std::string>;

TEST(ReportEngine, PrintsMastersWithTheirOwnDetailsThenSummaryInsideHeaderAndFooter) {
    SmallReport report({{1, "Ana"}, {2, "Luis"}}, {{1, {"Álgebra", "Física"}}, {2, {"Química"}}});
    report.teachers.last();  // the walk starts from the first row anyway
    const PreparedReport prepared = report.prepare();
    EXPECT_EQ(prepared.printedBands,
              (Strings{"PageHeader1", "MasterData1", "DetailData1", "DetailData1", "MasterData1",
                       "DetailData1", "ReportSummary1", "PageFooter1"}));
    // The blank after each name stays because the master's text ends in [gStTitle], which no
    // variable answers here.
    EXPECT_EQ(pageTexts(prepared, 0), (Strings{"Página 1", "1 Ana ", "- Álgebra", "- Física",
                                               "2 Luis ", "- Química", "Total: 2", "Pie 1"}));
    // The walk over the rows must leave both datasets open for whoever uses them next.
    EXPECT_TRUE(report.teachers.active());
    EXPECT_TRUE(report.classes.active());
}

TEST(ReportEngine, VariablesComeFromTheCallbackAndUnknownOnesPrintEmpty) {
    SmallReport report({{1, "Ana"}}, {});
    report.variables["gStTitle"] = Value("Docente");
    EXPECT_TRUE(printsText(report.prepare(), "1 Ana Docente"));
    // With the name gone, the callback leaves the value untouched and the same engine prints
    // nothing in its place.
    report.variables.clear();
    EXPECT_TRUE(printsText(report.prepare(), "1 Ana "));
}

TEST(ReportEngine, DateAndTimeComeFromTheClockInTheUsersFormats) {
    SmallReport report({}, {});
    report.definition.findBand("PageHeader1")->addText(textAt({60, 0, 60, 5}, "[DATE] [TIME]"));
    // Replacing the clock fixes the moment, so the expected text doesn't depend on when the test
    // runs. 5 March shows day first and padded, 05/03/2024.
    report.engine().now = [] { return DateTime::fromParts(2024, 3, 5, 14, 7, 9); };
    EXPECT_TRUE(printsText(report.prepare(), "05/03/2024 14:07:09"));
}

TEST(ReportEngine, ScriptsHideBandsAndObjectsAndPrintBandsOnDemand) {
    SmallReport report({{1, "Ana"}, {2, "Luis"}}, {{1, {"Álgebra", "Física"}}});
    // Luis has no entry in the classes map, so his Classes dataset is empty and the normal walk
    // prints no detail for him.
    Band& master = *report.definition.findBand("MasterData1");
    Band& detail = *report.definition.findBand("DetailData1");
    report.definition.findBand("ReportSummary1")->beforePrint = [](Band& summary, ReportEngine&) {
        summary.visible = false;
    };
    master.afterPrint = [&detail](Band&, ReportEngine& engine) {
        if (engine.dataSet("Classes").isEmpty()) engine.showBand(detail);  // runs no script
    };
    detail.beforePrint = [](Band& band, ReportEngine& engine) {
        // Hides the text, not the band: the Álgebra row still counts as a printed DetailData1 but
        // adds nothing to the page texts. The Física row sets it visible again, and that state
        // lasts until Luis's showBand, which is why his "- " appears.
        band.texts.front().visible =
            engine.dataSet("Classes").fieldValue("SUBJECT").asString() != "Álgebra";
    };
    const PreparedReport prepared = report.prepare();
    EXPECT_EQ(prepared.printedBands,
              (Strings{"PageHeader1", "MasterData1", "DetailData1", "DetailData1", "MasterData1",
                       "DetailData1", "PageFooter1"}));
    // Luis has no classes: his detail prints through showBand, with empty values.
    EXPECT_EQ(pageTexts(prepared, 0),
              (Strings{"Página 1", "1 Ana ", "- Física", "2 Luis ", "- ", "Pie 1"}));
}

TEST(ReportEngine, BandsThatDoNotFitStartANewPageWithHeaderAndFooter) {
    std::vector<std::pair<int, std::string>> many;
    for (int code = 1; code <= 30; ++code) many.emplace_back(code, "Docente");
    SmallReport report(many, {});
    const PreparedReport prepared = report.prepare();
    // 259.4 mm of body less 20 header and 5 footer hold 23 bands of 10 mm.
    ASSERT_EQ(prepared.pages.size(), 2u);
    EXPECT_EQ(std::count(prepared.printedBands.begin(), prepared.printedBands.end(), "PageHeader1"),
              2);
    EXPECT_EQ(std::count(prepared.printedBands.begin(), prepared.printedBands.end(), "PageFooter1"),
              2);
    // The first page takes 23 teachers, since (259.4 - 25) / 10 is 23.4; the other 7 and the
    // summary go to the second.
    EXPECT_EQ(pageTexts(prepared, 1).front(), "Página 2");
    EXPECT_EQ(pageTexts(prepared, 1).back(), "Pie 2");
    EXPECT_TRUE(printsText(prepared, "Total: 30"));
    // No item may reach into the 10 mm bottom margin, that is, below 269.4 mm. The tiny allowance
    // absorbs floating-point error from adding up band heights.
    for (const PreparedItem& item : prepared.pages[0].items)
        EXPECT_LE(item.rect.top + item.rect.height, 279.4 - 10 + 1e-9);
}

TEST(ReportEngine, AGrowingTextPushesDownWhatIsBelowItInItsColumnsAndTheBandsAfter) {
    SmallReport report({{1, "Ana"}}, {});
    Band& master = *report.definition.findBand("MasterData1");
    master.texts.front().canGrow = true;                 // 0..100 mm, 0..5 mm
    master.addText(textAt({0, 5, 50, 4}, "debajo"));     // below, same columns
    master.addText(textAt({120, 5, 50, 4}, "al lado"));  // below, other columns
    // A fixed rule replaces font measuring, so the heights don't depend on installed fonts. It
    // counts bytes: "1 Ana con un título largo" passes 10 and needs 12 mm, 7 more than its 5 mm
    // box, while "debajo", "al lado" and "1 Ana " stay at 4.
    report.engine().measureTextHeight = [](const FontSpec&, double, const std::string& text) {
        return text.size() > 10 ? 12.0 : 4.0;  // the long text needs 12 mm
    };
    report.variables["gStTitle"] = Value("con un título largo");
    // Looks on the first page only and gives -1 for a text that isn't there, a position none of
    // the checks expects.
    const auto topOf = [](const PreparedReport& prepared, const std::string& text) {
        for (const PreparedItem& item : prepared.pages[0].items)
            if (item.kind == PreparedItem::Kind::Text && item.text == text) return item.rect.top;
        return -1.0;
    };
    const PreparedReport grown = report.prepare();
    // The page header ends at 30 mm; the master's text grew by 7 mm.
    EXPECT_DOUBLE_EQ(topOf(grown, "debajo"), 30 + 5 + 7);
    // This text spans 120 to 170 mm, clear of the growing one's 0 to 100, so it keeps its place
    // although it also lies below.
    EXPECT_DOUBLE_EQ(topOf(grown, "al lado"), 30 + 5);
    EXPECT_DOUBLE_EQ(topOf(grown, "Total: 1"), 30 + 10 + 7);
    report.variables.clear();  // a short text keeps the band's height
    EXPECT_DOUBLE_EQ(topOf(report.prepare(), "Total: 1"), 30 + 10);
}

TEST(ReportEngine, AClosedDataSetPrintsNoRowsAndAnUnknownOneIsAnError) {
    SmallReport report({{1, "Ana"}}, {});
    // With no master rows there are no details either, but header, summary and footer still print.
    report.teachers.close();
    EXPECT_EQ(report.prepare().printedBands,
              (Strings{"PageHeader1", "ReportSummary1", "PageFooter1"}));
    // The fixture gives the engine only "Teachers" and "Classes", so this name can't be found. The
    // band changes after a first prepare, and the next one must notice.
    report.definition.findBand("MasterData1")->dataSet = "Nadie";
    try {
        report.prepare();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "El informe 'Prueba' no tiene el conjunto de datos 'Nadie'");
    }
}

}  // namespace
}  // namespace zd::report
