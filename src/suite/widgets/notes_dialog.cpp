/*
 * Shows the notes stored under one form and key, and adds new ones through a NotesStore. The
 * constructor builds the controls and ends by filling the list; addNote writes the typed text to
 * the store and then has showNotes rebuild the list from it. Closing goes through reject, which
 * offers to add leftover text first. The store is held by reference, so it must outlive the
 * dialog.
 */
#include "suite/widgets/notes_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/widgets/control_names.h"
#include "suite/services/dialogs.h"
#include "suite/services/notes_store.h"

namespace zd::suite {

NotesDialog::NotesDialog(NotesStore& store, std::string form, std::string key, std::string user,
                         const QString& caption, QWidget* parent)
    : QDialog(parent),
      store_(store),
      form_(std::move(form)),
      key_(std::move(key)),
      user_(std::move(user)),
      list_(new QListWidget(this)),
      editor_(new QPlainTextEdit(this)),
      add_(new QPushButton(QStringLiteral("&Agregar"), this)) {
    setWindowTitle(caption);
    resize(460, 360);
    auto* layout = new QVBoxLayout(this);
    auto* notesLabel = new QLabel(QStringLiteral("Notas registradas:"), this);
    notesLabel->setBuddy(list_);
    layout->addWidget(notesLabel);
    // A long note wraps onto the lines it needs: read whole, nothing to scroll sideways to.
    list_->setWordWrap(true);
    // Lays the items out again on each resize, so wrapped notes follow the new width.
    list_->setResizeMode(QListView::Adjust);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(list_, 1);
    auto* newLabel = new QLabel(QStringLiteral("Nueva nota:"), this);
    newLabel->setBuddy(editor_);
    layout->addWidget(newLabel);
    editor_->setFixedHeight(72);
    layout->addWidget(editor_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(add_, QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    widgets::nameControl(this, "FrmNotas");
    widgets::nameControl(notesLabel, "LblNotas");
    widgets::nameControl(newLabel, "LblNuevaNota");
    list_->setAccessibleName(QStringLiteral("Notas registradas"));
    editor_->setAccessibleName(QStringLiteral("Nueva nota"));
    widgets::nameControl(list_, "LbxNotas");
    widgets::nameControl(editor_, "MemNota");
    widgets::nameControl(add_, "BitBtnAgregar");
    widgets::nameControl(close, "BitBtnCerrar");
    connect(add_, &QPushButton::clicked, this, [this] { addNote(); });
    // reject is virtual, so the button reaches the override below and its question about unadded
    // text.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills list_ and may throw; the widgets created so far are children of
    // the dialog and are deleted with its base.
    showNotes();
}

// True means that no text is waiting to be saved, so blank text counts as success too; reject
// relies on this to decide whether it may close.
bool NotesDialog::addNote() {
    const std::string text = trim(editor_->toPlainText().toStdString());
    if (text.empty()) return true;
    try {
        store_.add(form_, key_, Note{user_, DateTime::now(), text});
    } catch (const Error& e) {
        dialogs().error("No se pudo guardar la nota: " + e.message());
        return false;
    }
    // Cleared before the list is read again: if that reading fails, the stored text is no longer
    // in the box and cannot be added twice.
    editor_->clear();
    // The note is stored; a list that cannot be read again stays as it was.
    runShowingErrors([this] { showNotes(); });
    return true;
}

void NotesDialog::reject() {
    const bool typed = !trim(editor_->toPlainText().toStdString()).empty();
    // The order matters: the question is asked only when text was typed, and addNote runs only
    // after a yes. A no closes the dialog and drops the text.
    if (typed && dialogs().confirm(kAddBeforeClosing) && !addNote()) return;
    QDialog::reject();
}

void NotesDialog::showNotes() {
    // Read before the list is cleared, so an error thrown here leaves the old rows in place.
    const std::vector<Note> notes = store_.notes(form_, key_);
    list_->clear();
    for (const Note& note : notes) {
        const std::string when =
            formatDateTime(formatSettings().shortDate + " HH:mm", note.written);
        list_->addItem(QString::fromStdString(when + "  " + note.user + ": " + note.text));
    }
}

}  // namespace zd::suite
