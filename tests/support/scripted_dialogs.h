#pragma once
// Dialogs for tests: every box is recorded, confirmations take scripted answers.
#include <deque>
#include <string>
#include <vector>

#include "suite/services/dialogs.h"

namespace zd::suite {

// Records every box as "<kind>: <text>" (an empty error, a zd::Abort, shows
// nothing); confirmations take the next scripted answer (No
// when none is left); a Yes/No/Cancel question takes the next scripted choice, or, when none
// is left, is a confirmation.
class ScriptedDialogs : public Dialogs {
public:
    std::vector<std::string> shown;
    std::deque<bool> answers;
    std::deque<Choice> choices;

    void message(const std::string& text) override { shown.push_back("message: " + text); }
    void information(const std::string& text) override { shown.push_back("information: " + text); }
    void error(const std::string& text) override {
        if (!text.empty()) shown.push_back("error: " + text);  // a zd::Abort shows nothing
    }
    bool confirm(const std::string& text) override {
        shown.push_back("confirm: " + text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    Choice choose(const std::string& text) override {
        if (choices.empty()) return Dialogs::choose(text);
        shown.push_back("choose: " + text);
        const Choice choice = choices.front();
        choices.pop_front();
        return choice;
    }
};

// Installs dialogs for one scope.
class DialogsGuard {
public:
    explicit DialogsGuard(Dialogs* d) : previous_(setDialogs(d)) {}
    ~DialogsGuard() { setDialogs(previous_); }
    DialogsGuard(const DialogsGuard&) = delete;
    DialogsGuard& operator=(const DialogsGuard&) = delete;

private:
    Dialogs* previous_;
};

}  // namespace zd::suite
