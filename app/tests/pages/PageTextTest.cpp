#include "../support/ChapterPageFixture.h"

#include "common/features/CommonFeatureName.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "tabs/TabViewController.h"

#include <cmath>

namespace {

using app::GestureState;
using app::PinchGesture;
using testsupport::ChapterPageFixture;

class PageTextTest : public ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        context()->configSetFeature_feature_value(common::CommonFeatureName::PINCH_ZOOM, u"true");
        context()->configSetFeature_feature_value(common::CommonFeatureName::TEXT_SIZE_MAX, u"60");
        defaults().remove(app::Constants::FontSizeKey);
    }
    std::optional<int64_t> savedSize() {
        auto saved = context()->getPreference_forKey(app::Constants::FontSizeKey);
        return saved ? saved->integer() : std::nullopt;
    }
};

TEST_F(PageTextTest, PinchScalesTheSizeItBeganWith) {
    struct Case {
        double scale;
        int32_t maxSize;
        int32_t shown;
        int64_t saved;
    };
    for (const Case& c : {Case{2.0, 60, 30, 30}, Case{0.5, 60, 15, 15}, Case{5.0, 50, 50, 60}, Case{1.0, 60, 20, 20},
                          Case{1.09, 60, 20, 20}}) {
        context()->configSetFeature_feature_value(common::CommonFeatureName::TEXT_SIZE_MAX,
                                                   common::String::number(c.maxSize));
        context()->getConfig().setFontSize(20);
        auto page = makePage(1);
        page->adjustFontSize({GestureState::Began, 1.0});
        page->adjustFontSize({GestureState::Changed, c.scale});
        EXPECT_EQ(context()->getConfig().getFontSize(), c.shown) << c.scale;
        EXPECT_EQ(savedSize(), c.saved) << "stored before clamping";
    }
}

TEST_F(PageTextTest, PinchRefreshesThePaneAndTellsTheTabs) {
    auto tabs = std::make_shared<app::TabViewController>();
    auto page = makePage(1);
    page->tabPageDelegate = tabs;
    auto* view = fakeOf(page->webPaneView1.lock());
    view->finishLoad();
    page->adjustFontSize({GestureState::Began, 1.0});
    page->adjustFontSize({GestureState::Changed, 1.5});
    EXPECT_TRUE(tabs->isFontSizeChanged());
    ASSERT_FALSE(view->calls().empty());
    EXPECT_EQ(view->calls().back().functionName, u"kavPaneSetFontSize");
    EXPECT_EQ(view->calls().back().jsonArguments, u"[25]");
}

TEST_F(PageTextTest, PinchWithoutTheFeatureChangesNothing) {
    context()->configSetFeature_feature_value(common::CommonFeatureName::PINCH_ZOOM, u"false");
    if (context()->configHasFeature(common::CommonFeatureName::PINCH_ZOOM)) {
        GTEST_SKIP() << "the feature cannot be switched off in this publication";
    }
    auto page = makePage(1);
    page->adjustFontSize({GestureState::Began, 1.0});
    page->adjustFontSize({GestureState::Changed, 2.0});
    EXPECT_EQ(context()->getConfig().getFontSize(), 20);
    EXPECT_FALSE(savedSize());
}

TEST_F(PageTextTest, APinchWhoseBeginWasMissedScalesFromTheSizeShown) {
    auto page = makePage(1);
    ASSERT_EQ(page->pinchBeginFontSize, 0);
    page->adjustFontSize({GestureState::Changed, 1.0});
    EXPECT_EQ(context()->getConfig().getFontSize(), 20) << "not the smallest size";
    page->adjustFontSize({GestureState::Changed, 2.0});
    EXPECT_EQ(context()->getConfig().getFontSize(), 30);
}

TEST_F(PageTextTest, ResettingThePinchReturnsToTheSizeBeforeTheFirstPinch) {
    auto page = makePage(1);
    const int32_t before = context()->getConfig().getFontSize();
    EXPECT_TRUE(page->pinchBegan(1.0));
    EXPECT_TRUE(page->pinchChanged(2.0));
    EXPECT_TRUE(page->pinchEnded(2.0));
    ASSERT_NE(context()->getConfig().getFontSize(), before);
    EXPECT_TRUE(page->pinchReset());
    EXPECT_EQ(context()->getConfig().getFontSize(), before);
    EXPECT_EQ(savedSize(), before);
}

// Ctrl+plus and Ctrl+minus are pinches of one step (x1.1, /1.1): below 20 points the formula
// alone would keep the size, so a finished step moves it by one point.
TEST_F(PageTextTest, AKeyStepAlwaysMovesTheSizeByAtLeastOnePoint) {
    struct Case {
        int32_t from;
        double scale;
        int32_t to;
    };
    for (const Case& c : {Case{12, 1.1, 13}, Case{12, 1 / 1.1, 11}, Case{19, 1.1, 20}, Case{40, 1.1, 42}, Case{10, 1 / 1.1, 10},
                          Case{60, 1.1, 60}}) {
        context()->getConfig().setFontSize(c.from);
        auto page = makePage(1);
        EXPECT_TRUE(page->pinchBegan(1.0));
        EXPECT_TRUE(page->pinchChanged(c.scale));
        EXPECT_TRUE(page->pinchEnded(c.scale));
        EXPECT_EQ(context()->getConfig().getFontSize(), c.to) << c.from << " x " << c.scale;
    }
}

TEST_F(PageTextTest, HugeOrBrokenScalesStayInRange) {
    auto page = makePage(1);
    page->adjustFontSize({GestureState::Began, 1.0});
    page->adjustFontSize({GestureState::Changed, 1e300});
    EXPECT_EQ(context()->getConfig().getFontSize(), 60);
    EXPECT_EQ(savedSize(), 2147483647);
    page->adjustFontSize({GestureState::Changed, std::nan("")});
    EXPECT_EQ(context()->getConfig().getFontSize(), 60) << "a scale that is not a number is ignored";
}

TEST_F(PageTextTest, ScrollDirectionShowsAndHidesTheBottomBar) {
    auto page = makePage(1);
    const app::PaneScrollView top{0, 2000, 800};
    auto at = [](double y) { return app::PaneScrollView{y, 2000, 800}; };

    page->scrollViewDidScroll(at(100), true);
    EXPECT_TRUE(reader->bottomBar.empty()) << "no drag: nothing but the offset";
    EXPECT_EQ(page->getLastContentOffset(), 100);

    page->scrollViewWillBeginDragging(top, true);
    page->scrollViewDidScroll(at(300), true);
    page->scrollViewDidScroll(at(200), true);
    EXPECT_EQ(reader->bottomBar, (std::vector<bool>{true, false}));

    // Bouncing past the end does not count as moving back.
    page->scrollViewDidScroll(at(1300), true);
    page->scrollViewDidScroll(at(1250), true);
    EXPECT_EQ(reader->bottomBar, (std::vector<bool>{true, false, true}));

    // With a selection, moving back leaves the bar; moving on still hides it.
    page->selectedTextItems->add(u"3");
    page->scrollViewDidScroll(at(500), true);
    page->scrollViewDidScroll(at(600), true);
    EXPECT_EQ(reader->bottomBar, (std::vector<bool>{true, false, true, true}));

    page->scrollViewDidEndDragging(false, at(600), true);
    EXPECT_FALSE(page->isDragging());
}

TEST_F(PageTextTest, VerseMovesWaitForThePage) {
    auto page = makePage(2);
    auto pane = page->webPaneView1.lock();
    auto* view = fakeOf(pane);
    page->goToVerse(u"4", true);
    EXPECT_FALSE(page->pane1Scrolling) << "nothing before the page has loaded";
    page->highlightVerse(u"4", u"#ffff00");
    EXPECT_TRUE(page->highlight);
    EXPECT_TRUE(view->calls().empty());

    // The highlight asked for while loading is shown once the page has loaded.
    view->finishLoad();
    ASSERT_FALSE(view->calls().empty());
    EXPECT_EQ(view->calls().back().functionName, u"kavPaneHighlightVerse");
    EXPECT_EQ(view->calls().back().jsonArguments, u"[\"4\",\"#ffff00\"]");

    page->goToVerse(u"9", true);
    EXPECT_TRUE(page->pane1Scrolling);
    EXPECT_EQ(view->calls().back().functionName, u"kavPaneLocateElement");
    EXPECT_EQ(view->calls().back().jsonArguments, u"[\"9\",true]") << "a verse in view stays";

    // A verse id from the text travels as data, whatever it holds.
    page->highlightVerse(u"1');alert('x", u"");
    EXPECT_EQ(view->calls().back().jsonArguments, u"[\"1');alert('x\",\"\"]");
    EXPECT_TRUE(view->scripts().empty() || view->scripts().back().indexOf(u"alert") < 0);
}

TEST_F(PageTextTest, SingleLayoutTouchesOnlyPane1) {
    auto page = makeTwoPanePage(1);
    auto* view1 = fakeOf(page->webPaneView1.lock());
    auto* view2 = fakeOf(page->webPaneView2.lock());
    ASSERT_TRUE(view1 && view2);
    view1->finishLoad();
    view2->finishLoad();
    context()->setPreference_forKey(platform::Value(static_cast<int64_t>(22)), app::Constants::FontSizeKey);
    setLayout(app::Constants::SINGLE_PANE);
    const auto before2 = view2->calls().size();
    page->updateHtmlSize();
    EXPECT_EQ(view1->calls().back().functionName, u"kavPaneSetFontSize");
    EXPECT_EQ(view2->calls().size(), before2);
}

/// The text size calls made to the view with these arguments.
std::size_t sizeCalls(const platform::FakeWebView& view, const common::String& arguments) {
    std::size_t count = 0;
    for (const auto& call : view.calls()) count += call.functionName == u"kavPaneSetFontSize" && call.jsonArguments == arguments;
    return count;
}

/// Gives every waiting script and call of the view this result.
void answerAll(platform::FakeWebView& view, const platform::ScriptResult& result) {
    while (view.answerNextScript(result)) {
    }
}

// Right after a load on a busy machine the engine may bring back nothing from the page (its
// "Unsupported result type"): the size is asked again, later and later, until the page takes
// it; a page that threw, or a size replaced meanwhile, is not asked again.
TEST_F(PageTextTest, ATextSizeThePageDidNotAnswerIsSentAgainUntilItIs) {
    const platform::ScriptResult noAnswer{std::nullopt, common::String(u"Unsupported result type"), true};
    const platform::ScriptResult thrown{std::nullopt, common::String(u"TypeError"), false};
    const auto later = app::WebPaneViewController::TextSettingRetryDelayCap;
    context()->setPreference_forKey(platform::Value(static_cast<int64_t>(22)), app::Constants::FontSizeKey);
    context()->getConfig().setFontSize(22);

    auto page = makeTwoPanePage(1);
    auto* view = fakeOf(page->webPaneView2.lock());
    ASSERT_TRUE(view);
    view->finishLoad();
    ASSERT_EQ(sizeCalls(*view, u"[22]"), 1u);
    for (std::size_t attempt = 2; attempt <= 6; ++attempt) {
        answerAll(*view, noAnswer);
        queue().advance(later);
        EXPECT_EQ(sizeCalls(*view, u"[22]"), attempt) << "asked again after no answer";
    }
    answerAll(*view, platform::ScriptResult{});
    queue().advance(later * 4);
    EXPECT_EQ(sizeCalls(*view, u"[22]"), 6u) << "an answered size is not sent again";

    // A page that threw is not asked again.
    page->updateHtmlSize();
    ASSERT_EQ(sizeCalls(*view, u"[22]"), 7u);
    answerAll(*view, thrown);
    queue().advance(later * 4);
    EXPECT_EQ(sizeCalls(*view, u"[22]"), 7u);

    // A size replaced before its answer came is not sent again; the new one is.
    page->updateHtmlSize();
    context()->setPreference_forKey(platform::Value(static_cast<int64_t>(24)), app::Constants::FontSizeKey);
    context()->getConfig().setFontSize(24);
    page->updateHtmlSize();
    answerAll(*view, noAnswer);
    queue().advance(later);
    EXPECT_EQ(sizeCalls(*view, u"[22]"), 8u);
    EXPECT_EQ(sizeCalls(*view, u"[24]"), 2u);
    answerAll(*view, platform::ScriptResult{});
}

}  // namespace
