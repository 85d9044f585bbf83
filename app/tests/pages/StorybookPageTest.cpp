// The storybook page over a fake pane: its single pane and collection button, the caption of the
// narration's timings (landscape only, at most 0.8 of the picture's width), taps, rotation and
// theme, and the pager that makes it for a storybook and keeps its caption in step.
#include "../support/ReaderPagesFixture.h"

#include "pages/StorybookPageViewController.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "tabs/TabPageViewController.h"
#include "common/config/CommonStyleName.h"
#include "common/features/Features.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Timing.h"

namespace {

using app::StorybookPageViewController;
using common::String;

/// A reading screen held in portrait or landscape by the test.
class CaptionReader : public readerpages::ReferenceReader {
public:
    bool portraitView() const override { return portrait; }
    bool portrait = false;
};

class StorybookPageTest : public readerpages::ReaderPagesFixture {
protected:
    void SetUp() override {
        ReaderPagesFixture::SetUp();
        if (IsSkipped()) return;
        captionReader = std::make_shared<CaptionReader>();
        captionReader->bookNumber = bookIndex;
    }
    std::shared_ptr<StorybookPageViewController> makeStorybook() {
        return readerpages::makeStorybookPage(captionReader, bookIndex);
    }
    static std::shared_ptr<rizezivor::Timing> timing(std::optional<String> text) {
        auto made = std::make_shared<rizezivor::Timing>();
        if (text) made->setText(*text);
        return made;
    }

    std::shared_ptr<CaptionReader> captionReader;
};

TEST_F(StorybookPageTest, ThePageHasOnePaneWithoutBordersAndAHiddenCaption) {
    auto page = makeStorybook();
    auto pane = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->pane1);
    EXPECT_FALSE(pane->showBorders);
    EXPECT_TRUE(page->webPaneView2.expired());
    EXPECT_EQ(page->children().size(), 1u);
    EXPECT_TRUE(page->subTitleTextView->hidden);
    EXPECT_EQ(page->topUIScrollView.lock(), page->topScrollView);
    EXPECT_EQ(page->shareAnchorView.lock(), page->bottomAnchorView);
    EXPECT_EQ(page->topAnchorLabel.lock(), page->anchorLabel);

    // The button shows with the collection buttons feature and more than one collection.
    auto& features = context()->getConfig().getFeatures();
    const auto& feature = rizezivor::RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_VIEWER_BUTTON;
    const bool kept = features.hasFeature(feature);
    features.setBooleanValue(feature, false);
    auto withoutButton = makeStorybook();
    features.setBooleanValue(feature, true);
    auto withButton = makeStorybook();
    features.setBooleanValue(feature, kept);
    EXPECT_TRUE(withoutButton->pane1ConfigButton->hidden);
    EXPECT_FALSE(withButton->pane1ConfigButton->hidden) << "three collections";
    EXPECT_EQ(withButton->pane1ConfigButton->title, collection->getAbbreviationOrName());
    EXPECT_EQ(withButton->pane1ConfigButton->cornerRadius, 5);
}

// Landscape only, and only for a timing with a text (an empty one counts); portrait, no timing,
// a timing without text or no reading screen hide it and leave the bottom bar alone.
TEST_F(StorybookPageTest, TheCaptionShowsATimingsTextInLandscapeOnly) {
    struct Case {
        const char* what;
        bool portrait;
        bool timed;
        std::optional<String> text;
        bool shown;
    };
    const Case cases[] = {
        {"portrait with a text", true, true, String(u"In the beginning"), false},
        {"landscape without a timing", false, false, std::nullopt, false},
        {"landscape, a timing without text", false, true, std::nullopt, false},
        {"landscape, an empty text", false, true, String(u""), true},
        {"landscape with a text", false, true, String(u"In the beginning"), true},
    };
    auto page = makeStorybook();
    for (const Case& c : cases) {
        captionReader->portrait = c.portrait;
        captionReader->bottomBar.clear();
        page->displaySubtitleText(c.timed ? timing(c.text) : nullptr);
        EXPECT_EQ(!page->subTitleTextView->hidden, c.shown) << c.what;
        EXPECT_EQ(captionReader->bottomBar, c.shown ? std::vector<bool>{true} : std::vector<bool>{}) << c.what;
        if (c.shown) { EXPECT_EQ(page->subTitleTextView->text, *c.text) << c.what; }
    }
    page->rizezivorPageDelegate.reset();
    page->displaySubtitleText(timing(String(u"Without a reader")));
    EXPECT_TRUE(page->subTitleTextView->hidden) << "no reading screen counts as portrait";
}

TEST_F(StorybookPageTest, ALongCaptionWrapsAtEightTenthsOfThePictureWidthAShortOneIsAsWideAsItsText) {
    auto page = makeStorybook();
    page->displaySubtitleText(timing(String(u"Short")));
    ASSERT_FALSE(page->subTitleTextView->hidden);
    ASSERT_TRUE(page->subTitleTextView->font);
    const platform::Font font = *page->subTitleTextView->font;
    const platform::Font::TextSize shortSize = font.measureWrapped(u"Short", 800);
    EXPECT_DOUBLE_EQ(page->subTitleWidthConstraint.constant, shortSize.width);
    EXPECT_LT(page->subTitleWidthConstraint.constant, 400);
    const double oneLine = page->subTitleHeightConstraint.constant;
    EXPECT_GT(oneLine, 0);

    String longText;
    for (int i = 0; i < 30; ++i) longText += u"and the story went on ";
    page->displaySubtitleText(timing(longText));
    EXPECT_LE(page->subTitleWidthConstraint.constant, 800);
    EXPECT_GT(page->subTitleWidthConstraint.constant, 600);
    EXPECT_GT(page->subTitleHeightConstraint.constant, 2.5 * oneLine) << "wrapped over several lines";
    EXPECT_EQ(page->subTitleHeightConstraint.constant, font.measureWrapped(longText, 800).height);
}

TEST_F(StorybookPageTest, TapsToggleFullScreenAndRotatingToPortraitHidesTheCaption) {
    auto page = makeStorybook();
    page->doubleTapHandler();
    page->handleTapTopImage();
    EXPECT_EQ(std::count(captionReader->calls.begin(), captionReader->calls.end(), "handleTap"), 2);

    page->displaySubtitleText(timing(String(u"Caption")));
    ASSERT_FALSE(page->subTitleTextView->hidden);
    context()->needToUpdateSectionHeaders = false;
    page->viewWillTransition(1200, 800);
    EXPECT_FALSE(page->subTitleTextView->hidden) << "a turn to landscape keeps it";
    page->viewWillTransition(800, 1200);
    EXPECT_TRUE(page->subTitleTextView->hidden) << "hidden at once";
    EXPECT_FALSE(context()->needToUpdateSectionHeaders);
    queue().runPending();
    EXPECT_TRUE(context()->needToUpdateSectionHeaders) << "after the turn";
    context()->needToUpdateSectionHeaders = false;
}

TEST_F(StorybookPageTest, TheThemeIsAppliedAgainOnEveryThemeChange) {
    auto page = makeStorybook();
    EXPECT_EQ(page->topScrollView->backgroundColor, (platform::Color{0, 0, 0, 1})) << "landscape: black";
    EXPECT_EQ(page->view->backgroundColor, context()->getViewerBackgroundColor());
    EXPECT_TRUE(page->pane1ConfigButtonBorderColor);
    page->view->frame = {0, 0, 800, 1200};
    platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
    EXPECT_EQ(page->topScrollView->backgroundColor,
              context()->getBackgroundColorFromStyle(common::CommonStyleName::UI_BACKGROUND, collection));
}

// The pager makes a storybook page for a storybook and passes it each timing of the narration.
TEST_F(StorybookPageTest, ThePagerMakesStorybookPagesAndKeepsTheirCaptionInStep) {
    auto book = collection->getBook_tab(static_cast<int>(bookIndex), 0);
    ASSERT_TRUE(book && book->getLibBook());
    auto pager = std::make_shared<app::TabPageViewController>();
    // Page index 0: chapter 1 of a book without an introduction.
    auto text = pager->viewControllerAtReference(0, u"", bookIndex, book, nullptr, false, false, std::nullopt);
    EXPECT_FALSE(std::dynamic_pointer_cast<StorybookPageViewController>(text));

    const rizezivor::BookType kept = book->getLibBook()->getBookType();
    book->getLibBook()->setBookType(rizezivor::BookType::PICTURE_STORY);
    auto made = pager->viewControllerAtReference(0, u"", bookIndex, book, nullptr, false, false, std::nullopt);
    book->getLibBook()->setBookType(kept);
    auto page = std::dynamic_pointer_cast<StorybookPageViewController>(made);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->chapterNumber, 1);
    page->rizezivorPageDelegate = captionReader;
    page->view->frame = {0, 0, 1200, 800};
    page->topScrollView->frame = {0, 0, 1000, 600};
    pager->setViewControllers({page}, platform::PageViewController::Direction::Forward, false);
    page->loadViewIfNeeded();

    app::AudioManager audio;
    pager->moveAndHighlight(timing(String(u"Naomi spoke")), nullptr, audio);
    EXPECT_FALSE(page->subTitleTextView->hidden);
    EXPECT_EQ(page->subTitleTextView->text, u"Naomi spoke");
    pager->moveAndHighlight(nullptr, nullptr, audio);
    EXPECT_TRUE(page->subTitleTextView->hidden) << "no timing clears it";
    queue().runPending();
}

}  // namespace
