#pragma once
// `TCaptura`: the search and capture dialog. One instance is made at load
// (host/module_objects.h), reachable as Captura while loaded, and reused for every run.
//
// A run (EjecutarCaptura) opens the caller's query on the application server in CdsTmp
// (provider "DtsPTemporal"), first without rows, then, while showing, with all its rows
// (FBoAbrir) or with the criteria the user gives to ZSDBQbe1. The user finds a row by the
// beginning of a value in the column chosen in CmbCampos (edtBusqueda), by a value typed
// apart (edtValor + SpeedButton1) or by criteria, and accepts it ("Aceptar", Enter, or a
// double-click on a row). The accept step puts the row's values of FVariables into FValores
// and writes them into the FDestino fields of the target dataset, putting a browsed one into
// edit first (a pick is the clerk's change; a dataset that takes no changes is left alone).
// Messages go to the suite's boxes (suite::dialogs()).
//
// For the keyboard: the list opens on the row of the target field's current value, the focus
// in edtBusqueda; Up, Down, Re Pág and Av Pág there move the list; letters typed on the list
// go to edtBusqueda; LblSinCoincidencia says when no row begins with the text sought (or the
// query gave none).
//
// EjecutarConsulta is a plain listing without the search and capture settings.
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/core/string_list.h"
#include "platform/core/value.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zd::suite {
class TTarselDBgrid;
class TZNavegador;
class TZPField;
class TZSDBQbeButton;
class TZsCmbCodigo;
class TSpeedButton;
}  // namespace zd::suite

namespace zd::module::ui {

class TCaptura : public QDialog {
public:
    explicit TCaptura(QWidget* parent = nullptr);

    StringList FVariables;            // upper-cased and trimmed by the accept step
    StringList FValores;              // accepted row's values, one per variable, as text
    StringList FDestino;              // upper-cased and trimmed by the accept step
    db::DataSet* FDataSet = nullptr;  // target of the current run; not owned
    bool FBoAbrir = true;  // true: list every row on showing; false: ask for criteria first

    db::ClientDataSet CdsTmp{"CdsTmp"};
    db::DataSource Datos1{&CdsTmp};
    suite::TZsCmbCodigo* CmbCampos;
    QLineEdit* edtBusqueda;
    QLineEdit* edtValor;
    suite::TSpeedButton* SpeedButton1;
    suite::TTarselDBgrid* DBGrid1;
    suite::TZNavegador* ZNavegador1;
    QPushButton* BitBtnAceptar;  // modal result OK
    QPushButton* BitBtn2;        // Cancelar: modal result Cancel
    suite::TZSDBQbeButton* ZSDBQbe1;
    QPushButton* BitBtn3;  // Ayuda: no action
    QLabel* LblVersion;
    QLabel* LblSinCoincidencia;  // "Ningún registro …": nothing matches

    // Runs the dialog with the settings of `control`: FBoAbrir := Tag == 0, connection
    // Conexion (Spanish error when it has none or it is not connected), target DataSet,
    // query SQL, Variables, Destino, Valores (receives the values), Titulos and caption
    // Titulo. The control is the run's lookup control (LookUpField / LookUpValue).
    bool EjecutarCaptura(suite::TZPField& control);
    // Runs the dialog: `connection` (lent for the run), `target` (none: values only),
    // `query` lines (the last one must take a further condition: " AND 1=0" when a line has
    // WHERE, else " WHERE 1=0", then the criteria are appended to it), `variables`,
    // `destinations` (one per variable when a target is given; a missing one is reported as
    // empty), `values` (the caller's list: replaced by the accepted values when there are
    // any, else left alone), `titles` (none or empty: field names; else one per query
    // column; must live during the run) and `caption`. True when the user accepted a row.
    // Server errors of the opening are raised; CdsTmp is closed again whatever way the run
    // ends.
    bool EjecutarCaptura(server::Connection& connection, db::DataSet* target,
                         const StringList& query, const StringList& variables,
                         const StringList& destinations, StringList& values,
                         const StringList* titles, const std::string& caption);

    // Handlers (see the header comment); they act on the current run.
    void FormShow();
    void CdsTmpAfterOpen();
    void Datos1DataChange();
    // Errors of the step (a field refusing its value, a missing destination field) leave it
    // at once as zd::Error; the messages named below are shown and end it quietly.
    void BitBtnAceptarClick();
    void DBGrid1DblClick();
    void CmbCamposClick();
    void edtBusquedaKeyPress();
    void edtBusquedaChange();
    void SpeedButton1Click();

    // Opens `query` (lines joined with CR LF after each) on `connection` (not owned; it
    // only has to live during the run), captioned `caption`, and runs the dialog modally.
    // The accepted row's values in column order, or none when cancelled. CdsTmp is closed
    // again afterwards. Server errors are raised before the dialog shows.
    std::optional<std::vector<Value>> EjecutarConsulta(server::Connection& connection,
                                                       const StringList& query,
                                                       const std::string& caption);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void openEmpty(const StringList& query);
    void goToTargetValue();        // the row of the first destination's current value
    void showMatch(bool matched);  // LblSinCoincidencia for the text sought
    void writeDestination(const std::string& dest, const std::string& value);

    suite::TZPField* lookupControl_ = nullptr;  // of the current run; none for a direct run
    const StringList* titles_ = nullptr;        // the caller's list during a run
    bool acceptedByDoubleClick_ = false;
    bool capturing_ = false;        // an EjecutarCaptura run is on
    bool restoringSearch_ = false;  // edtBusqueda is being given its saved text back
    std::string savedSearch_;
    std::string previousQuery_;  // the criteria are kept only while the query is the same
};

// The instance made at load; nullptr while the module is not loaded.
extern TCaptura* Captura;

// Runs Captura for `control`; false when the module is not loaded.
bool EjecutarCaptura(suite::TZPField& control);

}  // namespace zd::module::ui
