// QtDialogs: the suite's boxes as real Qt message boxes with Spanish buttons.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "fixture.h"
#include "platform/core/error.h"
#include "suite/widgets/qt_dialogs.h"

namespace zd::suite::qt_testing {
namespace {

using zd::testing::whenModalShown;

// Clicks the button with `caption` of the next message box, recording its texts.
void press(const QString& caption, QStringList& seen) {
    whenModalShown([caption, &seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen << box->text();
        for (QAbstractButton* b : box->buttons()) {
            seen << b->text();
            if (b->text() == caption) b->click();
        }
    });
}

TEST(QtDialogsTest, ConfirmationAnswersWithSiAndNo) {
    zd::testing::qtApp();
    QtDialogs boxes;
    QStringList seen;
    press("Sí", seen);
    EXPECT_TRUE(boxes.confirm("¿Desea actualizar la fecha de vencimiento?"));
    EXPECT_EQ(seen, (QStringList{"¿Desea actualizar la fecha de vencimiento?", "Sí", "No"}));
    seen.clear();
    press("No", seen);
    EXPECT_FALSE(boxes.confirm("¿Desea actualizar la fecha de vencimiento?"));
}

TEST(QtDialogsTest, MessagesHaveOneAceptarButtonAndInstallingReturnsThePrevious) {
    zd::testing::qtApp();
    QtDialogs boxes;
    QStringList seen;
    press("Aceptar", seen);
    boxes.error("El Centro de Costo [9] ... No Existe.");
    EXPECT_EQ(seen, (QStringList{"El Centro de Costo [9] ... No Existe.", "Aceptar"}));

    Dialogs* before = installQtDialogs();
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
    setDialogs(before);
}

// The framework's error box, called while a zd::Error is being handled, offers that error's
// detail (the library's own text) behind its details button, never in the message.
TEST(QtDialogsTest, TheErrorBoxShowsTheDetailOfTheErrorBeingHandledOnRequest) {
    zd::testing::qtApp();
    QtDialogs boxes;
    for (const std::string& detail : {std::string("SQLite 5: database is locked"), std::string()}) {
        QString text, shownDetail = "sin mirar", detailsButton, detailsButtonOpen;
        whenModalShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            text = box->text();
            shownDetail = box->detailedText();
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                if (b->text() == "Aceptar") continue;
                detailsButton = b->text();
                b->click();
                QCoreApplication::processEvents();
                detailsButtonOpen = b->text();
            }
            box->accept();
        });
        try {
            throw Error("Error del servidor de aplicaciones: la base de datos está ocupada",
                        detail);
        } catch (const Error& e) {
            boxes.error(e.message());
        }
        EXPECT_EQ(text, "Error del servidor de aplicaciones: la base de datos está ocupada");
        EXPECT_EQ(shownDetail, QString::fromStdString(detail));
        if (!detail.empty()) {
            EXPECT_EQ(detailsButton, "Mostrar detalles...");
            EXPECT_EQ(detailsButtonOpen, "Ocultar detalles...");
        }
    }
}

}  // namespace
}  // namespace zd::suite::qt_testing
