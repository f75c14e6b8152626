// TFrmDiZoduv: the form by keyboard. The frame's record commands (Edición) act on the lines
// while the focus is in their grid; F4 and Ctrl+Intro run the lookup, date or hour button of
// the focused field (starting the edit as typing would); every button shown takes the focus
// by Tab, in visual order; a page's mnemonic takes the focus into the page, and "Asignaturas
// &Dictadas" into the lines grid. Hints name the keys.
#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <utility>
#include <vector>

#include "module/ui/clerk_tools.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/db/dataset.h"
#include "platform/widgets/db_check_box.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/keyboard_focus.h"
#include "platform/widgets/record_commands.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/z_notas.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {
namespace {

const QKeySequence kLookupKey(Qt::Key_F4);

// The button's hint with the lookup's key; `hint` for a button the layout gives none.
void hintLookup(suite::TSpeedButton& button, const char* hint = nullptr) {
    const QString text = hint ? QString::fromUtf8(hint) : button.toolTip();
    button.setToolTip(widgets::hintWithKeys(text, kLookupKey));
    button.setAccessibleName(button.toolTip());
}

}  // namespace

void TFrmDiZoduv::bindKeyboard() {
    Comandos->addNavigator(*ZNNmDdhod, DBGNmDdhod);

    // The header's fields and the button that looks each up.
    const std::vector<std::pair<widgets::DBEdit*, suite::TSpeedButton*>> lookups = {
        {DBECodEmpl, ZPFBiEmple},   {DBEFecRein, ZsFecRein},  {DBEFecVenc, ZsFecVenc},
        {DBECodCado, ZPFNmDcado},   {DBECodCarg, ZPFBiCargo}, {DBECodTnom, ZPFNmTnomi},
        {DBECodCcos, ZPFGnCcost},   {DBEdit4, ZPFCentro},     {DBEdit5, ZPFArea},
        {DBEdit6, ZPFDepartamento},
    };
    for (const auto& [field, button] : lookups) {
        Comandos->setFieldLookup(field, [this, field = field, button = button] {
            // As typing would: a browsed header goes into edit first, when the field may be
            // changed, so the value chosen is written.
            db::DataSet* header = dtsFrm.dataSet();
            if (header && header->active() && !header->isEditing() && !field->isReadOnly())
                suite::runShowingErrors([header] { header->edit(); });
            button->Click();
        });
        button->setFocusPolicy(Qt::TabFocus);
    }
    for (suite::TSpeedButton* b : {ZPFBiEmple, ZPFNmDcado, ZPFBiCargo, ZPFNmTnomi, ZPFGnCcost})
        hintLookup(*b);
    hintLookup(*ZsFecRein);
    hintLookup(*ZsFecVenc);
    hintLookup(*ZPFCentro, "Lupa de Ayuda Centros");
    hintLookup(*ZPFArea, "Lupa de Ayuda Áreas");
    hintLookup(*ZPFDepartamento, "Lupa de Ayuda Departamentos");

    // Every button shown is a tab stop: the tool panel's, the notes and the clerk's tools.
    for (QWidget* b :
         std::initializer_list<QWidget*>{DBQbe1, NotasTarsel, spbReporte, spbPreview,
                                         spbHorarioSemanal, spbVista, ZNtsCodEmpl, ZbeNmDdhod})
        b->setFocusPolicy(Qt::TabFocus);
    if (auto* tools = findChild<ClerkTools*>()) {
        const std::vector<std::pair<suite::TSpeedButton*, const char*>> mnemonics = {
            {tools->spbCopiarHorario, "Copiar &horario"},
            {tools->spbExportarCsv, "E&xportar CSV"},
            {tools->spbImportarCsv, "I&mportar CSV"},
            {tools->spbSincronizaciones, "Sincroni&zaciones"},
        };
        for (const auto& [button, caption] : mnemonics) {
            button->setText(QString::fromUtf8(caption));
            button->setFocusPolicy(Qt::TabFocus);
        }
    }

    DBCheckLiqNove->setText(QStringLiteral("&Liquida Novedades"));
    Panel6->setText(QStringLiteral("Asignaturas &Dictadas"));
    Panel6->setBuddy(DBGNmDdhod);
    widgets::focusPageOnMnemonic(*PageControl1);
    widgets::focusPageOnMnemonic(*PageControl2);

    ScBFrm->setFocusPolicy(Qt::NoFocus);  // its fields take the focus, not the scroll area
    widgets::orderTabsVisually(*this);
    // The teacher's identification is the strip's first tab stop; his notes come after his
    // lookup, at the strip's end.
    QWidget::setTabOrder(ZPFBiEmple, ZNtsCodEmpl);
    // The clerk starts on the list of schedules.
    DBGFrm->setFocus(Qt::OtherFocusReason);
}

}  // namespace zd::module::ui
