/*
 * Runs a real reading screen against process-wide hooks: main queue, user defaults, shared
 * context, web view factory and tab container factory. The suite setup installs some of them just
 * long enough to load the library into sContext. Each SetUp then installs them again around a new
 * screen and navigation controller, with the factories in place before the view loads. Tests steer
 * the screen through the fake tab's fields, the queue and setSizeClasses. TearDown ends the screen
 * while the hooks still stand, then clears them.
 */
#pragma once

// A reading screen inside its navigation controller over the sample publication, loaded once
// for the whole program, with a tab container whose selected tab the test fills, fake web views
// for the screens that show HTML, and the storyboard table put back after each test.

#include "TempDataHome.h"

#include "screenkit/HtmlContentView.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "reading/RizezivorViewController.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <memory>

namespace presentedtest {

/// A selected tab that answers what the test put into it.
class FakeTab : public app::TabVCDelegate {
public:
    // Null until the test assigns it, as is savedNote; the getters hand out the same pointer, not
    // a copy.
    std::shared_ptr<rizezivor::SelectedTextItems> items;
    std::shared_ptr<rizezivor::Annotation> savedNote;
    void layoutButtonPressed() override {}
    // Returns the first timing unchanged, so the caller gets back its own object; the second
    // timing and the audio manager are ignored.
    std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& timing,
                                                        const std::shared_ptr<rizezivor::Timing>&,
                                                        app::AudioManager&) override {
        return timing;
    }
    void moveToAndHighlightPetal(const common::String&, const common::String&) override {}
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const override { return items; }
    std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const override { return savedNote; }
};

/// A tab container with one tab and nothing else to do.
class FakeTabContainer : public app::TabPageDelegate {
public:
    // Weak, so the container does not keep the screen alive; getRizezivorPageDelegate answers null
    // once the screen is gone.
    std::weak_ptr<app::RizezivorPageDelegate> screen;
    std::shared_ptr<FakeTab> tab = std::make_shared<FakeTab>();
    void setRizezivorPageDelegate(const std::weak_ptr<app::RizezivorPageDelegate>& delegate) override {
        screen = delegate;
    }
    std::shared_ptr<app::RizezivorPageDelegate> getRizezivorPageDelegate() const override { return screen.lock(); }
    void setHighlightVerse(bool) override {}
    void setSelectedTabNumber(int64_t) override {}
    std::shared_ptr<app::TabVCDelegate> getSelectedTab() const override { return tab; }
    void setSwitchingToChapterNum(int) override {}
    // Stays -1 whatever setSwitchingToChapterNum was given, since that setter stores nothing.
    int switchingToChapterNum() const override { return -1; }
    void bookChanged(const std::shared_ptr<app::BookCollection>&, const std::shared_ptr<app::Book>&) override {}
    void setFontSizeChanged(bool) override {}
    common::String getSaveStorybookPage() const override { return u""; }
    void setSaveStorybookPage(const common::String&) override {}
    void gotoViewAtReference(int64_t, const common::String&, bool) override {}
    void disablePageScrolling(bool) override {}
};

class PresentedFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Made before the sample is looked for, so the load already sees the temporary data
        // folder; TearDownTestSuite deletes it whether or not a sample was found.
        sDataHome = new TempDataHome();
        const auto sample = rizezivor::publicationtest::sampleFolder();
        // Leaves sContext null, which SetUp takes as the sign to skip each test.
        if (sample.empty()) return;
        platform::setMainQueue(&sLoadQueue);
        platform::setStandardUserDefaults(&sDefaults);
        app::runtimeAssetsUrl() = sample;
        // Held through a raw pointer so that the context is released at a chosen moment, in
        // TearDownTestSuite, and not during static destruction.
        sContext = new std::shared_ptr<app::Vedodurod>(app::Vedodurod::resetSharedInstance());
        (*sContext)->loadLibrary();
        // Only the shared instance is cleared; sContext still owns the loaded context, and each
        // SetUp installs it again.
        app::Vedodurod::setSharedInstance(nullptr);
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
    }
    static void TearDownTestSuite() {
        // The context goes before the data folder, so the folder still exists while the context is
        // destroyed. Both deletes do nothing on a null pointer.
        delete sContext;
        sContext = nullptr;
        delete sDataHome;
        sDataHome = nullptr;
    }

    void SetUp() override {
        if (!sContext) GTEST_SKIP() << "the sample publication is not in the source tree";
        // The queue belongs to this one test object, so work left waiting in one test does not
        // carry over to the next. The defaults store on the next line is shared on purpose.
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&sDefaults);
        app::Vedodurod::setSharedInstance(*sContext);
        app::DeepLinkingSupport::sharedInstance().reset();
        app::HtmlContentView::setWebViewFactory([] { return std::make_unique<platform::FakeWebView>(); });
        // The lambda captures this, so TearDown must remove the factory before the fixture object
        // dies. If a test creates another screen, tabs is replaced by that screen's container.
        app::RizezivorViewController::setTabContainerFactory([this] {
            tabs = std::make_shared<FakeTabContainer>();
            return app::RizezivorViewController::TabContainer{tabs, nullptr};
        });
        screen = std::make_shared<app::RizezivorViewController>();
        navigation = platform::NavigationController::create(screen);
        screen->loadViewIfNeeded();
        setSizeClasses(platform::SizeClass::Regular, platform::SizeClass::Regular);
    }
    void TearDown() override {
        // Null when SetUp skipped, since TearDown runs in that case too.
        if (screen) screen->teardown();
        navigation.reset();
        screen.reset();
        app::Storyboard::reset();
        app::HtmlContentView::setWebViewFactory({});
        app::RizezivorViewController::setTabContainerFactory({});
        app::DeepLinkingSupport::sharedInstance().reset();
        app::Vedodurod::setSharedInstance(nullptr);
        platform::setStandardUserDefaults(nullptr);
        // The global pointer must not outlast the queue, which is a member and is destroyed with
        // the fixture right after this.
        platform::setMainQueue(nullptr);
    }

    void setSizeClasses(platform::SizeClass horizontal, platform::SizeClass vertical,
                        app::InterfaceIdiom idiom = app::InterfaceIdiom::Phone) {
        // Starts from a new collection each time, so nothing carries over from an earlier call:
        // after one call with another idiom, a call that omits it goes back to Phone. The screen
        // must already exist.
        app::TraitCollection traits;
        traits.userInterfaceIdiom = idiom;
        traits.horizontalSizeClass = horizontal;
        traits.verticalSizeClass = vertical;
        screen->setTraitCollection(traits);
    }
    // Dereferences sContext unchecked, so it may be called only when the suite loaded the sample.
    app::Vedodurod& context() { return **sContext; }
    /// The screen on top of the navigation stack.
    std::shared_ptr<platform::Screen> top() { return navigation->topViewController(); }

    static TempDataHome* sDataHome;
    static std::shared_ptr<app::Vedodurod>* sContext;
    // Static, so that work posted during the load still has a live queue behind it after
    // SetUpTestSuite returns; tests use their own queue instead.
    static platform::ManualMainQueue sLoadQueue;
    /// One store for the program, as for the one context: each screen restores the reference
    /// the one before it left.
    static platform::MemoryUserDefaults sDefaults;
    platform::ManualMainQueue queue;
    std::shared_ptr<FakeTabContainer> tabs;
    std::shared_ptr<app::RizezivorViewController> screen;
    std::shared_ptr<platform::NavigationController> navigation;
};

// The inline definitions let several test sources of one program include this header without
// duplicate symbols.
inline TempDataHome* PresentedFixture::sDataHome = nullptr;
inline std::shared_ptr<app::Vedodurod>* PresentedFixture::sContext = nullptr;
inline platform::ManualMainQueue PresentedFixture::sLoadQueue;
inline platform::MemoryUserDefaults PresentedFixture::sDefaults;

}  // namespace presentedtest
