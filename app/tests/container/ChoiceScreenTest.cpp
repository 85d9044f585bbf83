// The choice screen without a window: its set-up, the kinds of navigation its view reports,
// the progress area, delayed alerts and closing.
#include "startup/AppSelectScreen.h"
#include "container/ContainerAppSupport.h"
#include "Downloads/AppDownloadProgressViewController.h"

#include "../support/TempDataHome.h"

#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

using app::AppSelectScreen;
using app::AppSelectViewController;
using platform::NavigationDecision;
using platform::NavigationRequest;
using platform::NavigationType;

namespace {

/// A choice screen inside a navigation screen presented by a host, over a fake view; the list
/// page address is the test's and the network is offline unless the test says otherwise.
class ChoiceScreenTest : public ::testing::Test {
protected:
    // Work posted to the main queue now waits until a test calls runPending or advance, so a test
    // can look at the state before and after it.
    void SetUp() override { platform::setMainQueue(&queue); }
    // The order matters: the screens go first, then the work they may have posted runs while the
    // queue is still installed, and the global pointer is cleared before the queue member is
    // destroyed.
    void TearDown() override {
        if (host) host->dismiss(false);
        screen.reset();
        navigation.reset();
        queue.runPending();
        platform::setMainQueue(nullptr);
    }

    // May be called again within a test to replace the screens. It does not clear view, so cases
    // that expect no web view have to come before one that makes it.
    void open(std::optional<platform::Value> listPage) {
        AppSelectScreen::Options options;
        // Captures the address by value because the options outlive this call. Every other key
        // answers "no value".
        options.infoValue = [listPage](const common::String& key) -> std::optional<platform::Value> {
            return key == u"ContainerAppUrl" ? listPage : std::nullopt;
        };
        options.model.appAssetsFolder = home.path / "AppAssets";
        // The count shows whether a tap was taken as a request for an archive, which the
        // navigation decision alone cannot tell.
        options.hooks.isConnectedToNetwork = [this] {
            ++networkTests;
            return online;
        };
        options.defaults = &defaults;
        options.makeWebView = [this]() -> std::unique_ptr<platform::WebView> {
            auto made = std::make_unique<platform::FakeWebView>();
            // The web view is handed over to the caller; this plain pointer only lets the test
            // drive it and is valid no longer than the view itself.
            view = made.get();
            return made;
        };
        screen = std::make_shared<AppSelectScreen>(options);
        navigation = std::make_shared<platform::NavigationController>();
        navigation->setViewControllers({screen}, false);
        host = std::make_shared<platform::Screen>();
        host->present(navigation, false);
        // No window asks for the view here, so the test has it loaded by hand.
        screen->loadViewIfNeeded();
    }

    TempDataHome home;
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<platform::Screen> host;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<AppSelectScreen> screen;
    platform::FakeWebView* view = nullptr;
    bool online = false;
    int networkTests = 0;
};

// The fixture is offline here, yet the load is still handed to the view: being offline does not
// hold back the list page.
TEST_F(ChoiceScreenTest, LoadsTheListPageFromTheNetwork) {
    open(platform::Value(u"https://example.org/list.html"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->loads().size(), 1u);
    EXPECT_EQ(view->loads()[0].kind, platform::FakeWebView::Load::Kind::Url);
    EXPECT_EQ(view->loads()[0].content, common::String(u"https://example.org/list.html"));
    ASSERT_NE(screen->cancelButton(), nullptr);
    ASSERT_EQ(screen->navigationItem().leftBarButtonItems.size(), 1u);
    EXPECT_TRUE(navigation->navigationBar().standardAppearance.opaqueBackground);
    EXPECT_EQ(navigation->navigationBar().tintColor, platform::Color::white());
}

TEST_F(ChoiceScreenTest, NoViewWithoutATextAddressAndNothingLoadsFromAnUnsafeOne) {
    open(std::nullopt);
    EXPECT_EQ(screen->webView(), nullptr);
    EXPECT_EQ(view, nullptr);
    // A value that is there but is a number, not text, counts like a missing one.
    open(platform::Value(17));
    EXPECT_EQ(screen->webView(), nullptr);
    // A plain-http page from elsewhere could be changed on the way: the view stays empty.
    open(platform::Value(u"http://example.org/list.html"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->loads().empty());
}

TEST_F(ChoiceScreenTest, TheReportedKindDecidesWhatATapDoes) {
    open(platform::Value(u"https://example.org/list.html"));
    ASSERT_NE(view, nullptr);
    // The first load may redirect ("other"); afterwards only links navigate.
    EXPECT_EQ(view->navigate({u"https://example.org/list2.html", true, false, NavigationType::Other}),
              NavigationDecision::Allow);
    // Ends the first load. Kind Other was allowed just before this call; the "script load" row
    // below expects the same kind to be cancelled.
    view->finishLoad();
    struct Case {
        const char* label;
        NavigationRequest request;
        NavigationDecision decision;
        // Expected network checks for this row. "archive link" and "mail link" both end in Cancel,
        // but 1 means the app took the link over and 0 means it was dropped.
        int networkTests;
    };
    // In a request, the first flag is false for a new window or frame and the second tells whether
    // the reader tapped. So pub.zip as an activated link counts 1 even untapped, but 0 from a new
    // window; with no kind given, the tap flag decides between 1 and 0.
    const Case cases[] = {
        // A link clicked by a page script is still an activated link.
        {"archive link", {u"https://example.org/pub.zip", true, false, NavigationType::LinkActivated},
         NavigationDecision::Cancel, 1},
        {"asset link", {u"asset://example.org/pub", true, true, NavigationType::LinkActivated},
         NavigationDecision::Cancel, 1},
        {"page link", {u"https://example.org/more.html", true, false, NavigationType::LinkActivated},
         NavigationDecision::Allow, 0},
        {"mail link", {u"mailto:a@example.org", true, true, NavigationType::LinkActivated},
         NavigationDecision::Cancel, 0},
        {"script address", {u"javascript:alert(1)", true, true, NavigationType::LinkActivated},
         NavigationDecision::Cancel, 0},
        {"form", {u"https://example.org/f", true, true, NavigationType::FormSubmitted}, NavigationDecision::Cancel, 0},
        {"script load", {u"https://example.org/x", true, true, NavigationType::Other}, NavigationDecision::Cancel, 0},
        {"back", {u"https://example.org/list.html", true, false, NavigationType::BackForward},
         NavigationDecision::Allow, 0},
        // A new window or frame is never the list page's own link, even an archive one.
        {"new window", {u"https://example.org/pub.zip", false, true, NavigationType::LinkActivated},
         NavigationDecision::Cancel, 0},
        // A view that cannot tell the kind: only the reader's tap is a link.
        {"unknown, tapped", {u"https://example.org/pub.zip", true, true}, NavigationDecision::Cancel, 1},
        {"unknown, untapped", {u"https://example.org/pub.zip", true, false}, NavigationDecision::Cancel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All rows share one screen, so the count starts afresh for each. The queue is not
        // advanced in this loop, so the delayed offline alert of one row cannot come up during the
        // next.
        networkTests = 0;
        EXPECT_EQ(view->navigate(c.request), c.decision);
        EXPECT_EQ(networkTests, c.networkTests);
    }
}

TEST_F(ChoiceScreenTest, OfflineTapShowsTheAlertHalfASecondLater) {
    open(platform::Value(u"https://example.org/list.html"));
    ASSERT_NE(view, nullptr);
    view->finishLoad();
    view->navigate({u"https://example.org/pub.zip", true, true, NavigationType::LinkActivated});
    // Runs only what is due now; the alert is timed and must not be among it.
    queue.runPending();
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    // 499 ms and then 1 ms pin the delay to exactly 500 ms from both sides.
    queue.advance(std::chrono::milliseconds(499));
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    queue.advance(std::chrono::milliseconds(1));
    // Null both when nothing is presented and when the presented screen is not an alert.
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, app::ContainerAppSupport::sharedInstance().getConnectErrorString());
    EXPECT_TRUE(alert->message.isEmpty());
    ASSERT_EQ(alert->actions.size(), 1u);
    alert->choose(0);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    // The offline tap stopped before the download, so no progress area was opened that would need
    // closing.
    EXPECT_FALSE(screen->progress().has_value());
    // The screen stays open for another tap.
    EXPECT_EQ(host->presentedScreen(), navigation);
}

TEST_F(ChoiceScreenTest, ProgressAreaFollowsTheModel) {
    open(platform::Value(u"https://example.org/list.html"));
    EXPECT_FALSE(screen->progress().has_value());
    // A progress value before the popup shows it first.
    screen->model().updateProgressPopover(0.4);
    ASSERT_TRUE(screen->progress().has_value());
    EXPECT_DOUBLE_EQ(*screen->progress(), 0.4);
    EXPECT_EQ(screen->progressTitle(), app::ContainerAppSupport::sharedInstance().getDownloadingAppString());
    screen->model().updateProgressPopover(0.9);
    EXPECT_DOUBLE_EQ(*screen->progress(), 0.9);
}

TEST_F(ChoiceScreenTest, TheProgressScreenIsAPopoverFedByTheModelAndForgottenWhenTheReaderClosesIt) {
    open(platform::Value(u"https://example.org/list.html"));
    EXPECT_EQ(screen->progressScreen(), nullptr);
    screen->model().updateProgressPopover(0.4);
    // This shared pointer keeps the progress screen alive after the choice screen has forgotten
    // it, so the last check can still read its text.
    auto shown = screen->progressScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(screen->presentedScreen(), shown);
    EXPECT_EQ(shown->modalPresentationStyle, platform::PresentationStyle::Popover);
    ASSERT_NE(shown->popoverPresentationController(), nullptr);
    EXPECT_EQ(shown->popoverPresentationController()->permittedArrowDirections,
              static_cast<unsigned>(platform::PopoverArrowDirectionUp));
    EXPECT_EQ(shown->progressTitle, app::ContainerAppSupport::sharedInstance().getDownloadingAppString());
    shown->loadViewIfNeeded();
    // Progress is a fraction from the model: 0.4 reads "40%", and 0.75 below reads "75/100" in the
    // other label.
    EXPECT_EQ(shown->shownPercent().toUtf8(), "40%");
    screen->model().updateProgressPopover(0.75);
    EXPECT_EQ(shown->shownPartOfTotal().toUtf8(), "75/100");
    // Closed by the reader: forgotten, and later progress presents nothing again.
    screen->popoverPresentationControllerDidDismissPopover(*shown->popoverPresentationController());
    EXPECT_EQ(screen->progressScreen(), nullptr);
    // Before the dismissal a first value opened the popover; now 0.9 must neither open a new one
    // nor reach the old one, which stays at "75%".
    screen->model().updateProgressPopover(0.9);
    EXPECT_EQ(screen->progressScreen(), nullptr);
    EXPECT_EQ(shown->shownPercent().toUtf8(), "75%");
}

TEST_F(ChoiceScreenTest, CancelClosesTheWholePresentedScreen) {
    open(platform::Value(u"https://example.org/list.html"));
    ASSERT_NE(screen->cancelButton(), nullptr);
    screen->cancelButton()->action();
    // From the main queue: the button belongs to the screen that goes.
    EXPECT_EQ(host->presentedScreen(), navigation);
    // The host presented the navigation screen, so closing has to remove that whole screen and not
    // just the list inside it.
    queue.runPending();
    EXPECT_EQ(host->presentedScreen(), nullptr);
}

}  // namespace
