#pragma once
// `TFrmDiZoduv`: the module's main form, built on the suite's master form. What it holds
// now: the controls that start-up and the company change touch — the identification strip
// (DBENroCont, ZNtsCodEmpl, DBECodEmpl), the nine field-help labels with the edits of their
// fields, the lines grid DBGNmDdhod with its query-by-example ZbeNmDdhod and navigator
// ZNNmDdhod, and the levels page (DBCCBArbol, the level tree VirtualStringTree1 and its
// view) — in a simple layout of the record view ScBFrm. The full layout, the lookup buttons
// and the remaining handlers of the form are built with the user interface.
//
// Creation is complete when the constructor returns: it builds the controls, links the data
// module to the form (every dataset then reaches the application server through
// DCOMCnction) and runs FormCreate. An error of FormCreate (the database cannot be reached,
// a query fails) leaves the constructor: no form is made.
//
// The data module and the tree service are not owned and must outlive the form.
#include <vector>

#include "platform/db/data_source.h"
#include "suite/forma_maestro.h"
#include "suite/level_tree.h"

class QLabel;

namespace zd::widgets {
class DBEdit;
}

namespace zd::suite {
class LevelTreeView;
class TDBCmbCodigoBox;
class TDtmGnArbol;
class TTarselDBgrid;
class TZInfoAyuda;
class TZNavegador;
class TZNotas;
class TZSDBQbeButton;
}  // namespace zd::suite

namespace zd::module {
class TDtmDiZoduv;
}

namespace zd::module::ui {

class TFrmDiZoduv : public suite::TfrmFormaMaestro {
    Q_OBJECT
public:
    TFrmDiZoduv(TDtmDiZoduv& dataModule, suite::TDtmGnArbol& trees, QWidget* parent = nullptr);
    ~TFrmDiZoduv() override;

    // --- Components -----------------------------------------------------------------------
    db::DataSource DtsNmDdhod;           // the lines of the data module
    suite::TZInfoAyuda* ZInfoAyuda1;      // field help of the nine labels
    suite::LevelTree VirtualStringTree1;  // the nodes of the header's tree

    // --- Controls -------------------------------------------------------------------------
    widgets::DBEdit* DBENroCont;
    suite::TZNotas* ZNtsCodEmpl;
    widgets::DBEdit* DBECodEmpl;
    // Field-help labels, positions 1 to 9 (fieldHelpLabels()).
    QLabel *LblCodCado, *LblCodTnom, *LblCodCcos, *LblCodEmpl, *LblCodCarg, *LblNroCont;
    QLabel *Lbl4, *Lbl5, *Lbl6;
    widgets::DBEdit *DBECodCado, *DBECodTnom, *DBECodCcos, *DBECodCarg;
    widgets::DBEdit *DBEdit4, *DBEdit5, *DBEdit6;
    suite::TTarselDBgrid* DBGNmDdhod;
    suite::TZSDBQbeButton* ZbeNmDdhod;
    suite::TZNavegador* ZNNmDdhod;
    suite::TDBCmbCodigoBox* DBCCBArbol;
    suite::LevelTreeView* VirtualStringTree1View;

    // --- Handlers -------------------------------------------------------------------------
    // Binds the header to the frame, runs the master form's creation — which sets the
    // current company, opens the header and, as the frame's first company change, wires the
    // company's field help and trees (companyContext) — gives the notes button the user,
    // makes the lines read-only for the one customer company, reads the flag "Z0000072" into
    // the data module's gStValEan and attaches the report preview.
    void FormCreate() override;
    // The master form's company change, then companyContext.
    void cmbEmpresaChange() override;
    // Refills DBCCBArbol from the tree service's list of trees: NOM_ARBO shown, COD_ARBO as
    // code, in the list's order.
    void CargarComboArboles();
    // Double-click on the tree view: the focused node's identifier into the header's
    // RMT_NIVE while the header is in edit or insert state; nothing otherwise (nor without a
    // focused node).
    void VirtualStringTree1DblClick();

    // The field-help labels in their positions.
    std::vector<QLabel*> fieldHelpLabels() const;

private:
    void buildControls();
    void buildGridColumns();  // the header grid's and the lines grid's columns
    // For the current company: the labels' program paths and information keys, gIntCod_arbo
    // 0, the company's trees of application "BI" and the tree combo.
    void companyContext();

    TDtmDiZoduv& dataModule_;
    suite::TDtmGnArbol& trees_;
};

}  // namespace zd::module::ui
