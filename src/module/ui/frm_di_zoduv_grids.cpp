// TFrmDiZoduv: the columns of the header grid DBGFrm and of the lines grid DBGNmDdhod, and
// their ellipsis buttons. Titles are the fields' labels; widths in pixels where the layout
// fixes one.
#include <string>
#include <utility>
#include <vector>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_builders.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {
namespace {

using widgets::GridColumn;

using controls::kGrey;

// The other column builders start from this one, so their columns differ from a plain one only in
// what they set afterwards.
GridColumn plain(const char* field, int width = 0) {
    GridColumn column;
    column.fieldName = field;
    column.width = width;
    return column;
}

GridColumn withEllipsis(const char* field, int width = 0) {
    GridColumn column = plain(field, width);
    column.ellipsis = true;
    return column;
}

GridColumn readOnly(const char* field, int width = 0, bool grey = false) {
    GridColumn column = plain(field, width);
    column.readOnly = true;
    // Read-only does not imply grey: the header grid's read-only columns keep the default colour,
    // while those of the lines grid ask for grey.
    if (grey) column.color = kGrey;
    return column;
}

GridColumn picked(const char* field, std::vector<std::string> choices) {
    GridColumn column = plain(field);
    // The list arrives by value, so moving it hands it to the column without another copy.
    column.pickList = std::move(choices);
    return column;
}

}  // namespace

// An ellipsis column needs an entry for its field in the matching dispatch table below; without
// one its button does nothing. The header grid has seven such columns and the lines grid eleven,
// each with its entry, so add or rename them in both places.
void TFrmDiZoduv::buildGrids() {
    DBGFrm->setColumns({
        withEllipsis("COD_EMPL"),   plain("DtfNmbDocente"),
        plain("DtfApeDocente"),     readOnly("NRO_CONT"),
        plain("DtfCodInte"),        withEllipsis("COD_CARG"),
        plain("DtfNmbCargo"),       withEllipsis("COD_CCOS"),
        plain("DtfNmbCCosto"),      withEllipsis("COD_TNOM"),
        plain("DtfNmbClaseNomina"), withEllipsis("FEC_REIN"),
        readOnly("PER_ACAD"),       withEllipsis("FEC_VENC"),
        withEllipsis("COD_CADO"),   readOnly("HOR_SEMA"),
        readOnly("SUE_BASI"),       picked("IND_ACTI", {"A - Activo", "I - Inactivo"}),
        plain("DtfTotHcon"),        plain("HOR_SALD"),
        plain("DtfTotHpag"),        plain("COD_CENT"),
        plain("COD_AREA"),          plain("COD_DPTO"),
    });

    // The builders take no alignment, so the two intensity columns are prepared as variables first
    // and then put in their place in the list.
    GridColumn intensityDay = readOnly("INT_DIUR", 0, true);
    intensityDay.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumn intensityNight = readOnly("INT_NOCT", 99, true);
    intensityNight.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    DBGNmDdhod->setColumns({
        picked("DIA_SEMA", {"1 - Lunes", "2 - Martes", "3 - Miercoles", "4 - Jueves", "5 - Viernes",
                            "6 - Sabado", "7 - Domingo"}),
        withEllipsis("COD_ASIG", 103),
        plain("DtfNmbAsignatura"),
        picked("NIV_ASIG", {"1 - Pregrado", "2 - Posgrado"}),
        plain("HOR_CONT", 105),
        readOnly("HOR_SALD", 0, true),
        withEllipsis("HIN_DIUR"),
        withEllipsis("HFI_DIUR"),
        intensityDay,
        withEllipsis("HIN_NOCT"),
        withEllipsis("HFI_NOCT"),
        intensityNight,
        plain("COD_GRUP", 133),
        plain("COD_SUBG"),
        plain("HOR_EXAM"),
        withEllipsis("COD_COHE", 140),
        plain("DtfNombConHoraExa", 158),
        withEllipsis("COD_CCOS", 84),
        plain("DtfNmbCCosto", 115),
        withEllipsis("COD_COGN", 137),
        plain("DtfNmbConGeNov"),
        plain("NUM_SEME"),
        plain("NUM_CICL"),
        plain("PRO_ACAD", 260),
        plain("NOM_MPIO", 139),
        withEllipsis("FEC_INIC"),
        withEllipsis("FEC_FINA"),
        plain("PER_ACAD"),
        plain("NOM_JORN"),
        plain("UNI_ACAD", 123),
        picked("COD_FRAN", {"A - Activo", "I - Inactivo"}),
        plain("ACT_IVID"),
        plain("POR_CENT"),
        withEllipsis("FEC_CARG"),
    });

    // The name passed by the grid is ignored; the handlers ask the grid for its selected field
    // instead. They read the button members at click time, so the buttons need not exist yet when
    // these callbacks are set.
    DBGFrm->onEditButtonClick = [this](const std::string&) { DBGFrmEditButtonClick(); };
    DBGNmDdhod->onEditButtonClick = [this](const std::string&) { DBGNmDdhodEditButtonClick(); };
}

// The grids' ellipsis buttons run the button of the selected column's field, exactly as a
// user click would, enabled or not.
void TFrmDiZoduv::DBGFrmEditButtonClick() {
    // The name is copied before any click, so a button that moves the selection cannot change what
    // the rest of the loop compares.
    const std::string field = DBGFrm->selectedFieldName();
    // COD_CCOS exists in both grids but leads to different buttons: ZPFGnCcost here, ZPFCodCcos
    // for the lines.
    const std::vector<std::pair<const char*, suite::TSpeedButton*>> dispatch = {
        {"COD_EMPL", ZPFBiEmple}, {"FEC_REIN", ZsFecRein},  {"FEC_VENC", ZsFecVenc},
        {"COD_CADO", ZPFNmDcado}, {"COD_CARG", ZPFBiCargo}, {"COD_TNOM", ZPFNmTnomi},
        {"COD_CCOS", ZPFGnCcost},
    };
    // With COD_CARG selected only ZPFBiCargo is clicked; a column not in the table, such as
    // DtfNmbCargo, falls through without effect. The comparison is by text, since one side is a
    // std::string.
    for (const auto& [name, button] : dispatch)
        if (field == name) button->Click();
}

void TFrmDiZoduv::DBGNmDdhodEditButtonClick() {
    const std::string field = DBGNmDdhod->selectedFieldName();
    // These are the buttons buildLineButtons creates hidden, so the grid's ellipsis stands in for
    // a click on them. For the hour and date buttons the key here must equal the DatField set
    // there: HIN_DIUR leads to ZsHHinDiur, whose DatField is HIN_DIUR.
    const std::vector<std::pair<const char*, suite::TSpeedButton*>> dispatch = {
        {"COD_ASIG", ZPFNmDasig}, {"COD_COHE", ZPFCodCohe}, {"COD_CCOS", ZPFCodCcos},
        {"COD_COGN", ZPFCodCogn}, {"HIN_DIUR", ZsHHinDiur}, {"HFI_DIUR", ZsHHfiDiur},
        {"HIN_NOCT", ZsHHinNoct}, {"HFI_NOCT", ZsHHfiNoct}, {"FEC_INIC", ZsFecInic},
        {"FEC_FINA", ZsFecFina},  {"FEC_CARG", ZsFecCarg},
    };
    for (const auto& [name, button] : dispatch)
        if (field == name) button->Click();
}

}  // namespace zd::module::ui
