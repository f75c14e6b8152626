/*
 * Shows the stored synchronisation attempts of one contract and the failed ones of the company,
 * and lets the user send them again. The teacher and contract are taken once, in the constructor,
 * and later reads and retries use that pair. Both retry handlers follow the same path: send, call
 * refresh() so the lists show the new attempts, then tell the outcome. Reading and sending run
 * inside runShowingErrors, which is where errors thrown on the way end up.
 */
#include "module/ui/frm_sincronizaciones.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "module/header/contract_retry.h"
#include "module/header/header_rules.h"
#include "module/header/sync_history.h"
#include "module/ui/sync_message_text.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "suite/services/dialogs.h"

namespace zd::module::ui {
namespace {

// The short columns as wide as their texts; the last `wrapping` ones (answers, messages)
// share the rest and wrap, every row as high as its texts need, whatever the dialog's size.
QTableWidget* table(const char* name, const QStringList& titles, int wrapping, QWidget* parent) {
    // The column count comes from the titles, so `wrapping` must not exceed it. With 5 titles and
    // wrapping 2, columns 0 to 2 fit their contents and columns 3 and 4 stretch.
    const int columns = static_cast<int>(titles.size());
    auto* grid = new QTableWidget(0, columns, parent);
    grid->setObjectName(QString::fromUtf8(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideNone);
    grid->verticalHeader()->setVisible(false);
    // The vertical header still governs the row heights although it is hidden; this mode
    // recomputes them when wrapped texts change.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int c = 0; c < columns; ++c)
        grid->horizontalHeader()->setSectionResizeMode(
            c, c < columns - wrapping ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    return grid;
}

// Setting the row count first drops surplus rows from the previous read, and setItem takes
// ownership of the new item and deletes the one it replaces. The cells of a row must be in the
// order of the table's titles.
void fill(QTableWidget& grid, const std::vector<std::vector<std::string>>& rows) {
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            grid.setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[r][c])));
}

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // a retry by accident.
    b->setAutoDefault(false);
    return b;
}

std::string when(const SyncAttempt& a) {
    return formatDateTime(formatSettings().shortDate + " HH:mm:ss", a.when);
}

}  // namespace

// The contract is not followed afterwards: if the current header moves while the form is open, the
// lists and the retry stay with the one read here.
TFrmSincronizaciones::TFrmSincronizaciones(HeaderRules& dm, QWidget* parent)
    : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("FrmSincronizaciones"));
    setWindowTitle(QStringLiteral("Sincronizaciones con el sistema académico"));
    resize(1000, 460);  // within the host's window as it opens (1280 × 880)
    // Fields are read only when there is a record. Otherwise teacher_ stays 0 and contract_ empty,
    // and the empty contract_ is what the label, the retry button and refresh() test.
    if (!dm_.QryDiZoduv.isEmpty()) {
        teacher_ = dm_.QryDiZoduv.fieldByName("COD_EMPL").asFloat();
        // Trimmed so that a number made of blanks counts as no contract.
        contract_ = trim(dm_.QryDiZoduv.fieldByName("NRO_CONT").asString());
    }

    PgcSincronizaciones = new QTabWidget(this);
    PgcSincronizaciones->setObjectName(QStringLiteral("PgcSincronizaciones"));

    auto* contractPage = new QWidget(PgcSincronizaciones);
    contractPage->setObjectName(QStringLiteral("TbsContrato"));
    auto* contractLayout = new QVBoxLayout(contractPage);
    LblContrato = new QLabel(contractPage);
    LblContrato->setObjectName(QStringLiteral("LblContrato"));
    LblContrato->setText(QString::fromStdString(
        contract_.empty() ? std::string("No hay un horario actual.")
                          : "Docente " + sqlNumber(teacher_) + " · Contrato " + contract_));
    GrdContrato =
        table("GrdContrato",
              {QStringLiteral("Fecha"), QStringLiteral("Usuario"), QStringLiteral("Resultado"),
               QStringLiteral("Respuesta"), QStringLiteral("Mensaje")},
              2, contractPage);
    BtnReintentar = button("BtnReintentar", "&Reintentar", contractPage);
    BtnReintentar->setEnabled(!contract_.empty());
    auto* contractButtons = new QHBoxLayout();
    contractButtons->addStretch(1);
    contractButtons->addWidget(BtnReintentar);
    contractLayout->addWidget(LblContrato);
    contractLayout->addWidget(GrdContrato, 1);
    contractLayout->addLayout(contractButtons);
    PgcSincronizaciones->addTab(contractPage, QStringLiteral("Contrato actual"));

    auto* failedPage = new QWidget(PgcSincronizaciones);
    failedPage->setObjectName(QStringLiteral("TbsFallidos"));
    auto* failedLayout = new QVBoxLayout(failedPage);
    GrdFallidos =
        table("GrdFallidos",
              {QStringLiteral("Fecha"), QStringLiteral("Docente"), QStringLiteral("Contrato"),
               QStringLiteral("Resultado"), QStringLiteral("Respuesta")},
              1, failedPage);
    BtnReintentarTodos = button("BtnReintentarTodos", "Reintentar &todos", failedPage);
    auto* failedButtons = new QHBoxLayout();
    failedButtons->addStretch(1);
    failedButtons->addWidget(BtnReintentarTodos);
    failedLayout->addWidget(GrdFallidos, 1);
    failedLayout->addLayout(failedButtons);
    PgcSincronizaciones->addTab(failedPage, QStringLiteral("Fallidos de la empresa"));

    BtnCerrar = button("BtnCerrar", "&Cerrar", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PgcSincronizaciones, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(BtnCerrar);
    layout->addLayout(bottom);

    connect(BtnReintentar, &QPushButton::clicked, this, [this] { BtnReintentarClick(); });
    connect(BtnReintentarTodos, &QPushButton::clicked, this, [this] { BtnReintentarTodosClick(); });
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // A failed read must not escape the constructor: the form still opens and can be closed, with
    // the lists filled as far as the read got.
    suite::runShowingErrors([this] { refresh(); });
}

// The contract's list is read and shown before the failures are asked for. If the second read
// throws, the first list is already new while the second keeps its old rows.
void TFrmSincronizaciones::refresh() {
    SyncHistory history(*dm_.QryTemporal.remoteServer);
    std::vector<std::vector<std::string>> rows;
    if (!contract_.empty())
        for (const SyncAttempt& a :
             history.contractHistory(DataModuleCore::companyCode(), teacher_, contract_))
            rows.push_back({when(a), a.user, syncResultText(a.result), a.answer,
                            readableContractMessage(a.message).toStdString()});
    // Without a contract `rows` is still empty here, which leaves the list with no rows.
    fill(*GrdContrato, rows);
    rows.clear();
    for (const SyncAttempt& a : history.lastFailures(DataModuleCore::companyCode()))
        rows.push_back(
            {when(a), sqlNumber(a.teacher), a.contract, syncResultText(a.result), a.answer});
    fill(*GrdFallidos, rows);
    // `rows` now holds the failures, not the contract's attempts, so the button is enabled just
    // when there is something to send.
    BtnReintentarTodos->setEnabled(!rows.empty());
}

void TFrmSincronizaciones::BtnReintentarClick() {
    suite::runShowingErrors([this] {
        const UpdateResult outcome = retryContractUpdate(dm_, teacher_, contract_);
        // Refreshed before any message, so the new attempt is in the list behind the box and a
        // thrown failure cannot skip the reading.
        refresh();
        if (outcome.shown) suite::dialogs().information(*outcome.shown);
        // An outcome may carry both a message and a failure: the message comes first, then the
        // throw takes the failure to the error box. The last line is reached with neither and says
        // why nothing was sent.
        if (outcome.failure) throw *outcome.failure;
        if (!outcome.shown) suite::dialogs().information("No se envió: " + outcome.answer);
    });
}

void TFrmSincronizaciones::BtnReintentarTodosClick() {
    suite::runShowingErrors([this] {
        QProgressDialog progress(QStringLiteral("Reintentando las sincronizaciones..."),
                                 QStringLiteral("&Detener"), 0, 1, this);
        progress.setObjectName(QStringLiteral("PrgReintentos"));
        // For a modal progress box setValue() also processes events, which is how a click on
        // Detener gets noticed during the loop. It also blocks this form, so a second retry cannot
        // start meanwhile.
        progress.setWindowModality(Qt::WindowModal);
        // Shows the box at once instead of after Qt's default wait of 4 seconds.
        progress.setMinimumDuration(0);
        // Called with the number already done; its false result asks for a stop. The maximum of 1
        // given above is a placeholder until the first call brings the total. The label names the
        // contract in progress: with total 3, done 0 gives "1 de 3", and done 3 gives "3 de 3"
        // because of the min.
        const RetryAllOutcome outcome = retryFailedUpdates(dm_, [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            progress.setLabelText(QStringLiteral("Reintentando %1 de %2...")
                                      .arg(std::min(done + 1, total))
                                      .arg(total));
            return !progress.wasCanceled();
        });
        progress.reset();
        refresh();
        // With 4 sent, 2 failures and a stop this reads "4 enviado(s), 2 sin éxito (detenido).",
        // followed by one line per failure.
        std::string text = std::to_string(outcome.sent) + " enviado(s), " +
                           std::to_string(outcome.failures.size()) + " sin éxito" +
                           (outcome.stopped ? " (detenido)." : ".");
        for (const std::string& failure : outcome.failures) text += "\n" + failure;
        suite::dialogs().information(text);
    });
}

}  // namespace zd::module::ui
