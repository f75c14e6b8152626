#pragma once
// Closing the program's window while a schedule is being edited asks first: "&Sí" saves the
// line and the header being edited (a refusal is shown and the window stays open, every
// value kept), "&No" drops them, "&Cancelar" (or Escape) keeps the window open and the edit
// as it was. Whatever closes the window asks: the host's Archivo → Salir (Ctrl+Q), the
// window's own close button, the form closed on its own.
//
// The question watches the top-level window the form is in (the host's frame once embedded,
// the form itself otherwise) and follows the form when it is moved into another one.
#include <QObject>

namespace zd::module {
class DataModuleCore;
}

namespace zd::module::ui {

class TFrmDiZoduv;

// Installs the question on `form` (a child object of the form; the data module must
// outlive it).
void attachCloseQuestion(TFrmDiZoduv& form, DataModuleCore& dm);

}  // namespace zd::module::ui
