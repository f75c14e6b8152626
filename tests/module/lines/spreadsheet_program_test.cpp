// What a spreadsheet program makes of the lines' sheets, and what it writes back: LibreOffice
// (headless, in Spanish of Colombia) opens the CSV and the workbook the module writes; no
// text becomes a formula, and the files it saves again read back to the values stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lines_fixture.h"
#include "module/lines/lines_csv.h"
#include "module/lines/lines_sheet.h"
#include "platform/core/sheet_csv.h"
#include "platform/core/text.h"
#include "platform/sheets/xlsx_reader.h"
#include "platform/sheets/xlsx_writer.h"
#include "support/program_run.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kColumns = {
    "DIA_SEMA", "COD_ASIG", "HIN_DIUR", "HFI_DIUR", "HIN_NOCT", "HFI_NOCT", "COD_GRUP",
    "COD_SUBG", "PRO_ACAD", "ACT_IVID", "FEC_INIC", "FEC_FINA", "COD_FRAN", "POR_CENT"};
const char* const kStored =
    "DIA_SEMA, COD_ASIG, HIN_DIUR, HFI_DIUR, INT_DIUR, HIN_NOCT, HFI_NOCT, INT_NOCT, COD_GRUP, "
    "COD_SUBG, PRO_ACAD, ACT_IVID, FEC_INIC, FEC_FINA, COD_FRAN, POR_CENT";

class SpreadsheetProgramTest : public LinesTest {
protected:
    void SetUp() override {
        if (onPostgres()) GTEST_SKIP() << "the program sees the same files on either backend";
        LinesTest::SetUp();
        ASSERT_TRUE(fs::exists("/usr/bin/soffice"))
            << "LibreOffice (libreoffice-calc-nogui) is not installed: scripts/install-deps.sh";
        fs::create_directories(folder / "salida");
    }
    void TearDown() override {
        LinesTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // LibreOffice converts `file` into folder/salida, as a clerk in Colombia would open and
    // save it (its own profile, so that tests run side by side). Returns the new file.
    fs::path convert(const fs::path& file, const std::string& importFilter,
                     const std::string& exportFilter, const std::string& extension) {
        const std::string command =
            "LANG=es_CO.UTF-8 LC_ALL=es_CO.UTF-8 /usr/bin/soffice --headless "
            "-env:UserInstallation=file://" +
            (folder / "perfil").string() + " " +
            (importFilter.empty() ? "" : "'--infilter=" + importFilter + "' ") + "--convert-to '" +
            exportFilter + "' --outdir '" + (folder / "salida").string() + "' '" + file.string() +
            "' 2>&1";
        const ProgramRun run = runCommand(command);
        const fs::path converted = folder / "salida" / (file.stem().string() + "." + extension);
        EXPECT_TRUE(fs::exists(converted)) << run.output;
        return converted;
    }
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> readByOpenpyxl(const fs::path& file) {
        const ProgramRun run =
            runCommand("/usr/bin/python3 '" + std::string(ZD_SOURCE_DIR) +
                       "/tests/platform/sheets/workbook.py' read '" + file.string() + "' 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> lines;
        std::istringstream output(run.output);
        for (std::string line; std::getline(output, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::vector<Value>> stored(const std::string& contract) {
        return connection
            ->open("DtsPGeneral",
                   std::string("SELECT ") + kStored +
                       " FROM NM_DDHOD WHERE COD_EMPL = :T AND NRO_CONT = :C ORDER BY DIA_SEMA",
                   {{"T", DataType::Float, kTeacher}, {"C", DataType::FixedString, contract}})
            .rows;
    }
    // Two lines with what a sheet must carry: texts that begin like formulas, accents, a day
    // and a night range, dates and a decimal percentage.
    void storeLines() {
        openHeader(kTeacher, "7");
        const struct {
            const char* day;
            int from, to;
            const char *group, *kind, *activity;
            double percent;
        } lines[] = {{"3", 7, 9, "=1+2", "+57 601 555 0000", "@Tutoría", 37.5},
                     {"6", 18, 21, "-G2", "Teórica", "Taller de cálculo", 100}};
        for (const auto& l : lines) {
            this->lines().append();
            this->lines().setFieldValue("DIA_SEMA", l.day);
            this->lines().setFieldValue("COD_ASIG", "MAT101");
            const bool night = l.from >= 18;
            this->lines().setFieldValue(night ? "HIN_NOCT" : "HIN_DIUR", time(l.from, 0));
            this->lines().setFieldValue(night ? "HFI_NOCT" : "HFI_DIUR", time(l.to, 30));
            this->lines().setFieldValue("COD_GRUP", l.group);
            this->lines().setFieldValue("COD_SUBG", "12");
            this->lines().setFieldValue("PRO_ACAD", l.kind);
            this->lines().setFieldValue("ACT_IVID", l.activity);
            this->lines().setFieldValue("FEC_INIC", date(2026, 1, 26));
            this->lines().setFieldValue("FEC_FINA", date(2026, 5, 29));
            this->lines().setFieldValue("COD_FRAN", "A");
            this->lines().setFieldValue("POR_CENT", l.percent);
            dialogs.answers = {false};  // the expiry question
            this->lines().post();
        }
    }
    void importInto(const std::string& contract, const Sheet& sheet) {
        openHeader(kTeacher, contract);
        dialogs.answers.assign(10, true);  // the same hours as contract 7's: save anyway
        const module::BatchOutcome outcome = module::importLinesSheet(*dm, sheet, kColumns);
        ASSERT_TRUE(outcome.refusals.empty()) << module::refusalsText(outcome.refusals);
        EXPECT_EQ(stored(contract), stored("7"));
    }

    const fs::path folder =
        fs::temp_directory_path() / ("zd_libreoffice_" + std::to_string(::getpid()));
};

TEST_F(SpreadsheetProgramTest, TheCsvOpensWithoutFormulasAndWhatItSavesReadsBackAsStored) {
    storeLines();
    const fs::path csv = folder / "lineas.csv";
    std::ofstream(csv, std::ios::binary) << module::exportLinesCsv(*dm, kColumns, false);

    // Opened as a CSV of ";" in UTF-8 and saved as a workbook: the texts are texts.
    const std::vector<std::string> cells =
        readByOpenpyxl(convert(csv, "CSV:59,34,76,1,,9226", "xlsx", "xlsx"));
    ASSERT_FALSE(cells.empty());
    for (const std::string& cell : cells) EXPECT_EQ(cell.find("\tf\t"), std::string::npos) << cell;
    for (const char* text : {"'=1+2", "'+57 601 555 0000", "'@Tutoría", "'-G2"})
        EXPECT_NE(std::find_if(cells.begin(), cells.end(),
                               [&](const std::string& c) {
                                   return c.find(std::string("\ts\t") + text + "\t") !=
                                          std::string::npos;
                               }),
                  cells.end())
            << text;

    // Saved back as CSV, as the clerk's LibreOffice writes it: ";", quoted texts, LF, no
    // byte order mark, seconds in the hours, two-digit years, "," before decimals.
    const fs::path saved =
        convert(csv, "CSV:59,34,76,1,,9226", "csv:Text - txt - csv (StarCalc):59,34,76,1", "csv");
    const std::string text = contents(saved);
    EXPECT_NE(text.find("07:00:00"), std::string::npos) << text;
    EXPECT_NE(text.find("26/01/26"), std::string::npos) << text;
    EXPECT_NE(text.find("37,5"), std::string::npos) << text;
    Sheet sheet;
    ASSERT_NO_THROW(sheet = readCsvSheet(text));
    importInto("8", sheet);
}

TEST_F(SpreadsheetProgramTest, TheWorkbookItSavesAgainReadsBackAsStored) {
    storeLines();
    const fs::path workbook = folder / "lineas.xlsx";
    {
        sheets::XlsxSheetWriter out(workbook.string(), "Líneas");
        module::writeLinesSheet(*dm, kColumns, false, out);
        out.close();
    }
    const fs::path saved = convert(workbook, "", "xlsx", "xlsx");
    importInto("8", sheets::readXlsxSheet(contents(saved)));
}

}  // namespace
}  // namespace zd::test
