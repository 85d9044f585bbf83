#pragma once

// A fixture for tests that let the application context load a publication itself.

#include "TempDataHome.h"

#include "context/Vedodurod.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace testsupport {

/// A main queue, a throwaway support folder, optionally an in-memory user-defaults store, no
/// shared context on the way in or out, and runtimeAssetsUrl put back afterwards.
class LoadingFixture : public ::testing::Test {
protected:
    explicit LoadingFixture(bool withDefaults = false) : mWithDefaults(withDefaults) {}

    void SetUp() override {
        platform::setMainQueue(&queue);
        if (mWithDefaults) platform::setStandardUserDefaults(&defaults);
        savedAssets = app::runtimeAssetsUrl();
        app::Vedodurod::setSharedInstance(nullptr);
    }
    void TearDown() override {
        app::Vedodurod::setSharedInstance(nullptr);
        app::runtimeAssetsUrl() = savedAssets;
        if (mWithDefaults) platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
    }

    /// A fresh shared context over the folder, not loaded, as the start-up screen makes it.
    std::shared_ptr<app::Vedodurod> contextOver(const std::filesystem::path& folder) {
        app::runtimeAssetsUrl() = folder;
        return app::Vedodurod::resetSharedInstance();
    }

    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    TempDataHome dataHome;
    std::optional<std::filesystem::path> savedAssets;

private:
    bool mWithDefaults;
};

}  // namespace testsupport
