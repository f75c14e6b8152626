#pragma once
// RecordCommands: a window's record commands as keyboard shortcuts, menu entries and hints,
// acting on the navigator of the part of the window that holds the focus.
//
// A navigator is added with a scope (a widget: its grid, its panel); while the focus is
// inside a scope, its navigator acts; elsewhere the default one (added without a scope). A
// command does what the navigator's button does, and nothing when that button is hidden or
// disabled (a read-only set, nothing to save):
//
//   Nuevo      Ctrl+N, Insert         Modificar  F2
//   Grabar     Ctrl+S                 Cancelar   Esc
//   Borrar     Ctrl+Supr (asks first) Refrescar  F5
//   Primero    Ctrl+Inicio            Último     Ctrl+Fin
//   Anterior   Ctrl+Re Pág            Siguiente  Ctrl+Av Pág
//
// Escape is the key no control of the window took for itself: a typed text an edit puts
// back, an open cell editor a grid closes, come first (they keep the key); only an Escape
// that reaches the window cancels the record.
// "Lista de valores" (F4, Ctrl+Intro) runs the lookup of the focused field: the one given
// for it with setFieldLookup, or the ellipsis button of the focused grid's column.
//
// Every navigator button's hint and accessible name end with the shortcut ("Grabar
// (Ctrl+S)"); the menu shows the keys beside the entries. The window and the navigators are
// not owned; the commands are children of the window.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/widgets/navigator.h"

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

namespace zd::widgets {

// `hint` followed by its keys as a menu writes them: "Imprimir (Ctrl+P)"; keys it already
// ended with are replaced.
QString hintWithKeys(const QString& hint, const QKeySequence& keys);

class RecordCommands : public QObject {
    Q_OBJECT
public:
    explicit RecordCommands(QWidget& window);

    void addNavigator(Navigator& navigator, QWidget* scope = nullptr);
    // The navigator the commands act on now (nullptr when none was added).
    Navigator* activeNavigator() const;

    // The action of a navigator button's command (its shortcut, its text).
    QAction* action(Navigator::Button button) const;
    QAction* lookupAction() const { return lookup_; }
    // Adds the commands to `menu`, grouped: editing, moving, refresh, lookup.
    void fillMenu(QMenu& menu) const;

    // F4 and Ctrl+Intro while `field` (or a widget inside it) has the focus run `run`.
    void setFieldLookup(QWidget* field, std::function<void()> run);
    // Runs the lookup of the focused field; false when it has none.
    bool runLookup();

    // The keys of `button`'s command as the menu writes them ("Ctrl+S"); "" when none.
    static QString keysText(Navigator::Button button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Scope {
        QPointer<Navigator> navigator;
        QPointer<QWidget> widget;  // null: the default navigator
    };
    struct FieldLookup {
        QPointer<QWidget> field;
        std::function<void()> run;
    };
    void run(Navigator::Button button);
    void hintButtons(Navigator& navigator) const;

    QWidget& window_;
    std::vector<Scope> scopes_;
    std::vector<FieldLookup> lookups_;
    std::vector<QAction*> actions_;  // by Navigator::Button
    QAction* lookup_ = nullptr;
};

}  // namespace zd::widgets
