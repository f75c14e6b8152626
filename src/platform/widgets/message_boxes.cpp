/*
 * Builds the program's modal message boxes and turns them into handlers that controls can call.
 * Each box takes its title from boxTitle and its parent from boxParent, gets its Spanish buttons,
 * and runs through execBox, which widens it to fit the title. The questions compare the clicked
 * button with the ones they added. errorBoxFor and yesNoBoxFor wrap showErrorBox and askYesNo for
 * one owner.
 */
#include "platform/widgets/message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include "platform/core/error.h"

namespace zd::widgets {
namespace {

// A local static, built at first use, so it exists whenever it is asked for; returned by reference
// because setMessageBoxTitle assigns through it.
QString& programName() {
    static QString name;
    return name;
}

QString boxTitle() {
    // The name set by the program wins, then the application's display name; the literal serves
    // when both are empty.
    if (!programName().isEmpty()) return programName();
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Tarsel") : name;
}

QWidget* boxParent(QWidget* parent) {
    // A control passed as parent stands for its whole window, so the box belongs to the window and
    // not to a single field.
    return parent ? parent->window() : QApplication::activeWindow();
}

// Shows `box` at least as wide as its title with the title bar's icon and buttons beside it:
// a window manager cuts a title wider than its window ("Horari… centes").
void execBox(QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    // Measured in bold, the wider case for a title bar. A title of 180 pixels makes an empty
    // spacer 320 wide, placed in a new last row across all columns; the layout owns it and cannot
    // become narrower.
    const int titleRoom = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 140;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

void showOk(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, boxTitle(), QString::fromStdString(text), QMessageBox::NoButton,
                    boxParent(parent));
    box.addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
    execBox(box);
}

// Qt labels the details button in English ("Show Details..." / "Hide Details..."), and
// relabels it at every click; the box speaks Spanish.
void spanishDetailsButton(QMessageBox& box, const QPushButton* ok) {
    // setDetailedText creates both this text edit and its button, so it must have been called
    // first. The button is recognised as the one that is not `ok`, which holds as long as the box
    // has no other buttons.
    auto* details = box.findChild<QTextEdit*>();
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (button == ok || details == nullptr) continue;
        button->setText(QStringLiteral("&Mostrar detalles..."));
        // Queued: Qt's own relabelling runs first, whatever the order of connection.
        QObject::connect(
            button, &QPushButton::clicked, button,
            [button, details] {
                // By the time this runs the details have been toggled, so hidden details mean the
                // next click shows them. With the button as context, the connection ends when the
                // button is destroyed.
                button->setText(details->isHidden() ? QStringLiteral("&Mostrar detalles...")
                                                    : QStringLiteral("&Ocultar detalles..."));
            },
            Qt::QueuedConnection);
    }
}

}  // namespace

void setMessageBoxTitle(const std::string& title) {
    // Read when a box is built, so a box already open keeps its title.
    programName() = QString::fromStdString(title);
}

void showErrorBox(QWidget* parent, const std::string& text) {
    if (text.empty()) return;  // a zd::Abort: the user stopped the operation himself
    QMessageBox box(QMessageBox::Critical, boxTitle(), QString::fromStdString(text),
                    QMessageBox::NoButton, boxParent(parent));
    // Kept so that spanishDetailsButton can tell it from the button Qt adds.
    const QPushButton* ok = box.addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
    // Called while an error is handled, the box offers that error's detail on request.
    if (const std::string detail = currentErrorDetail(); !detail.empty()) {
        box.setDetailedText(QString::fromStdString(detail));
        spanishDetailsButton(box, ok);
    }
    execBox(box);
}

void showInformationBox(QWidget* parent, const std::string& text) {
    showOk(parent, QMessageBox::Information, text);
}

void showMessageBox(QWidget* parent, const std::string& text) {
    showOk(parent, QMessageBox::NoIcon, text);
}

bool askYesNo(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Question, boxTitle(), QString::fromStdString(text),
                    QMessageBox::NoButton, boxParent(parent));
    QPushButton* yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    // Enter on a box just opened answers No, and so do Escape and closing it, so a question is
    // confirmed only by choosing Sí.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    execBox(box);
    return box.clickedButton() == yes;
}

YesNoCancel askYesNoCancel(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Question, boxTitle(), QString::fromStdString(text),
                    QMessageBox::NoButton, boxParent(parent));
    QPushButton* yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    execBox(box);
    if (box.clickedButton() == yes) return YesNoCancel::Yes;
    if (box.clickedButton() == no) return YesNoCancel::No;
    // Escape and closing the box count as a click on `cancel`, so they end here too.
    return YesNoCancel::Cancel;
}

ErrorHandler errorBoxFor(QWidget* owner) {
    // The handler may be called after its owner is gone. The guard is null by then, and the box
    // falls back to the active window instead of using a dangling pointer.
    QPointer<QWidget> guard(owner);
    return [guard](const std::string& message) { showErrorBox(guard.data(), message); };
}

ConfirmHandler yesNoBoxFor(QWidget* owner) {
    QPointer<QWidget> guard(owner);
    return [guard](const std::string& question) { return askYesNo(guard.data(), question); };
}

}  // namespace zd::widgets
