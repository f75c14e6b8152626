#pragma once
// The suite's standard boxes. Business rules reach the user only through this interface
// (and the module's own ports); the Qt implementation is installed by the user interface,
// tests install scripted answers. Without an installed implementation, texts go to
// standard error and confirmations answer No (a host without a screen).
#include <string>

namespace zd::suite {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const std::string& text) = 0;      // plain box with OK
    virtual void information(const std::string& text) = 0;  // information box with OK
    // The framework's error box; shows nothing for an empty text (a zd::Abort).
    virtual void error(const std::string& text) = 0;
    virtual bool confirm(const std::string& text) = 0;  // Yes/No; true on Yes
    // A question the user may also back out of: Yes / No / Cancel. By default the Yes/No box
    // (never cancelled).
    enum class Choice { Yes, No, Cancel };
    virtual Choice choose(const std::string& text) {
        return confirm(text) ? Choice::Yes : Choice::No;
    }
};

Dialogs& dialogs();
// Installs `d` (not owned; nullptr restores the console fallback). Returns the previous one.
Dialogs* setDialogs(Dialogs* d);

// Runs `action`, showing any zd::Error (or other std::exception) in the error box, as the
// framework does for an exception that leaves an event handler. Returns false on error.
template <class F>
bool runShowingErrors(F&& action);

}  // namespace zd::suite

#include "suite/services/dialogs_inl.h"
