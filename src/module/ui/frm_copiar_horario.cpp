/*
 * A modal dialog that gathers a copy target and hands it to copySchedule. The constructor reads
 * the current header once, for the introduction and the preselected contract, so a header must be
 * current when the dialog is made. Accepting packs the controls' values into a CopyTarget, runs
 * the copy and closes only when nothing was refused.
 */
#include "module/ui/frm_copiar_horario.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "module/lines/line_rules.h"
#include "module/lines/schedule_copy.h"
#include "platform/core/text.h"
#include "suite/services/dialogs.h"

namespace zd::module::ui {
namespace {

DateTime dayOf(const QDate& date) {
    return DateTime::fromDate(date.year(), date.month(), date.day());
}

// Only the calendar day is carried over; any time of day is dropped.
QDate qDate(DateTime value) {
    const DateTime::Parts p = value.parts();
    return QDate(p.year, p.month, p.day);
}

QDateEdit* dateEdit(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

QLineEdit* lineEdit(const char* name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace

TFrmCopiarHorario::TFrmCopiarHorario(LineRules& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("FrmCopiarHorario"));
    setWindowTitle(QStringLiteral("Copiar horario"));
    setMinimumWidth(420);
    const db::ClientDataSet& header = dm_.QryDiZoduv;
    const std::string source = trim(header.fieldByName("NRO_CONT").asString());

    auto* intro = new QLabel(
        QString::fromStdString("Copia las líneas del contrato " + source + " del docente " +
                               sqlNumber(header.fieldByName("COD_EMPL").asFloat()) +
                               " al horario que indique, con el nuevo período."),
        this);
    intro->setObjectName(QStringLiteral("LblCopia"));
    intro->setWordWrap(true);
    CmbNroCont = new QComboBox(this);
    CmbNroCont->setObjectName(QStringLiteral("CmbNroCont"));
    // The choices come from the teacher's contracts, and the list is not editable, so a contract
    // outside it cannot be typed.
    for (const std::string& contract : teacherContracts(dm_))
        CmbNroCont->addItem(QString::fromStdString(contract));
    // Preselects the source contract. The source was trimmed, and an entry is selected only if its
    // text matches; otherwise the selection stays as it was.
    CmbNroCont->setCurrentText(QString::fromStdString(source));
    EdtPerAcad = lineEdit("EdtPerAcad", 6, this);
    EdtNumCicl = lineEdit("EdtNumCicl", 12, this);
    DtpFecInic = dateEdit("DtpFecInic", this);
    DtpFecFina = dateEdit("DtpFecFina", this);
    const QDate today = qDate(DateTime::today());
    DtpFecInic->setDate(today);
    // Qt keeps the day within the target month: starting on 31 October, four months later gives
    // the last day of February.
    DtpFecFina->setDate(today.addMonths(4));

    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Contrato destino"), CmbNroCont);
    form->addRow(QStringLiteral("Período académico"), EdtPerAcad);
    form->addRow(QStringLiteral("Ciclo"), EdtNumCicl);
    form->addRow(QStringLiteral("Fecha inicial"), DtpFecInic);
    form->addRow(QStringLiteral("Fecha final"), DtpFecFina);

    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(BtnAceptar);
    buttons->addWidget(BtnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The texts are passed on as typed, without trimming or checking, so an empty period or cycle
// reaches copySchedule as an empty string.
CopyTarget TFrmCopiarHorario::target() const {
    return {CmbNroCont->currentText().toStdString(), EdtPerAcad->text().toStdString(),
            EdtNumCicl->text().toStdString(), dayOf(DtpFecInic->date()), dayOf(DtpFecFina->date())};
}

void TFrmCopiarHorario::BtnAceptarClick() {
    // The click arrives through a Qt signal, and Qt does not support exceptions passing out of a
    // slot, so the work runs inside the suite's error wrapper.
    suite::runShowingErrors([this] {
        const CopyTarget wanted = target();
        const BatchOutcome outcome = copySchedule(dm_, wanted);
        if (!outcome.refusals.empty()) {
            suite::dialogs().information("No se copió ninguna línea.\n" +
                                         refusalsText(outcome.refusals));
            // Returning without accept keeps the dialog open with its values, ready for another
            // attempt.
            return;
        }
        suite::dialogs().information("Se copiaron " + std::to_string(outcome.saved) +
                                     " línea(s) al contrato " + trim(wanted.contract) + ".");
        // The dialog is accepted before the later failure is raised: the copy is already stored,
        // and a form left open would invite a second one.
        accept();
        if (outcome.afterCommitFailure) throw *outcome.afterCommitFailure;  // the copy is stored
    });
}

}  // namespace zd::module::ui
