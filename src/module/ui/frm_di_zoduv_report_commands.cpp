// TFrmDiZoduv: the report commands of the frame.
#include "module/data/data_module_core.h"
#include "module/report/report_commands.h"
#include "module/ui/frm_di_zoduv.h"
#include "suite/widgets/speed_button.h"

namespace zd::module::ui {

// Gives the buttons and menu items one shared handler, which tells them apart by the sender's
// address and runs the matching report command on the form's data module.
void TFrmDiZoduv::bindReportCommands() {
    const suite::ClickHandler handler = [this](QObject& sender) { BtnReporteClick(sender); };
    spbReporte->OnClick = handler;
    spbPreview->OnClick = handler;
    Imprimir1->OnClick = handler;
    Imprimir3->OnClick = handler;
    PrepararPgina1->OnClick = handler;
}

// Each command can be reached from more than one control, page setup only from PrepararPgina1. An
// unlisted sender does nothing.
void TFrmDiZoduv::BtnReporteClick(QObject& sender) {
    if (&sender == spbPreview || &sender == Imprimir3)
        runReportCommand(ReportCommand::Preview, dataModule_, this);
    else if (&sender == spbReporte || &sender == Imprimir1)
        runReportCommand(ReportCommand::Print, dataModule_, this);
    else if (&sender == PrepararPgina1)
        runReportCommand(ReportCommand::PageSetup, dataModule_, this);
}

}  // namespace zd::module::ui
