#pragma once

// The sample publication loaded with a reading screen over a fake tab container, inside a
// navigation controller presented by a host screen, as the program shows it.

#include "../reading/ReadingFixture.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"

namespace navigationtest {

class NavigationFixture : public readingtest::ReadingFixture {
protected:
    void SetUp() override {
        readingtest::ReadingFixture::SetUp();
        if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    }
    void TearDown() override {
        host.reset();
        navigation.reset();
        app::Storyboard::reset();
        readingtest::ReadingFixture::TearDown();
    }

    /// The reading screen, loaded, at the root of a navigation controller shown by a host.
    std::shared_ptr<app::RizezivorViewController> openInNavigation() {
        screen = std::make_shared<app::RizezivorViewController>();
        navigation = platform::NavigationController::create(screen);
        host = std::make_shared<platform::Screen>();
        host->present(navigation, false);
        return screen;
    }
    void setStyleProperty(const char16_t* style, const char16_t* property, const char16_t* value) {
        auto& styles = context->getConfig().getStyles();
        auto found = styles.getStyle(style);
        if (!found) found = styles.addStyle(style);
        found->addOrModifyDeclaration(property, value);
    }

    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<platform::Screen> host;
};

}  // namespace navigationtest
