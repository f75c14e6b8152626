// TfrmFormaMaestro: building the frame's controls.
#include "suite/widgets/forma_maestro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <utility>

#include "platform/widgets/control_names.h"
#include "platform/widgets/db_edit.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/z_notas.h"

namespace zd::suite {
namespace {

// The hint set here is the base text: bindFrameKeys later reads it back with toolTip() and adds
// the shortcut, so it must be in place before that runs.
TSpeedButton* toolButton(QWidget* parent, const QString& text, const QString& hint) {
    auto* b = new TSpeedButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// Display only: the field is read-only and takes no focus, so tabbing through the frame skips it.
widgets::DBEdit* auditEdit(QWidget* parent, db::DataSource& source, const char* field, int width) {
    auto* e = new widgets::DBEdit(parent);
    e->setDataSource(&source);
    e->setDataField(field);
    e->setControlReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    return e;
}

}  // namespace

// The order of the steps matters, because each control pointer is null until its build step has
// run. The menu, the tool panel and the status panels come first; bindFrameKeys and bindFilterSign
// then attach to them, and nameControls goes after both.
void TfrmFormaMaestro::buildLayout() {
    resize(716, 582);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
    buildMenu();
    root->setMenuBar(MainMenu);
    buildToolPanel();
    root->addWidget(PnlHerramientas);

    PnlGrilla = new QWidget(this);
    // QStackedLayout makes the first widget added the current one, so adding DBGFrm before ScBFrm
    // starts the frame in the grid view.
    views_ = new QStackedLayout(PnlGrilla);
    DBGFrm = new TTarselDBgrid(PnlGrilla);
    DBGFrm->setDataSource(&dtsFrm);
    ScBFrm = new QScrollArea(PnlGrilla);
    // Lets the record view's content follow the size of the area. No content is set here; until
    // there is some, showViewFocused(true) gives the focus to the grid.
    ScBFrm->setWidgetResizable(true);
    views_->addWidget(DBGFrm);
    views_->addWidget(ScBFrm);
    // The only stretch in the column, so extra height goes to the views and not to the panels.
    root->addWidget(PnlGrilla, 1);

    buildStatusPanels();
    root->addWidget(PnlAuditoria);
    // Must precede bindFilterSign, which looks for the menu Edicion1 and inserts its item before
    // Comandos->lookupAction(); both are created here.
    bindFrameKeys();
    bindFilterSign();
    // LblFiltro and BtnQuitarFiltro exist only once bindFilterSign has run.
    nameControls();
    // Fills the state panel once at the start, without waiting for a first state change of dtsFrm.
    dtsFrmStateChange();
}

void TfrmFormaMaestro::nameControls() {
    ZD_NAME_CONTROL(MainMenu);
    ZD_NAME_CONTROL(Imprimir1);
    ZD_NAME_CONTROL(Imprimir3);
    ZD_NAME_CONTROL(PrepararPgina1);
    ZD_NAME_CONTROL(VerTabla);
    ZD_NAME_CONTROL(VerFormulario);
    ZD_NAME_CONTROL(PnlHerramientas);
    ZD_NAME_CONTROL(ZNvgdrFrm);
    ZD_NAME_CONTROL(DBQbe1);
    ZD_NAME_CONTROL(NotasTarsel);
    ZD_NAME_CONTROL(spbReporte);
    ZD_NAME_CONTROL(spbPreview);
    ZD_NAME_CONTROL(spbVista);
    ZD_NAME_CONTROL(LblEmpresa);
    ZD_NAME_CONTROL(cmbEmpresa);
    ZD_NAME_CONTROL(PnlGrilla);
    ZD_NAME_CONTROL(DBGFrm);
    ZD_NAME_CONTROL(ScBFrm);
    ZD_NAME_CONTROL(PnlAuditoria);
    ZD_NAME_CONTROL(DBEUsuario);
    ZD_NAME_CONTROL(DBEFecha);
    ZD_NAME_CONTROL(DBEEstado);
    ZD_NAME_CONTROL(LblEstado);
    ZD_NAME_CONTROL(LblRegistro);
    ZD_NAME_CONTROL(LblFiltro);
    ZD_NAME_CONTROL(BtnQuitarFiltro);
}

// Creates Archivo at position 0 and Ver at position 1. bindFrameKeys then inserts Edición at
// position 1, which gives Archivo, Edición, Ver; it also sets the shortcuts and the handlers of
// Ver's items.
void TfrmFormaMaestro::buildMenu() {
    MainMenu = new QMenuBar(this);
    QMenu* file = MainMenu->addMenu(QStringLiteral("&Archivo"));
    widgets::nameControl(file, "Archivo1");
    Imprimir1 = new TMenuItem(QStringLiteral("&Imprimir..."), this);
    Imprimir3 = new TMenuItem(QStringLiteral("&Vista preliminar"), this);
    PrepararPgina1 = new TMenuItem(QStringLiteral("&Preparar página..."), this);
    file->addAction(Imprimir1);
    file->addAction(Imprimir3);
    file->addSeparator();
    file->addAction(PrepararPgina1);
    QMenu* view = MainMenu->addMenu(QStringLiteral("&Ver"));
    widgets::nameControl(view, "Ver1");
    VerTabla = new TMenuItem(QStringLiteral("&Tabla"), this);
    VerFormulario = new TMenuItem(QStringLiteral("&Formulario"), this);
    view->addAction(VerTabla);
    view->addAction(VerFormulario);
}

void TfrmFormaMaestro::buildToolPanel() {
    PnlHerramientas = new QWidget(this);
    auto* row = new QHBoxLayout(PnlHerramientas);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    ZNvgdrFrm = new TZNavegador(PnlHerramientas);
    ZNvgdrFrm->setDataSource(&dtsFrm);
    DBQbe1 = new TZSDBQbeButton(PnlHerramientas);
    NotasTarsel = new TZNotas(PnlHerramientas);
    NotasTarsel->setAutoRaise(true);
    NotasTarsel->Conexion = &DCOMCnction;
    spbReporte =
        toolButton(PnlHerramientas, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    spbPreview =
        toolButton(PnlHerramientas, QStringLiteral("Vista"), QStringLiteral("Vista preliminar"));
    spbVista = toolButton(PnlHerramientas, QStringLiteral("Forma"),
                          QStringLiteral("Cambiar entre la tabla y el formulario"));
    // Reads the view shown at each click, so the button stays right after a switch from the menu.
    // Unlike Ver's items, it does not move the focus into the view.
    spbVista->OnClick = [this](QObject&) { setRecordViewVisible(!recordViewVisible()); };
    LblEmpresa = new QLabel(QStringLiteral("Empresa:"), PnlHerramientas);
    cmbEmpresa = new TZsCmbCodigo(PnlHerramientas);
    cmbEmpresa->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbEmpresa->setMinimumContentsLength(4);  // a narrow window keeps the code; a wide one the name
    cmbEmpresa->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    LblEmpresa->setBuddy(cmbEmpresa);
    // QComboBox emits activated only for a choice by the user, so selecting a company from code
    // does not re-open the header. cmbEmpresaChange raises an error when a pending edit is
    // refused; the wrapper handles it here, as exceptions must not pass through Qt's signal
    // delivery.
    connect(cmbEmpresa, &QComboBox::activated, this,
            [this] { runShowingErrors([this] { cmbEmpresaChange(); }); });
    for (QWidget* w : std::initializer_list<QWidget*>{ZNvgdrFrm, DBQbe1, NotasTarsel, spbReporte,
                                                      spbPreview, spbVista})
        row->addWidget(w);
    row->addSpacing(8);
    row->addWidget(LblEmpresa);
    row->addWidget(cmbEmpresa, 1);
}

// The captions and fields take positions 0 to 5 of the row, the stretch 6 and LblEstado 7.
// bindFilterSign finds LblEstado by its index and inserts the filter sign there, so the label
// becomes position 10, after LblFiltro, the button and a space. It needs this layout to be a
// QHBoxLayout.
void TfrmFormaMaestro::buildStatusPanels() {
    PnlAuditoria = new QWidget(this);
    auto* row = new QHBoxLayout(PnlAuditoria);
    row->setContentsMargins(4, 0, 4, 2);
    DBEUsuario = auditEdit(PnlAuditoria, dtsFrm, "ACT_USUA", 90);
    DBEFecha = auditEdit(PnlAuditoria, dtsFrm, "ACT_HORA", 140);
    DBEEstado = auditEdit(PnlAuditoria, dtsFrm, "ACT_ESTA", 30);
    for (const auto& [caption, edit] :
         {std::pair{"Usuario:", DBEUsuario}, std::pair{"Fecha:", DBEFecha},
          std::pair{"Estado:", DBEEstado}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), PnlAuditoria);
        label->setBuddy(edit);
        // Drops the colon: "Usuario:" is announced as "Usuario".
        edit->setAccessibleName(label->text().chopped(1));  // not a tab stop: named here
        row->addWidget(label);
        row->addWidget(edit);
    }
    row->addStretch(1);
    LblEstado = new QLabel(PnlAuditoria);
    LblRegistro = new QLabel(PnlAuditoria);
    row->addWidget(LblEstado);
    row->addSpacing(12);
    row->addWidget(LblRegistro);
}

}  // namespace zd::suite
