// The program's file box opens wide enough for its list: the name, size, type and date
// columns with their titles whole, nothing to scroll sideways to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/qt_app.h"

namespace zd::testing {
namespace {

TEST(FileBox, OpensWideEnoughForEveryColumnOfItsList) {
    qtApp();
    widgets::FileChoice choice;
    choice.objectName = QStringLiteral("dlgExportarCsv");
    choice.caption = QStringLiteral("Exportar líneas");
    choice.directory = QDir::tempPath();
    choice.suggestedName = QStringLiteral("horario.csv");
    choice.filter = QStringLiteral("Hojas de cálculo CSV (*.csv)");
    choice.saving = true;
    const auto box = widgets::newFileDialog(nullptr, choice);
    box->setViewMode(QFileDialog::Detail);
    box->show();
    QApplication::processEvents();
    auto* list = box->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    const QHeaderView& titles = *list->header();
    int shown = 0;
    for (int column = 0; column < titles.count(); ++column) {
        if (titles.isSectionHidden(column)) continue;
        ++shown;
        EXPECT_GE(titles.sectionSize(column), titles.sectionSizeHint(column))
            << titles.model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    EXPECT_EQ(shown, 4);
    EXPECT_LE(titles.length(), list->viewport()->width());
}

}  // namespace
}  // namespace zd::testing
