// The song selector over the sample's Psalms as a song book: its two orders, the number a chosen
// row hands on, and the reading screen that shows it for a song book and leaves it for a song.
#include "../support/NavigationFixture.h"

#include "songbook/SongBookIndexDelegate.h"
#include "songbook/SongListViewController.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/SongItem.h"

#include <gtest/gtest.h>

namespace {

class RecordingSongDelegate : public app::SongBookIndexDelegate {
public:
    void entrySelected(int songNumber) override { chosen.push_back(songNumber); }
    std::vector<std::int64_t> chosen;
};

class SongSelectorTest : public navigationtest::NavigationFixture {
protected:
    void SetUp() override {
        navigationtest::NavigationFixture::SetUp();
        if (IsSkipped()) return;
        context->resetBookCollection(u"C04");
        auto psalms = collection().getBookArray().front().front();
        collection().loadBookIfNotAlready(psalms);
        collection().updateCurrentBook(psalms);
        list = std::make_shared<app::SongListViewController>();
        list->sbDelegate = delegate;
        list->loadViewIfNeeded();
    }
    std::shared_ptr<RecordingSongDelegate> delegate = std::make_shared<RecordingSongDelegate>();
    std::shared_ptr<app::SongListViewController> list;
};

TEST_F(SongSelectorTest, ThePsalmsAreListedByNumberThenByTitleAndBack) {
    ASSERT_EQ(list->numberOfRows(), 150);
    EXPECT_EQ(list->selectedSegment(), 0);
    auto third = list->cellForRow(2);
    EXPECT_EQ(third.songNumber.text, u"3");
    EXPECT_EQ(third.songTitle.text, u"A Psalm by David, when he fled from Absalom his son.");
    EXPECT_EQ(third.accessibilityIdentifier, "songListCell_2");
    EXPECT_EQ(third.songNumber.accessibilityIdentifier, "3");
    EXPECT_EQ(list->segmentCaptions[0], u"BY NUMBER");
    EXPECT_EQ(list->segmentCaptions[1], u"BY TITLE");

    list->songListValueChanged(1);
    ASSERT_EQ(list->numberOfRows(), 150);
    EXPECT_EQ(list->cellForRow(0).songTitle.text, u"A contemplation by Asaph.");
    EXPECT_EQ(list->cellForRow(0).accessibilityIdentifier, "songListCell_0") << "ids follow the rows";
    list->didSelectRow(0);
    list->songListValueChanged(5);
    EXPECT_EQ(list->cellForRow(0).songNumber.text, u"74") << "another index keeps the list";
    list->songListValueChanged(0);
    EXPECT_EQ(list->cellForRow(0).songNumber.text, u"1");
    list->didSelectRow(149);
    list->didSelectRow(150);
    EXPECT_EQ(delegate->chosen, (std::vector<std::int64_t>{74, 150}));
}

// A song book without a list by title shows nothing in that order instead of failing; the
// list by number is still there.
TEST_F(SongSelectorTest, ABookWithoutAListByTitleShowsAnEmptyListInThatOrder) {
    collection().getCurrentBook()->getLibBook()->setSongItemsByTitle(nullptr);
    list->songListValueChanged(1);
    EXPECT_EQ(list->numberOfRows(), 0);
    list->didSelectRow(0);
    EXPECT_TRUE(delegate->chosen.empty());
    list->songListValueChanged(0);
    EXPECT_EQ(list->numberOfRows(), 150);
}

TEST_F(SongSelectorTest, APublishedCharacterIsShownButTheNumberIsHandedOn) {
    auto items = collection().getCurrentBook()->getSongItemsByNumber();
    items[0]->setPublishedCharacter(u"A");
    EXPECT_EQ(list->cellForRow(0).songNumber.text, u"A");
    list->didSelectRow(0);
    EXPECT_EQ(delegate->chosen, std::vector<std::int64_t>{1});
}

TEST_F(SongSelectorTest, TheReadingScreenShowsTheSelectorForTheSongBookAndLeavesItForASong) {
    openInNavigation();
    screen->gotoReference(rizezivor::Reference(u"C04|PSA"), false);
    ASSERT_TRUE(screen->displayingSongList());
    auto shown = screen->songbookList();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->numberOfRows(), 150);
    shown->didSelectRow(22);
    EXPECT_FALSE(screen->displayingSongList());
    EXPECT_EQ(screen->songbookList(), nullptr);
    EXPECT_EQ(currentBookId(), u"PSA");
    EXPECT_EQ(screen->getChapterNumber(), 23);
}

}  // namespace
