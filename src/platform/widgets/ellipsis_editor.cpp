/*
 * Joins a line edit and a button into one widget that a view can treat as a single editor. Focus
 * given to the widget goes to the line edit, and both the button and the keyboard shortcut end in
 * the same signal.
 */
#include "platform/widgets/ellipsis_editor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace zd::widgets {

EllipsisEditor::EllipsisEditor(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit_->setFrame(false);
    button_->setText(QStringLiteral("..."));
    // A click on the button leaves the keyboard focus in the line edit.
    button_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, &EllipsisEditor::buttonClicked);
}

QString EllipsisEditor::text() const {
    return edit_->text();
}

void EllipsisEditor::setText(const QString& text) {
    edit_->setText(text);
}

bool EllipsisEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
            emit buttonClicked();
            // Consumes the key, so the line edit does not also handle it as a plain Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zd::widgets
