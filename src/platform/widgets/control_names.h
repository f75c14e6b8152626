#pragma once
// Layout names on controls, so style sheets, screen readers and UI automation find them:
// the objectName is the control's name in the layout, and the accessible name its caption
// (a label's or button's text, a group's or menu's title) or, without one, its hint.
class QObject;

namespace zd::widgets {

// Sets name as control's objectName and, when it has none yet, its accessible name. A null
// control is left alone.
void nameControl(QObject* control, const char* name);

}  // namespace zd::widgets

// Names a control after the variable that holds it: ZD_NAME_CONTROL(DBECodEmpl).
#define ZD_NAME_CONTROL(control) ::zd::widgets::nameControl((control), #control)
