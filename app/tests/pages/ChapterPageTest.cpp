/*
 * Builds chapter pages and checks their starting values, their panes, the sizes layout gives them,
 * picture heights, the layout popover and the download question. Most tests take a ready page from
 * makePage; those that need other fields set first build a TestPage themselves, and one of them
 * then loads its view by hand. Layout tests change the frame or the layout mode, call
 * viewDidLayoutSubviews and read the constraint constants. A pane's fake web view records loads
 * and script calls, and the pane counts as loaded after finishLoad. Live counts are compared with
 * the number taken before, since other pages may exist.
 */
#include "../support/ChapterPageFixture.h"

#include <algorithm>
#include "../support/LogLines.h"

#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "settings/PageLayoutViewController.h"
#include "common/media/AudioFileInfo.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <cmath>
#include <unordered_set>

namespace {

using app::RizezivorPageViewController;
using PaneType = RizezivorPageViewController::PaneType;
using testsupport::ChapterPageFixture;
using testsupport::TestPage;

class ChapterPageTest : public ChapterPageFixture {};

TEST_F(ChapterPageTest, ANewPageStartsFromItsDefaults) {
    auto page = std::make_shared<TestPage>();
    // The two pane chapters use -1 for "none", while chapterNumber and bookNumber are optionals
    // that start out empty.
    EXPECT_EQ(page->chapterNumber1, -1);
    EXPECT_EQ(page->chapterNumber2, -1);
    EXPECT_FALSE(page->chapterNumber);
    EXPECT_FALSE(page->bookNumber);
    EXPECT_TRUE(page->verseRange1.isEmpty());
    // Empty and null are different states of this string type: a fresh verse range is an empty
    // text, not a missing one.
    EXPECT_FALSE(page->verseRange1.isNull());
    ASSERT_TRUE(page->selectedTextItems);
    EXPECT_EQ(page->selectedTextItems->size(), 0);
    EXPECT_TRUE(page->isMainTab());
    EXPECT_TRUE(page->isPane1Selected());
    EXPECT_FALSE(page->pointOutstanding());
    EXPECT_FALSE(page->dividerMoveInProgress());
    EXPECT_FALSE(page->panesp);
    EXPECT_FALSE(page->savedNoteAnnotation);
    EXPECT_TRUE(page->annotationHtml().isEmpty());
    EXPECT_FALSE(page->popupLinks());
    EXPECT_FALSE(page->isDisplayingContents()) << "no reading screen";
    // Cancelling on a page that has no reading screen and no panes must be harmless and leave pane
    // 1 selected.
    page->cancelToPageViewController();
    EXPECT_TRUE(page->isPane1Selected());
}

// The match is by case and by whole text: "quiz" is read, "Quiz" is not, and an unknown or empty
// text gives no type rather than a default one. For the known texts the way back is checked too,
// so reading and writing a type stay in step.
TEST_F(ChapterPageTest, PaneTypesReadOnlyTheirExactTexts) {
    struct Case {
        const char16_t* text;
        std::optional<PaneType> type;
    };
    for (const Case& c : {Case{u"quiz", PaneType::quiz}, Case{u"content", PaneType::content},
                          Case{u"petal", PaneType::petal}, Case{u"songbook", PaneType::songbook},
                          Case{u"rizezivor", PaneType::rizezivor}, Case{u"Quiz", std::nullopt},
                          Case{u"RIZEZIVOR", std::nullopt}, Case{u"page", std::nullopt}, Case{u"", std::nullopt}}) {
        EXPECT_EQ(RizezivorPageViewController::paneTypeFromText(c.text), c.type) << common::String(c.text).toUtf8();
        if (c.type) { EXPECT_EQ(RizezivorPageViewController::paneTypeText(*c.type), c.text); }
    }
    RizezivorPageViewController::PaneTypeHash hash;
    EXPECT_EQ(hash(PaneType::quiz), hash(PaneType::quiz));
    // The hash makes the enum usable as a set key. Three entries go in, two of them equal, and two
    // remain.
    std::unordered_set<PaneType, RizezivorPageViewController::PaneTypeHash> types{PaneType::quiz, PaneType::quiz,
                                                                                  PaneType::petal};
    EXPECT_EQ(types.size(), 2u);
}

TEST_F(ChapterPageTest, PageMakesItsPaneAndLoadsTheChapter) {
    auto page = makePage(2, u"5");
    // The page hands out its panes as weak pointers, so each has to be locked and checked before
    // use.
    auto pane = page->webPaneView1.lock();
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->pane1);
    EXPECT_EQ(pane->bookNumber, bookIndex);
    EXPECT_EQ(pane->tabNumber, 0);
    EXPECT_EQ(pane->parent(), page);
    EXPECT_EQ(page->children().size(), 2u) << "pane 2 exists in every layout";
    auto web = std::dynamic_pointer_cast<app::WebPaneViewController>(pane);
    ASSERT_TRUE(web);
    // A new pane's own html is empty but not null, although a chapter has already gone to its web
    // view; the page text is looked for in the recorded load instead.
    EXPECT_TRUE(web->html.isEmpty());
    EXPECT_FALSE(web->html.isNull());
    EXPECT_EQ(web->startingVerseNumber, u"5");
    EXPECT_EQ(web->chapterNumber, 2);
    auto* view = fakeOf(pane);
    ASSERT_TRUE(view);
    // Exactly one load: building the page must not send the chapter twice. The pane still reports
    // itself as not loaded, because the fake view finishes only when the test says so.
    ASSERT_EQ(view->loads().size(), 1u);
    EXPECT_TRUE(view->loads()[0].content.contains(u"<html")) << "a chapter page";
    EXPECT_FALSE(pane->webViewLoaded());
    // Single-pane layout: pane 2 is there, without a collection, a web view or room.
    auto pane2 = page->webPaneView2.lock();
    ASSERT_TRUE(pane2);
    EXPECT_FALSE(pane2->pane1);
    EXPECT_FALSE(pane2->bookCollection);
    EXPECT_FALSE(fakeOf(pane2));
    EXPECT_EQ(views().size(), 1u) << "one web view for a single-pane page";
    EXPECT_TRUE(page->pane2View->hidden);
    EXPECT_EQ(page->webPane2HeightConstraint.constant, 0);

    // Once loaded the pane goes to its starting verse at once, through a page function with
    // arguments.
    view->finishLoad();
    EXPECT_TRUE(pane->webViewLoaded());
    const auto& calls = view->calls();
    // The call is searched for by name, so other page functions called on loading do not matter
    // here.
    auto jump = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.functionName == u"kavPaneJumpToVerse";
    });
    ASSERT_NE(jump, calls.end());
    // Arguments travel as a JSON array, and the verse is a string in it: starting verse 5 becomes
    // ["5"], not [5].
    EXPECT_EQ(jump->jsonArguments, u"[\"5\"]");
}

// Guards against a cycle of owning pointers between a page and its panes. When the block ends, the
// last outside pointer to the page goes; if the page and its panes kept each other alive, the
// counts would stay one page and two panes too high and the log lines would be missing.
TEST_F(ChapterPageTest, ReleasingAPageReleasesItsPanesAndLogsIt) {
    const int pagesBefore = app::BasePageViewController::liveCount();
    const int panesBefore = app::BasePaneViewController::liveCount();
    LogLines log;
    {
        auto page = makePage(1);
        page->forcedPane2 = collection;
        EXPECT_EQ(app::BasePageViewController::liveCount(), pagesBefore + 1);
        // Two panes even in the single-pane layout, because pane 2 is made there as well.
        EXPECT_EQ(app::BasePaneViewController::liveCount(), panesBefore + 2);
    }
    EXPECT_EQ(app::BasePageViewController::liveCount(), pagesBefore);
    EXPECT_EQ(app::BasePaneViewController::liveCount(), panesBefore);
    EXPECT_EQ(log.count("BasePageViewController: **** DEINIT **** false false"), 1) << "both panes attached";
    EXPECT_EQ(log.count("WebPaneViewController: **** DEINIT ****"), 2);
}

TEST_F(ChapterPageTest, TwoPaneLayoutPlacesPane2BelowOrBeside) {
    setLayout(app::Constants::TWO_PANE);
    // Passing false changes the share for the running context without storing it as a preference.
    context()->setLowerPanePercent_percent_setPref(0.5, false);
    const int panesBefore = app::BasePaneViewController::liveCount();
    {
        // Built by hand instead of with makePage: the second collection, book and verse must be in
        // place before loadViewIfNeeded, which creates the panes from them.
        auto page = std::make_shared<TestPage>();
        page->forcedPane2 = collection;
        page->rizezivorPageDelegate = reader;
        page->tabNumber = 0;
        page->bookNumber = bookIndex;
        page->bookNumber2 = bookIndex;
        page->chapterNumber = 3;
        page->chapterNumber1 = 3;
        page->chapterNumber2 = 3;
        page->verseRange1 = u"2";
        page->verseRange2 = u"7";
        page->view->frame = {0, 0, 400, 800};
        page->loadViewIfNeeded();
        // Held only as long as the inner block, or this pointer itself would keep pane 2 alive and
        // spoil the count at the end.
        auto pane2 = page->webPaneView2.lock();
        ASSERT_TRUE(pane2);
        EXPECT_FALSE(pane2->pane1);
        EXPECT_EQ(pane2->bookNumber, bookIndex);
        // Pane 2 starts at its own verse.
        EXPECT_EQ(std::dynamic_pointer_cast<app::WebPaneViewController>(pane2)->startingVerseNumber, u"7");
        EXPECT_EQ(app::BasePaneViewController::liveCount(), panesBefore + 2);

        // Taller than wide: stacked, pane 2 half of the height less the borders.
        page->borderTopHeightConstraint.constant = 50;
        // The border is taken off before the share is applied: 800 - 50 = 750, and half of that is
        // 375. Only the height constraint is active when the panes are stacked; the width one must
        // be off, or the two would both size pane 2.
        page->viewDidLayoutSubviews();
        EXPECT_FALSE(page->pane2View->hidden);
        EXPECT_EQ(page->webPane2HeightConstraint.constant, 375);
        EXPECT_TRUE(page->webPane2HeightConstraint.active);
        EXPECT_FALSE(page->webPane2WidthConstraint.active);
        EXPECT_EQ(page->paneDividerLineHeightConstraint.constant, 2);
        EXPECT_EQ(page->paneDividerButtonHeightConstraint.constant, 20);
        EXPECT_EQ(page->paneDividerButtomWidthConstraint.constant, 40);

        // Wider than tall: side by side.
        page->view->frame = {0, 0, 901, 500};
        // Now the width is shared out: 901 * 0.5 = 450.5, cut down to 450. The grip turns with the
        // divider, from 40 wide and 20 high to 20 wide and 40 high.
        page->viewDidLayoutSubviews();
        EXPECT_EQ(page->webPane2WidthConstraint.constant, 450) << "whole points";
        EXPECT_TRUE(page->webPane2WidthConstraint.active);
        EXPECT_EQ(page->paneDividerLineWidthConstraint.constant, 2);
        EXPECT_EQ(page->paneDividerButtonHeightConstraint.constant, 40);
        EXPECT_EQ(page->paneDividerButtomWidthConstraint.constant, 20);

        // Back to one pane: every pane-2 size is 0.
        setLayout(app::Constants::SINGLE_PANE);
        // The same page has been laid out both ways by now, so sizes of both directions must be
        // cleared; a leftover width or height would keep room for a hidden pane.
        page->viewDidLayoutSubviews();
        EXPECT_TRUE(page->pane2View->hidden);
        EXPECT_TRUE(page->pane2ConfigButton->hidden);
        for (double size : {page->webPane2HeightConstraint.constant, page->webPane2WidthConstraint.constant,
                            page->paneDividerLineHeightConstraint.constant, page->paneDividerLineWidthConstraint.constant,
                            page->paneDividerButtomWidthConstraint.constant,
                            page->paneDividerButtonHeightConstraint.constant}) {
            EXPECT_EQ(size, 0);
        }
    }
    EXPECT_EQ(app::BasePaneViewController::liveCount(), panesBefore);
}

// Pane 2 exists here but has no collection and therefore no web view. Each of the calls below has
// to cope with that; the test passes if they all return without a crash.
TEST_F(ChapterPageTest, APane2WithoutACollectionIsPassedOverInTwoPaneView) {
    setLayout(app::Constants::TWO_PANE);
    auto page = makePage(1);  // no pane-2 collection: pane 2 has nothing to show
    auto pane2 = page->webPaneView2.lock();
    ASSERT_TRUE(pane2);
    EXPECT_FALSE(pane2->bookCollection);
    EXPECT_FALSE(fakeOf(pane2));
    auto* view = fakeOf(page->webPaneView1.lock());
    // Pane 1 is loaded first, so that the updates meet one pane that is ready and one that has
    // nothing to update.
    view->finishLoad();
    page->updateVersePositions();
    page->needToUpdateVersePositions();
    page->updateSectionHeadings();
    page->updateHtmlSize();
    page->referenceUpdated();
    SUCCEED();
}

// The book number is optional for the caller but a plain number in the pane, where -1 stands for
// "no book". The tab number and the parent come from the page in any case.
TEST_F(ChapterPageTest, APaneWithoutBookNumberGetsMinusOne) {
    auto page = std::make_shared<TestPage>();
    page->tabNumber = 2;
    auto pane = std::make_shared<app::BasePaneViewController>();
    page->setWebPane(pane, page->pane1View, std::nullopt);
    EXPECT_EQ(pane->bookNumber, -1);
    EXPECT_EQ(pane->tabNumber, 2);
    EXPECT_EQ(pane->parent(), page);
}

TEST_F(ChapterPageTest, LayoutWithoutChapterLeavesTheImageHeightAtZero) {
    auto page = std::make_shared<TestPage>();
    // A value other than 0 is put in first, so the test shows that layout writes the 0 and does
    // not merely leave it.
    page->imageHeightConstraint.constant = 99;
    page->viewDidLayoutSubviews();
    EXPECT_EQ(page->imageHeightConstraint.constant, 0);
    EXPECT_EQ(page->imageWidthConstraint.constant, 0);
}

TEST_F(ChapterPageTest, ImageHeightsAreWholePointsAndBadSizesGiveNone) {
    struct Case {
        double in;
        int64_t out;
    };
    // Fractions are cut, not rounded: 212.7 gives 212. Negative sizes, NaN and infinity give 0,
    // and 1e300 stops at 2147483647. The limits matter because converting a double that does not
    // fit the integer type is undefined behaviour in C++.
    for (const Case& c : {Case{212.7, 212}, Case{0, 0}, Case{-3, 0}, Case{std::nan(""), 0},
                          Case{std::numeric_limits<double>::infinity(), 0}, Case{1e300, 2147483647}}) {
        EXPECT_EQ(app::wholePoints(c.in), c.out) << c.in;
    }
    // A moving picture whose file is missing has no size: no division by zero, no picture height.
    auto page = makePage(1);
    EXPECT_EQ(page->adjustStoryBookView({0, 0}), 0) << "portrait";
    // The scroll view's width of 400 sets the scale: an 800 by 600 picture is halved to a height
    // of 300. A 400 by 4000 picture keeps its scale and would be 4000 high, so it is cut to 360,
    // which is 45 % of 800. A picture without width gives 0 before any scale is worked out.
    page->topScrollView->frame = {0, 0, 400, 200};
    EXPECT_EQ(page->adjustStoryBookView({0, 300}), 0);
    EXPECT_EQ(page->adjustStoryBookView({800, 600}), 300) << "fills the width";
    EXPECT_EQ(page->adjustStoryBookView({400, 4000}), 360) << "45 % of the page height at most";
    // In landscape the 45 % limit does not apply: the same 800 by 600 picture now gets the full
    // page height of 400.
    page->view->frame = {0, 0, 800, 400};
    EXPECT_EQ(page->adjustStoryBookView({800, 600}), 400) << "landscape: the page height";
    EXPECT_FALSE(page->webPaneView1.lock()->view->hidden) << "a text page keeps pane 1";
}

TEST_F(ChapterPageTest, SecondAppearanceOfAPageWithMotionDoesNothing) {
    auto page = makePage(1);
    // The motion and its size are put in by hand, so the page looks like one that has already set
    // up its moving picture.
    page->imageMotion = std::make_shared<app::KenBurnsTransition>(page->topScrollView, nullptr, nullptr, 3);
    page->motionImageSize = app::BasePageViewController::Size{};
    page->viewDidAppear(false);
    EXPECT_FALSE(page->viewAppeared) << "not animated, not loading, not the chapter switched to";
    page->viewDidAppear(true);
    EXPECT_TRUE(page->viewAppeared);
    // Disappearing takes the mark back, and the last thing the reading screen hears is to hide the
    // colour bar.
    page->viewDidDisappear(false);
    EXPECT_FALSE(page->viewAppeared);
    EXPECT_EQ(reader->calls.back(), "hideColorBar true");
}

}  // namespace

namespace {

// The layout button opens the layout chooser as a popover under the page's anchor label, for
// the reading screen, at its preferred size.
TEST_F(ChapterPageTest, TheLayoutButtonOpensTheLayoutChooserUnderTheAnchor) {
    auto page = makePage(1);
    page->layoutButtonPressed();
    // The page presents a navigation controller, not the chooser itself, so the chooser has to be
    // taken from its top.
    auto wrapper = std::dynamic_pointer_cast<platform::NavigationController>(page->presentedScreen());
    ASSERT_TRUE(wrapper) << "the sample publication enables layouts";
    auto chooser = std::dynamic_pointer_cast<app::PageLayoutViewController>(wrapper->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->pageViewDelegate.lock(), reader);
    EXPECT_EQ(chooser->preferredContentWidth, 400);
    EXPECT_EQ(chooser->preferredContentHeight, 600);
    EXPECT_EQ(wrapper->modalPresentationStyle, platform::PresentationStyle::Popover);
    auto popover = wrapper->popoverPresentationController();
    ASSERT_TRUE(popover);
    // The arrow may only point up, which keeps the popover below the label it is tied to.
    EXPECT_EQ(popover->permittedArrowDirections, unsigned{platform::PopoverArrowDirectionUp});
    EXPECT_EQ(popover->sourceView.lock(), page->anchorLabel);
    // The page is its own popover delegate. The cast is needed because the delegate part of an
    // object with several base classes can have another address than the object, so raw pointers
    // are compared as the same interface type.
    EXPECT_EQ(popover->delegate.lock().get(), static_cast<platform::PopoverPresentationDelegate*>(page.get()));

    // Dismissing on the page closes what the page presents, not the page.
    page->dismiss(false);
    EXPECT_FALSE(page->presentedScreen());
}

// The question before the audio of a share is downloaded is the reading screen's: the context's
// words, the size and the switch off; No leaves the download mode alone, and without the audio
// or the reference nothing is asked.
TEST_F(ChapterPageTest, TheShareDownloadQuestionGivesTheSizeAndNoKeepsTheDownloadMode) {
    auto page = makePage(1);
    auto file = std::make_shared<common::AudioFileInfo>();
    // 1536000 bytes divided by 1024 are 1500, shown in the message as "1,500 KB" with a thousands
    // separator.
    file->setAudioFileSize(1536000);
    auto audio = std::make_shared<app::AudioInfo>(file);
    auto item = std::make_shared<app::AudioDownloadItem>(nullptr, 1, audio, nullptr);
    auto reference = std::make_shared<rizezivor::Reference>(u"C01.MAT.1");
    // Each call leaves out one thing, first the audio and then the reference, so each condition is
    // shown to stop the question on its own.
    page->showDownloadAlert(item, u"", u"clip.m4a", nullptr, collection, reference, app::MediaShareTypes::audio);
    page->showDownloadAlert(item, u"", u"clip.m4a", audio, collection, nullptr, app::MediaShareTypes::audio);
    EXPECT_FALSE(page->presentedScreen()) << "no audio or no reference: nothing to share";

    auto& downloads = app::DownloadManager::sharedInstance();
    // The mode is set to a known value first, so that an unwanted change after No can be seen.
    downloads.setDownloadModeOption_test(u"prompt", false);
    page->showDownloadAlert(item, u"", u"clip.m4a", audio, collection, reference, app::MediaShareTypes::audio);
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(page->presentedScreen());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, context()->getAudioDownloadTitleString());
    EXPECT_EQ(alert->message, context()->getAudioDownloadConfirmString() + u"\n\n1,500 KB");
    ASSERT_TRUE(alert->toggle);
    EXPECT_FALSE(alert->toggle->on);
    ASSERT_EQ(alert->actions.size(), 2u);
    EXPECT_EQ(alert->actions[0].style, platform::AlertController::ActionStyle::Cancel);
    // The switch is turned on before No is chosen; with it off, an unchanged mode would prove
    // nothing.
    alert->toggle->on = true;
    alert->choose(0);
    EXPECT_FALSE(page->presentedScreen());
    EXPECT_EQ(downloads.getDownloadModeOption_test(false), u"prompt") << "the switch counts with Yes only";
}

}  // namespace
