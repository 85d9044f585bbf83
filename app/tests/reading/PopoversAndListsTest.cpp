// What pages and menus open through the reading screen: annotation popovers (popover or full
// screen by size class), the picture viewer, the text-over-image editor, the note editor, the
// lists, history, settings, accounts and the text-size panel; picture taps on the virtual clock;
// the menu names; the launch options' title type.
#include "../support/PresentedFixture.h"

#include "accountscreens/UserAccountContainerViewController.h"
#include "audio/Player.h"
#include "annotations/AnnotationListViewController.h"
#include "annotations/AnnotationViewController.h"
#include "annotations/EditNoteViewController.h"
#include "context/Constants.h"
#include "history/HistoryViewController.h"
#include "screenkit/ReadingScreenViews.h"
#include "settings/AboutViewController.h"
#include "settings/SettingsViewController.h"
#include "settings/TextSizeViewController.h"
#include "context/TestSupport.h"
#include "webpanes/ImageAnnotationViewController.h"
#include "platform/web/FakeWebView.h"
#include "ios/AppLibraryIOS.h"
#include "platform/audio/FakeAudioPlayer.h"
#include "platform/audio/MediaControls.h"
#include "platform/ui/Label.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "reading/ReadingPanels.h"

#include <chrono>

namespace presentedtest {
namespace {

using app::Constants;
using platform::PresentationStyle;
using platform::SizeClass;
using namespace std::chrono_literals;

class PopoversAndListsTest : public PresentedFixture {};

TEST_F(PopoversAndListsTest, AFootnoteOpensAPopoverOnlyWhenRegularInBothSizeClasses) {
    struct Case {
        SizeClass horizontal;
        SizeClass vertical;
        bool popover;
    };
    const Case cases[] = {{SizeClass::Regular, SizeClass::Regular, true},
                          {SizeClass::Compact, SizeClass::Regular, false},
                          {SizeClass::Regular, SizeClass::Compact, false},
                          {SizeClass::Compact, SizeClass::Compact, false}};
    auto link = std::make_shared<platform::Label>();
    auto links = std::make_shared<rizezivor::Links>();
    auto collection = context().getBookManager().getCurrentBookCollection();
    const rizezivor::Reference reference(u"C01", u"JHN", 3, u"16");
    const platform::Rect rect{10, 20, 30, 12};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.horizontal) << " " << int(c.vertical));
        setSizeClasses(c.horizontal, c.vertical);
        screen->createAnnotationPopover(link.get(), rect, links, u"<p>note</p>", u"C01", u"footnote",
                                        platform::PopoverArrowDirectionUp | platform::PopoverArrowDirectionDown,
                                        &reference, collection, nullptr);
        auto wrapper = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
        ASSERT_TRUE(wrapper);
        auto annotation = std::dynamic_pointer_cast<app::AnnotationViewController>(wrapper->viewControllers().front());
        ASSERT_TRUE(annotation);
        EXPECT_EQ(annotation->rizezivorPageDelegate.lock(), screen);
        EXPECT_EQ(annotation->links, links);
        EXPECT_EQ(annotation->html, u"<p>note</p>");
        EXPECT_EQ(annotation->bcId, u"C01");
        EXPECT_EQ(annotation->annotationType, u"footnote");
        ASSERT_TRUE(annotation->reference);
        EXPECT_EQ(annotation->reference->getChapterNumber(), 3);
        EXPECT_EQ(annotation->currentBc, collection);
        EXPECT_EQ(annotation->isPopover(), c.popover);
        if (c.popover) {
            EXPECT_EQ(wrapper->modalPresentationStyle, PresentationStyle::Popover);
            auto settings = wrapper->popoverPresentationController();
            std::shared_ptr<platform::PopoverPresentationDelegate> delegate = screen;
            EXPECT_EQ(settings->delegate.lock(), delegate);
            EXPECT_EQ(settings->sourceView.lock(), link);
            EXPECT_EQ(settings->sourceRect, rect);
            EXPECT_EQ(settings->permittedArrowDirections, 3u);
        } else {
            EXPECT_EQ(wrapper->modalPresentationStyle, PresentationStyle::FullScreen);
        }
        // The popup shows its HTML and closes itself; the screen keeps nothing of it.
        auto* page = dynamic_cast<const platform::FakeWebView*>(annotation->content().webView());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->loads().back().content, u"<p>note</p>");
        std::weak_ptr<app::AnnotationViewController> gone = annotation;
        annotation->dismiss(false);
        EXPECT_EQ(screen->presentedScreen(), nullptr);
        annotation.reset();
        wrapper.reset();
        EXPECT_TRUE(gone.expired());
    }
}

// Once its page has loaded, a popover is as high as the page, at most the tallest popup; a
// height the page cannot tell leaves the size; a popup shown full screen is never measured.
TEST_F(PopoversAndListsTest, AnAnnotationPopoverFitsItsPagesHeight) {
    struct Case {
        const char* name;
        platform::ScriptResult answer;
        double height;
    };
    const Case cases[] = {
        {"a short note", {common::String(u"57"), std::nullopt}, 57},
        {"a page taller than the tallest popup", {common::String(u"2400"), std::nullopt}, 536},
        {"a failed script", {std::nullopt, common::String(u"TypeError")}, 0},
        {"no number", {common::String(u"\"tall\""), std::nullopt}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto popup = std::make_shared<app::AnnotationViewController>();
        popup->setIsPopover(true);
        popup->html = u"<p>note</p>";
        popup->loadViewIfNeeded();
        auto* page = dynamic_cast<platform::FakeWebView*>(popup->content().webView());
        ASSERT_NE(page, nullptr);
        page->finishLoad();
        ASSERT_TRUE(page->answerNextScript(c.answer));
        EXPECT_EQ(popup->preferredContentHeight, c.height);
    }
    auto fullScreen = std::make_shared<app::AnnotationViewController>();
    fullScreen->loadViewIfNeeded();
    auto* page = dynamic_cast<platform::FakeWebView*>(fullScreen->content().webView());
    ASSERT_NE(page, nullptr);
    page->finishLoad();
    EXPECT_EQ(page->unansweredCount(), 0u);
}

TEST_F(PopoversAndListsTest, APictureViewerAndTheTextOnImageEditorArePresented) {
    auto anchor = std::make_shared<platform::Label>();
    screen->createImageAnnotationPopover(anchor.get(), platform::Rect{1, 2, 3, 4}, u"<img src=\"a.png\">", nullptr);
    auto wrapper = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->modalPresentationStyle, PresentationStyle::Automatic);
    auto viewer = std::dynamic_pointer_cast<app::ImageAnnotationViewController>(wrapper->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->html, u"<img src=\"a.png\">");
    screen->dismiss(false);

    screen->createTextOnImage();
    auto editor = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->modalPresentationStyle, PresentationStyle::FullScreen);
}

TEST_F(PopoversAndListsTest, APictureTapBringsTheStorybookBarAndItLeavesFourSecondsLaterOnlyWhileAudioPlays) {
    app::ReadingScreenViews* views = screen->views();
    ASSERT_NE(views, nullptr);
    queue.runPending();
    const std::size_t before = queue.pendingCount();
    // In view already: nothing happens.
    screen->handleSingleTapImage();
    EXPECT_EQ(queue.pendingCount(), before);

    // A silent player: its playing flag is what the bar reads.
    platform::FakeAudioPlayer::Install silentPlayers;
    platform::FakeMediaControls controls;
    platform::MediaControls::setShared(&controls);
    auto player = std::make_shared<app::Player>();
    screen->getAudioManager().setPlayer(player);
    struct Case {
        bool playing;
        bool fullscreen;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.playing << c.fullscreen);
        screen->setFullscreen(c.fullscreen);
        views->moveStorybookBarsOutOfView(true);
        screen->handleSingleTapImage();
        EXPECT_TRUE(views->isImageAudioBarInView());
        EXPECT_EQ(views->imageTitleViewTopConstraint, c.fullscreen ? 0 : -40);
        // The playing state is read when the 4 s are up, not at the tap.
        player->isPlaying = c.playing;
        queue.advance(3999ms);
        EXPECT_TRUE(views->isImageAudioBarInView());
        queue.advance(1ms);
        EXPECT_EQ(views->imageAudioViewBottomConstraint, c.playing ? -40 : 0);
        EXPECT_EQ(views->imageTitleViewTopConstraint, c.fullscreen && c.playing ? -40 : (c.fullscreen ? 0 : -40));
    }
    screen->getAudioManager().setPlayer(nullptr);
    player.reset();
    platform::MediaControls::setShared(nullptr);
}

TEST_F(PopoversAndListsTest, ADoubleTapTogglesFullScreenExceptOnTheContentsScreen) {
    const bool before = screen->fullscreen();
    screen->handleTap();
    EXPECT_NE(screen->fullscreen(), before);
    screen->handleTap();
    EXPECT_EQ(screen->fullscreen(), before);
    screen->setDisplayingContents(true);
    screen->handleTap();
    EXPECT_EQ(screen->fullscreen(), before);
    screen->setFullscreen(true);
    screen->handleTap();
    EXPECT_TRUE(screen->fullscreen());
    screen->setDisplayingContents(false);
}

TEST_F(PopoversAndListsTest, ANewNoteCopiesTheSelectionOrStartsWithNone) {
    screen->createNoteAnnotation();
    auto editor = std::dynamic_pointer_cast<app::EditNoteViewController>(top());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->newNote);
    EXPECT_EQ(editor->noteText, u"");
    EXPECT_FALSE(editor->noteText.isNull());
    EXPECT_EQ(editor->selectedTextItems, nullptr);
    EXPECT_EQ(editor->editNoteDelegate, std::static_pointer_cast<app::EditNoteDelegate>(screen));
    navigation->popViewController(false);

    auto items = std::make_shared<rizezivor::SelectedTextItems>();
    items->add(std::make_shared<rizezivor::SelectedTextItem>(u"v16"));
    tabs->tab->items = items;
    screen->createNoteAnnotation();
    editor = std::dynamic_pointer_cast<app::EditNoteViewController>(top());
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->selectedTextItems);
    EXPECT_NE(editor->selectedTextItems, items) << "a copy, not the tab's own list";
    EXPECT_EQ(editor->selectedTextItems->size(), 1);
}

TEST_F(PopoversAndListsTest, EditingANoteOpensTheTabsSavedNote) {
    screen->editNoteAnnotation();
    auto editor = std::dynamic_pointer_cast<app::EditNoteViewController>(top());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->newNote);
    EXPECT_EQ(editor->annotation, tabs->tab->savedNote);
    EXPECT_EQ(editor->editNoteDelegate, std::static_pointer_cast<app::EditNoteDelegate>(screen));
}

TEST_F(PopoversAndListsTest, TheMenuNamesOpenTheirScreens) {
    struct Case {
        const common::String& name;
        std::function<bool(const std::shared_ptr<platform::Screen>&)> check;
    };
    auto list = [this](const char16_t* type, PresentationStyle style) {
        return [this, type, style](const std::shared_ptr<platform::Screen>& shown) {
            auto screenShown = std::dynamic_pointer_cast<app::AnnotationListViewController>(shown);
            return screenShown && screenShown->annotationType == type &&
                   screenShown->rizezivorController.lock() == screen && screenShown->modalPresentationStyle == style;
        };
    };
    const Case cases[] = {
        {Constants::BookmarkListSegue, list(u"bookmark", PresentationStyle::FullScreen)},
        {Constants::NoteListSegue, list(u"note", PresentationStyle::Automatic)},
        {Constants::HighlightListSegue, list(u"highlight", PresentationStyle::Automatic)},
        {Constants::HistorySegue,
         [this](const auto& shown) {
             auto history = std::dynamic_pointer_cast<app::HistoryViewController>(shown);
             return history && history->rizezivorController.lock() == screen;
         }},
        // The settings open as a window of their own: the navigation stays on the reading screen.
        {Constants::SettingsSeque,
         [this](const auto& shown) {
             auto settings = screen->panels().settingsScreen();
             return shown == screen && settings && settings->rizezivorView.lock() == screen;
         }},
        {Constants::UserAccountsSegue,
         [](const auto& shown) { return std::dynamic_pointer_cast<app::UserAccountContainerViewController>(shown) != nullptr; }},
    };
    for (const Case& c : cases) {
        screen->menuButtonPressed(c.name, 0);
        EXPECT_TRUE(c.check(top())) << c.name.toUtf8();
        navigation->popViewController(false);
        EXPECT_EQ(top(), screen);
    }
    screen->menuButtonPressed(Constants::TextSize2Seque, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<app::TextSizeViewController>(screen->presentedScreen()));
}

TEST_F(PopoversAndListsTest, WithoutANavigationControllerNothingIsPushed) {
    auto alone = std::make_shared<app::RizezivorViewController>();
    alone->createNoteAnnotation();
    alone->panels().displayBookmarkList();
    alone->panels().displaySettingsList();
    alone->panels().displayUserAccounts();
    EXPECT_EQ(alone->navigationController(), nullptr);
    EXPECT_EQ(alone->presentedScreen(), nullptr);
}

TEST_F(PopoversAndListsTest, ScenesOfAnotherClassAreSkipped) {
    auto about = [] { return std::make_shared<app::AboutViewController>(); };
    app::Storyboard::registerScene(Constants::UserSignInStoryboard, Constants::UserContainerID, about);
    app::Storyboard::registerScene(Constants::TextSizeStoryboard, Constants::TextSizeID, about);
    app::Storyboard::registerScene(Constants::HistoryStoryboard, Constants::HistoryViewControllerID, {});
    screen->panels().displayUserAccounts();
    screen->panels().displayTextSizePopover();
    screen->panels().displayHistoryList();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

TEST_F(PopoversAndListsTest, TheTextSizePanelIsASmallPopoverOnTheAnchorLabel) {
    screen->anchorLabel = std::make_shared<platform::Label>();
    // Even where other popovers adapt, this one stays.
    setSizeClasses(SizeClass::Compact, SizeClass::Compact);
    screen->panels().displayTextSizePopover();
    auto panel = std::dynamic_pointer_cast<app::TextSizeViewController>(screen->presentedScreen());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->modalPresentationStyle, PresentationStyle::Popover);
    // Asked for at 300 by 100; once loaded the panel is as high as its rows.
    EXPECT_EQ(panel->preferredContentWidth, 300);
    EXPECT_EQ(panel->preferredContentHeight, panel->getSize().height);
    EXPECT_EQ(panel->rootViewController.lock(), screen);
    EXPECT_EQ(panel->tabPageDelegate.lock(), tabs);
    auto settings = panel->popoverPresentationController();
    EXPECT_EQ(settings->sourceView.lock(), screen->anchorLabel);
    EXPECT_EQ(settings->delegate.lock(), std::static_pointer_cast<platform::PopoverPresentationDelegate>(screen));
}

TEST_F(PopoversAndListsTest, TheSelectedTabIsTheTabContainers) {
    EXPECT_EQ(screen->getSelectedTab(), tabs->tab);
    app::RizezivorViewController::setTabContainerFactory({});
    auto alone = std::make_shared<app::RizezivorViewController>();
    EXPECT_EQ(alone->getSelectedTab(), nullptr);
}

TEST_F(PopoversAndListsTest, AScriptedRunSetsTheContentsTitleType) {
    auto& features = context().getLibrary()->getContents().getFeatures();
    const common::String before = features.getValueOrDefault(rizezivor::Contents::TITLE_TYPE, common::String::null());
    auto support = app::TestSupport::sharedInstance();
    support->setContentsTitleType(u"screen");
    screen->setTestFeatures();
    EXPECT_EQ(features.getValueOrDefault(rizezivor::Contents::TITLE_TYPE, common::String::null()), before)
        << "not a scripted run: nothing changes";
    support->setTestRun(true);
    screen->setTestFeatures();
    EXPECT_EQ(features.getValue(rizezivor::Contents::TITLE_TYPE), u"screen");
    support->setContentsTitleType(u"none");
    screen->setTestFeatures();
    EXPECT_EQ(features.getValue(rizezivor::Contents::TITLE_TYPE), u"none");
    app::TestSupport::resetSharedInstance();
    if (before.isNull()) {
        features.removeFeature(rizezivor::Contents::TITLE_TYPE);
    } else {
        features.setValue(rizezivor::Contents::TITLE_TYPE, before);
    }
}

TEST_F(PopoversAndListsTest, ResetLeavesTheFlagForTheStartupScreen) {
    app::Vedodurod::appResetInProgress() = false;
    screen->menuButtonPressed(Constants::ResetSegue, 0);
    EXPECT_TRUE(app::Vedodurod::appResetInProgress());
    app::Vedodurod::appResetInProgress() = false;
}

}  // namespace
}  // namespace presentedtest
