// Closing the window with a schedule being edited asks first, whatever closes it (the host's
// Ctrl+Q, the window's own close button), and does what the clerk answers. The form sits in
// a frame as the host embeds it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include "platform/core/text.h"
#include "platform/widgets/qt_app.h"
#include "shown_form.h"

namespace zd::module::ui {
namespace {

class CloseQuestion : public test::ShownForm {
protected:
    // The form in a frame with an Archivo → Salir (Ctrl+Q) that closes it, as the host has.
    struct Frame {
        QMainWindow window;
        QAction* exit = nullptr;
        explicit Frame(TFrmDiZoduv& form) {
            auto* area = new QWidget(&window);
            window.setCentralWidget(area);
            form.setParent(area);
            form.move(0, 0);
            window.resize(1200, 800);
            exit = window.addAction(QStringLiteral("&Salir"));
            exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
            QObject::connect(exit, &QAction::triggered, &window, &QWidget::close);
            window.show();
            form.show();
            QApplication::setActiveWindow(&window);
            QApplication::processEvents();
        }
    };
    // Answers the next box with the button whose text is `button`; returns the box's text.
    static void answer(const char* button, std::string* asked) {
        zd::testing::whenModalShown([button, asked](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            *asked = box->text().toStdString();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(button)) return b->click();
            ADD_FAILURE() << "no button " << button;
        });
    }
};

TEST_F(CloseQuestion, ClosingWithANewCategoryAsksAndDoesWhatTheClerkAnswers) {
    struct Case {
        const char* button;
        bool byShortcut;
        bool closed;
        const char* storedCategory;
    };
    for (const Case& c : {Case{"&Cancelar", true, false, "3"}, Case{"&No", false, true, "3"},
                          Case{"&Sí", true, true, "2"}, Case{"&Cancelar", false, false, "3"}}) {
        TFrmDiZoduv& f = shownForm();
        {
            Frame frame(f);
            type(f.DBECodCado, "2");  // typed, the field not left
            std::string asked;
            answer(c.button, &asked);
            if (c.byShortcut)
                frame.exit->trigger();
            else
                frame.window.close();
            EXPECT_EQ(asked,
                      "El horario tiene cambios sin guardar. ¿Desea guardarlos antes de salir?");
            EXPECT_EQ(frame.window.isVisible(), !c.closed) << c.button;
            EXPECT_EQ(stored("COD_CADO").asString(), c.storedCategory) << c.button;
            if (!c.closed) {  // still editing, the typed category on screen
                EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);
                EXPECT_EQ(f.DBECodCado->text(), QStringLiteral("2"));
            } else {
                EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
            }
            dm->QryDiZoduv.cancel();
            f.setParent(nullptr);  // the form is the fixture's
        }
        if (std::string(c.storedCategory) == "2")  // back for the next case
            connection->execute("DtsPGeneral",
                                "UPDATE NM_DHODO SET COD_CADO = 3 WHERE COD_EMPL = 43512876 AND "
                                "NRO_CONT = '9'",
                                {});
    }
}

TEST_F(CloseQuestion, NothingIsAskedWithoutAnEditAndARefusedSaveKeepsTheWindowOpen) {
    TFrmDiZoduv& f = shownForm();
    {
        Frame frame(f);
        frame.exit->trigger();  // nothing pending: no question
        EXPECT_FALSE(frame.window.isVisible());
        f.setParent(nullptr);
    }
    TFrmDiZoduv& g = shownForm();
    Frame frame(g);
    dm->QryDiZoduv.edit();
    dm->QryDiZoduv.fieldByName("FEC_REIN").clear();  // a required field: the save is refused
    std::string asked, refusal;
    zd::testing::whenModalShown([&](QWidget* modal) {
        auto* box = static_cast<QMessageBox*>(modal);
        asked = box->text().toStdString();
        zd::testing::whenModalShown([&](QWidget* error) {
            refusal = static_cast<QMessageBox*>(error)->text().toStdString();
            static_cast<QMessageBox*>(error)->accept();
        });
        box->defaultButton()->click();  // "&Sí"
    });
    frame.window.close();
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(refusal, "El campo 'Fecha Reingreso' debe tener un valor");
    EXPECT_TRUE(frame.window.isVisible());
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);
    dm->QryDiZoduv.cancel();
    g.setParent(nullptr);
}

}  // namespace
}  // namespace zd::module::ui
