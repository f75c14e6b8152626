#pragma once
// TfrmFormaMaestro: the suite's master maintenance form, the frame every module's main form
// derives from. It holds the main menu, the tool panel (header navigator, query-by-example,
// notes, report buttons, grid/record switch, company selector), the header grid DBGFrm and
// the record view ScBFrm in one place (one of them shown), the audit and status panels, the
// connection DCOMCnction and the frame's datasets.
//
// Ownership: the form owns every component; controls are Qt children. dtsFrm's dataset
// (the module's header) is not owned; whichever goes first unbinds it. The form's data
// sources go before its child controls (members before the QWidget base); a control whose
// source has gone is unbound and no longer reaches it, so no order has to be kept.
//
// Errors are zd::Error with Spanish messages and leave the operation at that step. Handlers
// run from the user's actions show their errors in the suite's error box.
#include <QWidget>
#include <any>
#include <string>
#include <vector>

#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "suite/services/dcom_connection.h"

class QLabel;
class QMenuBar;
class QScrollArea;
class QStackedLayout;

namespace zd::widgets {
class DBEdit;
class RecordCommands;
}  // namespace zd::widgets

namespace zd::suite {

class TMenuItem;
class TSpeedButton;
class TTarselDBgrid;
class TZNavegador;
class TZNotas;
class TZSDBQbeButton;
class TZsCmbCodigo;

class TfrmFormaMaestro : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFormaMaestro(QWidget* parent = nullptr);

    // --- Non-visual components ---------------------------------------------------------
    // ServerGUID "{A0DC9B96-E1E2-4983-8918-FA19F2B60E0F}", ServerName "ZDiZoduv.ZDiZoduvDmr".
    SDCOMConnection DCOMCnction;
    // COD_EMPR, NOM_EMPR, NIT_EMPR, BMP_REPO of GN_EMPRE by code ("DtsPGnEmpreLista").
    db::ClientDataSet CdsGnEmpre{"CdsGnEmpre"};
    db::DataSource DtsGnEmpre{&CdsGnEmpre};
    db::ClientDataSet QryGeneral{"QryGeneral"};  // the general query dataset ("DtsPGeneral")
    db::ClientDataSet qryError{"qryError"};      // "DtsPError"
    db::ClientDataSet QryGnUempr{"QryGnUempr"};  // "DtsPGnUempr"
    db::DataSource dtsFrm;                       // the header; the module binds its dataset

    // --- Controls (owned by the form) ---------------------------------------------------
    QMenuBar* MainMenu = nullptr;
    TMenuItem* Imprimir1 = nullptr;       // Archivo › Imprimir
    TMenuItem* Imprimir3 = nullptr;       // Archivo › Vista preliminar
    TMenuItem* PrepararPgina1 = nullptr;  // Archivo › Preparar página
    TMenuItem* VerTabla = nullptr;        // Ver › Tabla (the grid view)
    TMenuItem* VerFormulario = nullptr;   // Ver › Formulario (the record view)
    // Edición: the record commands (Nuevo, Grabar, Cancelar, Borrar, the moves, Refrescar,
    // Lista de valores) on the navigator of the part that holds the focus; ZNvgdrFrm is the
    // default. Keys in frame_keys.h.
    widgets::RecordCommands* Comandos = nullptr;
    TMenuItem* ConsultaEjemplo1 = nullptr;  // Edición › Consulta por ejemplo (DBQbe1)
    QWidget* PnlHerramientas = nullptr;     // tool panel
    TZNavegador* ZNvgdrFrm = nullptr;
    TZSDBQbeButton* DBQbe1 = nullptr;
    TZNotas* NotasTarsel = nullptr;
    TSpeedButton* spbReporte = nullptr;
    TSpeedButton* spbPreview = nullptr;
    TSpeedButton* spbVista = nullptr;  // switches between grid and record view
    QLabel* LblEmpresa = nullptr;
    TZsCmbCodigo* cmbEmpresa = nullptr;  // companies of CdsGnEmpre; Codigos are their codes
    QWidget* PnlGrilla = nullptr;        // grid panel: DBGFrm and ScBFrm, one shown
    TTarselDBgrid* DBGFrm = nullptr;
    QScrollArea* ScBFrm = nullptr;
    QWidget* PnlAuditoria = nullptr;
    widgets::DBEdit* DBEUsuario = nullptr;  // ACT_USUA of the header
    widgets::DBEdit* DBEFecha = nullptr;    // ACT_HORA
    widgets::DBEdit* DBEEstado = nullptr;   // ACT_ESTA
    QLabel* LblEstado = nullptr;            // state of the header dataset
    QLabel* LblRegistro = nullptr;          // "Registro n de m"
    // The sign that DBQbe1's criteria filter the header: "Filtro: <criteria in words>" and
    // "Quitar filtro", shown only while there are criteria (frame_filter.cpp).
    QLabel* LblFiltro = nullptr;
    TSpeedButton* BtnQuitarFiltro = nullptr;

    // --- Operations ---------------------------------------------------------------------
    // Connects DCOMCnction (gStProtocolo, gStAliasCnx) unless it is connected already,
    // opens CdsGnEmpre and fills the company selector, takes gStParEmp (decimal) as the
    // current company (application().tag) and selects it, and opens the header dataset
    // through DBQbe1: restricted to the company, followed by the host's filter text
    // gStParHpv when it is not empty. Spanish error when gStParEmp is no number or names no
    // company of GN_EMPRE, or when dtsFrm has no client dataset.
    virtual void FormCreate();
    // Switches to the company chosen in the selector: a pending edit of the header is
    // posted (or cancelled when unchanged) first, and when that is refused the selector goes
    // back to the current company and the error is raised; then the tag is set and the
    // header re-opened as in FormCreate.
    virtual void cmbEmpresaChange();
    // The frame's reaction to a data change of dtsFrm: the record counter.
    virtual void dtsFrmDataChange(db::Field* field);
    // The frame's reaction to a state change of dtsFrm: the state panel.
    virtual void dtsFrmStateChange();
    void CambiarAltura(int height);             // pixels; negative counts as 0
    void CambiarTamano(int width, int height);  // pixels; negative counts as 0
    // Keeps the components whose reports get the suite's preview (printing is elsewhere).
    void TwAsignarRptPreview(std::vector<std::any> components);
    const std::vector<std::any>& previewComponents() const { return previewComponents_; }

    void setRecordViewVisible(bool recordView);  // false: the grid DBGFrm
    // The same from the keyboard (Ver's shortcuts): the view shown takes the focus.
    void showViewFocused(bool recordView);
    // DBQbe1 without criteria: the header of the company alone (a pending edit is saved
    // first; when that is refused nothing changes and the error is raised).
    void QuitarFiltro();
    // Told after DBQbe1's criteria changed (the sign shows them already).
    virtual void filterChanged() {}
    bool recordViewVisible() const;

protected:
    // Restricts the header to the company (and the host's filter) and opens it.
    void openHeader(int company);

private:
    void buildLayout();
    void buildMenu();
    void bindFrameKeys();   // frame_keys.cpp
    void bindFilterSign();  // frame_filter.cpp
    void showFilterSign();
    void nameControls();  // layout names and accessible names of the controls above
    void buildToolPanel();
    void buildStatusPanels();
    void fillCompanySelector();
    void selectCompanyInSelector(int company);
    // LblRegistro for the current record of dtsFrm. A total that needs the server's count
    // is shown once the event loop runs (a queued update that may count), so opening waits
    // for no count.
    void showRecordCounter(bool mayCount = false);
    static QString recordText(const db::DataSet& ds, const QString& total);
    db::ClientDataSet& headerDataSet();

    std::vector<std::any> previewComponents_;
    bool recordCountPending_ = false;  // a queued showRecordCounter is waiting
    QStackedLayout* views_ = nullptr;
    const db::DataSet* baseOf_ = nullptr;  // the dataset whose base text is kept
    std::string headerBaseSql_;
    int headerBaseTag_ = 0;
};

}  // namespace zd::suite
