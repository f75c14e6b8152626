// TFrmDiZoduv: the lines area of the "&General" page — the caption bar, the lines grid, its
// query-by-example (restricted to the current header's lines), navigator and record
// counter, and the invisible line buttons the grid's ellipsis buttons run.
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "module/data/data_module_core.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_builders.h"
#include "module/ui/frm_horario.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {

using namespace controls;

// Builds the lines grid with the row of tools beneath it and keeps both tied to the current
// header. The grid, the navigator and the hour and date buttons share the DtsNmDdhod source, so
// they act on the same current line. Changes reported by that source refresh the record counter,
// while the query-by-example asks for its parameters through a callback that reads the header at
// that moment.
void TFrmDiZoduv::buildLinesArea(QWidget* page) {
    // The cast is unchecked: the page must already have a QVBoxLayout. buildGeneralPage gives
    // TabSheet3 one before calling here.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    Panel6 = label("Asignaturas Dictadas", page);
    Panel6->setFixedHeight(18);
    Panel6->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    QFont caption(QStringLiteral("Arial"));
    caption.setBold(true);
    Panel6->setFont(caption);
    layout->addWidget(Panel6);

    DBGNmDdhod = new suite::TTarselDBgrid(page);
    DBGNmDdhod->setDataSource(&DtsNmDdhod);
    DBGNmDdhod->setMinimumHeight(156);
    // Works on a copy of the grid's palette, so the tooltip colours reach this grid alone and its
    // other colours stay as they were.
    QPalette background = DBGNmDdhod->palette();
    background.setColor(QPalette::Base, background.color(QPalette::ToolTipBase));
    background.setColor(QPalette::Text, background.color(QPalette::ToolTipText));  // its pair
    DBGNmDdhod->setPalette(background);
    DBGNmDdhod->horizontalHeader()->setFont(QFont(QStringLiteral("Arial")));
    layout->addWidget(DBGNmDdhod, 1);

    // The counter stays visible at the left of the bottom row; the buttons keep the right.
    auto* bottom = new QHBoxLayout();
    lblRegistros = new QLabel(page);
    bottom->addWidget(lblRegistros);
    bottom->addStretch(1);
    ZbeNmDdhod = new suite::TZSDBQbeButton(page);
    ZbeNmDdhod->setToolTip(QStringLiteral("Query By Example"));
    ZbeNmDdhod->PermiteFiltro = false;
    ZbeNmDdhod->OnSetupParametros = [this](suite::TZSDBQbe& qbe) {
        ZbeNmDdhodSetupParametros(qbe);
    };
    ZNNmDdhod = new suite::TZNavegador(page);
    ZNNmDdhod->setDataSource(&DtsNmDdhod);
    using B = widgets::Navigator::Button;
    ZNNmDdhod->setVisibleButtons(
        {B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Edit, B::Post, B::Cancel});
    // A line inserted or put into edit is typed in the grid, from its first column.
    ZNNmDdhod->afterAction = [this](B button) {
        // Of the nine buttons only Insert and Edit move the focus. Edit keeps the column the user
        // was in, while Insert goes to DIA_SEMA.
        if (button != B::Insert && button != B::Edit) return;
        DBGNmDdhod->setFocus(Qt::OtherFocusReason);
        if (button == B::Insert) DBGNmDdhod->selectField("DIA_SEMA");
    };
    bottom->addWidget(ZbeNmDdhod);
    bottom->addWidget(ZNNmDdhod);
    layout->addLayout(bottom);

    buildLineButtons(page);
}

void TFrmDiZoduv::buildLineButtons(QWidget* page) {
    // Returns the button with its own type, so one helper serves lookup, hour and date buttons and
    // can wrap their creation directly. Without focus policy they also stay out of the tab order.
    const auto hidden = [](auto* button) {
        button->setVisible(false);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    ZPFNmDasig = hidden(lookupButton("Lupa", page));
    ZPFCodCohe = hidden(lookupButton("Lupa", page));
    ZPFCodCcos = hidden(lookupButton("Lupa", page));
    ZPFCodCogn = hidden(lookupButton("Lupa", page));
    // Captures by reference, which holds because the helper is used only before this function
    // returns.
    const auto hour = [&](const char* field) {
        auto* b = hidden(new suite::TZsHora(page));
        b->DatField = field;
        b->DataSource = &DtsNmDdhod;
        return b;
    };
    ZsHHinDiur = hour("HIN_DIUR");
    ZsHHfiDiur = hour("HFI_DIUR");
    ZsHHinNoct = hour("HIN_NOCT");
    ZsHHfiNoct = hour("HFI_NOCT");
    // Each handler copies its own button pointer, so the hour dialog opens for the button that was
    // clicked and not for the last of the four.
    for (suite::TZsHora* button : {ZsHHinDiur, ZsHHfiDiur, ZsHHinNoct, ZsHHfiNoct})
        button->OnClick = [button](QObject&) { EjecutarFrmHorario(*button); };
    const auto date = [&](const char* field) {
        auto* b = hidden(new suite::TZsFecha(page));
        b->DatField = field;
        b->DataSource = &DtsNmDdhod;
        return b;
    };
    ZsFecInic = date("FEC_INIC");
    ZsFecFina = date("FEC_FINA");
    ZsFecCarg = date("FEC_CARG");
}

// Recounts whichever field changed, hence the unused argument. While the lines are closed the
// label keeps its previous text.
void TFrmDiZoduv::DtsNmDdhodDataChange(db::Field* /*field*/) {
    const db::DataSet* lines = DtsNmDdhod.dataSet();
    if (lines && lines->active())
        lblRegistros->setText(QStringLiteral("%1 Registro(s)").arg(lines->recordCount()));
}

// Company, teacher and contract number together select the header's lines. They are read on each
// call, so a search made after moving to another header uses that header's values.
void TFrmDiZoduv::ZbeNmDdhodSetupParametros(suite::TZSDBQbe& qbe) {
    db::Params& params = qbe.dataSet()->params();
    const db::DataSet& header = dataModule_.QryDiZoduv;
    params.byName("COD_EMPR").setAsSmallInt(DataModuleCore::companyCode());
    params.byName("COD_EMPL").setAsFloat(header.fieldByName("COD_EMPL").asFloat());
    params.byName("NRO_CONT").setAsString(header.fieldByName("NRO_CONT").asString());
}

}  // namespace zd::module::ui
