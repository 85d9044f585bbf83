#pragma once

#include "common/tests/writer/engine/PageProbe.h"

#include <gtest/gtest.h>

namespace common::testing {

/// Base of the tests that run pages in the real web engine: skips them, saying why, where the
/// probe program or the virtual X server is missing.
class EngineTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string reason = PageProbe::unavailableReason(); !reason.empty()) {
            GTEST_SKIP() << "page engine tests skipped: " << reason;
        }
    }
};

} // namespace common::testing
