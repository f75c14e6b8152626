/*
 * Turns prepared reports into PDF files and page images and checks the results, along with page
 * streaming and the cutting of long texts. PDFs are judged by searching their raw bytes for page
 * and image objects, without a PDF reader. Tests on the fixture write to one temporary path, named
 * after the process and removed after each test. The Qt application must exist before anything is
 * painted or measured, so it is requested first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include <QBuffer>
#include <QImage>

#include "platform/core/error.h"
#include "platform/report/report_painter.h"
#include "platform/widgets/qt_app.h"
#include "report_fixture.h"

namespace zd::report {
namespace {

// Binary mode keeps the bytes as written. A missing file reads as an empty string, which then
// counts as zero pages.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Page objects of a PDF: "/Type /Page" not followed by "s".
int pdfPageCount(const std::string& pdf) {
    // The last class consumes one character, so it tells "/Page" from the "/Pages" tree node,
    // whose "s" it refuses.
    static const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override { zd::testing::qtApp(); }
    // Removing a file that isn't there is no error, so tests that write nothing need no special
    // case.
    void TearDown() override { std::filesystem::remove(path); }
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zd_report_" + std::to_string(::getpid()) + ".pdf");
};

TEST_F(ReportOutput, PdfHasOnePageObjectPerPreparedPage) {
    std::vector<std::pair<int, std::string>> many;
    // Thirty rows of 10 mm need two pages, as the first holds 23.
    for (int code = 1; code <= 30; ++code) many.emplace_back(code, "Docente");
    testing::SmallReport report(many, {});
    const PreparedReport prepared = report.prepare();
    writePdf(prepared, path.string());
    const std::string pdf = fileBytes(path);
    // Searching backwards from position 0 can match only there, so this checks that the file
    // starts with the mark.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

TEST_F(ReportOutput, PdfInAMissingFolderIsASpanishError) {
    testing::SmallReport report({}, {});
    const std::string missing = (path.parent_path() / "no_existe_zd" / "informe.pdf").string();
    try {
        writePdf(report.prepare(), missing);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "No se pudo crear el archivo PDF '" + missing + "'");
    }
}

TEST_F(ReportOutput, PageImageIsLetterSizedAndShowsTheFrames) {
    testing::SmallReport report({{1, "Ana"}}, {});
    // At 96 dots per inch a letter page of 8.5 by 11 inches is 816 by 1056 pixels.
    const QImage image = pageImage(report.prepare(), 0, 96);
    EXPECT_EQ(image.width(), qRound(215.9 / 25.4 * 96));
    EXPECT_EQ(image.height(), qRound(279.4 / 25.4 * 96));
    // The master band's frame: its left edge at 10 mm, from 30 mm down.
    const int x = qRound(10 / 25.4 * 96), y = qRound(35 / 25.4 * 96);
    int darkest = 255;
    // Rounding may put the thin line one pixel to either side, so the darkest of three neighbours
    // counts.
    for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, qGray(image.pixel(x + dx, y)));
    EXPECT_LT(darkest, 128);
    // Some 5 mm to the right and below, the paper must be white; this shows that the dark pixel
    // was a line and not a dark page.
    EXPECT_EQ(qGray(image.pixel(x + 20, y + 20)), 255);
}

// A report of `pages` pages, each showing the same picture.
PreparedReport pagesWithOnePicture(int pages) {
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The length is passed because PNG data contains zero bytes, at which a plain C string would
    // end. All pages then share this one string.
    const auto bytes = std::make_shared<const std::string>(png.constData(), png.size());
    PreparedReport report;
    for (int page = 0; page < pages; ++page) {
        PreparedItem picture;
        picture.kind = PreparedItem::Kind::Picture;
        picture.rect = {10, 10, 40, 20};
        picture.image = bytes;
        report.pages.push_back(PreparedPage{{picture}});
    }
    return report;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(ReportOutput, APictureOnEveryPageIsEmbeddedOnce) {
    writePdf(pagesWithOnePicture(1), path.string());
    // One picture may take more than one image object in the PDF, so the one-page file sets the
    // expected count instead of a fixed 1.
    const int imagesOfOnePage = occurrences(fileBytes(path), "/Subtype /Image");
    writePdf(pagesWithOnePicture(25), path.string());
    const std::string pdf = fileBytes(path);
    EXPECT_EQ(pdfPageCount(pdf), 25);
    // Without this, two files with no image at all would also compare equal.
    EXPECT_GE(imagesOfOnePage, 1);
    EXPECT_EQ(occurrences(pdf, "/Subtype /Image"), imagesOfOnePage);
}

TEST_F(ReportOutput, StreamedPagesArriveNumberedAndEqualThePreparedOnes) {
    std::vector<std::pair<int, std::string>> many;
    // At 23 rows a page, 70 rows fill three pages and leave one for a fourth, so there are pages
    // in the middle as well as at the ends.
    for (int code = 1; code <= 70; ++code) many.emplace_back(code, "Docente");
    testing::SmallReport report(many, {});
    const PreparedReport whole = report.prepare();
    std::vector<int> numbers;
    std::vector<std::vector<std::string>> texts;
    // The same engine runs again, this time handing over each page as it is done. The page is
    // moved into a one-page report so that pageTexts can read it.
    report.engine().prepare([&](PreparedPage&& page, int number) {
        numbers.push_back(number);
        PreparedReport one;
        one.pages.push_back(std::move(page));
        texts.push_back(testing::pageTexts(one, 0));
    });
    ASSERT_GT(whole.pages.size(), 2u);
    // Must hold before the loop, which uses one index for both runs.
    ASSERT_EQ(numbers.size(), whole.pages.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
        EXPECT_EQ(texts[i], testing::pageTexts(whole, static_cast<int>(i)));
    }
}

TEST_F(ReportOutput, AnUnfinishedPdfIsNotLeftBehind) {
    {
        // The braces end the writer's life before the check. Destroyed without finish(), it has to
        // remove its file; in the second block finish() comes first and the file stays.
        PdfPageWriter writer(path.string(), PageSetup{});
        writer.add(PreparedPage{});
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        PdfPageWriter writer(path.string(), PageSetup{});
        writer.add(PreparedPage{});
        writer.finish();
    }
    EXPECT_EQ(pdfPageCount(fileBytes(path)), 1);
}

}  // namespace
}  // namespace zd::report

namespace zd::report {
namespace {

// A text too long for its box is painted as the lines that fit, the last cut with "…".
TEST(PaintedText, WholeWhenItFitsElseWholeLinesEndingInAnEllipsis) {
    zd::testing::qtApp();
    constexpr double kDotsPerMm = 300 / 25.4;
    const std::string longName =
        "Licenciatura en Ciencias Naturales y Educación Ambiental con énfasis en Física";
    // The same long name appears in a 200 mm box, where it fits, so the cut depends on the box and
    // not on the text's length.
    const struct {
        double widthMm, heightMm;
        std::string text;
        bool whole;
    } cases[] = {
        {60, 4, "Física mecánica", true},
        {30, 4, longName, false},  // one line
        {45, 7, longName, false},  // two lines
        {200, 4, longName, true},
    };
    for (const auto& c : cases) {
        PreparedItem item;
        item.rect = {0, 0, c.widthMm, c.heightMm};
        item.text = c.text;
        const std::string painted = paintedText(item, kDotsPerMm);
        if (c.whole) {
            EXPECT_EQ(painted, c.text);
            continue;
        }
        EXPECT_NE(painted, c.text);
        // The ellipsis takes three bytes in UTF-8, hence the 3 here and in the cut below.
        EXPECT_EQ(painted.substr(painted.size() - 3), "…") << painted;
        // Measured again at the same font and width, the cut text must fit its box; 0.1 mm is left
        // for rounding.
        EXPECT_LE(textHeightMm(item.font, c.widthMm, painted), c.heightMm + 0.1) << painted;
        // What shows is the text's beginning, cut between whole words' lines.
        const std::string shown = painted.substr(0, painted.size() - 3);
        // Only the first line is compared, since the painted text can hold line breaks that the
        // original lacks. With a single line, find gives npos and the whole text is taken.
        const std::string firstWords = shown.substr(0, shown.find('\n'));
        EXPECT_EQ(c.text.rfind(firstWords, 0), 0u) << painted;
    }
}

}  // namespace
}  // namespace zd::report
