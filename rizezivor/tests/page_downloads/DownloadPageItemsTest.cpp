// The rows of the audio download page: ids read as numbers, selection that only ever touches
// selectable rows, and the collection and book a list stands for.

#include "rizezivor/download/DownloadPageItems.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include "common/media/AudioFileInfo.h"

#include <gmock/gmock.h>

namespace rizezivor {
namespace {

using common::String;
using Level = DownloadPageItemLevel;
using State = DownloadPageItemState;

// Letters are skipped and the remaining digits joined, so 3a4 reads as 34. Text without a digit
// gives 0, and so does 99999999999, which is beyond the 32-bit maximum of 2147483647. A result of
// 0 therefore does not prove that the id was the text 0.
TEST(DownloadPageItemTest, IdReadAsNumberFromAllItsDigits) {
    const struct {
        const char16_t* id;
        std::int32_t number;
    } cases[] = {{u"12", 12}, {u"3a4", 34}, {u"", 0}, {u"abc", 0}, {u"99999999999", 0}, {u"007", 7}};
    for (const auto& c : cases) {
        DownloadPageItem item;
        item.setId(String(c.id));
        EXPECT_EQ(item.getIdAsInt(), c.number) << String(c.id).toUtf8();
    }
}

TEST(DownloadPageItemTest, NewItemIsEmptyAndEnumerationsNameTheirConstants) {
    const DownloadPageItem item;
    // An unset state or level is an empty optional, so a caller has to check before reading it.
    EXPECT_FALSE(item.getDownloadState().has_value());
    EXPECT_FALSE(item.getLevel().has_value());
    EXPECT_EQ(item.getProgress(), 0);
    EXPECT_FALSE(item.hasFileSize());
    EXPECT_FALSE(item.hasDateDownloaded());
    EXPECT_FALSE(item.isSelectable());
    EXPECT_EQ(State::valueOf("DOWNLOAD_PENDING"), State::DOWNLOAD_PENDING);
    EXPECT_EQ(State::DOWNLOADING.getText(), String(u"DOWNLOADING"));
    EXPECT_EQ(Level::fromOrdinal(2), Level::CHAPTER);
    // CHAPTER, at 2, is the last ordinal. An unknown ordinal comes back empty, while an unknown
    // name throws.
    EXPECT_FALSE(Level::fromOrdinal(3).has_value());
    EXPECT_THROW(Level::valueOf("VERSE"), common::InvalidArgumentException);
}

TEST(DownloadPageItemsTest, SelectionTouchesOnlySelectableRows) {
    DownloadPageItems items(Level::CHAPTER);
    EXPECT_FALSE(items.hasSelectedItem());
    EXPECT_FALSE(items.hasUnselectedItem());
    auto first = items.addItem(1);
    auto fixed = items.addItem(2);
    auto third = items.addItem(3);
    first->setSelectable(true);
    third->setSelectable(true);
    EXPECT_EQ(first->getLevel(), Level::CHAPTER);
    EXPECT_TRUE(items.hasUnselectedItem());

    items.selectAll();
    // The middle row is still unticked, but it does not count as unselected because it is not
    // selectable.
    EXPECT_FALSE(items.hasUnselectedItem());
    EXPECT_TRUE(items.hasSelectedItem());
    EXPECT_FALSE(fixed->isSelected());
    // A row without a checkbox never joins a download, even when its flag was set directly.
    fixed->setSelected(true);
    // Rows pass only with both flags set. The result holds the same row objects in list order and
    // takes over the level.
    const DownloadPageItems selected = items.getSelectedItems();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected.get(0), first);
    EXPECT_EQ(selected.get(1), third);
    EXPECT_EQ(selected.getLevel(), Level::CHAPTER);

    // Deselecting passes over the fixed row just as selecting did. hasSelectedItem looks at the
    // flag alone, so it can be true while getSelectedItems has nothing to return.
    items.deselectAll();
    EXPECT_TRUE(items.hasSelectedItem()) << "the fixed row keeps its flag";
    EXPECT_FALSE(first->isSelected());
    first->toggleSelected();
    EXPECT_TRUE(first->isSelected());
}

TEST(DownloadPageItemsTest, LookupByIdIsExactText) {
    DownloadPageItems items(Level::CHAPTER);
    // Both ids read as the number 5 but are separate keys: adding by number stores the text 5
    // without padding.
    items.addItem(String(u"05"));
    auto five = items.addItem(5);
    EXPECT_EQ(items.getItem(5), five);
    EXPECT_EQ(items.getItem(String(u"05")), items.get(0));
    EXPECT_EQ(items.getItem(6), nullptr);
    EXPECT_EQ(items.indexOf(five.get()), 1);
}

TEST(DownloadPageItemsTest, CollectionAndBookByLevelAndAudioOnlyForChapterRows) {
    auto collection = std::make_shared<BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
    auto book = std::make_shared<Book>();
    book->setBookId(String(u"JHN"));
    book->getOrAddChapter(3);
    auto audio = book->addAudio(3);
    audio->getAudioFile()->setFilename(String(u"jhn3.mp3"));

    DownloadPageItems collections(Level::BOOK_COLLECTION);
    collections.addItem(String(u"C01"))->setBookCollection(collection);
    // A list of collections stands for no single one, even when its only row has a collection set.
    EXPECT_EQ(collections.getBookCollection(), nullptr);

    DownloadPageItems books(Level::BOOK);
    EXPECT_EQ(books.getBookCollection(), nullptr);
    // The id 3 matches the chapter that has audio, so the null audio below comes from the row's
    // level, not from a missing chapter.
    auto bookRow = books.addItem(String(u"3"));
    bookRow->setBookCollection(collection);
    bookRow->setBook(book);
    EXPECT_EQ(books.getBookCollection(), collection);
    EXPECT_EQ(books.getBook(), nullptr);
    EXPECT_EQ(bookRow->getAudioFileInfo(), nullptr) << "a book row has no chapter audio, whatever its id";

    DownloadPageItems chapters(Level::CHAPTER);
    auto chapterRow = chapters.addItem(3);
    chapterRow->setBookCollection(collection);
    chapterRow->setBook(book);
    EXPECT_EQ(chapters.getBook(), book);
    ASSERT_NE(chapterRow->getAudioFileInfo(), nullptr);
    EXPECT_EQ(chapterRow->getAudioFileInfo()->getFilename(), String(u"jhn3.mp3"));
    // No book is set on this new row, and the lookup answers null.
    EXPECT_EQ(chapters.addItem(4)->getAudioFileInfo(), nullptr);
}

} // namespace
} // namespace rizezivor
