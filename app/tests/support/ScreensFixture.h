#pragma once

#include "WiredContext.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <memory>

namespace screenstest {

/// A library with two collections (C01 current, C02), the bar styles set, a shared context,
/// a memory defaults store and a manual main queue; all put back afterwards.
class ScreensFixture : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        wireUp();
        first = library->addBookCollection(u"C01");
        second = library->addBookCollection(u"C02");
        auto& styles = library->getConfig().getStyles();
        styles.addStyle(u"ui.bar.action", u"color: #FF0000; background-color: #0000FF");
        styles.addStyle(u"ui.selector.tabs", u"color: #00FF00");
        makeContext();
    }
    void TearDown() override { unwire(); }
    /// A new context over the library (after the test changed the collections).
    void makeContext() {
        wireContext();
        // The app's register starts empty; loading would register one app collection each.
        for (const auto& collection : library->getBookCollections()) {
            context->getBookManager().addBookCollection(
                std::make_shared<app::BookCollection>(collection->getId(), context));
        }
    }

    std::shared_ptr<rizezivor::BookCollection> first;
    std::shared_ptr<rizezivor::BookCollection> second;
};

}  // namespace screenstest
