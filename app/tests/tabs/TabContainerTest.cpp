// The tab container over the sample publication with book tabs added to Genesis: the tab bar,
// selecting tabs, the page index in a tab, the contents and assistant pages.
#include "TabTestSupport.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "context/Constants.h"
#include "ios/AppLibraryIOS.h"
#include "tabs/TabBarViews.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/TabContentType.h"

#include <string>

namespace {

using app::TabVCType;
using app::TabViewController;
using common::String;
using Direction = platform::PageViewController::Direction;

/// A contents or assistant page: records what the container asks of it.
class FakeTabPage : public platform::Screen, public app::TabVCDelegate {
public:
    // The type is fixed at construction because the container asks the page for it through
    // getTabType; one fake therefore stands in for either kind of page.
    explicit FakeTabPage(TabVCType type) : type(type) {}
    TabVCType getTabType() const override { return type; }
    void setTabPageDelegate(const std::weak_ptr<app::TabPageDelegate>& delegate) override { container = delegate; }
    void setTabNumber(int64_t number) override { tabNumber = number; }
    void setActiveTab(bool on) override { active = on; }
    // shared_from_this needs the page to be owned by a shared_ptr already, which the make_shared
    // in registerPage provides.
    std::shared_ptr<platform::Screen> getView() override { return shared_from_this(); }
    void updateContentScreen() override { ++contentUpdates; }
    void updateHtmlSize() override { ++sizeUpdates; }
    // Only the page index is kept; the reference text and the flag are dropped.
    void gotoViewAtReference(int64_t pageIndex, const String&, bool) override { gotos.push_back(pageIndex); }

    TabVCType type;
    // Held weakly, as the page must not keep its container alive; the contents test locks it to
    // check that it is the fixture's own container.
    std::weak_ptr<app::TabPageDelegate> container;
    // Starts at -1, which is no tab's number, so a later 0 proves that the container really set
    // it: the contents page is given number 0.
    int64_t tabNumber = -1;
    bool active = false;
    int contentUpdates = 0;
    int sizeUpdates = 0;
    std::vector<int64_t> gotos;
};

// Fixture that adds tabs to Genesis before each test and undoes its changes to shared state
// afterwards. A test first registers the scenes and the assistant it needs, then calls
// showGenesis, because the tab pages are built during the book change.
class TabContainerTest : public tabtest::TabFixture {
protected:
    void SetUp() override {
        TabFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before the collection is used.
        if (IsSkipped()) return;
        bookTabs = std::make_unique<tabtest::GenesisTabs>(collection);
        genesis = bookTabs->genesis;
        // By the time this load runs, Genesis already has its tabs.
        context()->getBookManager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, static_cast<int>(bookIndex),
                                                                                  true, false);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there may be no context to switch the
        // assistant off in.
        if (context()) setAssistant(false);
        bookTabs.reset();
        // The registered factories capture this fixture, so they must be gone from the static
        // storyboard before the fixture is destroyed.
        app::Storyboard::reset();
        TabFixture::TearDown();
    }

    // Switches the assistant on with a single task for Genesis in all book collections, or off
    // with no tasks. Tasks are cleared in both cases, so repeated calls never pile them up.
    void setAssistant(bool on) {
        auto& assistant = context()->getLibrary()->getAssistant();
        assistant.setEnabled(on);
        assistant.getTasks().clear();
        if (!on) return;
        // The value is the id of a tab type, the one getAssistantTabType is later expected to
        // return.
        assistant.getFeatures().setValue(u"tab-type", u"chat");
        auto task = assistant.getTasks().add();
        task->setIncludeBooks(u"GEN");
        task->setIncludeAllBookCollections(true);
    }
    /// Registers the contents or assistant page; the page made last is kept weakly.
    void registerPage(const String& identifier, TabVCType type) {
        app::Storyboard::registerScene(TabViewController::TabStoryboard, identifier, [this, type] {
            auto page = std::make_shared<FakeTabPage>(type);
            // Only a weak pointer is kept, so the returned one is the sole owner. This lets a test
            // see, through madePage.expired(), whether the container has released the page.
            madePage = page;
            return page;
        });
    }
    // A button's tag is the number of the tab it selects, so the result gives the tabs with
    // buttons in bar order. With Genesis shown and no assistant that is 0, 1.
    std::vector<int64_t> buttonTags() const {
        std::vector<int64_t> tags;
        for (const auto& button : tabs->tabBarButtons) tags.push_back(button->tag);
        return tags;
    }
    // Searches by tag because position and tab number drift apart once a tab has no button: with
    // the assistant on, tab 4 has the third button. The answer is null for a tab without a button,
    // and the tests dereference it unchecked, so ask only for tabs known to have one.
    std::shared_ptr<app::TabBarButton> buttonOf(int64_t tab) const {
        for (const auto& button : tabs->tabBarButtons) {
            if (button->tag == tab) return button;
        }
        return nullptr;
    }
    // Runs the container's book change, which makes the tab pages and the bar anew; calling it
    // twice in a test acts as a reload of the same book.
    void showGenesis() { tabs->bookChanged(collection, genesis); }

    std::unique_ptr<tabtest::GenesisTabs> bookTabs;
    std::shared_ptr<app::Book> genesis;
    std::weak_ptr<FakeTabPage> madePage;
};

TEST_F(TabContainerTest, ABookWithTabsGetsAButtonPerTabThatHasOneAndAPagePerTab) {
    showGenesis();
    EXPECT_TRUE(tabs->tabsActive);
    // The main text is tab 0 and has its own pageViewController outside this list, so entry k
    // belongs to tab k + 1.
    ASSERT_EQ(tabs->tabPageViewControllers.size(), 3u) << "every tab has its page, with or without a button";
    ASSERT_EQ(buttonTags(), (std::vector<int64_t>{0, 1})) << "no type for tab 2, a picture outside the assets for tab 3";
    EXPECT_EQ(tabs->tabBarButtons[0]->title, u"Text");
    EXPECT_EQ(tabs->tabBarButtons[1]->title, u"Notes");
    EXPECT_EQ(tabs->tabBarButtons[1]->accessibilityIdentifier, "tabButton_1");
    const auto& row = tabs->tabBarStack->arrangedSubviews;
    ASSERT_EQ(row.size(), 3u) << "button, divider, button";
    auto divider = std::dynamic_pointer_cast<app::TabBarDivider>(row[1]);
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->tag, 9999);
    EXPECT_EQ(divider->backgroundColor, tabs->tabBarContainer->borderColor) << "the bar's line colour";
    EXPECT_FALSE(tabs->tabBarContainer->hidden);
    // The two constraints are alternatives: exactly one is active, depending on whether the bar is
    // there.
    EXPECT_TRUE(tabs->paneTopConstraintWithTabs.active);
    EXPECT_FALSE(tabs->paneTopConstraintWithoutTabs.active);
    EXPECT_EQ(tabs->getSelectedTabNumber(), 0);
    EXPECT_FALSE(tabs->isPageHidden(tabs->pageViewController));
    // Tabs 1 to 3 start hidden and inactive, each with its number and its own book, while tab 0 is
    // the one shown.
    for (std::size_t k = 0; k < 3; ++k) {
        auto pager = std::dynamic_pointer_cast<app::TabPageViewController>(tabs->tabPageViewControllers[k]);
        ASSERT_TRUE(pager);
        EXPECT_EQ(pager->tabNumber, static_cast<int64_t>(k + 1));
        EXPECT_FALSE(pager->activeTab);
        EXPECT_TRUE(tabs->isPageHidden(pager));
        EXPECT_TRUE(context()->getBookManager().getBook_index_tab(0, static_cast<int>(k + 1))) << "its book";
    }
}

TEST_F(TabContainerTest, SelectingATabShowsItsPageAndMarksTheButtonOfThatTab) {
    showGenesis();
    // The notes tab is tab 1; the pictures tab (3) has no button: selecting it marks none.
    tabs->setSelectedTabNumber(3);
    // Tab 3 is entry 2 of the list, as the list leaves out tab 0.
    EXPECT_EQ(tabs->getSelectedTab(), tabs->tabPageViewControllers[2]);
    EXPECT_FALSE(tabs->isPageHidden(tabs->tabPageViewControllers[2]));
    EXPECT_TRUE(tabs->isPageHidden(tabs->pageViewController));
    for (const auto& button : tabs->tabBarButtons) EXPECT_FALSE(button->selected) << button->tag;
    // Comparing the whole list checks that the reader was told once, and only once, to hide its
    // action bar.
    EXPECT_EQ(pagerReader().actionBarHidden, std::vector<bool>{true});
    ASSERT_EQ(pagerReader().audioBooks.size(), 1u) << "the tab's book gets its audio set up";

    // A tap on the notes button selects tab 1 and inverts that button's colours.
    buttonOf(1)->tap();
    EXPECT_EQ(tabs->getSelectedTabNumber(), 1);
    EXPECT_TRUE(buttonOf(1)->selected);
    EXPECT_FALSE(buttonOf(0)->selected);
    // The inversion is checked against live colours: the selected button's background is the title
    // colour of an unselected one, and its title takes the bar's background.
    EXPECT_EQ(buttonOf(1)->backgroundColor, buttonOf(0)->titleColor);
    EXPECT_EQ(buttonOf(1)->titleColor, tabs->tabBarContainer->backgroundColor);

    // With three tab pages the valid numbers are 0 to 3, so 4 is just past the end and -1 just
    // before the start. Both leave the selection on tab 1.
    for (int64_t ignored : {4, -1}) {
        tabs->setSelectedTabNumber(ignored);
        EXPECT_EQ(tabs->getSelectedTabNumber(), 1) << ignored << " names no tab";
    }
    tabs->setSelectedTabNumber(0);
    EXPECT_EQ(tabs->getSelectedTab(), tabs->pageViewController);
    EXPECT_FALSE(tabs->isPageHidden(tabs->pageViewController));
    for (const auto& page : tabs->tabPageViewControllers) EXPECT_TRUE(tabs->isPageHidden(page));

    for (int64_t outOfRange : {0, -2, 9}) {
        // The field is written directly because the setter would refuse -2 and 9. This reaches the
        // fallback in getSelectedTab, which answers with the main pager for a number that has no
        // tab page.
        tabs->selectedTab = outOfRange;
        EXPECT_EQ(tabs->getSelectedTab(), tabs->pageViewController) << outOfRange;
    }
}

TEST_F(TabContainerTest, APageIndexInATabIsThatOfItsCorrespondingChapter) {
    showGenesis();
    // One lookup: the tab asked about, the main book's chapter, and the page index expected back.
    struct Case {
        int64_t tab;
        int chapter;
        int64_t index;
    };
    // The notes tab holds chapters 1 to 28 and no introduction; GEN's chapter 40 has no
    // counterpart there, so the tab shows its own chapter 40: beyond its pages.
    const Case cases[] = {{1, 2, 1}, {1, 28, 27}, {1, 40, 39}, {0, 2, 2}, {9, 2, 2}};
    // Without an introduction the first page is chapter 1, so the notes tab's index is the chapter
    // less one: 2 gives 1 and 28 gives 27. For tab 0, and for tab 9 which does not exist, the
    // chapter number comes back unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(tabs->getTabsCorrespondingIndex(c.tab, c.chapter), c.index) << "tab " << c.tab << " chapter " << c.chapter;
    }
    tabs->setSwitchingToChapterNum(-1);
    EXPECT_EQ(tabs->switchingToChapterNum(), -1);
    tabs->setSwitchingToChapterNum(12);
    // Setting the number also moves the notes tab's own book to that chapter.
    EXPECT_EQ(context()->getBookManager().getBook_index_tab(0, 1)->getCurrentChapterNumber(), 12);
}

TEST_F(TabContainerTest, ASwipeOntoABlankPageOfATabStaysInTheTabAtTheMainChapter) {
    showGenesis();
    // The reader's chapter and the pager's page must agree before the tab is selected: chapter 28
    // is page index 27. The notes tab then opens at its last page, so the next swipe leaves its
    // chapters.
    pagerReader().chapter = 28;
    tabs->gotoViewAtReference(27, u"", false);
    tabs->setSelectedTabNumber(1);
    auto notes = std::dynamic_pointer_cast<app::TabPageViewController>(tabs->tabPageViewControllers[0]);
    ASSERT_TRUE(notes && notes->currentPageView());
    EXPECT_EQ(notes->currentPageView()->pageIndex, 27);
    // A page reached by a jump carries no main chapter, unlike the one a swipe creates below.
    EXPECT_EQ(notes->currentPageView()->mainChapterNumber, std::nullopt) << "a jump gives no main chapter";

    ASSERT_TRUE(notes->swipe(Direction::Forward));
    auto blank = notes->currentPageView();
    EXPECT_FALSE(blank->chapterNumber) << "the tab has no chapter 29: a blank page";
    EXPECT_EQ(tabs->getSelectedTabNumber(), 1) << "the reader stays in the tab";
    // The swipe past the tab's last chapter must not turn into a change of book.
    EXPECT_TRUE(pagerReader().bookNumbers.empty());
    EXPECT_EQ(reader->chaptersLoaded.back(), 29) << "the main chapter the page stands for";
    // The blank page must still have a neighbour, otherwise the reader would be stuck on it.
    EXPECT_TRUE(notes->getNextViewcontroller(true, blank)) << "and the reader can swipe back";
}

TEST_F(TabContainerTest, TheContentsPageReplacesTheTabsAndLeavingItRebuildsThem) {
    registerPage(app::Constants::ContentTabVC, TabVCType::content);
    showGenesis();
    // The flag has to be set before the jump, since gotoViewAtReference decides by it whether to
    // show the contents page or a chapter.
    reader->displayingContents = true;
    tabs->gotoViewAtReference(0, u"", false);
    // This lock is a second owner of the page and keeps it alive until the reset at the end of the
    // test.
    auto contents = madePage.lock();
    ASSERT_TRUE(contents);
    EXPECT_TRUE(tabs->contentsTabActive());
    EXPECT_EQ(contents->container.lock(), tabs);
    EXPECT_TRUE(contents->active);
    EXPECT_EQ(contents->tabNumber, 0);
    EXPECT_TRUE(tabs->tabPageViewControllers.empty());
    EXPECT_TRUE(tabs->tabBarContainer->hidden) << "no bar over the contents";
    EXPECT_TRUE(tabs->isPageHidden(tabs->pageViewController));
    EXPECT_FALSE(tabs->isPageHidden(contents));
    EXPECT_EQ(tabs->shownChildScreen(), contents);
    // While the contents page is up the main tab counts as a single page, whatever the book's
    // chapter count.
    EXPECT_EQ(tabs->mainTabBookPageCount(), 1);

    // The book made again under the contents (a sign-in's or the settings' reload): the pages
    // stay out of sight, the contents page alone is shown.
    showGenesis();
    EXPECT_TRUE(tabs->contentsTabActive());
    EXPECT_TRUE(tabs->isPageHidden(tabs->pageViewController));
    for (const auto& page : tabs->tabPageViewControllers) EXPECT_TRUE(tabs->isPageHidden(page));
    EXPECT_EQ(tabs->shownChildScreen(), contents);

    tabs->gotoViewAtReference(0, u"", false);
    // Making the page caused no update, so the count goes from 0 to 1 here: a second jump reuses
    // the existing page instead of creating another.
    EXPECT_EQ(contents->contentUpdates, 1) << "the contents page shows the screen named now";
    tabs->updateHtmlSize();
    tabs->updateHtmlLineSpacing();
    // The size and line spacing calls together reach the page's updateHtmlSize just once.
    EXPECT_EQ(contents->sizeUpdates, 1);

    reader->displayingContents = false;
    tabs->gotoViewAtReference(2, u"", false);
    EXPECT_FALSE(tabs->contentsTabActive());
    EXPECT_EQ(tabs->tabPageViewControllers.size(), 3u) << "the book's tabs again";
    EXPECT_EQ(tabs->getSelectedTabNumber(), 0);
    EXPECT_FALSE(tabs->isPageHidden(tabs->pageViewController));
    // Page index 2 in the main pager is chapter 3.
    EXPECT_EQ(tabs->pager()->currentPageView()->chapterNumber, 3);
    // The test's own pointer has to go first; after that the page can only survive if something
    // else still owns it.
    contents.reset();
    EXPECT_TRUE(madePage.expired()) << "the contents page is let go";
}

TEST_F(TabContainerTest, WithoutAContentsScreenThePagerStaysShown) {
    // A contents scene that makes no page.
    app::Storyboard::registerScene(TabViewController::TabStoryboard, app::Constants::ContentTabVC,
                                   [] { return std::shared_ptr<platform::Screen>(); });
    // No book change is made here, so the jump alone has to cope with the null page and leave the
    // pager visible.
    reader->displayingContents = true;
    tabs->gotoViewAtReference(0, u"", false);
    EXPECT_FALSE(tabs->contentsTabActive());
    EXPECT_FALSE(tabs->isPageHidden(tabs->pageViewController));
}

TEST_F(TabContainerTest, TheAssistantIsTheLastTabWithTheChaptersReference) {
    registerPage(TabViewController::AssistantTabVC, TabVCType::assistant);
    setAssistant(true);
    pagerReader().chapter = 3;
    showGenesis();
    // The three tabs of the book come first and the assistant is appended, which gives it number
    // 4.
    ASSERT_EQ(tabs->tabPageViewControllers.size(), 4u);
    auto assistant = madePage.lock();
    ASSERT_TRUE(assistant);
    EXPECT_EQ(tabs->tabPageViewControllers.back(), assistant);
    EXPECT_EQ(assistant->tabNumber, 4);
    EXPECT_TRUE(tabs->displayingAssistantTab());
    // Tabs 2 and 3 still have no button, so the assistant's follows directly after that of tab 1.
    EXPECT_EQ(buttonTags(), (std::vector<int64_t>{0, 1, 4}));
    EXPECT_EQ(buttonOf(4)->title, u"Chat");
    auto type = tabs->getAssistantTabType();
    ASSERT_TRUE(type);
    EXPECT_EQ(type->getContentType(), rizezivor::TabContentType::ASSISTANT);

    tabs->displayAssistantTab();
    EXPECT_EQ(tabs->getSelectedTabNumber(), 4);
    EXPECT_TRUE(buttonOf(4)->selected);
    // The reference is put together from the book shown and the reader's current chapter, set to 3
    // above; the second value stays empty without a selection.
    auto [reference, selection] = tabs->getAssistantReferences();
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->getBookId(), u"GEN");
    EXPECT_EQ(reference->getChapterNumber(), 3);
    EXPECT_FALSE(selection) << "nothing selected";

    // An assistant tab type that names no tab type takes the last one.
    context()->getLibrary()->getAssistant().getFeatures().setValue(u"tab-type", u"gone");
    EXPECT_EQ(tabs->getAssistantTabType()->getId(), u"chat");

    // A book change without a book builds no tabs: no assistant is left offered, no bar shown.
    tabs->bookChanged(collection, nullptr);
    EXPECT_FALSE(tabs->displayingAssistantTab());
    EXPECT_FALSE(tabs->tabsActive);
    EXPECT_TRUE(tabs->tabBarContainer->hidden);
    tabs->displayAssistantTab();
    // With no assistant tab to go to, displayAssistantTab leaves the main tab selected.
    EXPECT_EQ(tabs->getSelectedTabNumber(), 0);
    assistant.reset();
    EXPECT_TRUE(madePage.expired());
}

}  // namespace
