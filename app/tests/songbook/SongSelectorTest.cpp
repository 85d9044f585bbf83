// The song selector over the sample's Psalms as a song book: its two orders, the number a chosen
// row hands on, the reading screen that shows it for a song book and leaves it for a song, and
// its way back (its back button, Escape, Alt+Left).
#include "../support/NavigationFixture.h"

#include "songbook/SongBookIndexDelegate.h"
#include "songbook/SongListViewController.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/SongItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class RecordingSongDelegate : public app::SongBookIndexDelegate {
public:
    void entrySelected(int songNumber) override { chosen.push_back(songNumber); }
    void songListBack() override { ++backs; }
    std::vector<std::int64_t> chosen;
    int backs = 0;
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

// The list came with the song book: its way back goes to the place read before, in the other
// collection; opened from a song (the home button), it goes back to that song. Each way back is
// taken: the list's back button, Escape and Alt+Left (a swipe towards the trailing edge).
TEST_F(SongSelectorTest, TheWayBackGoesToThePlaceReadBeforeOrToTheSongUnderTheList) {
    list->backPressed();
    EXPECT_EQ(delegate->backs, 1) << "the back button tells the delegate";
    openInNavigation();
    using Back = std::function<bool(app::RizezivorViewController&)>;
    const std::pair<const char*, Back> ways[] = {
        {"Escape", [](app::RizezivorViewController& s) { return s.didGoBack(); }},
        {"Alt+Left", [](app::RizezivorViewController& s) { return s.didSwipe(platform::SwipeDirection::Right); }},
        {"back button", [](app::RizezivorViewController& s) {
             s.songbookList()->backPressed();
             return true;
         }},
    };
    for (const auto& [name, back] : ways) {
        SCOPED_TRACE(name);
        context->resetBookCollection(u"C01");
        screen->gotoReference(rizezivor::Reference(u"C01|GEN.2"), false);
        ASSERT_EQ(currentBookId(), u"GEN");
        screen->gotoReference(rizezivor::Reference(u"C04|PSA"), false);
        ASSERT_TRUE(screen->displayingSongList());
        EXPECT_FALSE(screen->didSwipe(platform::SwipeDirection::Left)) << "the other way turns nothing under the list";
        EXPECT_TRUE(back(*screen));
        EXPECT_FALSE(screen->displayingSongList());
        EXPECT_EQ(context->getBookManager().getCurrentBookCollection()->getBCId(), u"C01");
        EXPECT_EQ(currentBookId(), u"GEN");
        EXPECT_EQ(screen->getChapterNumber(), 2);
        EXPECT_FALSE(screen->didGoBack()) << "nothing more to go back from";

        // A song read, then its list from the home button: back to that song.
        screen->gotoReference(rizezivor::Reference(u"C04|PSA.23"), false);
        ASSERT_FALSE(screen->displayingSongList());
        screen->homeButtonPressed();
        ASSERT_TRUE(screen->displayingSongList());
        EXPECT_TRUE(back(*screen));
        EXPECT_FALSE(screen->displayingSongList());
        EXPECT_EQ(currentBookId(), u"PSA");
        EXPECT_EQ(screen->getChapterNumber(), 23);
    }
}

}  // namespace
