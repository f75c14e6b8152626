#pragma once
// The suite's standard boxes on screen: suite::Dialogs with modal Qt message boxes and
// Spanish buttons ("Aceptar"; "Sí" / "No" for a question, No being the default and the
// Escape answer).
#include "suite/services/dialogs.h"

namespace zd::suite {

class QtDialogs final : public Dialogs {
public:
    void message(const std::string& text) override;
    void information(const std::string& text) override;
    void error(const std::string& text) override;
    bool confirm(const std::string& text) override;
    Choice choose(const std::string& text) override;  // "&Sí" (default), "&No", "&Cancelar"
};

// Installs the process's one QtDialogs as suite::dialogs() (needs a QApplication for the
// boxes it shows). Returns the previously installed dialogs.
Dialogs* installQtDialogs();

}  // namespace zd::suite
