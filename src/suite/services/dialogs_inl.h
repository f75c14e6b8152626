/*
 * Turns a std::exception into an error box and a false result; other exception types pass through.
 */
#pragma once
#include <exception>

#include "platform/core/error.h"

namespace zd::suite {

template <class F>
bool runShowingErrors(F&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        dialogs().error(e.what());
        return false;
    }
}

}  // namespace zd::suite
