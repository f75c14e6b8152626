// TFrmDiZoduv: the reactions to data and state changes of the header and the lines.
#include <QLabel>

#include "module/ui/frm_di_zoduv.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"

namespace zd::module::ui {

void TFrmDiZoduv::dtsFrmDataChange(db::Field* field) {
    TfrmFormaMaestro::dtsFrmDataChange(field);
    const db::DataSet* header = dtsFrm.dataSet();
    // followTreeChange takes a reference, so a notification without a field stops here, as does
    // one that comes while the header is missing or closed.
    if (field && header && header->active()) followTreeChange(*field);
}

void TFrmDiZoduv::dtsFrmStateChange() {
    TfrmFormaMaestro::dtsFrmStateChange();
    const db::DataSet* header = dtsFrm.dataSet();
    // With no data set attached this is false, so the three buttons are disabled just as when the
    // header is only being browsed.
    const bool editing = header && header->isEditing();
    ZsFecRein->setEnabled(editing);
    ZsFecVenc->setEnabled(editing);
    ZPFNmDcado->setEnabled(editing);
}

// The count concerns the whole set, so it is refreshed whichever field changed. While the set is
// missing or closed the label keeps its last text; 12 lines give "12 Registro(s)".
void TFrmDiZoduv::DtsNmDdhodDataChange(db::Field* /*field*/) {
    const db::DataSet* lines = DtsNmDdhod.dataSet();
    if (lines && lines->active())
        lblRegistros->setText(QStringLiteral("%1 Registro(s)").arg(lines->recordCount()));
}

}  // namespace zd::module::ui
