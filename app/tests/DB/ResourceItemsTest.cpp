// Resource items from the publication's database: a chapter gets one list per displayed
// collection, and a tapped resource link gets the page of its item.

#include "DBTestSupport.h"

#include "DB/ResourcesManager.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/resources/ResourceItem.h"
#include "rizezivor/resources/ResourceItems.h"

namespace {

using common::String;
using dbtest::DBFixture;

// The tests fill an asset database with resource rows and check what reaches a chapter or a tapped
// link. A chapter load goes through the ResourcesManager, which clears the chapter's lists, walks
// the displayed collections in the order of the book collection's settings, and has the DBManager
// fetch the rows of each. A row names its collection by position in the library's list, which
// SetUp deliberately orders differently from the settings. A link is looked up by resource id
// alone, whatever its chapter.
class ResourceItems : public DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        // The library's collections R1, R2, R3 are rows 0, 1 and 2; the book collection's
        // settings list them in another order.
        for (const char16_t* id : {u"R1", u"R2", u"R3"}) library->getResourceCollections().add(String(id));
        bc = library->addBookCollection(u"C01");
        for (const char16_t* id : {u"R3", u"R2", u"R1"}) {
            // The comparison with a string view compares the text; two bare pointers would compare
            // addresses.
            bc->getResourceConfig().getOrAddResourceCollectionConfigFromId(String(id))->setDisplayed(id != std::u16string_view(u"R2"));
        }
        book = bc->addBook(u"JHN");
        // The deleter does nothing because the fixture owns the manager. The pointer stays valid,
        // as members of this class are destroyed before those of the base.
        resources.setTestDb(std::shared_ptr<app::DBManagerDelegate>(&manager, [](app::DBManagerDelegate*) {}));
        chapter = book->getOrAddChapter(3);
        // Chapter 3 should show only rows 1, 2 and 4. The others each miss by one thing: a hidden
        // collection, a null or blank field, another chapter or another book. Rows 11 and 12 sit
        // in chapter 9, out of the way of the chapter tests, and serve the lookups by id.
        makeAssetDb(
            "CREATE TABLE resources (resource_id INTEGER NOT NULL, collection_index INTEGER NOT NULL, "
            "resource_name TEXT NOT NULL, book TEXT, chapter INTEGER NOT NULL, reference TEXT, content TEXT NOT NULL);"
            "INSERT INTO resources VALUES "
            "(1, 0, 'Note one', 'JHN', 3, 'JHN.3.1', '\\p first of R1'),"
            "(2, 0, 'Note two', 'JHN', 3, 'JHN.3.16', '\\p second of R1\n\\p its second line\r\n\n'),"
            "(3, 1, 'Hidden', 'JHN', 3, 'JHN.3.2', '\\p R2 is not displayed'),"
            "(4, 2, 'Article', 'JHN', 3, 'JHN.3.5', '\\p the one of R3'),"
            "(5, 0, 'No reference', 'JHN', 3, NULL, '\\p skipped'),"
            "(6, 0, 'Blank reference', 'JHN', 3, '   ', '\\p skipped'),"
            "(7, 0, 'Blank content', 'JHN', 3, 'JHN.3.7', ' '),"
            "(8, 0, 'Other chapter', 'JHN', 4, 'JHN.4.1', '\\p skipped'),"
            "(9, 0, 'Other book', 'MAT', 3, 'MAT.3.1', '\\p skipped'),"
            "(10, 0, 'No book', NULL, 3, 'JHN.3.1', '\\p skipped'),"
            "(11, 0, '', 'JHN', 9, 'JHN.9.1', '\\p nameless'),"
            "(12, 0, 'First twelve', 'JHN', 9, 'JHN.9.1', '\\p first'),"
            "(12, 0, 'Second twelve', 'JHN', 9, 'JHN.9.1', '\\p second');");
    }

    /// Each list of the chapter as its collection id and the references of its items.
    std::vector<std::string> shown() {
        // One string per list, such as "R1: JHN.3.1 JHN.3.16", so a single comparison covers the
        // order of lists and of items.
        std::vector<std::string> lists;
        for (const auto& items : chapter->getResourceItemsList()) {
            std::string list = items->getResourceCollectionId().toUtf8() + ":";
            for (const auto& item : *items) list += " " + item->getReference()->getUsfmReferenceString().toUtf8();
            lists.push_back(list);
        }
        return lists;
    }

    app::ResourcesManager resources;
    std::shared_ptr<rizezivor::BookCollection> bc;
    std::shared_ptr<rizezivor::Book> book;
    std::shared_ptr<rizezivor::Chapter> chapter;
};

TEST_F(ResourceItems, EachDisplayedCollectionGivesOneListInTheSettingsOrder) {
    resources.loadResourcesForChapter(bc, book, chapter);
    // R3 comes first in the settings but is row index 2 in the library, so it gets row 4. Matching
    // by place in the settings would give it index 0 and with it the two notes of R1.
    const std::vector<std::string> expected{"R3: JHN.3.5", "R1: JHN.3.1 JHN.3.16"};
    EXPECT_EQ(shown(), expected) << "rows match by the library's order, not the settings'";
    resources.loadResourcesForChapter(bc, book, chapter);
    EXPECT_EQ(shown(), expected) << "asked again: not doubled";

    // List 1 is R1 and its item 1 is row 2, whose content ends in a carriage return and two
    // newlines. Those must add no element and leave nothing in the text.
    const auto& second = chapter->getResourceItemsList().get(1)->get(1);
    const auto& elements = second->getElements();
    ASSERT_EQ(elements->size(), 2) << "one element per line of content";
    EXPECT_EQ(elements->get(0)->getContent(), String(u"second of R1"));
    EXPECT_EQ(elements->get(1)->getContent(), String(u"its second line"));
    // Markers as the page writers know them: each line a paragraph of its own.
    EXPECT_EQ(elements->get(0)->getMarker(), String(u"p"));
    EXPECT_EQ(elements->get(1)->getMarker(), String(u"p"));
}

TEST_F(ResourceItems, AChapterWithoutRowsOrWithoutTheDatabaseGetsNoList) {
    auto empty = book->getOrAddChapter(5);
    resources.loadResourcesForChapter(bc, book, empty);
    EXPECT_TRUE(empty->getResourceItemsList().isEmpty()) << "no empty list is added";

    resources.loadResourcesForChapter(bc, book, chapter);
    ASSERT_FALSE(chapter->getResourceItemsList().isEmpty());
    library->setDatabaseFilename(u"");
    // The chapter still holds the lists of the load above, so an empty result shows that clearing
    // happens even when no rows can be read.
    resources.loadResourcesForChapter(bc, book, chapter);
    EXPECT_TRUE(chapter->getResourceItemsList().isEmpty()) << "cleared, and nothing to fill it";
    // Nothing is checked afterwards; the call only has to return with a null collection.
    resources.loadResourcesForChapter(nullptr, book, chapter);
    EXPECT_TRUE(resources.onResourceLinkPressed(1).html.isEmpty());
}

TEST_F(ResourceItems, ACollectionOutsideTheLibraryMatchesNoRow) {
    // The row index comes from finding the object itself in the library's list. An equal id is not
    // enough, while the library's own R1 below does find its rows.
    rizezivor::ResourceCollection stranger(u"R1");  // same id, not the library's object
    EXPECT_FALSE(manager.loadResourceItemsForChapter(*book, *chapter, stranger));
    EXPECT_TRUE(manager.loadResourceItemsForChapter(*book, *chapter, *library->getResourceCollections().get(0)));
}

TEST_F(ResourceItems, ALinkGetsThePageOfItsItem) {
    auto page = resources.onResourceLinkPressed(1);
    EXPECT_NE(page.html.indexOf(u"Note one"), -1) << page.html;
    EXPECT_NE(page.html.indexOf(u"first of R1"), -1);
    ASSERT_TRUE(page.links);

    // Two rows share id 12, and the lookup has to stop at the first.
    auto first = manager.loadResourceItem(12);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getName(), String(u"First twelve")) << "of two rows, the first";
    EXPECT_FALSE(manager.loadResourceItem(11)) << "no name";
    EXPECT_FALSE(manager.loadResourceItem(7)) << "blank content";
    EXPECT_FALSE(manager.loadResourceItem(404));
    auto missing = resources.onResourceLinkPressed(404);
    EXPECT_TRUE(missing.html.isEmpty());
    // An unknown id gives an empty string that is still not null, so callers can tell it from an
    // unset one.
    EXPECT_FALSE(missing.html.isNull());
}

TEST_F(ResourceItems, AFailedQueryIsLoggedAndGivesNothing) {
    // The table keeps its name but loses the columns that the queries use, so both fail as SQL
    // errors and not as empty results. Each logs its own message once.
    dbtest::runSql(assetDb(), "DROP TABLE resources; CREATE TABLE resources (resource_id INTEGER);");
    LogLines log;
    EXPECT_FALSE(manager.loadResourceItemsForChapter(*book, *chapter, *library->getResourceCollections().get(0)));
    EXPECT_FALSE(manager.loadResourceItem(1));
    EXPECT_EQ(log.count("read resource items for chapter failed"), 1);
    EXPECT_EQ(log.count("read resource item failed"), 1);
    EXPECT_TRUE(chapter->getResourceItemsList().isEmpty());
}

}  // namespace
