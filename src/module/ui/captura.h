#pragma once
// `TCaptura`: the search and capture dialog. One instance is made at load
// (host/module_objects.h), reachable as Captura while loaded, and reused for every run.
//
// What it does now: EjecutarConsulta runs a query on the application server in CdsTmp
// (provider "DtsPTemporal"), shows its rows in the grid DBGrid1 with the navigator
// ZNavegador1 and lets the user accept a row ("Aceptar", Enter, or a double-click on a
// row) or cancel ("Cancelar", Escape). "Aceptar" is enabled exactly while there are rows.
// The search boxes, query-by-example, titles, variables and destinations of the lookup
// buttons (EjecutarCaptura) are built with the lookup fields.
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/core/string_list.h"
#include "platform/core/value.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"

class QPushButton;

namespace zd::suite {
class TTarselDBgrid;
class TZNavegador;
}  // namespace zd::suite

namespace zd::module::ui {

class TCaptura : public QDialog {
public:
    explicit TCaptura(QWidget* parent = nullptr);
    ~TCaptura() override;

    db::ClientDataSet CdsTmp{"CdsTmp"};
    db::DataSource Datos1{&CdsTmp};
    suite::TTarselDBgrid* DBGrid1;
    suite::TZNavegador* ZNavegador1;
    QPushButton* BitBtnAceptar;  // modal result OK
    QPushButton* BitBtn2;        // Cancelar: modal result Cancel

    // BitBtnAceptar is enabled exactly when CdsTmp holds at least one row.
    void Datos1DataChange();
    // Double-click on the grid: with rows, accepts the current one; without, nothing.
    void DBGrid1DblClick();

    // Opens `query` (lines joined with CR LF after each) on `connection` (not owned; it
    // only has to live during the run), captioned `caption`, and runs the dialog modally.
    // The accepted row's values in column order, or none when cancelled. CdsTmp is closed
    // again afterwards. Server errors are raised before the dialog shows.
    std::optional<std::vector<Value>> EjecutarConsulta(server::Connection& connection,
                                                       const StringList& query,
                                                       const std::string& caption);
};

// The instance made at load; nullptr while the module is not loaded.
extern TCaptura* Captura;

}  // namespace zd::module::ui
