#pragma once
// `TFrmDiZoduv`: the module's main form, built on the suite's master form. Its record view
// ScBFrm holds the identification strip Panel1 and the page control PageControl2: the
// "&General" page (the three condition pages of PageControl1, the caption bar, the lines
// grid with its query-by-example, navigator and record counter) and the "&Clasificación"
// page (the tree of levels). The lookup buttons are created with their hints by the part
// that shows them; their settings and clicks are wired by the lookups. The line buttons
// (lookups, hour and date buttons of the lines) are never visible: the lines grid's
// ellipsis buttons run them.
//
// Each part is built, with its handlers, in the file named after it:
//   frm_di_zoduv.cpp                       creation, FormCreate, company change
//   frm_di_zoduv_record_view.cpp           the record view and its page control
//   frm_di_zoduv_identification_strip.cpp  Panel1
//   frm_di_zoduv_condition_pages.cpp       the pages of PageControl1
//   frm_di_zoduv_lines_area.cpp            the lines grid, its buttons and counter
//   frm_di_zoduv_levels_page.cpp           "&Clasificación" and the tree reactions
//   frm_di_zoduv_grids.cpp                 the columns and ellipsis buttons of both grids
//   frm_di_zoduv_lookups.cpp               the lookup buttons' settings and clicks
//   frm_di_zoduv_report_commands.cpp       preview, print and printer setup
//   frm_di_zoduv_week_page.cpp             "Horario Semanal" and the weekly report's commands
//   frm_di_zoduv_week_tools.cpp            the week page's "Sugerir horario", "Exportar a
//   calendario"
//   frm_di_zoduv_teacher_search.cpp        the search box by teacher and the teacher's names
//                                          as fields of the header's query-by-example
//   frm_di_zoduv_keyboard.cpp              the keys: lines commands, field lookups (F4), tab
//                                          order, page mnemonics, mnemonics of the tools
//   frm_di_zoduv_accessibility.cpp         accessible names, required fields marked
// (frm_di_zoduv_builders.h: the small control builders they share.)
//
// Creation is complete when the constructor returns: it builds the controls, links the data
// module to the form (every dataset then reaches the application server through
// DCOMCnction) and runs FormCreate. An error of FormCreate (the database cannot be reached,
// a query fails) leaves the constructor: no form is made.
//
// The data module and the tree service are not owned and must outlive the form.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/string_list.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/scoped_hook.h"
#include "suite/services/level_tree.h"
#include "suite/widgets/forma_maestro.h"

class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace zd::widgets {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}  // namespace zd::widgets

namespace zd::suite {
class LevelTreeView;
class TDBCmbCodigoBox;
class TDtmGnArbol;
class TTarselDBgrid;
class TZInfoAyuda;
class TZNavegador;
class TZNivel;
class TZNotas;
class TZPField;
class TZSDBQbe;
class TZSDBQbeButton;
class TMenuItem;
class TSpeedButton;
class TZsFecha;
class TZsHora;
}  // namespace zd::suite

namespace zd::module {
class DataModuleCore;
class TDtmDiZoduv;
}  // namespace zd::module

namespace zd::module::ui {

class WeekPage;
class WeekTools;

class TFrmDiZoduv : public suite::TfrmFormaMaestro {
    Q_OBJECT
public:
    TFrmDiZoduv(TDtmDiZoduv& dataModule, suite::TDtmGnArbol& trees, QWidget* parent = nullptr);
    ~TFrmDiZoduv() override;

    // --- Components -----------------------------------------------------------------------
    db::DataSource DtsNmDdhod;            // the lines of the data module
    suite::TZInfoAyuda* ZInfoAyuda1;      // field help of the nine labels
    suite::LevelTree VirtualStringTree1;  // the nodes of the header's tree

    // --- Controls (owned by the form; built before FormCreate runs) ----------------------
    // Identification strip.
    QWidget* Panel1;
    widgets::DBEdit* DBENroCont;
    suite::TZNotas* ZNtsCodEmpl;
    widgets::DBEdit* DBECodEmpl;
    widgets::DBEdit *DBEDtfNmbDocente, *DBEDtfApeDocente, *DBEDtfCodInte;  // read-only
    suite::TZPField* ZPFBiEmple;
    QTabWidget* PageControl2;  // TabSheet3 ("&General"), TbSNiveles ("&Clasificación")
    QWidget *TabSheet3, *TbSNiveles;
    QTabWidget* PageControl1;  // the condition pages TabSheet1, TabSheet2, ts1
    QWidget *TabSheet1, *TabSheet2, *ts1;

    // Field-help labels, positions 1 to 9 (fieldHelpLabels()).
    QLabel *LblCodCado, *LblCodTnom, *LblCodCcos, *LblCodEmpl, *LblCodCarg, *LblNroCont;
    QLabel *Lbl4, *Lbl5, *Lbl6;

    // "Condiciones de &Reingreso". The grey edits are read-only and never take the focus.
    widgets::DBEdit *DBEFecRein, *DBEPerAcad, *DBEFecVenc, *DBECodCado, *DBEHorSema, *DBESueBasi;
    widgets::DBEdit* DBEDtfNmbCategoria;     // the category's name, beside its code
    suite::TZsFecha *ZsFecRein, *ZsFecVenc;  // enabled only while the header is edited
    suite::TZPField* ZPFNmDcado;             // enabled only while the header is edited
    widgets::DBRadioGroup* DBRGrpIndActi;    // "&Activo" = "A", "&Inactivo" = "I"
    widgets::DBCheckBox* DBCheckLiqNove;     // "S" ticked, "N" not
    widgets::DBEdit *DBEdit3, *DBEdit1,
        *DBEdit2;  // totals: contracted (grey), balance, paid (grey)

    // "Condiciones de &Nómina": code edit, name edit, lookup button.
    widgets::DBEdit *DBECodCarg, *DBEDtfNmbCargo;
    suite::TZPField* ZPFBiCargo;
    widgets::DBEdit *DBECodTnom, *DBEDtfNmbClaseNomina;
    suite::TZPField* ZPFNmTnomi;
    widgets::DBEdit *DBECodCcos, *DBEDtfNmbCCosto;
    suite::TZPField* ZPFGnCcost;

    // "Integración": centre, area, department.
    widgets::DBEdit *DBEdit4, *DBEdit9, *DBEdit5, *DBEdit7, *DBEdit6, *DBEdit8;
    suite::TZPField *ZPFCentro, *ZPFArea, *ZPFDepartamento;

    // The lines.
    QLabel* Panel6;  // caption bar "Asignaturas Dictadas"
    suite::TTarselDBgrid* DBGNmDdhod;
    suite::TZSDBQbeButton* ZbeNmDdhod;
    suite::TZNavegador* ZNNmDdhod;
    QLabel* lblRegistros;  // "<n> Registro(s)", left of the lines navigator
    // Never visible; run from the lines grid's ellipsis buttons. Hour and date buttons bind
    // to DtsNmDdhod.
    suite::TZPField *ZPFNmDasig, *ZPFCodCohe, *ZPFCodCcos, *ZPFCodCogn;
    suite::TZsHora *ZsHHinDiur, *ZsHHfiDiur, *ZsHHinNoct, *ZsHHfiNoct;
    suite::TZsFecha *ZsFecInic, *ZsFecFina, *ZsFecCarg;

    // "&Clasificación".
    widgets::DBEdit* DBEArbo;  // typed tree code; checked when it loses the focus
    suite::TDBCmbCodigoBox* DBCCBArbol;
    widgets::DBEdit* DBdtrmt_nive;  // read-only
    suite::TZNivel* ZNivel1;        // not visible
    QFrame* Bevel10;
    suite::LevelTreeView* VirtualStringTree1View;
    std::array<widgets::DBEdit*, 7> DBEcod_niv;  // DBEcod_niv1..DBEcod_niv7, read-only

    // "Horario Semanal": the week picture of the header (week_page.h), and its report
    // commands, the tool button spbHorarioSemanal and the menu entry HorarioSemanal1
    // (Archivo), which preview the weekly report (weekly_report.h).
    WeekPage* TbsHorarioSemanal;
    suite::TSpeedButton* spbHorarioSemanal;
    suite::TMenuItem* HorarioSemanal1;
    // Its commands "Sugerir horario" and "Exportar a calendario" (week_tools.h).
    WeekTools* weekTools;

    // Finding schedules by teacher: the tool panel's search box (Ctrl+F). Enter shows the
    // headers whose teacher's names or identification contain the text, without regard to
    // case or accents (DBQbe1's linked field "DOCENTE", its value bound); an empty box shows
    // them all again. A pending edit is saved first.
    QLabel* LblBuscarDocente;
    QLineEdit* EdtBuscarDocente;
    void EdtBuscarDocenteReturn();
    // The box shows the text of the filter on: its own search's, or nothing once the filter
    // is removed, the company changes or the search dialog's criteria take over.
    void filterChanged() override;

    // --- Creation and company change (frm_di_zoduv.cpp) ---------------------------------
    // Binds the header to the frame, runs the master form's creation — which sets the
    // current company, opens the header and, as the frame's first company change, wires the
    // company's field help and trees (companyContext) — gives the notes button the user,
    // makes the lines read-only for the one customer company, reads the flag "Z0000072" into
    // the data module's gStValEan and attaches the report preview.
    void FormCreate() override;
    // The master form's company change, then companyContext.
    void cmbEmpresaChange() override;
    // The field-help labels in their positions.
    std::vector<QLabel*> fieldHelpLabels() const;

    // --- Condition pages (frm_di_zoduv_condition_pages.cpp) -------------------------------
    // The master form's reaction (state panel), then ZsFecRein, ZsFecVenc and ZPFNmDcado
    // enabled exactly while the header is in edit or insert state.
    void dtsFrmStateChange() override;

    // --- Lines area (frm_di_zoduv_lines_area.cpp) -----------------------------------------
    // While the lines are open: lblRegistros shows their count, "<n> Registro(s)". A closed
    // lines dataset leaves the last text.
    void DtsNmDdhodDataChange(db::Field* field);
    // The lines' query-by-example searches only the current header's lines.
    void ZbeNmDdhodSetupParametros(suite::TZSDBQbe& qbe);

    // --- Levels page (frm_di_zoduv_levels_page.cpp) ---------------------------------------
    // The master form's reaction (record counter), then, while the header is open, the
    // tree reactions: COD_ARBO reloads the tree view (CargarArbol); a non-null RMT_NIVE of
    // a header with a tree updates gIntCod_arbo and, when the company is not 0 and the
    // header is not being edited, positions the tree on the node (UbicarNodo).
    void dtsFrmDataChange(db::Field* field) override;
    // Refills DBCCBArbol from the tree service's list of trees: NOM_ARBO shown, COD_ARBO as
    // code, in the list's order.
    void CargarComboArboles();
    // Double-click on the tree view: the focused node's identifier into the header's
    // RMT_NIVE while the header is in edit or insert state; nothing otherwise (nor without a
    // focused node).
    void VirtualStringTree1DblClick();
    // Exit check of DBEArbo. True when its text is empty or the code of one of the
    // company's trees (the tree list is then positioned on it). Otherwise returns false —
    // the typed text is not written into the header — and, once the events under way are
    // done, shows "Código de Arbol no válido" and gives DBEArbo the focus back.
    bool dblcArbolClick();
    // The level picker for the header's tree. Without a tree: "Código de Arbol no puede ser
    // nulo!!!". The capture level is CAN_NOVE of the header's tree when its CAP_FIJA is "N",
    // else 1 (the tree list is positioned on the header's tree first; when the tree is not
    // in the list its current row is read). A chosen node is written into RMT_NIVE (header
    // put into edit) only when the user may modify (gpStPerMod "S").
    void ZNivel1Click();
    void TbSNivelesEnter();  // the focus to the tree view

    // --- Grids (frm_di_zoduv_grids.cpp) ---------------------------------------------------
    // The ellipsis buttons of the two grids: the button of the selected column's field.
    void DBGFrmEditButtonClick();
    void DBGNmDdhodEditButtonClick();

    // --- Lookups (frm_di_zoduv_lookups.cpp) -----------------------------------------------
    // The teacher's click builds its query and runs the search dialog; the other eight
    // rebuild their three-line query in AssignSQL before each run; the centre, area and
    // department buttons act only while the header is edited.
    void ZPFBiEmpleClick();
    void ZPFCentroAssignSQL(suite::TZPField& sender);
    void ZPFAreaAssignSQL(suite::TZPField& sender);
    // Refuses with "Debe seleccionar primero el Area" while the header has no area.
    void ZPFDepartamentoAssignSQL(suite::TZPField& sender);

    // --- Report commands (frm_di_zoduv_report_commands.cpp) -------------------------------
    // The preview button and "Imprimir3" preview the report, the report button and
    // "Imprimir1" print it on the default printer, "PrepararPgina1" opens the printer setup
    // over the form.
    void BtnReporteClick(QObject& sender);

private:
    // Building, in the files above.
    void buildControls();  // the record view, then the grids, lookups and report commands
    void buildGeneralPage();
    void buildIdentificationStrip(QWidget* view);
    void buildReentryPage();
    void buildPayrollPage();
    void buildIntegrationPage();
    void buildLinesArea(QWidget* page);
    void buildLineButtons(QWidget* page);  // the invisible lookups, hour and date buttons
    void buildLevelsPage();
    void buildWeekPage();       // the page, its tab and its report commands
    void buildWeekTools();      // the week page's suggestion and calendar commands
    void buildGrids();          // the columns of the header grid and the lines grid, their ellipsis
    void nameControls();        // the layout names of the controls above as objectName
    void buildTeacherSearch();  // frm_di_zoduv_teacher_search.cpp
    void bindKeyboard();        // frm_di_zoduv_keyboard.cpp, once every control exists
    void nameForAccess();       // frm_di_zoduv_accessibility.cpp
    // The settings and handlers of every lookup button.
    void bindLookups();
    void configureLookup(suite::TZPField& button, std::string caption, StringList titles,
                         const std::string& variable, const std::string& destination,
                         db::DataSet& target, int tag);
    // "SELECT ...", "FROM ...", "WHERE COD_EMPR =<company>".
    void setCompanyQuery(suite::TZPField& button, const std::string& select,
                         const std::string& from);
    void setIntegrationQuery(suite::TZPField& sender, const std::string& sql,
                             const std::string& title, const std::string& field);
    void integrationLookupClick(suite::TZPField& button);
    void bindReportCommands();  // the report buttons and menu items to BtnReporteClick
    void followTreeChange(const db::Field& field);  // the tree reactions of dtsFrmDataChange
    // For the current company: the labels' program paths and information keys, gIntCod_arbo
    // 0, the company's trees of application "BI" and the tree combo.
    void companyContext();
    // gStValEan from the flag "Z0000072" of the current company, unless already read for it.
    void readTotallingFlag();

    TDtmDiZoduv& composition_;    // the whole data module: its form link, the preview's component
    DataModuleCore& dataModule_;  // its datasets and services, all the form's parts use
    int totallingFlagCompany_ = -1;  // the company gStValEan was read for
    // QryDiZoduv's BeforeOpen while the form lives: readTotallingFlag.
    std::optional<db::ScopedHook<db::DataSetEvent>> totallingFlagHook_;
    suite::TDtmGnArbol& trees_;
};

}  // namespace zd::module::ui
