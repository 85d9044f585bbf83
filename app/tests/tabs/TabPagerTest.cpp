#include "../support/ChapterPageFixture.h"

#include "rizezivor/misc/SelectedTextItems.h"
#include "tabs/TabPageViewController.h"
#include "tabs/TabViewController.h"

namespace {

using app::BasePageViewController;
using app::TabPageViewController;
using app::TabViewController;
using Direction = platform::PageViewController::Direction;

class TabPagerTest : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        pagesBefore = BasePageViewController::liveCount();
        panesBefore = app::BasePaneViewController::liveCount();
        tabs = std::make_shared<TabViewController>();
        tabs->setRizezivorPageDelegate(reader);
    }
    std::shared_ptr<BasePageViewController> shown() const { return tabs->pager()->currentPage(); }

    std::shared_ptr<TabViewController> tabs;
    int pagesBefore = 0;
    int panesBefore = 0;
};

TEST_F(TabPagerTest, ThePagerFillsThePageItMakes) {
    tabs->setHighlightVerse(true);
    tabs->setSaveStorybookPage(u"p2");
    tabs->gotoViewAtReference(2, u"5", false);
    auto page = shown();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageIndex, 2);
    EXPECT_EQ(page->chapterNumber, 2);
    EXPECT_EQ(page->chapterNumber1, 2);
    EXPECT_EQ(page->chapterNumber2, -1) << "single-pane layout";
    EXPECT_EQ(page->verseRange1, u"5");
    EXPECT_EQ(page->bookNumber, bookIndex);
    EXPECT_EQ(page->tabNumber, 0);
    EXPECT_FALSE(page->isTab);
    EXPECT_TRUE(page->highlight);
    EXPECT_FALSE(tabs->pager()->highlightVerse) << "the pager's flag is taken once";
    EXPECT_EQ(page->saveStorybookPage, u"p2");
    EXPECT_TRUE(tabs->getSaveStorybookPage().isEmpty()) << "taken once";
    EXPECT_EQ(page->rizezivorPageDelegate.lock(), reader);
    EXPECT_EQ(page->tabPageDelegate.lock(), tabs);
    EXPECT_EQ(page->rizezivorPageControllerDelegate.lock(), tabs->pager());
    EXPECT_EQ(tabs->getSelectedTab(), tabs->pager());
    EXPECT_FALSE(page->webPaneView1.expired()) << "loaded when shown";

    // The pager is between pages until the change has finished on the main queue.
    EXPECT_TRUE(page->isInTransition());
    queue().runPending();
    EXPECT_FALSE(page->isInTransition());
}

TEST_F(TabPagerTest, NeighboursAreThePreviousAndNextChapters) {
    tabs->gotoViewAtReference(2, u"", false);
    auto pager = tabs->pager();
    auto after = std::dynamic_pointer_cast<BasePageViewController>(pager->pageAfter(*pager, shown()));
    auto before = std::dynamic_pointer_cast<BasePageViewController>(pager->pageBefore(*pager, shown()));
    ASSERT_TRUE(after && before);
    EXPECT_EQ(after->chapterNumber, 3);
    EXPECT_EQ(before->chapterNumber, 1);
    EXPECT_TRUE(after->verseRange1.isEmpty());

    auto book = collection->getBook_tab(static_cast<int>(bookIndex), 0);
    tabs->gotoViewAtReference(book->getLastChapterNumber(), u"", false);
    EXPECT_FALSE(pager->pageAfter(*pager, shown())) << "no page after the book's last chapter";
}

TEST_F(TabPagerTest, ASettledSwipeAsksTheReadingScreenForThatChapter) {
    tabs->gotoViewAtReference(1, u"", false);
    auto first = shown();
    ASSERT_TRUE(tabs->pager()->swipe(Direction::Forward));
    EXPECT_EQ(shown()->chapterNumber, 2);
    EXPECT_EQ(reader->chaptersLoaded, std::vector<int64_t>{2});
    EXPECT_EQ(tabs->switchingToChapterNum(), 2);

    // The reading screen then asks for the chapter shown: the page stays.
    auto page = shown();
    tabs->gotoViewAtReference(2, u"", false);
    EXPECT_EQ(shown(), page);

    ASSERT_TRUE(tabs->pager()->swipe(Direction::Reverse));
    EXPECT_EQ(shown()->chapterNumber, 1);
    EXPECT_EQ(reader->chaptersLoaded, (std::vector<int64_t>{2, 1}));
}

TEST_F(TabPagerTest, PagesAndPanesAreReleasedAsThePagerMovesOn) {
    tabs->gotoViewAtReference(1, u"", false);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(tabs->pager()->swipe(Direction::Forward));
        queue().runPending();
        EXPECT_LE(BasePageViewController::liveCount(), pagesBefore + 1) << "only the page shown lives";
    }
    EXPECT_EQ(shown()->chapterNumber, 7);
    tabs.reset();
    EXPECT_EQ(BasePageViewController::liveCount(), pagesBefore);
    EXPECT_EQ(app::BasePaneViewController::liveCount(), panesBefore);
}

TEST_F(TabPagerTest, ABookChangeKeepsThePagerAndItsOldPagesGoWithTheNextChapterShown) {
    tabs->gotoViewAtReference(3, u"", false);
    auto pager = tabs->pager();
    std::weak_ptr<BasePageViewController> page = shown();
    tabs->bookChanged(collection, nullptr);
    // The window shows this pager: it stays, and the next chapter replaces the old book's page.
    EXPECT_EQ(tabs->pager(), pager);
    EXPECT_EQ(tabs->selectedTabNumber(), 0);
    tabs->gotoViewAtReference(4, u"", false);
    EXPECT_TRUE(page.expired());
    EXPECT_EQ(shown()->chapterNumber, 4);
}

TEST_F(TabPagerTest, TheTabPageAnswersForThePageShown) {
    EXPECT_FALSE(tabs->getSelectedTab()) << "no pager before a page is shown";
    tabs->gotoViewAtReference(2, u"", false);
    auto pager = tabs->pager();
    auto page = std::dynamic_pointer_cast<app::RizezivorPageViewController>(shown());
    ASSERT_TRUE(page);
    EXPECT_EQ(pager->getSelectedTextItems(), page->selectedTextItems);
    EXPECT_FALSE(pager->getSavedNoteAnnotation());
    pager->layoutButtonPressed();

    // While a divider is dragged the reader cannot swipe.
    tabs->disablePageScrolling(true);
    EXPECT_FALSE(pager->swipe(Direction::Forward));
    tabs->disablePageScrolling(false);
    EXPECT_TRUE(pager->swipe(Direction::Forward));
}

TEST_F(TabPagerTest, WithoutTheReadingScreenThePagerShowsNothing) {
    reader.reset();
    tabs->gotoViewAtReference(2, u"", false);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(tabs->getRizezivorPageDelegate());
}

}  // namespace
