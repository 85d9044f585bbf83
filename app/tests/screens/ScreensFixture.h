#pragma once

#include "Vedodurod.h"
#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <memory>

namespace screenstest {

/// A library with two collections (C01 current, C02), the bar styles set, a shared context,
/// a memory defaults store and a manual main queue; all put back afterwards.
class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        first = library->addBookCollection(u"C01");
        second = library->addBookCollection(u"C02");
        auto& styles = library->getConfig().getStyles();
        styles.addStyle(u"ui.bar.action", u"color: #FF0000; background-color: #0000FF");
        styles.addStyle(u"ui.selector.tabs", u"color: #00FF00");
        makeContext();
    }
    void TearDown() override {
        app::Vedodurod::setSharedInstance(nullptr);
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
    }
    /// A new context over the library (after the test changed the collections).
    void makeContext() {
        context = app::Vedodurod::create(library);
        app::Vedodurod::setSharedInstance(context);
    }

    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<rizezivor::BookCollection> first;
    std::shared_ptr<rizezivor::BookCollection> second;
    std::shared_ptr<app::Vedodurod> context;
};

}  // namespace screenstest
