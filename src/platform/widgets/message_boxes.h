#pragma once
// Spanish message boxes of the data-aware controls, and the error handler type they use.
// The boxes are modal QMessageBox dialogs with Spanish button texts ("Aceptar", "Sí", "No").
#include <functional>
#include <string>

class QWidget;

namespace zd::widgets {

// Receives the Spanish message of a refused operation. Controls call it instead of letting
// an exception leave a Qt event handler.
using ErrorHandler = std::function<void(const std::string& message)>;
// Answers a Yes/No question; true on Yes.
using ConfirmHandler = std::function<bool(const std::string& question)>;

// The title of every box: the program's name (until set, the application's display name,
// which is the executable's name unless the application sets one).
void setMessageBoxTitle(const std::string& title);

// Modal boxes; `parent` may be null (centred on the active window then).
// Critical icon, "Aceptar"; nothing for an empty text (a zd::Abort). Called inside a catch
// block of a zd::Error with a detail, the box offers that detail behind its details button
// (the message stays as given).
void showErrorBox(QWidget* parent, const std::string& text);
void showInformationBox(QWidget* parent, const std::string& text);  // information icon, "Aceptar"
void showMessageBox(QWidget* parent, const std::string& text);      // no icon, "Aceptar"
bool askYesNo(QWidget* parent, const std::string& text);            // "Sí" / "No"; true on "Sí"

// The default handlers of a control: the boxes above, parented to `owner`.
ErrorHandler errorBoxFor(QWidget* owner);
ConfirmHandler yesNoBoxFor(QWidget* owner);

// A question with a way back: "&Sí" (the default), "&No" or "&Cancelar" (also Escape and
// closing the box).
enum class YesNoCancel { Yes, No, Cancel };
YesNoCancel askYesNoCancel(QWidget* parent, const std::string& text);

}  // namespace zd::widgets
