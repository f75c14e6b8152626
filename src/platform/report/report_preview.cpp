#include "platform/report/report_preview.h"

#include <memory>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/error.h"
#include "platform/report/report_painter.h"

namespace zd::report {
namespace {

constexpr double kScreenDpi = 96;  // zoom 100 %

void showError(QWidget* parent, const Error& error) {
    QMessageBox::critical(parent, QStringLiteral("Error"), QString::fromStdString(error.message()));
}

}  // namespace

ReportPreview::ReportPreview(PreparedReport report, QPrinter* printer, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), printer_(printer) {
    setWindowTitle(QStringLiteral("Vista preliminar"));
    auto* pages = new QWidget;
    auto* pageColumn = new QVBoxLayout(pages);
    for (int index = 0; index < pageCount(); ++index) {
        auto* page = new QLabel;
        page->setObjectName(QStringLiteral("page%1").arg(index + 1));
        page->setPixmap(QPixmap::fromImage(pageImage(report_, index, kScreenDpi)));
        pageColumn->addWidget(page, 0, Qt::AlignHCenter);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(pages);
    scroll->setAlignment(Qt::AlignHCenter);

    auto* print = new QPushButton(QStringLiteral("Imprimir"));
    auto* exportButton = new QPushButton(QStringLiteral("Exportar PDF"));
    auto* close = new QPushButton(QStringLiteral("Cerrar"));
    connect(print, &QPushButton::clicked, this, &ReportPreview::printPages);
    connect(exportButton, &QPushButton::clicked, this, &ReportPreview::exportPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll);
    resize(900, 700);
}

void ReportPreview::printPages() {
    std::unique_ptr<QPrinter> own;
    QPrinter* printer = printer_;
    if (!printer) printer = (own = std::make_unique<QPrinter>(QPrinter::HighResolution)).get();
    QPrintDialog dialog(printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        printReport(report_, *printer);
    } catch (const Error& error) {
        showError(this, error);
    }
}

void ReportPreview::exportPdf() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar a PDF"), QString(), QStringLiteral("Archivos PDF (*.pdf)"));
    if (path.isEmpty()) return;
    try {
        writePdf(report_, path.toStdString());
    } catch (const Error& error) {
        showError(this, error);
    }
}

}  // namespace zd::report
