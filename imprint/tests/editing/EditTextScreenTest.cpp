/*
 * Drives the text editing screen with a fake page and a real navigation stack. Loading the view
 * fills the title and the edited text from the shared configuration; pressing Done splits the edit
 * back into text and reference, stores both, sends them to the page if there is one, and leaves
 * the screen.
 */
#include "imprint/config/IMRConfig.h"
#include "imprint/editing/EditTextBaseViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

namespace {

using imprint::EditTextBaseViewController;

class EditTextScreenTest : public testing::Test {
protected:
    // The configuration must be filled before the view loads, since the title and shown text come
    // from it.
    void SetUp() override {
        config.text = u"  Jesus wept.  ";
        config.reference = u"John 11:35";
        config.locale = imprint::IMRLocalization::us_en();
        screen->webView = page;
        navigation->pushViewController(screen, false);
        screen->loadViewIfNeeded();
    }
    // The configuration outlives each fixture, so values left here would reach later tests.
    void TearDown() override {
        config.text = config.reference = u"";
        config.locale = imprint::IMRLocalization::us_en();
    }

    imprint::IMRConfig& config = imprint::IMRConfig::instance();
    std::shared_ptr<platform::FakeWebView> page = std::make_shared<platform::FakeWebView>();
    // A root screen lies below the edited one, so that going back has somewhere to land.
    std::shared_ptr<platform::NavigationController> navigation =
        platform::NavigationController::create(std::make_shared<platform::Screen>());
    std::shared_ptr<EditTextBaseViewController> screen = std::make_shared<EditTextBaseViewController>();
};

TEST_F(EditTextScreenTest, DoneStoresTheSplitTellsThePageAndGoesBack) {
    EXPECT_EQ(screen->navigationItem().title, u"Edit Text");
    EXPECT_EQ(screen->editedText(), u"Jesus wept.\nJohn 11:35");
    ASSERT_TRUE(screen->navigationItem().rightBarButtonItem);
    // The last line, trimmed, becomes the reference; the two lines before it stay together as the
    // text.
    screen->setEditedText(u"Jesus wept,\nand wept.\n John 11:35 ");
    screen->navigationItem().rightBarButtonItem->action();
    EXPECT_EQ(config.text, u"Jesus wept,\nand wept.");
    EXPECT_EQ(config.reference, u"John 11:35");
    ASSERT_EQ(page->calls().size(), 1u);
    EXPECT_EQ(page->calls()[0].functionName, u"reset");
    // The arguments are one JSON array, text first, with the line break escaped as \n.
    EXPECT_EQ(page->calls()[0].jsonArguments, u"[\"Jesus wept,\\nand wept.\",\"John 11:35\"]");
    EXPECT_NE(navigation->topViewController(), screen) << "it went back";
}

TEST_F(EditTextScreenTest, WithoutAPageTheConfigurationIsStillUpdatedAndTitlesFollowTheTexts) {
    // Drops only the screen's pointer; the fixture still holds the page and can check that it
    // received no calls.
    screen->webView.reset();
    screen->setEditedText(u"Jesus wept. John 11:35");
    screen->onDoneButtonPressed();
    EXPECT_EQ(config.text, u"Jesus wept. John 11:35") << "one line: stored whole";
    EXPECT_EQ(config.reference, u"");
    EXPECT_TRUE(page->calls().empty());

    config.locale = imprint::IMRLocalization(u"a", u"b", u"c", u"d");
    auto blank = std::make_shared<EditTextBaseViewController>();
    blank->loadViewIfNeeded();
    EXPECT_TRUE(blank->navigationItem().title.isEmpty() && !blank->navigationItem().title.isNull()) << "an empty title";
    // A bare localization has no edit text at all, so the title is null, unlike the empty one
    // above.
    config.locale = imprint::IMRLocalization();
    auto untitled = std::make_shared<EditTextBaseViewController>();
    untitled->loadViewIfNeeded();
    EXPECT_TRUE(untitled->navigationItem().title.isNull()) << "no title";
    // Done stored an empty reference earlier in this test, so this new screen shows the text
    // without an added line break.
    EXPECT_FALSE(untitled->referencePresent());
    EXPECT_EQ(untitled->editedText(), u"Jesus wept. John 11:35") << "without a reference, the text alone";
}

}  // namespace
