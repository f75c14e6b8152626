#pragma once
// The main form shown as the clerk sees it, on the demo database: its record view on
// contract 9 of teacher 43512876 (position DOC01, cost centre 10, category 3; its contract
// 10 lacks area and department), active, with the search and time dialogs loaded as a load
// makes them and, unless asked for, no academic system (a line's effects re-save the header,
// which would send the contract). Helpers type as the clerk does.
#include <QApplication>
#include <QTest>
#include <memory>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_horario.h"
#include "module/ui/ui_fixture.h"
#include "platform/widgets/db_edit.h"

namespace zd::test {

class ShownForm : public UiFixture {
protected:
    static constexpr double kTeacher = 43512876;

    module::ui::TFrmDiZoduv& shownForm(const char* contract = "9", bool academicSystem = false) {
        if (!academicSystem) connection->execute("DtsPGeneral", "DELETE FROM GN_WEBSE", {});
        module::ui::TFrmDiZoduv& f = form("1");
        search = std::make_unique<module::ui::TCaptura>();
        time = std::make_unique<module::ui::TFrmHorario>();
        module::ui::Captura = search.get();
        module::ui::FrmHorario = time.get();
        EXPECT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {Value(kTeacher), Value(contract)}));
        f.setRecordViewVisible(true);
        f.resize(1200, 800);
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        return f;
    }
    void TearDown() override {
        module::ui::Captura = nullptr;
        module::ui::FrmHorario = nullptr;
        UiFixture::TearDown();
        search.reset();
        time.reset();
    }
    // Types `text` over what `edit` holds.
    static void type(widgets::DBEdit* edit, const char* text) {
        QApplication::setActiveWindow(edit->window());  // a box may have taken it
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    // ... and leaves it by Tab.
    static void typeAndLeave(widgets::DBEdit* edit, const char* text) {
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The stored value of a column of the shown header.
    Value stored(const std::string& column) {
        return scalar("SELECT " + column +
                      " FROM NM_DHODO WHERE COD_EMPR = 1 AND COD_EMPL = 43512876 AND "
                      "NRO_CONT = '9'");
    }

    std::unique_ptr<module::ui::TCaptura> search;
    std::unique_ptr<module::ui::TFrmHorario> time;
};

}  // namespace zd::test
