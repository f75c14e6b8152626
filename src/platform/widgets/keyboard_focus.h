#pragma once
// Keyboard focus in the order the clerk sees: the tab order of a window in visual order, and a
// page chosen by its mnemonic taking the focus into it.
class QTabWidget;
class QWidget;

namespace zd::widgets {

// Sets the tab order of every widget under `root` that takes the focus by Tab, in visual
// order: each layout's items as they are placed (a box's from its start, a grid's by row then
// column, a form's by row), a tab widget's tab bar before its pages, a scroll area's content,
// then the children no layout places; a widget that takes the focus itself is one stop (an
// edit, a combo, a grid), a widget that does not is gone through. Call it again after adding
// controls.
void orderTabsVisually(QWidget& root);

// The first control Tab reaches inside `container`, along the window's tab order (shown,
// enabled; tab bars are passed over, so a page's first field); nullptr when there is none.
QWidget* firstTabStop(QWidget& container);

// A page of `tabs` chosen by its mnemonic (Alt+letter) takes the focus: its first tab stop.
// A click on a tab leaves the focus where it is. The tab widget keeps the filter it installs.
void focusPageOnMnemonic(QTabWidget& tabs);

}  // namespace zd::widgets
