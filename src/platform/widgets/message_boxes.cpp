#include "platform/widgets/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace zd::widgets {
namespace {

QString& programName() {
    static QString name;
    return name;
}

QString boxTitle() {
    if (!programName().isEmpty()) return programName();
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Tarsel") : name;
}

QWidget* boxParent(QWidget* parent) {
    return parent ? parent->window() : QApplication::activeWindow();
}

void showOk(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, boxTitle(), QString::fromStdString(text), QMessageBox::NoButton,
                    boxParent(parent));
    box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

void setMessageBoxTitle(const std::string& title) {
    programName() = QString::fromStdString(title);
}

void showErrorBox(QWidget* parent, const std::string& text) {
    if (text.empty()) return;  // a zd::Abort: the user stopped the operation himself
    showOk(parent, QMessageBox::Critical, text);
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
    QPushButton* yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

ErrorHandler errorBoxFor(QWidget* owner) {
    QPointer<QWidget> guard(owner);
    return [guard](const std::string& message) { showErrorBox(guard.data(), message); };
}

ConfirmHandler yesNoBoxFor(QWidget* owner) {
    QPointer<QWidget> guard(owner);
    return [guard](const std::string& question) { return askYesNo(guard.data(), question); };
}

}  // namespace zd::widgets
