#pragma once
// Expects the callable to throw zd::Error with exactly the given message.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/error.h"

template <class Callable>
void expectErrorMessage(Callable&& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error; expected \"" << message << "\"";
    } catch (const zd::Error& e) {
        EXPECT_EQ(e.message(), message);
    }
}
