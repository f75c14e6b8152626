#pragma once
// Test fixture that restores the process-wide format settings after each test, so that a
// test may change them freely.
#include <gtest/gtest.h>

#include "platform/core/format_settings.h"

class WithFormatSettings : public ::testing::Test {
protected:
    void SetUp() override { saved_ = zd::formatSettings(); }
    void TearDown() override { zd::formatSettings() = saved_; }

private:
    zd::FormatSettings saved_;
};
