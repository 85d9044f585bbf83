/*
 * Tests which collections a search can use, the search state a library keeps, the growing list of
 * results, and the contents items that open a book. Each test builds its own library or list, so
 * nothing passes from one test to the next. The removal tests put each item both in the contents
 * list and on a screen, because a removal has to reach both places. One test appends from a second
 * thread while the test thread reads snapshots.
 */
#include "rizezivor/tests/applib_layouts/LayoutsTestSupport.h"

#include "common/config/SearchParameters.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/library/BookSourceType.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/search/SearchResults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace rizezivor {
namespace {

using common::String;
using layoutstest::addBook;
using layoutstest::addCollection;
using layoutstest::newLibrary;
using layoutstest::Ptr;

/// A collection whose books come from a YouVersion Bible that the reader added.
Ptr addYouVersionCollection(AppLibrary& library, const char16_t* id) {
    Ptr collection = addCollection(library, id);
    // Both marks are set, the Bible id on the collection and the source type on its book, so the
    // tests do not tell which of the two makes the collection unsearchable.
    collection->setYouVersionBibleId(111);
    addBook(collection, u"JHN")->setBookSourceType(BookSourceType::YOUVERSION);
    return collection;
}

// A collection whose one book has audio but no text. It passes the check for a searchable
// collection and fails the check for searchable text, which keeps the two questions apart.
Ptr addAudioOnlyCollection(AppLibrary& library, const char16_t* id) {
    Ptr collection = addCollection(library, id);
    addBook(collection, u"MRK")->setBookType(BookType::AUDIO_ONLY);
    return collection;
}

TEST(SearchStateTest, SearchableCollections) {
    auto library = newLibrary();
    EXPECT_FALSE(library->hasSearchableBookText());
    EXPECT_EQ(library->getSearchableBookCollectionForSearch(), nullptr);
    EXPECT_FALSE(AppLibrary::isBookCollectionSearchable(nullptr));

    // The order matters: these three stand before TX in the library, so the choice of a collection
    // further down has to pass over each of them.
    Ptr youVersion = addYouVersionCollection(*library, u"YV");
    Ptr audio = addAudioOnlyCollection(*library, u"AU");
    Ptr empty = addCollection(*library, u"EM");
    EXPECT_FALSE(AppLibrary::isBookCollectionSearchable(youVersion));
    EXPECT_TRUE(AppLibrary::isBookCollectionSearchable(audio));
    EXPECT_FALSE(AppLibrary::hasSearchableBookText(audio));
    EXPECT_FALSE(AppLibrary::hasSearchableBookText(empty));
    EXPECT_FALSE(library->hasSearchableBookText()) << "every collection is a YouVersion Bible or audio-only";
    EXPECT_EQ(library->getSearchableBookCollectionForSearch(), nullptr);

    // The audio-only book comes first, so a check that looked at the first book alone would miss
    // the text in LUK.
    Ptr text = addCollection(*library, u"TX");
    addBook(text, u"MRK")->setBookType(BookType::AUDIO_ONLY);
    addBook(text, u"LUK");
    // A second collection with text, placed after TX, so that "the first with text" and "the
    // current one" give different answers.
    Ptr later = addCollection(*library, u"LT");
    addBook(later, u"GEN");
    EXPECT_TRUE(library->hasSearchableBookText());
    // The current collection (the first) is the YouVersion Bible: the first with text is used.
    EXPECT_EQ(library->getSearchableBookCollectionForSearch(), text);
    library->getCurrentBookCollections().add(later);
    EXPECT_EQ(library->getSearchableBookCollectionForSearch(), later) << "the current one has text";
}

TEST(SearchStateTest, ResultsAndParameters) {
    auto library = newLibrary();
    EXPECT_FALSE(library->hasSearchResults());
    EXPECT_EQ(library->getSearchResults(), nullptr);
    library->initSearchResults();
    ASSERT_NE(library->getSearchResults(), nullptr);
    // A missing list and an empty list both give false here. Only a null getSearchResults tells
    // that no search has been started.
    EXPECT_FALSE(library->hasSearchResults());
    auto first = library->getSearchResults();
    library->getSearchResults()->add(Reference(String(u"JHN.3.16")), String(u"For God so loved"));
    EXPECT_TRUE(library->hasSearchResults());
    library->initSearchResults();
    EXPECT_NE(library->getSearchResults(), first) << "each search start makes a new list";
    EXPECT_FALSE(library->hasSearchResults());
    // The library takes the very list it is given, so the earlier one with its single result
    // replaces the new empty one.
    library->setSearchResults(first);
    EXPECT_EQ(library->getSearchResults(), first);

    auto params = std::make_shared<common::SearchParameters>();
    params->setSearchText(String(u"loved"));
    library->setSearchParams(params);
    EXPECT_EQ(library->getSearchParams(), params);

    library->setEditing(true);
    EXPECT_TRUE(library->isEditing());
    library->setEditing(false);
    EXPECT_FALSE(library->isEditing());
}

TEST(SearchResultsTest, SnapshotsDoNotChangeWithLaterAppends) {
    SearchResults results;
    results.add(Reference(String(u"GEN.1.1")), String(u"In the beginning"));
    // A null result is dropped: the snapshot taken next has one entry, not two.
    results.add(nullptr);
    auto snapshot = results.getSnapshot();
    results.add(Reference(String(u"GEN.1.2")), String(u"And the earth"));
    ASSERT_EQ(snapshot->size(), 1u);
    EXPECT_EQ(results.size(), 2);
    EXPECT_EQ((*snapshot)[0]->getContext(), u"In the beginning");
    EXPECT_EQ((*snapshot)[0]->getReference().getBookId(), u"GEN");
    results.clear();
    EXPECT_TRUE(results.isEmpty());
    // A snapshot does not depend on the list after it is taken, so a reader can go on using it
    // while a new search clears the results.
    EXPECT_EQ(snapshot->size(), 1u);
}

// A reader never sees a torn list: every snapshot is a prefix of the appended order.
TEST(SearchResultsTest, ReaderSeesWholePrefixesWhileSearchAppends) {
    SearchResults results;
    constexpr int kCount = 2000;
    // Set after the last add. With the default memory order, a thread that reads true here also
    // sees each append made before it.
    std::atomic<bool> done{false};
    std::thread appender([&] {
        for (int i = 0; i < kCount; ++i) {
            // The context holds the append index, so an entry shows which position it must have:
            // the one at index 5 reads "5".
            results.add(Reference(String(u"PSA"), i + 1, String(u"1")), String::number(i));
        }
        done = true;
    });
    int lastSize = 0;
    bool ordered = true;
    // The second condition keeps reading after the appender is done. If done turns true while
    // lastSize is 1990, another pass still checks the last ten entries.
    while (!done || lastSize < kCount) {
        auto snapshot = results.getSnapshot();
        int size = static_cast<int>(snapshot->size());
        if (size < lastSize) ordered = false;
        // Starts at lastSize because the entries before it were compared in an earlier pass; each
        // index is checked once over the whole run.
        for (int i = lastSize; i < size; ++i) {
            if ((*snapshot)[i]->getContext() != String::number(i)) ordered = false;
        }
        lastSize = size;
        // Leaves the loop instead of asserting here. A fatal assertion would return before the
        // join, and destroying a thread that is still joinable ends the program.
        if (!ordered) break;
    }
    appender.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(results.size(), kCount);
}

// ----- Contents items that open a book -----

struct ContentsFixture {
    // The members are initialised in this order and build on each other: the collections need the
    // library, John needs collection A, and the screen needs the contents. Moving one above what
    // it uses would read an object that is not made yet.
    std::shared_ptr<AppLibrary> library = newLibrary();
    Ptr a = addCollection(*library, u"A");
    Ptr b = addCollection(*library, u"B");
    std::shared_ptr<Book> john = addBook(a, u"JHN");
    Contents& contents = library->getContents();
    std::shared_ptr<ContentsScreen> screen = contents.getScreens().add(String(u"1"));

    // Puts one item object in both lists. In a target such as "A|JHN.3.16" the part before the bar
    // is the collection id; "JHN.3.16" names no collection.
    std::shared_ptr<ContentsItem> addItem(const char16_t* id, const LinkType& type, const char16_t* target) {
        auto item = contents.getItems().add(String(id));
        item->setLinkType(type);
        item->setLinkTarget(String(target));
        screen->getItems().add(item);
        return item;
    }
    // Compares by address. False proves that the item has left both lists, while true proves only
    // that one of them still has it. The tests hold the items themselves, so a removed one remains
    // valid to ask about.
    bool has(const std::shared_ptr<ContentsItem>& item) const {
        return contents.getItems().contains(item.get()) || screen->getItems().contains(item.get());
    }
};

TEST(ContentsItemsRemovalTest, RemovesItemsThatOpenTheBook) {
    ContentsFixture f;
    addBook(f.b, u"MRK");
    auto namedCollection = f.addItem(u"named", LinkType::LINK_TO_REFERENCE, u"A|JHN.3.16");
    // B does not have John, yet the item stays as long as another collection does. The next test
    // empties both collections, and then such a link goes.
    auto otherCollection = f.addItem(u"other", LinkType::LINK_TO_REFERENCE, u"B|JHN.1.1");
    auto lowerCaseId = f.addItem(u"lower", LinkType::LINK_TO_REFERENCE, u"a|JHN.1.1");
    auto otherBook = f.addItem(u"mark", LinkType::LINK_TO_REFERENCE, u"A|MRK.1.1");
    // Same target form as a link that would be removed; only the link type keeps it.
    auto screenLink = f.addItem(u"screen", LinkType::LINK_TO_SCREEN, u"A|JHN.1.1");
    auto noBook = f.addItem(u"nobook", LinkType::LINK_TO_REFERENCE, u"");
    // The target names no collection, so the layout decides: it lists A, and the item goes
    // although A still has the book.
    auto layoutWithA = f.addItem(u"layoutA", LinkType::LINK_TO_REFERENCE, u"JHN.2.1");
    layoutWithA->setTargetLayout(std::make_shared<LayoutConfig>(LayoutMode::TWO_PANE));
    layoutWithA->getTargetLayout()->getItems().add(String(u"A"));
    // The target names A, but the layout lists only B, and the layout wins.
    auto layoutWithoutA = f.addItem(u"layoutB", LinkType::LINK_TO_REFERENCE, u"A|JHN.2.1");
    layoutWithoutA->setTargetLayout(std::make_shared<LayoutConfig>(LayoutMode::SINGLE_PANE));
    layoutWithoutA->getTargetLayout()->getItems().add(String(u"B"));

    f.library->removeContentsItemsWithLinkToBook(f.a, f.john);
    EXPECT_FALSE(f.has(namedCollection));
    EXPECT_FALSE(f.has(layoutWithA));
    EXPECT_TRUE(f.has(layoutWithoutA)) << "its layout does not show the collection";
    EXPECT_TRUE(f.has(otherCollection)) << "collection A still has John";
    EXPECT_TRUE(f.has(lowerCaseId)) << "collection ids compare exactly here";
    EXPECT_TRUE(f.has(otherBook));
    EXPECT_TRUE(f.has(screenLink));
    EXPECT_TRUE(f.has(noBook));
}

TEST(ContentsItemsRemovalTest, ItemWithoutCollectionGoesOnlyWhenNoCollectionHasTheBook) {
    ContentsFixture f;
    auto bare = f.addItem(u"bare", LinkType::LINK_TO_REFERENCE, u"JHN.3.16");
    auto other = f.addItem(u"other", LinkType::LINK_TO_REFERENCE, u"B|JHN.3.16");
    addBook(f.b, u"JHN");
    EXPECT_TRUE(f.library->hasContentsScreen());
    f.library->removeContentsItemsWithLinkToBook(f.a, f.john);
    EXPECT_TRUE(f.has(bare));
    EXPECT_TRUE(f.has(other));

    // Both collections have John at this point, so both are emptied; the fixture's own pointer
    // keeps the book usable for the next call.
    f.b->getBooks().clear();
    f.a->getBooks().clear(); // the book has left the app
    f.library->removeContentsItemsWithLinkToBook(f.a, f.john);
    EXPECT_FALSE(f.has(bare));
    EXPECT_FALSE(f.has(other));
    EXPECT_TRUE(f.contents.getItems().isEmpty());
    EXPECT_FALSE(f.library->hasContentsScreen());
}

TEST(ContentsTest, ScreensItemsAndDeletion) {
    Contents contents;
    EXPECT_FALSE(contents.hasScreenWithItems());
    auto first = contents.getScreens().add(String(u"1"));
    auto second = contents.getScreens().add(String(u"2"));
    EXPECT_FALSE(contents.hasScreenWithItems()) << "screens without items";
    auto shared = contents.getItems().add(String(u"x"));
    auto kept = contents.getItems().add(String(u"y"));
    // One item is on both screens and the other only on the second, so a deletion has to visit
    // each screen and still leave the other item alone.
    first->getItems().add(shared);
    second->getItems().add(kept);
    second->getItems().add(shared);
    EXPECT_TRUE(contents.hasScreenWithItems());

    contents.deleteItem(shared);
    contents.deleteItem(nullptr);
    EXPECT_FALSE(first->hasItems());
    EXPECT_EQ(second->getItems().size(), 1);
    EXPECT_EQ(contents.getItems().size(), 1);
    EXPECT_EQ(contents.getItems().get(0), kept);

    // Deleting through the screen's own entry keeps the item alive until every list dropped it.
    contents.deleteItem(second->getItems().get(0));
    EXPECT_TRUE(contents.getItems().isEmpty());
    EXPECT_FALSE(contents.hasScreenWithItems());
}

TEST(ContentsTest, ItemIdsStayUniqueWithinAList) {
    ContentsItems items;
    auto first = items.add(String(u""));
    auto second = items.add(String(u"2"));
    auto third = items.add(String(u"2"));
    auto fourth = items.add(String(u"A"));
    auto fifth = items.add(String(u"a"));
    EXPECT_EQ(first->getId(), u"1");
    EXPECT_EQ(second->getId(), u"2");
    EXPECT_EQ(third->getId(), u"3");
    EXPECT_EQ(fourth->getId(), u"A");
    // With 1, 2, 3 and A taken, "a" clashes with "A" and the item gets 4. The number is thus not
    // the position in the list, which would be 5.
    EXPECT_EQ(fifth->getId(), u"4") << "ids compare ignoring case";
    EXPECT_EQ(items.getFromId(String(u"a")), fourth);
    EXPECT_EQ(items.getFromId(String()), nullptr);
}

TEST(ContentsTest, ItemReadsItsReferenceFromTheLinkTarget) {
    ContentsItem item(String(u"1"));
    EXPECT_FALSE(item.isLinkToReference());
    // A new item has no target; its reference can still be read and simply has no book id.
    EXPECT_FALSE(item.getReference().hasBookId());
    item.setLinkType(LinkType::LINK_TO_REFERENCE);
    item.setLinkTarget(String(u"C01|ROM.8.28"));
    EXPECT_TRUE(item.isLinkToReference());
    EXPECT_EQ(item.getReference().getBookCollectionId(), u"C01");
    EXPECT_EQ(item.getReference().getBookId(), u"ROM");
    EXPECT_FALSE(item.hasTargetLayout());
}

TEST(ContentsTest, ShortcutForScreenWithItems) {
    Contents contents;
    // There is no screen yet, and a screen without items would not count, so turning this on has
    // to provide both a screen and an item.
    contents.setHasScreenWithItems(true);
    EXPECT_TRUE(contents.hasScreenWithItems());
    contents.setHasScreenWithItems(true);
    EXPECT_EQ(contents.getScreens().size(), 1) << "no second screen when one already has items";
    contents.setHasScreenWithItems(false);
    EXPECT_FALSE(contents.hasScreenWithItems());
}

} // namespace
} // namespace rizezivor
