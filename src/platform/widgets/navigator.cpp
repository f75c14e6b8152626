/*
 * Shows a row of buttons that move through, edit and refresh the data set of a data source. A
 * click, by mouse or through click(), reaches run(), which first commits what is being typed, then
 * calls the data set and reports an exception through onError. updateButtons works out from the
 * data set's state which buttons are enabled; it runs after each action and whenever the linked
 * source notifies a change. Without a source or data set, every button is disabled and run() does
 * nothing.
 */
#include "platform/widgets/navigator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <exception>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/widgets/dataset_refresh.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/db_grid.h"

namespace zd::widgets {
namespace {

struct ButtonLook {
    const char* glyph;
    const char* hint;
    const char* name;  // objectName
};

// Entry i describes the button whose enum value is i, since the constructor casts the index to
// Button; a change in the order of one needs the same change in the other.
constexpr std::array<ButtonLook, Navigator::buttonCount> looks{{
    {"|◀", "Primero", "nbFirst"},
    {"◀", "Anterior", "nbPrior"},
    {"▶", "Siguiente", "nbNext"},
    {"▶|", "Último", "nbLast"},
    {"+", "Insertar", "nbInsert"},
    {"−", "Eliminar", "nbDelete"},
    {"✎", "Editar", "nbEdit"},
    {"✔", "Grabar", "nbPost"},
    {"✖", "Cancelar", "nbCancel"},
    {"↻", "Refrescar", "nbRefresh"},
}};

int indexOf(Navigator::Button b) {
    return static_cast<int>(b);
}

}  // namespace

Navigator::Navigator(QWidget* parent)
    : QWidget(parent), onError(errorBoxFor(this)), onConfirm(yesNoBoxFor(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < buttonCount; ++i) {
        auto* b = new QToolButton(this);
        const ButtonLook& look = looks[static_cast<std::size_t>(i)];
        b->setObjectName(QString::fromLatin1(look.name));
        // The glyphs and hints hold characters outside Latin-1, so they are read as UTF-8; the
        // object names are plain ASCII.
        b->setText(QString::fromUtf8(look.glyph));
        b->setToolTip(QString::fromUtf8(look.hint));
        b->setAccessibleName(b->toolTip());
        b->setFocusPolicy(Qt::TabFocus);  // reachable by Tab; a click leaves the focus where it is
        // Copied into the lambda, so each button keeps its own value after the loop has moved on.
        const auto which = static_cast<Button>(i);
        connect(b, &QToolButton::clicked, this, [this, which] { run(which); });
        row->addWidget(b);
        buttons_[static_cast<std::size_t>(i)] = b;
        visible_.insert(which);
    }
    updateButtons();
}

void Navigator::setDataSource(db::DataSource* source) {
    // The old link is dropped first, so the previous source no longer calls back, even when the
    // new one is null.
    source_.reset();
    if (source)
        source_ = db::DataSourceLink(
            *source, [this](db::Field*) { updateButtons(); }, [this] { updateButtons(); });
    updateButtons();
}

void Navigator::setVisibleButtons(const std::set<Button>& buttons) {
    // The set is kept because isButtonVisible answers from it: a widget's own isVisible() would be
    // false while the navigator's window is not shown.
    visible_ = buttons;
    for (int i = 0; i < buttonCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setVisible(visible_.count(static_cast<Button>(i)) >
                                                          0);
}

bool Navigator::isButtonVisible(Button b) const {
    return visible_.count(b) > 0;
}

QToolButton* Navigator::button(Button b) const {
    return buttons_[static_cast<std::size_t>(indexOf(b))];
}

void Navigator::click(Button b) {
    // Follows the rule of a mouse click, so a disabled button or navigator does nothing; a button
    // merely hidden still runs.
    if (isEnabled() && button(b)->isEnabled()) run(b);
}

db::DataSet* Navigator::dataSet() const {
    const db::DataSource* source = dataSource();
    return source ? source->dataSet() : nullptr;
}

namespace {

// Writes what is typed in the focused control of `source` into its field; false when the
// field refused it (the control reported why and keeps the text).
bool commitTyping(const db::DataSource* source) {
    // A click on a navigator button does not take the focus, so the control being typed in still
    // has it, with its text not yet in the field.
    QWidget* focus = QApplication::focusWidget();
    if (auto* edit = qobject_cast<DBEdit*>(focus); edit && edit->dataSource() == source)
        return edit->commit();
    // In a grid the focus is usually in a cell editor, a descendant of the grid, hence the climb
    // through the parents. A control of another source is passed over, and with nothing to commit
    // the action goes ahead.
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (auto* grid = qobject_cast<DBGrid*>(w); grid && grid->dataSource() == source) {
            grid->finishEditing();
            return true;
        }
    return true;
}

}  // namespace

void Navigator::run(Button b) {
    db::DataSet* ds = dataSet();
    if (!ds) return;
    // Cancel and Delete discard what is typed, so they skip the commit; otherwise a text the field
    // refuses would keep the clerk from cancelling it.
    if (b != Button::Cancel && b != Button::Delete && !commitTyping(dataSource())) return;
    try {
        switch (b) {
            case Button::First:
                ds->first();
                break;
            case Button::Prior:
                ds->prior();
                break;
            case Button::Next:
                ds->next();
                break;
            case Button::Last:
                ds->last();
                break;
            case Button::Insert:
                ds->insert();
                break;
            case Button::Delete:
                // The question is skipped when confirmDelete is off or no handler is set; the
                // record is then removed at once.
                if (!confirmDelete || !onConfirm || onConfirm("¿Desea borrar el registro?"))
                    ds->remove();
                break;
            case Button::Edit:
                ds->edit();
                break;
            case Button::Post:
                ds->post();
                break;
            case Button::Cancel:
                ds->cancel();
                break;
            case Button::Refresh:
                refreshKeepingCurrent(*ds);
                break;
        }
    } catch (const std::exception& e) {
        // The exception stops here, as it must not travel through Qt's signal code. The buttons
        // are updated because the action may have changed the state before failing, and
        // afterAction is not called.
        if (onError) onError(e.what());
        updateButtons();
        return;
    }
    updateButtons();
    if (afterAction) afterAction(b);
}

void Navigator::updateButtons() {
    const db::DataSet* ds = dataSet();
    // A non-null data set implies a non-null source, so the source is only dereferenced after `ds`
    // has been tested; the flags below rely on `active` in the same way.
    const bool active = ds && ds->active() && dataSource()->enabled;
    const bool editing = active && ds->isEditing();
    const bool writable = active && !ds->readOnly;
    // Record numbers count from 1, so the first record has nothing before it. Going forward,
    // record 50 of 50 fetched still enables Next and Last while more rows can be fetched.
    const bool canBack = active && ds->recNo() > 1;
    // Not at the end of the data: rows held after the current one, or rows still to come
    // from the server (the exact count is not needed to tell).
    const bool canForward =
        active && (ds->recNo() < ds->fetchedRecordCount() || ds->moreRowsToFetch());
    // Without an active data set this counts as empty, which also avoids asking a null `ds`.
    const bool empty = !active || ds->isEmpty();
    auto set = [this](Button b, bool on) { button(b)->setEnabled(on); };
    set(Button::First, canBack);
    set(Button::Prior, canBack);
    set(Button::Next, canForward);
    set(Button::Last, canForward);
    set(Button::Insert, writable);
    set(Button::Delete, writable && !empty);
    set(Button::Edit, writable && !editing);
    set(Button::Post, editing);
    set(Button::Cancel, editing);
    set(Button::Refresh, active && !editing);
}

}  // namespace zd::widgets
