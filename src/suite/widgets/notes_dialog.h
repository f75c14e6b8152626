#pragma once
// The dialog of a notes button: the notes of one record (or form), each shown whole (a long
// one wraps), and a box to add one.
// "Agregar" stores the typed text (blank text is ignored) as a note of `user`, at once, and
// shows the list afresh; when the store refuses it (a read-only database, a full disk, the
// server out of reach, a text too long) an error box says why and the text stays in the box,
// nothing lost. "Cerrar" (or Escape) closes; with a text typed and not yet added it first
// asks whether to add it, and stays open when the clerk says yes and the store refuses.
//
// The constructor reads the notes; it throws the store's zd::Error when they cannot be read
// (no dialog is made then).
#include <QDialog>
#include <string>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zd::suite {

class NotesStore;

// Asked when the dialog closes with a text typed and not yet added.
inline constexpr const char* kAddBeforeClosing =
    "La nota escrita no se ha agregado. ¿Desea agregarla antes de cerrar?";

class NotesDialog : public QDialog {
    Q_OBJECT
public:
    NotesDialog(NotesStore& store, std::string form, std::string key, std::string user,
                const QString& caption, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* addButton() const { return add_; }
    // Stores the typed text; false when the store refused it (the text stays in the box).
    bool addNote();

    void reject() override;

private:
    void showNotes();

    NotesStore& store_;
    std::string form_, key_, user_;
    QListWidget* list_;
    QPlainTextEdit* editor_;
    QPushButton* add_;
};

}  // namespace zd::suite
