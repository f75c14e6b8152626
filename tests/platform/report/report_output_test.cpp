#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/error.h"
#include "platform/report/report_painter.h"
#include "platform/widgets/qt_app.h"
#include "report_fixture.h"

namespace zd::report {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Page objects of a PDF: "/Type /Page" not followed by "s".
int pdfPageCount(const std::string& pdf) {
    static const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override { zd::testing::qtApp(); }
    void TearDown() override { std::filesystem::remove(path); }
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zd_report_" + std::to_string(::getpid()) + ".pdf");
};

TEST_F(ReportOutput, PdfHasOnePageObjectPerPreparedPage) {
    std::vector<std::pair<int, std::string>> many;
    for (int code = 1; code <= 30; ++code) many.emplace_back(code, "Docente");
    testing::SmallReport report(many, {});
    const PreparedReport prepared = report.prepare();
    writePdf(prepared, path.string());
    const std::string pdf = fileBytes(path);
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
    const QImage image = pageImage(report.prepare(), 0, 96);
    EXPECT_EQ(image.width(), qRound(215.9 / 25.4 * 96));
    EXPECT_EQ(image.height(), qRound(279.4 / 25.4 * 96));
    // The master band's frame: its left edge at 10 mm, from 30 mm down.
    const int x = qRound(10 / 25.4 * 96), y = qRound(35 / 25.4 * 96);
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, qGray(image.pixel(x + dx, y)));
    EXPECT_LT(darkest, 128);
    EXPECT_EQ(qGray(image.pixel(x + 20, y + 20)), 255);
}

}  // namespace
}  // namespace zd::report
