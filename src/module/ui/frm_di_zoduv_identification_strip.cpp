// TFrmDiZoduv: the identification strip Panel1 — contract number, notes button, teacher
// identification with names and internal code, and the teachers' lookup button.
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <utility>
#include <vector>

#include "module/data/data_module_core.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_builders.h"
#include "platform/widgets/db_edit.h"
#include "suite/widgets/z_notas.h"
#include "suite/widgets/zp_field.h"

namespace zd::module::ui {

using namespace controls;

// Creates the controls first, since each label needs its field as buddy, then places them from one
// table: captions in grid row 0, controls in row 1. Must run before bindKeyboard, which
// dereferences DBECodEmpl, ZPFBiEmple and ZNtsCodEmpl.
void TFrmDiZoduv::buildIdentificationStrip(QWidget* view) {
    auto* strip = new QFrame(view);
    strip->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Both rows must fit in this height: the 2-pixel top and bottom margins leave them at most 52
    // pixels.
    strip->setFixedHeight(56);
    Panel1 = strip;
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);

    DBENroCont = edit(dtsFrm, "NRO_CONT", Panel1, 90);
    // Reached by mouse only, so Tab passes over the contract number.
    DBENroCont->setFocusPolicy(Qt::ClickFocus);
    LblNroCont = labelFor(nullptr, "Nro. Contrato", DBENroCont, Panel1);
    ZNtsCodEmpl = new suite::TZNotas(Panel1);
    // Holds only until bindKeyboard, which gives the button TabFocus and puts it after ZPFBiEmple.
    ZNtsCodEmpl->setFocusPolicy(Qt::NoFocus);  // DBECodEmpl is the strip's first tab stop
    ZNtsCodEmpl->setToolTip(QStringLiteral("Notas Tarsel"));
    ZNtsCodEmpl->DataSet = &dataModule_.QryDiZoduv;
    ZNtsCodEmpl->Conexion = &DCOMCnction;
    ZNtsCodEmpl->Campo = "COD_EMPL";
    ZNtsCodEmpl->TituloForma = "Horario Docentes";
    ZNtsCodEmpl->Forma = "FrmDiZoduv";
    DBECodEmpl = edit(dtsFrm, "COD_EMPL", Panel1, 110);
    LblCodEmpl = labelFor(nullptr, "Identificación", DBECodEmpl, Panel1);
    // Names get no width, so the layout sizes them through the column stretches below.
    DBEDtfNmbDocente = shownEdit(dtsFrm, "DtfNmbDocente", Panel1);
    DBEDtfApeDocente = shownEdit(dtsFrm, "DtfApeDocente", Panel1);
    DBEDtfCodInte = shownEdit(dtsFrm, "DtfCodInte", Panel1, 80);
    ZPFBiEmple = lookupButton("Lupa de Ayuda Docentes", Panel1);

    // An entry's position is its grid column; buttons carry a null label and leave row 0 empty
    // above them.
    const std::vector<std::pair<QLabel*, QWidget*>> columns = {
        {LblNroCont, DBENroCont},
        {nullptr, ZNtsCodEmpl},
        {LblCodEmpl, DBECodEmpl},
        {labelFor("LblNmbDocente", "Nombres", DBEDtfNmbDocente, Panel1), DBEDtfNmbDocente},
        {labelFor("LblApeDocente", "Apellidos", DBEDtfApeDocente, Panel1), DBEDtfApeDocente},
        {labelFor("LblCodInte", "Cod. Interno", DBEDtfCodInte, Panel1), DBEDtfCodInte},
        {nullptr, ZPFBiEmple}};
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (columns[c].first)
            grid->addWidget(columns[c].first, 0, c, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(columns[c].second, 1, c);
    }
    // Columns 3 and 4 are Nombres and Apellidos, which share the spare width equally; an entry
    // inserted before them shifts these indexes.
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
}

}  // namespace zd::module::ui
