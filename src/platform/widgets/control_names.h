#pragma once
// Layout names on controls, so style sheets, screen readers and UI automation find them:
// the objectName is the control's name in the layout, and the accessible name its caption
// (a label's or button's text, a group's or menu's title) or, without one, its hint.
class QObject;
class QWidget;

namespace zd::widgets {

// Sets name as control's objectName and, when it has none yet, its accessible name. A null
// control is left alone. A caption of dots only ("…", "...") is no name: the hint is.
void nameControl(QObject* control, const char* name);

// Gives every control under `root` that has no accessible name yet the caption of the label
// whose buddy it is ("Fecha Reingreso"; mnemonic and trailing colon left out): a screen
// reader finds that label only when both share a parent, which a layout's row of controls
// breaks.
void nameFromBuddyLabels(QWidget& root);

}  // namespace zd::widgets

// Names a control after the variable that holds it: ZD_NAME_CONTROL(DBECodEmpl).
#define ZD_NAME_CONTROL(control) ::zd::widgets::nameControl((control), #control)
