// The preview window: navigation, zoom, find and the PDF export's dialog and answer.
#include <gtest/gtest.h>

#include <filesystem>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "platform/report/report_preview.h"
#include "platform/widgets/qt_app.h"

namespace zd::report {
namespace {

// Drives a real preview window over a three-page report built in memory, by key presses, clicks
// and direct calls, and reads the outcome from its labels, sizes and current page. Child widgets
// are found by object name, so renaming one in the window breaks these tests. Where a call opens a
// modal box, the answer to it is set up beforehand, because the call does not return while the box
// is open.
PreparedPage pageWith(std::vector<std::string> texts) {
    PreparedPage page;
    // Each text is 5 high and starts 10 below the one before, at 10, 20 and so on, so that no two
    // overlap.
    double top = 10;
    for (std::string& text : texts) {
        PreparedItem item;
        item.rect = {20, top, 80, 5};
        item.text = std::move(text);
        page.items.push_back(std::move(item));
        top += 10;
    }
    return page;
}

// Three letter pages; "Física" is on the second and third.
PreparedReport threePages() {
    PreparedReport report;
    report.pages = {pageWith({"Página uno", "CARLOS PÉREZ"}), pageWith({"Página dos", "FÍSICA I"}),
                    pageWith({"Página tres", "Laboratorio de física"})};
    return report;
}

QString pageLabel(const ReportPreview& preview) {
    return preview.findChild<QLabel*>(QStringLiteral("lblPagina"))->text();
}

class Preview : public ::testing::Test {
protected:
    QApplication& app = zd::testing::qtApp();  // before any widget
    // Members are built in order of declaration, so this must stay below app.
    ReportPreview preview{threePages(), nullptr};
};

TEST_F(Preview, OpensOnTheFirstPageAt100PercentAndMovesWithinThePages) {
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    EXPECT_EQ(pageLabel(preview), "Página 1 de 3");
    preview.show();
    preview.activateWindow();
    // Qt reports no focus widget for the application until one of its windows is active, so the
    // wait has to come before the keys are aimed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QWidget* keys = QApplication::focusWidget();  // the pages, not the find box
    ASSERT_NE(keys, nullptr);
    EXPECT_NE(keys->objectName(), "edtBuscar");
    QTest::keyClick(keys, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pageLabel(preview), "Página 3 de 3");
    QTest::mouseClick(preview.findChild<QWidget*>(QStringLiteral("spbSiguiente")), Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 3);  // past the last page stays there
    QTest::keyClick(keys, Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), 2);
    // A page number below the range is brought to the first page, as the click above was held at
    // the last.
    preview.showPage(-4);
    EXPECT_EQ(preview.currentPage(), 1);
}

TEST_F(Preview, FitsThePageToTheWindowAndZoomsWithinLimits) {
    preview.resize(900, 700);
    preview.show();
    // Lets the layout run, so that the viewport has its real size before the page is measured
    // against it.
    QApplication::processEvents();
    auto* scroll = preview.findChild<QScrollArea*>();
    auto* page = preview.findChild<QLabel*>(QStringLiteral("imgPagina"));
    const int letterWidthAt100 = page->width();  // 215.9 mm at 96 dpi
    // 215.9 / 25.4 * 96 = 816 pixels; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(letterWidthAt100, 816, 1);

    preview.fitPage();
    EXPECT_LE(page->height(), scroll->viewport()->height());
    EXPECT_LE(page->width(), scroll->viewport()->width());
    preview.fitWidth();
    QApplication::processEvents();
    EXPECT_LE(page->width(), scroll->viewport()->width());
    // The upper bound alone would also pass for a tiny page; this one makes sure the width is
    // really used.
    EXPECT_GT(page->width(), scroll->viewport()->width() * 0.9);

    // The zoom is a factor, not a percentage: 50 is cut to the upper limit of 4.0, and 0 is raised
    // to 0.1, shown as 10 %.
    preview.setZoom(50);
    EXPECT_DOUBLE_EQ(preview.zoom(), 4.0);
    preview.setZoom(0);
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.1);
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("lblZoom"))->text(), "10 %");
}

// Every key a keyboard gives "+" with zooms in, "-" out; a + typed in the find box is text.
TEST_F(Preview, ZoomsInAndOutByEveryPlusAndMinusKey) {
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QWidget* keys = QApplication::focusWidget();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool in;
    } cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier, true},   {Qt::Key_Equal, Qt::ControlModifier, true},
        {Qt::Key_Plus, Qt::KeypadModifier, true},    {Qt::Key_Plus, Qt::NoModifier, true},
        {Qt::Key_Minus, Qt::ControlModifier, false}, {Qt::Key_Minus, Qt::KeypadModifier, false},
    };
    for (const auto& c : cases) {
        // Each key is compared with the zoom just before it, so the table depends neither on the
        // size of a step nor on where the previous key left the zoom.
        const double before = preview.zoom();
        QTest::keyClick(keys, c.key, c.modifiers);
        if (c.in)
            EXPECT_GT(preview.zoom(), before) << c.key << " " << c.modifiers;
        else
            EXPECT_LT(preview.zoom(), before) << c.key << " " << c.modifiers;
    }
    auto* find = preview.findChild<QLineEdit*>(QStringLiteral("edtBuscar"));
    find->setFocus();
    const double before = preview.zoom();
    // The same keypad key zoomed in above, when the pages had the focus; here it must reach the
    // box as text and leave the zoom alone.
    QTest::keyClick(find, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(find->text(), QStringLiteral("+"));
    EXPECT_DOUBLE_EQ(preview.zoom(), before);
}

// It opens fitting the screen, then as the user left it (the frame keeps its own place).
TEST_F(Preview, OpensFittingTheScreenThenWhereTheUserLeftIt) {
    const QRect room = preview.screen()->availableGeometry();
    EXPECT_LE(preview.width(), room.width());
    EXPECT_LE(preview.height(), room.height());
    preview.rememberPlaceFor(QStringLiteral("ANA"));
    preview.show();
    // A window cannot be made smaller than its layout's minimum, so a wider minimum takes the
    // place of 880; otherwise the size asked for and the size obtained could differ.
    const QSize left(std::max(880, preview.minimumSizeHint().width()), 480);
    preview.resize(left);
    QApplication::processEvents();
    preview.close();
    // A second window, with nothing in common with the first but the name given to
    // rememberPlaceFor, has to come up in the size the first was left in.
    ReportPreview again(threePages(), nullptr);
    again.rememberPlaceFor(QStringLiteral("ANA"));
    again.show();
    EXPECT_EQ(again.size(), left);
}

TEST_F(Preview, FindIgnoresCaseAndAccentsAndGoesRoundThePages) {
    EXPECT_TRUE(preview.findNext(QStringLiteral("fisica")));
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_TRUE(preview.findNext(QStringLiteral("fisica")));
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_TRUE(preview.findNext(QStringLiteral("fisica")));
    EXPECT_EQ(preview.currentPage(), 2);  // round from the last page

    QString answer;
    // Set before the search, since the message box holds up findNext until it is closed.
    zd::testing::whenModalShown(
        [&](QWidget* box) { answer = static_cast<QMessageBox*>(box)->text(); });
    EXPECT_FALSE(preview.findNext(QStringLiteral("química")));
    EXPECT_EQ(answer, "No se encontró el texto \"química\".");
    // A failed search leaves the reader on the page where it began.
    EXPECT_EQ(preview.currentPage(), 2);
}

TEST_F(Preview, ExportProposesTheNameInTheDocumentsFolderAndSaysWhereItWrote) {
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::filesystem::path target = std::filesystem::temp_directory_path() /
                                         ("zd_preview_" + std::to_string(::getpid()) + ".pdf");
    preview.setSuggestedPdfName(QStringLiteral("Horario de Docentes - ACME - 01-02-2026.pdf"));
    QString proposedFolder, proposedName, told;
    zd::testing::whenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // This is the name box of Qt's own file dialog; a native dialog of the platform has no
        // such child, and the test would stop here.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        proposedFolder = dialog->directory().absolutePath();
        proposedName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // Armed before the dialog is accepted, because accepting lets the export go on to its
        // closing message, which also waits for an answer.
        zd::testing::whenModalShownOver(
            dialog, [&](QWidget* box) { told = static_cast<QMessageBox*>(box)->text(); });
        // The clerk types the whole path in the name box (selectFile of a path in another
        // folder changes the folder as the dialog's file model gets to it, not at once).
        name->setText(QString::fromStdString(target.string()));
        // QFileDialog declares accept as protected; through the base class it is public and, being
        // virtual, still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    preview.exportPdf();
    EXPECT_EQ(proposedFolder, documentsFolder());
    EXPECT_EQ(proposedName, "Horario de Docentes - ACME - 01-02-2026.pdf");
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(told, "El informe se guardó en " + QString::fromStdString(target.string()));
    std::filesystem::remove(target);
}

}  // namespace
}  // namespace zd::report
