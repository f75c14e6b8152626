// The layout's names are on the controls (objectName), captions or hints as accessible names.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_horario.h"
#include "module/ui/ui_fixture.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/zp_field.h"

namespace zd::module::ui {
namespace {

// Names each found exactly once among root's descendants (widgets, actions and timers).
std::vector<std::string> missingOrTwice(const QObject& root,
                                        std::initializer_list<const char*> names) {
    std::vector<std::string> wrong;
    // The search descends through the whole tree, so an absent name gives 0 matches and a doubled
    // one gives 2 or more; both land in the result, which holds the name but not which of the two
    // went wrong. Asking for QObject rather than QWidget is what lets actions and timers count.
    // The root itself is not among its descendants, so its own name has to be checked separately.
    for (const char* name : names)
        if (root.findChildren<QObject*>(QString::fromLatin1(name)).size() != 1)
            wrong.push_back(name);
    return wrong;
}

class ControlNames : public test::UiFixture {};

TEST_F(ControlNames, TheMainFormsControlsCarryTheirLayoutNames) {
    const TFrmDiZoduv& f = form("1");
    // The result is compared with an empty list rather than reduced to a bool, so a failure prints
    // the names at fault. A control renamed on the form has to be renamed here too.
    EXPECT_EQ(missingOrTwice(f, {"MainMenu",
                                 "Imprimir1",
                                 "Imprimir3",
                                 "PrepararPgina1",
                                 "ZNvgdrFrm",
                                 "DBQbe1",
                                 "spbReporte",
                                 "spbPreview",
                                 "spbVista",
                                 "cmbEmpresa",
                                 "DBGFrm",
                                 "ScBFrm",
                                 "DBEUsuario",
                                 "Panel1",
                                 "Panel5",
                                 "Panel3",
                                 "DBECodEmpl",
                                 "DBENroCont",
                                 "ZPFBiEmple",
                                 "PageControl2",
                                 "TabSheet3",
                                 "TbSNiveles",
                                 "PageControl1",
                                 "LblCodEmpl",
                                 "Lbl4",
                                 "DBEFecRein",
                                 "ZsFecRein",
                                 "ZPFNmDcado",
                                 "DBRGrpIndActi",
                                 "DBCheckLiqNove",
                                 "ZPFBiCargo",
                                 "DBEDtfNmbCargo",
                                 "ZPFGnCcost",
                                 "DBGNmDdhod",
                                 "ZbeNmDdhod",
                                 "ZNNmDdhod",
                                 "lblRegistros",
                                 "ZsHHinDiur",
                                 "ZsFecCarg",
                                 "DBEArbo",
                                 "DBCCBArbol",
                                 "ZNivel1",
                                 "DBEcod_niv1",
                                 "DBEcod_niv7",
                                 "VirtualStringTree1",
                                 "Archivo1",
                                 "Ver1",
                                 "LblFecRein",
                                 "LblSueBasi",
                                 "LblNiv1",
                                 "TbsHorarioSemanal",
                                 "ChkTodosContratos",
                                 "GrdHorarioSemanal",
                                 "LblLeyendaDiurna",
                                 "ShpLeyendaCruce",
                                 "spbHorarioSemanal",
                                 "HorarioSemanal1"}),
              std::vector<std::string>{});
    // Captions and hints are what a screen reader says.
    EXPECT_EQ(f.LblCodEmpl->accessibleName(), f.LblCodEmpl->text().remove('&').trimmed());
    // The label check above follows whatever caption the label has, less the & that marks its
    // shortcut; this one pins the word itself, so changing the spoken text breaks the test.
    EXPECT_EQ(f.spbPreview->accessibleName(), "Vista");
    // Only the presence of a name is required here; its wording may change freely.
    EXPECT_FALSE(f.ZPFBiCargo->accessibleName().isEmpty());
    // Pairs an object name with the exact text expected as its accessible name. The text is read
    // as UTF-8, so accented captions can be added.
    struct Spoken {
        const char* name;
        const char* text;
    };
    // These names are all in the list above, so when that check passes, the first match findChild
    // returns is also the sole one.
    for (const Spoken& s :
         {Spoken{"Archivo1", "Archivo"}, Spoken{"LblFecRein", "Fecha Reingreso"},
          Spoken{"spbHorarioSemanal", "Semanal"}, Spoken{"ShpLeyendaCruce", "Cruce de horario"},
          Spoken{"ChkTodosContratos", "Todos los contratos"}}) {
        // The accessible name belongs to QWidget, so the lookup asks for that type; an object of
        // this name that is not a widget gives null, just as a missing one does.
        const auto* w = f.findChild<QWidget*>(QString::fromLatin1(s.name));
        // Stops the whole test before the null pointer is used, so the remaining names of the list
        // then go unchecked.
        ASSERT_NE(w, nullptr) << s.name;
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(s.text)) << s.name;
    }
}

TEST_F(ControlNames, TheSearchAndTimeDialogsCarryTheirLayoutNames) {
    // The dialog is built but neither shown nor run, so its names must already be set when
    // construction ends.
    const TCaptura search;
    // missingOrTwice looks below the root only, so the dialog's own name needs this line.
    EXPECT_EQ(search.objectName(), "Captura");
    EXPECT_EQ(missingOrTwice(search, {"CmbCampos", "edtBusqueda", "edtValor", "SpeedButton1",
                                      "DBGrid1", "ZNavegador1", "BitBtnAceptar", "BitBtn2",
                                      "ZSDBQbe1", "BitBtn3", "LblVersion"}),
              std::vector<std::string>{});
    // BitBtn2 is a name in both dialogs; that is no duplicate, since each search stays within its
    // own root. Timer1 is found because the search is not limited to widgets.
    const TFrmHorario time;
    EXPECT_EQ(time.objectName(), "FrmHorario");
    EXPECT_EQ(
        missingOrTwice(time, {"PnlTarsel", "Label1", "Label2", "Label3", "LblFormato",
                              "EdtHoraActual", "DateTimePicker1", "BitBtn1", "BitBtn2", "Timer1"}),
        std::vector<std::string>{});
    EXPECT_EQ(time.BitBtn1->accessibleName(), "Aceptar");
}

}  // namespace
}  // namespace zd::module::ui
