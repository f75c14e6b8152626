/*
 * Builds the window's actions from one table, so that shortcut, menu entry and button hint come
 * from the same row. A triggered action finds the navigator by where the focus is at that moment
 * and clicks its button. Escape goes another way, through an event filter on the window, and the
 * lookup action tries the registered fields before the focused grid. Navigators are held by
 * guarded pointers, and one that has been destroyed is passed over.
 */
#include "platform/widgets/record_commands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <array>

#include "platform/widgets/db_grid.h"

namespace zd::widgets {
namespace {

using Button = Navigator::Button;

struct Command {
    Button button;
    const char* name;  // objectName of the action
    const char* text;  // the menu entry, with its mnemonic
    // The first key is the one hints and keysText show; an empty entry means no key and is left
    // out of the action's shortcuts.
    std::array<QKeySequence, 2> keys;
};

// In menu order; Escape is not a shortcut (see the header): it is written beside its entry.
const std::array<Command, Navigator::buttonCount>& commands() {
    static const std::array<Command, Navigator::buttonCount> list{{
        {Button::Insert,
         "actNuevo",
         "&Nuevo",
         {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_Insert)}},
        {Button::Edit, "actModificar", "&Modificar", {QKeySequence(Qt::Key_F2), {}}},
        {Button::Post, "actGrabar", "&Grabar", {QKeySequence(Qt::CTRL | Qt::Key_S), {}}},
        {Button::Cancel, "actCancelar", "&Cancelar", {}},
        {Button::Delete, "actBorrar", "&Borrar", {QKeySequence(Qt::CTRL | Qt::Key_Delete), {}}},
        {Button::First, "actPrimero", "&Primero", {QKeySequence(Qt::CTRL | Qt::Key_Home), {}}},
        {Button::Prior, "actAnterior", "&Anterior", {QKeySequence(Qt::CTRL | Qt::Key_PageUp), {}}},
        {Button::Next,
         "actSiguiente",
         "&Siguiente",
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), {}}},
        {Button::Last, "actUltimo", "Ú&ltimo", {QKeySequence(Qt::CTRL | Qt::Key_End), {}}},
        {Button::Refresh, "actRefrescar", "&Refrescar", {QKeySequence(Qt::Key_F5), {}}},
    }};
    return list;
}

// Searches by button because the table is in menu order, not in the order of the enum, so an enum
// value must not index it. The table has a row for each of the ten buttons, so the last return is
// only a formal end.
const Command& commandOf(Button button) {
    for (const Command& c : commands())
        if (c.button == button) return c;
    return commands().front();
}

QString escapeText() {
    return QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText);
}

// isAncestorOf does not count a widget as its own ancestor, hence the separate test for equality.
// With no focus widget the answer is false.
bool contains(const QWidget* scope, const QWidget* focus) {
    return scope && focus && (scope == focus || scope->isAncestorOf(focus));
}

// The grid holding `widget` (a grid's cell editor lives inside it), or nullptr.
DBGrid* gridOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* grid = qobject_cast<DBGrid*>(w)) return grid;
    return nullptr;
}

}  // namespace

// Cuts from the last " (" when the hint ends in ")", so a second call does not pile up keys:
// "Grabar (Ctrl+S)" with F2 becomes "Grabar (F2)". Any closing parenthesis is taken for keys,
// whatever it holds.
QString hintWithKeys(const QString& hint, const QKeySequence& keys) {
    QString plain = hint;
    if (plain.endsWith(QLatin1Char(')')))
        if (const qsizetype open = plain.lastIndexOf(QStringLiteral(" (")); open >= 0)
            plain.truncate(open);
    // Both texts go into one arg() call, so a "%2" inside the hint stays as it is.
    return QStringLiteral("%1 (%2)").arg(plain, keys.toString(QKeySequence::NativeText));
}

RecordCommands::RecordCommands(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("RecordCommands"));
    // Sized beforehand because the loop fills it by enum value while it walks the table in menu
    // order.
    actions_.resize(Navigator::buttonCount, nullptr);
    for (const Command& c : commands()) {
        auto* action = new QAction(QString::fromUtf8(c.text), &window);
        action->setObjectName(QString::fromLatin1(c.name));
        QList<QKeySequence> keys;
        for (const QKeySequence& k : c.keys)
            if (!k.isEmpty()) keys << k;
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // A menu draws what follows a tab in its shortcut column, so the key is shown although the
        // action does not claim it.
        if (c.button == Button::Cancel) action->setText(action->text() + '\t' + escapeText());
        const Button button = c.button;
        connect(action, &QAction::triggered, this, [this, button] { run(button); });
        // An action's shortcut is live only once the action belongs to a widget; on the window it
        // works even if no menu is ever filled.
        window.addAction(action);
        actions_[static_cast<std::size_t>(button)] = action;
    }
    lookup_ = new QAction(QStringLiteral("&Lista de valores"), &window);
    lookup_->setObjectName(QStringLiteral("actListaValores"));
    lookup_->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Return),
                           QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    lookup_->setShortcutContext(Qt::WindowShortcut);
    connect(lookup_, &QAction::triggered, this, [this] { runLookup(); });
    window.addAction(lookup_);
    window.installEventFilter(this);
}

void RecordCommands::addNavigator(Navigator& navigator, QWidget* scope) {
    scopes_.push_back({&navigator, scope});
    // The hints are extended once, here, so a tooltip set on a button later would lose its keys.
    hintButtons(navigator);
}

// The first match in the order of adding wins, so of two nested scopes the inner one must be added
// first. The default navigator is only remembered on the way: a scope added after it still goes
// first. Focus inside a navigator itself counts too, even when the navigator lies outside its
// scope.
Navigator* RecordCommands::activeNavigator() const {
    const QWidget* focus = QApplication::focusWidget();
    Navigator* fallback = nullptr;
    for (const Scope& s : scopes_) {
        if (!s.navigator) continue;
        if (!s.widget && !fallback) fallback = s.navigator;
        if ((s.widget && contains(s.widget, focus)) || contains(s.navigator, focus))
            return s.navigator;
    }
    return fallback;
}

QAction* RecordCommands::action(Navigator::Button button) const {
    return actions_[static_cast<std::size_t>(button)];
}

void RecordCommands::fillMenu(QMenu& menu) const {
    for (const Command& c : commands()) {
        if (c.button == Button::First || c.button == Button::Refresh) menu.addSeparator();
        menu.addAction(action(c.button));
    }
    menu.addSeparator();
    menu.addAction(lookup_);
}

// Entries are only appended and the first match wins, so the lookup of an inner field must be
// registered before that of a panel around it.
void RecordCommands::setFieldLookup(QWidget* field, std::function<void()> run) {
    lookups_.push_back({field, std::move(run)});
}

bool RecordCommands::runLookup() {
    QWidget* focus = QApplication::focusWidget();
    for (const FieldLookup& l : lookups_)
        if (contains(l.field, focus) && l.run) {
            l.run();
            return true;
        }
    // Focus may be in another window of the program; a grid there is left alone.
    if (DBGrid* grid = gridOf(focus); grid && window_.isAncestorOf(grid)) {
        grid->editButtonClick();
        return true;
    }
    return false;
}

QString RecordCommands::keysText(Navigator::Button button) {
    // Cancel has no key in the table, so its text is made apart.
    if (button == Button::Cancel) return escapeText();
    const Command& c = commandOf(button);
    return c.keys[0].toString(QKeySequence::NativeText);
}

void RecordCommands::run(Navigator::Button button) {
    // A hidden button is ruled out here, since click() by itself only promises to do nothing on a
    // disabled one.
    if (Navigator* navigator = activeNavigator(); navigator && navigator->isButtonVisible(button))
        navigator->click(button);
}

void RecordCommands::hintButtons(Navigator& navigator) const {
    for (const Command& c : commands()) {
        QToolButton* b = navigator.button(c.button);
        const QString hint = c.button == Button::Cancel
                                 ? hintWithKeys(b->toolTip(), QKeySequence(Qt::Key_Escape))
                                 : hintWithKeys(b->toolTip(), c.keys[0]);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
    }
}

// Qt hands a key press to the parent widget when the focused one ignores it, so an Escape seen
// here was not wanted further in. Returning true consumes it: a dialog, for instance, does not
// close on the Escape that cancels a record. When there is nothing to cancel, the key goes on to
// the window as usual.
bool RecordCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            Navigator* navigator = activeNavigator();
            if (navigator && navigator->button(Button::Cancel)->isEnabled()) {
                navigator->click(Button::Cancel);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zd::widgets
