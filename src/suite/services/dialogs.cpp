/*
 * Holds the process-wide pointer to the installed dialogs and falls back to a console version
 * while it is null. Callers go through dialogs() each time, so a replacement takes effect at the
 * next call.
 */
#include "suite/services/dialogs.h"

#include <iostream>

namespace zd::suite {

namespace {

// A host without a screen: every text goes to standard error, every question is answered No.
class ConsoleDialogs final : public Dialogs {
public:
    void message(const std::string& text) override { print(text); }
    void information(const std::string& text) override { print(text); }
    void error(const std::string& text) override {
        if (!text.empty()) print(text);
    }
    bool confirm(const std::string& text) override {
        print(text + " [No]");
        return false;
    }

private:
    static void print(const std::string& text) {
        std::cerr << "Horario de Docentes: " << text << std::endl;
    }
};

ConsoleDialogs& consoleDialogs() {
    // Built on first use, so it is ready even when called during static initialization.
    static ConsoleDialogs instance;
    return instance;
}

Dialogs* installed = nullptr;

}  // namespace

Dialogs& dialogs() {
    return installed ? *installed : consoleDialogs();
}

// The returned pointer may be null; passing it back restores the earlier state.
Dialogs* setDialogs(Dialogs* d) {
    Dialogs* previous = installed;
    installed = d;
    return previous;
}

}  // namespace zd::suite
