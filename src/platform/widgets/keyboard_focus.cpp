/*
 * Sets a window's tab order by walking its layouts and finds the first control Tab reaches in a
 * container. orderTabsVisually flattens the widget tree into a list of stops: orderedChildren
 * gives the children of one widget in visual order, and collect goes down through them until it
 * meets a widget that takes Tab itself. firstTabStop does not use that list but Qt's focus chain,
 * so it also sees later changes. PageMnemonicFocus calls it to move the focus into a page chosen
 * by its mnemonic.
 */
#include "platform/widgets/keyboard_focus.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QSet>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace zd::widgets {
namespace {

using Widgets = std::vector<QWidget*>;

// Declared ahead because itemWidgets and layoutWidgets call each other for nested layouts.
void layoutWidgets(QLayout* layout, Widgets& out);

void itemWidgets(QLayoutItem* item, Widgets& out) {
    // A form row has no item for a role it does not use, so null is normal here. A spacer has
    // neither widget nor layout and adds nothing.
    if (!item) return;
    if (QWidget* w = item->widget())
        out.push_back(w);
    else if (QLayout* inner = item->layout())
        layoutWidgets(inner, out);
}

// The widgets a layout places, in the order they are seen.
void layoutWidgets(QLayout* layout, Widgets& out) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // A grid counts its items as they were added, not by place. Items added at (1,0), (0,1)
        // and (0,0) sort to indexes 2, 1, 0; the index also settles the order of items sharing a
        // cell.
        std::vector<std::tuple<int, int, int>> cells;  // row, column, index
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells.emplace_back(row, column, i);
        }
        std::sort(cells.begin(), cells.end());
        for (const auto& [row, column, index] : cells) itemWidgets(grid->itemAt(index), out);
        return;
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            for (auto role :
                 {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                itemWidgets(form->itemAt(row, role), out);
        return;
    }
    // Gathered apart from `out`, so that a reversal leaves what earlier layouts added in place.
    Widgets items;
    for (int i = 0; i < layout->count(); ++i) itemWidgets(layout->itemAt(i), items);
    if (auto* box = qobject_cast<QBoxLayout*>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft ||
                box->direction() == QBoxLayout::BottomToTop))
        std::reverse(items.begin(), items.end());
    out.insert(out.end(), items.begin(), items.end());
}

// The child widgets of `w` in visual order.
Widgets orderedChildren(QWidget* w) {
    Widgets out;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // The pages come from the tab widget itself, hidden ones included, so every page gets its
        // order at once and not just the current one.
        out.push_back(tabs->tabBar());
        for (int i = 0; i < tabs->count(); ++i) out.push_back(tabs->widget(i));
        return out;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget()) out.push_back(scroll->widget());
        return out;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i) out.push_back(stack->widget(i));
        return out;
    }
    if (QLayout* layout = w->layout()) layoutWidgets(layout, out);
    // Child windows are left out because each has a focus chain of its own; the search in `out`
    // keeps placed widgets from being listed twice.
    for (QObject* child : w->children())  // what no layout places, in creation order
        if (auto* cw = qobject_cast<QWidget*>(child);
            cw && !cw->isWindow() && std::find(out.begin(), out.end(), cw) == out.end())
            out.push_back(cw);
    return out;
}

bool takesTab(const QWidget* w) {
    // A widget with a focus proxy hands its focus on, so it is no stop itself and collect looks
    // inside it instead.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// Containers Tab goes through even though they take the focus themselves.
bool isContainer(QWidget* w) {
    // QScrollArea and not its base class: a table or text edit also scrolls but must remain a
    // single stop.
    return qobject_cast<QScrollArea*>(w) || qobject_cast<QTabWidget*>(w);
}

void collect(QWidget* w, Widgets& out, QSet<QWidget*>& seen) {
    if (!w || seen.contains(w)) return;
    seen.insert(w);
    // The walk ends at a stop, so the line edit inside an editable combo does not become a second
    // one.
    if (takesTab(w) && !isContainer(w)) {
        out.push_back(w);
        return;
    }
    for (QWidget* child : orderedChildren(w)) collect(child, out, seen);
}

Widgets tabStops(QWidget& root) {
    Widgets out;
    QSet<QWidget*> seen;
    for (QWidget* child : orderedChildren(&root)) collect(child, out, seen);
    return out;
}

}  // namespace

void orderTabsVisually(QWidget& root) {
    const Widgets stops = tabStops(root);
    // Each pair puts the second widget right after the first, so the calls must run front to back:
    // stops A, B, C give (A, B), then (B, C).
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QWidget* firstTabStop(QWidget& container) {
    // The window's focus chain, from its start: the order Tab follows, changes made after
    // orderTabsVisually included.
    QWidget* window = container.window();
    // The chain is a ring, so coming back to the window means nothing was found. isVisibleTo asks
    // whether the widget would show once the container does, which also works for a page not yet
    // on screen.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (container.isAncestorOf(w) && takesTab(w) && !qobject_cast<QTabBar*>(w) &&
            w->isVisibleTo(&container) && w->isEnabled())
            return w;
    return nullptr;
}

namespace {

class PageMnemonicFocus : public QObject {
public:
    // As a child of the tab widget, the filter is destroyed with it and the reference stays valid.
    explicit PageMnemonicFocus(QTabWidget& tabs) : QObject(&tabs), tabs_(tabs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != tabs_.tabBar() || event->type() != QEvent::Shortcut || handling_)
            return QObject::eventFilter(watched, event);
        // The tab bar handles the shortcut first, because currentWidget() is the chosen page only
        // afterwards. The flag lets shortcut events arriving during that call pass through.
        // Returning the tab bar's own answer keeps a handled event from being delivered to it
        // again.
        handling_ = true;
        const bool handled = watched->event(event);  // the tab bar chooses the page
        handling_ = false;
        if (QWidget* page = tabs_.currentWidget())
            if (QWidget* first = firstTabStop(*page)) first->setFocus(Qt::ShortcutFocusReason);
        return handled;
    }

private:
    QTabWidget& tabs_;
    bool handling_ = false;
};

}  // namespace

void focusPageOnMnemonic(QTabWidget& tabs) {
    tabs.tabBar()->installEventFilter(new PageMnemonicFocus(tabs));
}

}  // namespace zd::widgets
