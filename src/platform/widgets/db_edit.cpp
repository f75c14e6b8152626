#include "platform/widgets/db_edit.h"

#include <QKeyEvent>
#include <QTimer>
#include <exception>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/widgets/readable_colors.h"

namespace zd::widgets {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent),
      onError(errorBoxFor(this)),
      link_([this] { showFieldValue(); }, [this] { updateEditable(); },
            [this] { writePendingText(); }) {
    connect(this, &QLineEdit::textEdited, this, [this] { onTextEdited(); });
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
    updateEditable();
}

void DBEdit::setControlReadOnly(bool on) {
    controlReadOnly_ = on;
    updateEditable();
}

void DBEdit::setColor(const QColor& lightBackground) {
    QPalette p = palette();
    const QColor background = shadeFor(lightBackground, p);
    p.setColor(QPalette::Base, background);
    // The text goes with it: the palette's own when it reads well there (a dark desktop's
    // light text does not on a light grey).
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text,
                   readableTextOn(background, p.color(group, QPalette::Text)));
    setPalette(p);
}

bool DBEdit::commit() {
    if (!modified_) return true;
    db::Field* f = field();
    if (!f) {
        // With no field there is nowhere to write, so the typing is dropped and this counts as
        // success.
        modified_ = false;
        showFieldValue();
        return true;
    }
    try {
        f->setText(text().toStdString());
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
        return false;  // the typed text stays
    }
    modified_ = false;
    showFieldValue();
    return true;
}

bool DBEdit::event(QEvent* event) {
    // Ctrl+Supr deletes the record (the window's command), not the word after the cursor.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Text refused by an earlier commit is still marked modified, and coming back to the control
    // must not overwrite it.
    if (!modified_) showFieldValue();
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!modified_) {
        showFieldValue();
        return;
    }
    const bool leavesWindow =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (commit() || leavesWindow) return;
    // Refused: back to the typed text once the move under way is done.
    QTimer::singleShot(0, this, [this] {
        if (!modified_ || !isVisible()) return;
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void DBEdit::writePendingText() {
    if (!modified_) return;
    db::Field* f = field();
    if (!f) return;
    f->setText(text().toStdString());  // a refusal leaves the post; the text stays
    modified_ = false;
    showFieldValue();
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && modified_) {
        modified_ = false;
        showFieldValue();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::onTextEdited() {
    if (modified_) return;
    const QString typed = text();
    const int cursor = cursorPosition();
    bool editing = false;
    // Starting the edit can notify this control before startEdit returns. The flag makes
    // showFieldValue ignore that, or the key just typed would be replaced by the old value.
    startingEdit_ = true;
    try {
        editing = link_.startEdit();
    } catch (const std::exception& e) {
        startingEdit_ = false;
        showFieldValue();
        if (onError) onError(e.what());
        return;
    }
    startingEdit_ = false;
    if (!editing) {
        showFieldValue();
        return;
    }
    modified_ = true;
    // setText does not emit textEdited, so this does not come back here, but it moves the cursor
    // to the end; the saved position is therefore restored after it.
    setText(typed);
    setCursorPosition(cursor);
}

void DBEdit::showFieldValue() {
    if (startingEdit_) return;
    modified_ = false;
    QString shown;
    if (db::Field* f = field()) {
        try {
            shown = QString::fromStdString(hasFocus() ? f->editText() : f->displayText());
        } catch (const std::exception&) {
            shown.clear();  // a value that cannot be shown is shown empty
        }
    }
    if (shown != text()) {
        setText(shown);
        if (!hasFocus()) setCursorPosition(0);  // a value wider than the edit shows its start
    }
    updateEditable();
}

void DBEdit::updateEditable() {
    QLineEdit::setReadOnly(controlReadOnly_ || !link_.canModify());
}

}  // namespace zd::widgets
