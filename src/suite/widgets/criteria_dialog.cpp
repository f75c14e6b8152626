/*
 * Lets the user edit query criteria as table rows, with a field combo, an operator combo and a
 * value box in each. The cell widgets hold the criteria being edited: rows are filled from the
 * initial criteria and read back by criteria() on demand. Accepting first has the query component
 * build the condition, so the dialog closes as accepted only when that raises no error; running
 * the query is left to the caller.
 */
#include "suite/widgets/criteria_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "platform/core/text.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/message_boxes.h"

namespace zd::suite {
namespace {

// The operators a field of that kind takes, in their words, with their codes as data; the
// first is the one a new condition starts with ("contiene" for a text).
void fillOperators(QComboBox& combo, bool text) {
    // Read before clear() empties the combo, so the choice survives a change of field where it
    // still applies: "=" stays when going from a text to a number, while "CONTIENE" is no longer
    // offered and gives way to the first entry, "=".
    const QString chosen = combo.currentData().toString();
    combo.clear();
    for (const TZSDBQbe::Operator& op : TZSDBQbe::operators())
        if (text || !op.textOnly)
            combo.addItem(QString::fromUtf8(op.words), QString::fromLatin1(op.code));
    const int kept = combo.findData(chosen);
    combo.setCurrentIndex(kept >= 0 ? kept : 0);
}

// The order must match the header labels set in the constructor, and the table is created with
// three columns for it.
enum Column { FieldColumn, OperatorColumn, ValueColumn };

}  // namespace

CriteriaDialog::CriteriaDialog(const TZSDBQbe& qbe, const std::vector<TZSDBQbe::Criterion>& initial,
                               QWidget* parent)
    : QDialog(parent), qbe_(qbe), table_(new QTableWidget(0, 3, this)) {
    setWindowTitle(QStringLiteral("Consulta por ejemplo"));
    resize(520, 300);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Campo"), QStringLiteral("Operador"), QStringLiteral("Valor")});
    table_->horizontalHeader()->setSectionResizeMode(ValueColumn, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* add =
        buttons->addButton(QStringLiteral("A&gregar condición"), QDialogButtonBox::ActionRole);
    QPushButton* remove =
        buttons->addButton(QStringLiteral("&Quitar"), QDialogButtonBox::ActionRole);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    widgets::nameControl(this, "FrmCriterios");
    table_->setAccessibleName(QStringLiteral("Condiciones"));
    widgets::nameControl(table_, "GrdCriterios");
    widgets::nameControl(add, "BitBtnAgregar");
    widgets::nameControl(remove, "BitBtnQuitar");
    widgets::nameControl(ok, "BitBtnAceptar");
    widgets::nameControl(cancel, "BitBtnCancelar");
    connect(add, &QPushButton::clicked, this, [this] { addCriterion({}); });
    connect(remove, &QPushButton::clicked, this, [this] { removeCurrentCriterion(); });
    // Goes through tryAccept() rather than straight to accept(), so refused criteria leave the
    // dialog open with the rows as typed.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { tryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (const auto& criterion : initial) addCriterion(criterion);
    // Without initial criteria the user still gets one blank row to fill in.
    if (initial.empty()) addCriterion({});
}

void CriteriaDialog::addCriterion(const TZSDBQbe::Criterion& criterion) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* fields = new QComboBox(table_);
    fields->setAccessibleName(QStringLiteral("Campo de la condición %1").arg(row + 1));
    for (const TZSDBQbe::Choice& choice : qbe_.fieldChoices())
        fields->addItem(QString::fromStdString(choice.label), QString::fromStdString(choice.name));
    // Matches the whole name regardless of letter case, as the component's own lookups of linked
    // fields do. A blank or unknown name falls back to the first choice.
    const int chosen = fields->findData(QString::fromStdString(trim(criterion.field)), Qt::UserRole,
                                        Qt::MatchFixedString);
    fields->setCurrentIndex(chosen >= 0 ? chosen : 0);
    auto* op = new QComboBox(table_);
    op->setAccessibleName(QStringLiteral("Operador de la condición %1").arg(row + 1));
    const auto isText = [this](const QString& name) {
        for (const TZSDBQbe::Choice& choice : qbe_.fieldChoices())
            if (sameText(choice.name, name.toStdString())) return choice.text;
        return false;
    };
    fillOperators(*op, isText(fields->currentData().toString()));
    // The operators must already be filled for the field's kind, or there would be nothing to
    // find. A criterion may give its operator as words: "empieza por" becomes "EMPIEZA". One that
    // is not offered leaves the first entry selected.
    const int opIndex = op->findData(QString::fromStdString(TZSDBQbe::operatorCode(criterion.op)));
    if (opIndex >= 0) op->setCurrentIndex(opIndex);
    // The operator combo is the connection's context object, so the handler is dropped when that
    // combo is destroyed.
    connect(fields, &QComboBox::currentIndexChanged, op,
            [fields, op, isText] { fillOperators(*op, isText(fields->currentData().toString())); });
    auto* value = new QLineEdit(QString::fromStdString(criterion.value), table_);
    value->setAccessibleName(QStringLiteral("Valor de la condición %1").arg(row + 1));
    // The table takes ownership of the cell widgets, so removing the row also disposes of them.
    table_->setCellWidget(row, FieldColumn, fields);
    table_->setCellWidget(row, OperatorColumn, op);
    table_->setCellWidget(row, ValueColumn, value);
    table_->setCurrentCell(row, ValueColumn);
    value->setFocus();  // the clerk types the value at once
}

void CriteriaDialog::removeCurrentCriterion() {
    // The row is -1 when no cell is current, for example once the last row has been removed.
    const int row = table_->currentRow();
    if (row >= 0) table_->removeRow(row);
}

// Counts rows, including those with a blank value that criteria() leaves out.
int CriteriaDialog::criterionCount() const {
    return table_->rowCount();
}

// Rows with a blank value are skipped, so a row left unfilled is no error, and a table of only
// such rows gives an empty list, which means the base query. The value is passed on untrimmed
// because "LIKE" compares it as typed.
std::vector<TZSDBQbe::Criterion> CriteriaDialog::criteria() const {
    std::vector<TZSDBQbe::Criterion> result;
    for (int row = 0; row < table_->rowCount(); ++row) {
        auto* fields = qobject_cast<QComboBox*>(table_->cellWidget(row, FieldColumn));
        auto* op = qobject_cast<QComboBox*>(table_->cellWidget(row, OperatorColumn));
        auto* value = qobject_cast<QLineEdit*>(table_->cellWidget(row, ValueColumn));
        if (!fields || !op || !value || trim(value->text().toStdString()).empty()) continue;
        result.push_back({fields->currentData().toString().toStdString(),
                          op->currentData().toString().toStdString(), value->text().toStdString()});
    }
    return result;
}

void CriteriaDialog::tryAccept() {
    try {
        // Called only for the errors it throws; the text is discarded. It builds the condition as
        // apply() does, so a value such as "abc" for an integer field is reported here, before the
        // dataset is touched.
        qbe_.conditionText(criteria());
    } catch (const std::exception& e) {
        widgets::showErrorBox(this, e.what());
        return;
    }
    accept();
}

}  // namespace zd::suite
