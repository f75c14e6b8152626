/*
 * Measures the preparation in headers on a modal dialog and turns its cancel button into an
 * exception. A report within the threshold gets no dialog, and then pageFinished does nothing.
 */
#include "module/report/report_progress.h"

#include <algorithm>

#include <QApplication>
#include <QProgressDialog>

#include "platform/db/dataset.h"

namespace zd::module {

ReportProgress::ReportProgress(const db::DataSet& headers, QWidget* parent, int threshold) {
    const int count = headers.recordCount();
    if (count <= threshold) return;
    dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Preparando el informe…"),
                                                QStringLiteral("Cancelar"), 0, count, parent);
    dialog_->setObjectName(QStringLiteral("dlgProgresoInforme"));
    dialog_->setWindowTitle(QStringLiteral("Horario de Docentes"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    // With Qt's defaults the dialog would reset and hide on reaching its maximum, although the
    // last header may still have pages to come.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
    dialog_->show();
    QApplication::processEvents();
}

// Defined here because unique_ptr needs the complete QProgressDialog to delete it.
ReportProgress::~ReportProgress() = default;

void ReportProgress::pageFinished(int pageNumber, int headersReached) {
    if (!dialog_) return;
    dialog_->setLabelText(QStringLiteral("Preparando el informe… página %1").arg(pageNumber));
    dialog_->setValue(std::min(headersReached, dialog_->maximum()));
    // Handles a waiting click on the cancel button, so that the test below sees it.
    QApplication::processEvents();
    if (dialog_->wasCanceled()) throw ReportCancelled{};
}

}  // namespace zd::module
