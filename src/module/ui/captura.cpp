/*
 * Runs the search dialog for one lookup at a time. A run copies the caller's settings into the
 * dialog's members, opens the query without rows and then shows the dialog. Showing it runs the
 * real query, fills the column list and moves to the target's current value. Accepting copies the
 * chosen columns of the current row to FValores and, when there is a target, to its fields. The
 * members hold the state of one run, so scope guards reset the lent pointers on return and on
 * exception alike.
 */
#include "module/ui/captura.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "module/ui/captura_columns.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/widgets/dialog_placement.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/zp_field.h"

namespace zd::module::ui {

TCaptura* Captura = nullptr;

namespace {

std::string lineNumber(int i) {
    return std::to_string(i + 1);
}

// A textual test, one line at a time and whatever the case. It decides whether a further condition
// is joined with AND or has to begin the WHERE itself.
bool hasWhereClause(const StringList& query) {
    for (const std::string& line : query)
        if (upperCase(line).find("WHERE") != std::string::npos) return true;
    return false;
}

}  // namespace

bool EjecutarCaptura(suite::TZPField& control) {
    return Captura && Captura->EjecutarCaptura(control);
}

bool TCaptura::EjecutarCaptura(suite::TZPField& control) {
    FBoAbrir = control.Tag == 0;
    if (!control.Conexion)
        throw Error("El botón de consulta '" + control.objectName().toStdString() +
                    "' no tiene conexión con el servidor de aplicaciones");
    // Cleared also when the run throws; otherwise a later direct run would have writeDestination
    // set LookUpValue on the control of an earlier one.
    struct LookupScope {
        suite::TZPField*& current;
        ~LookupScope() { current = nullptr; }
    } scope{lookupControl_};
    lookupControl_ = &control;
    return EjecutarCaptura(control.Conexion->server(), control.DataSet, control.SQL,
                           control.Variables, control.Destino, control.Valores, &control.Titulos,
                           control.Titulo);
}

bool TCaptura::EjecutarCaptura(server::Connection& connection, db::DataSet* target,
                               const StringList& query, const StringList& variables,
                               const StringList& destinations, StringList& values,
                               const StringList* titles, const std::string& caption) {
    // Whatever way the run ends, the connection and the caller's titles are only lent.
    struct RunScope {
        TCaptura& dialog;
        ~RunScope() {
            dialog.capturing_ = false;
            dialog.CdsTmp.close();
            dialog.titles_ = nullptr;
            dialog.CdsTmp.remoteServer = nullptr;
        }
    } scope{*this};
    // The dialog is reused, so a double-click of the previous run must not make a cancelled one
    // count as accepted.
    acceptedByDoubleClick_ = false;
    const StringList givenVariables = variables;  // the caller may hand in our own lists
    const StringList givenDestinations = destinations;
    FVariables = givenVariables;
    FValores.clear();
    FDestino = givenDestinations;
    FDataSet = target;
    setWindowTitle(QString::fromStdString(caption));

    CdsTmp.close();
    CdsTmp.remoteServer = &connection;
    CdsTmp.setCommandText("");
    CdsTmp.setCommandText(query.text());
    ZSDBQbe1->SetDataset(&CdsTmp);
    // Must be set before the opening below, because CdsTmpAfterOpen reads it to label the columns.
    titles_ = titles;
    openEmpty(query);

    DBGrid1->setEnabled(true);
    // From here to the end of the run showEvent calls FormShow and accepting captures values.
    // EjecutarConsulta never sets it, which is what makes it a plain listing.
    capturing_ = true;
    widgets::centreOverActiveWindow(*this);
    // A double-click ends the dialog with reject(), so its flag has to be tested beside the result
    // of exec().
    const bool accepted = exec() == QDialog::Accepted || acceptedByDoubleClick_;
    // A step that stopped at its third variable has already put two values into FValores, and
    // those two replace the caller's list.
    if (!FValores.empty()) values = FValores;
    return accepted;
}

void TCaptura::openEmpty(const StringList& query) {
    const bool where = hasWhereClause(query);
    ZSDBQbe1->Tag = where ? 1 : 0;
    FormatSettings& settings = formatSettings();
    if (trim(settings.shortDate).empty()) settings.shortDate = "dd/MM/yyyy";  // process-wide
    ZSDBQbe1->dateFormat = settings.shortDate;
    ZSDBQbe1->SQLUpperCase = true;  // text criteria compare upper-cased
    // Criteria typed for another query name columns this one may not have.
    const bool otherQuery = query.text() != previousQuery_;
    previousQuery_ = query.text();
    ZSDBQbe1->Inicializar(otherQuery);
    ZSDBQbe1->Zquery(where ? " AND 1=0" : " WHERE 1=0");
}

// Runs inside Qt's event delivery, which exceptions must not cross, so errors of FormShow are
// dealt with here and not by the caller of the run.
void TCaptura::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (capturing_) suite::runShowingErrors([this] { FormShow(); });
}

void TCaptura::FormShow() {
    ZSDBQbe1->setAutoRaise(false);
    const QDate today = QDate::currentDate();
    // For 2009 this gives "Versión 09.0 2009": the year's last two digits, zero-filled, then the
    // whole year.
    LblVersion->setText(QStringLiteral("Versión %1.0 %2")
                            .arg(today.year() % 100, 2, 10, QLatin1Char('0'))
                            .arg(today.year()));
    if (FBoAbrir)
        ZSDBQbe1->Zquery("");
    else
        ZSDBQbe1->click();  // asks for criteria; its errors go to the error box

    // Filled after the query has run, as it needs the columns. Codigos and the visible items must
    // stay in step: entry i holds the field name by which edtBusquedaChange searches, item i the
    // title. With two titles for three columns, the third item shows its field name.
    CmbCampos->clear();
    CmbCampos->Codigos.clear();
    const bool withTitles = titles_ && !titles_->empty();
    for (int i = 0; i < CdsTmp.fieldCount(); ++i) {
        const std::string& name = CdsTmp.field(i).name();
        CmbCampos->Codigos.add(name);
        const bool titled = withTitles && i < titles_->count();
        CmbCampos->addItem(QString::fromStdString(titled ? (*titles_)[i] : name));
    }
    if (CmbCampos->count() > 0) CmbCampos->setCurrentIndex(0);
    edtBusqueda->clear();
    edtValor->clear();
    goToTargetValue();
    // Comes after edtBusqueda is cleared, since that clearing can fire edtBusquedaChange, which
    // hides this label.
    LblSinCoincidencia->setText(QStringLiteral("La consulta no devolvió ningún registro."));
    LblSinCoincidencia->setVisible(!CdsTmp.active() || CdsTmp.isEmpty());
    edtBusqueda->setFocus(Qt::OtherFocusReason);  // typed letters search at once
}

// Titles are applied all or none: three titles for four columns bring the message, and the columns
// keep their labels.
void TCaptura::CdsTmpAfterOpen() {
    if (!titles_ || titles_->empty()) return;
    if (titles_->count() != CdsTmp.fieldCount()) {
        suite::dialogs().message("[Error en TITULOS][Falta definicion de titulos]");
        return;
    }
    for (int i = 0; i < CdsTmp.fieldCount(); ++i) CdsTmp.field(i).setDisplayLabel((*titles_)[i]);
}

void TCaptura::Datos1DataChange() {
    BitBtnAceptar->setEnabled(CdsTmp.active() && !CdsTmp.isEmpty());
}

// In a plain listing this is the same as accepting. In a capture run the pick counts as accepted
// even if the step stopped at a message.
void TCaptura::DBGrid1DblClick() {
    if (!CdsTmp.active() || CdsTmp.isEmpty()) return;
    if (!capturing_) {
        accept();
        return;
    }
    suite::runShowingErrors([this] { BitBtnAceptarClick(); });
    // reject() only asks the modal loop to end. exec() returns after this handler has finished, so
    // the flag set next is still seen by the run.
    reject();
    acceptedByDoubleClick_ = true;
}

void TCaptura::BitBtnAceptarClick() {
    for (int i = 0; i < FVariables.count(); ++i) {
        const std::string name = upperCase(trim(FVariables[i]));
        if (name.empty()) {
            suite::dialogs().message("[Error en VARIABLES][Linea (" + lineNumber(i) + ") vacia ]");
            return;
        }
        FVariables[i] = name;
        const db::Field* column = columnNamed(CdsTmp, name);
        if (FDataSet && !column) {
            suite::dialogs().message("[Error en VARIABLES][no existe variable <" + name +
                                     "> en Query ]");
            return;
        }
        // Without a target the data layer names the missing column.
        FValores.add((column ? *column : CdsTmp.fieldByName(name)).asString());
        // Without a target the run only collects values, and destinations are not looked at.
        if (!FDataSet) continue;

        const std::string dest = i < FDestino.count() ? upperCase(trim(FDestino[i])) : "";
        if (i < FDestino.count()) FDestino[i] = dest;
        if (dest.empty()) {
            suite::dialogs().message("[Error en DESTINO][Linea (" + lineNumber(i) + ") vacia ]");
            return;
        }
        if (!FDataSet->isEditing() && FDataSet->active() && !FDataSet->readOnly)
            FDataSet->edit();  // the clerk's pick starts the edit
        // Asked again because a closed or read-only dataset was not put into edit above; its value
        // stays in FValores only.
        if (FDataSet->isEditing()) writeDestination(dest, FValores[i]);
    }
}

// The lookup key is stored before the field is written, so handlers fired by the write already
// find the key of the picked row. A key column that is not in the query is reported, but the field
// is still written.
void TCaptura::writeDestination(const std::string& dest, const std::string& value) {
    if (lookupControl_) {
        suite::TZPField& control = *lookupControl_;
        if (control.LookUpField.empty()) {
            // Without a key field, no key of an earlier pick may remain.
            control.LookUpValue.clear();
        } else if (const db::Field* key =
                       columnNamed(CdsTmp, upperCase(trim(control.LookUpField)))) {
            control.LookUpValue = key->asString();
        } else {
            suite::dialogs().error(" Error de parametrización de componente [" +
                                   control.objectName().toStdString() + "] campo LookUpField [" +
                                   control.LookUpField + "] no encontrado en query de consulta ");
        }
    }
    db::Field& target = FDataSet->fieldByName(dest);
    // The raised tag tells the field's handlers that the value comes from this dialog.
    struct TagScope {
        db::Field& field;
        int kept;
        ~TagScope() { field.tag = kept; }
    } tagScope{target, target.tag};
    // A tag of 5 reads 1005 during the write; tagScope puts 5 back even when the field refuses the
    // value.
    target.tag += 1000;
    target.setAsString(value);
}

std::optional<std::vector<Value>> TCaptura::EjecutarConsulta(server::Connection& connection,
                                                             const StringList& query,
                                                             const std::string& caption) {
    // The connection is only lent for the run, whatever way it ends.
    struct RunScope {
        db::ClientDataSet& dataSet;
        ~RunScope() {
            dataSet.close();
            dataSet.remoteServer = nullptr;
        }
    } scope{CdsTmp};
    CdsTmp.close();
    CdsTmp.remoteServer = &connection;
    CdsTmp.setCommandText(query.text());
    setWindowTitle(QString::fromStdString(caption));
    CdsTmp.open();
    Datos1DataChange();
    std::optional<std::vector<Value>> chosen;
    widgets::centreOverActiveWindow(*this);
    // An accepted but empty list also gives none. The values are copied here because the guard
    // closes CdsTmp on leaving.
    if (exec() == QDialog::Accepted && !CdsTmp.isEmpty()) {
        chosen.emplace();
        for (int i = 0; i < CdsTmp.fieldCount(); ++i) chosen->push_back(CdsTmp.field(i).value());
    }
    return chosen;
}

}  // namespace zd::module::ui
