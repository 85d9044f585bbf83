// The resource settings of the collections and the resource items attached to loaded chapters.

#include "AudioLibrarySupport.h"

#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceCollectionConfig.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/resources/ResourceItem.h"
#include "rizezivor/resources/ResourceItems.h"

#include <vector>

namespace applib_audio {
namespace {

using rizezivor::Reference;
using rizezivor::ResourceCollection;
using rizezivor::ResourceCollectionConfig;
using rizezivor::ResourceItem;

// Checks how resource items reach the chapters of a book, and how each collection's list of
// resource settings is kept in step with the library. Items live in resource collections of the
// library, while the book collection's settings decide which of these are displayed and in what
// order. Loading joins the two and leaves groups on the chapters, which the tests read back as
// ids. Settings therefore have to be in place before a load, and a later change to them shows only
// after another load.
class ChapterResourcesTest : public AudioLibraryTest {
protected:
    void SetUp() override {
        collection = addCollection(u"C01");
        book = addBook(*collection, u"MAT");
        // Six chapters leave room on both sides of the range 3 to 5 used below, so an item that
        // spills over either end is noticed.
        for (int number = 1; number <= 6; ++number) book->getOrAddChapter(number);
    }
    std::shared_ptr<ResourceCollection> addResourceCollection(const char16_t* id) {
        return library->getResourceCollections().add(String(id));
    }
    // The reference starts at verse 1 of the first chapter, and the end chapter is set separately;
    // the same number twice means a single chapter.
    std::shared_ptr<ResourceItem> addItem(ResourceCollection& resources, std::int32_t id,
                                          const char16_t* bookId, int fromChapter, int toChapter) {
        auto item = std::make_shared<ResourceItem>();
        item->setId(id);
        auto reference = std::make_shared<Reference>(String(bookId), fromChapter, String(u"1"));
        reference->setToChapter(toChapter);
        item->setReference(reference);
        resources.getResourceItems().add(item);
        return item;
    }
    // Settings go to C01 only, and the order of the calls becomes the order of the settings.
    void addSetting(const char16_t* id, bool displayed) {
        auto setting = std::make_shared<ResourceCollectionConfig>(String(id));
        setting->setDisplayed(displayed);
        collection->getResourceConfig().getCollectionConfigList().add(setting);
    }
    /// Per group of the chapter: the resource collection id and the item ids.
    std::vector<std::pair<String, std::vector<int>>> groups(int chapterNumber) {
        std::vector<std::pair<String, std::vector<int>>> result;
        for (const auto& group : book->getOrAddChapter(chapterNumber)->getResourceItemsList()) {
            std::vector<int> ids;
            for (const auto& item : *group) ids.push_back(item->getId());
            result.emplace_back(group->getResourceCollectionId(), ids);
        }
        return result;
    }
    using Groups = std::vector<std::pair<String, std::vector<int>>>;

    std::shared_ptr<rizezivor::BookCollection> collection;
    std::shared_ptr<rizezivor::Book> book;
};

TEST_F(ChapterResourcesTest, ItemsAttachToTheChaptersTheirReferenceCovers) {
    auto notes = addResourceCollection(u"notes");
    // The range includes both ends: item 1 appears on chapters 3, 4 and 5, and chapter 4 has item
    // 2 as well. Items 3 and 4 also name chapter 4, but for other book ids, so they attach
    // nowhere.
    addItem(*notes, 1, u"MAT", 3, 5);
    addItem(*notes, 2, u"MAT", 4, 4);
    addItem(*notes, 3, u"MRK", 4, 4);
    addItem(*notes, 4, u"mat", 4, 4);  // book ids compare exactly here
    // An item without a reference is allowed in the list; loading has to pass over it and still
    // attach the others.
    auto unreferenced = std::make_shared<ResourceItem>();
    unreferenced->setId(5);
    notes->getResourceItems().add(unreferenced);
    addSetting(u"notes", true);

    library->loadResourcesForBook(*collection, *book);
    EXPECT_EQ(groups(2), Groups{});
    EXPECT_EQ(groups(3), (Groups{{String(u"notes"), {1}}}));
    EXPECT_EQ(groups(4), (Groups{{String(u"notes"), {1, 2}}}));
    EXPECT_EQ(groups(5), (Groups{{String(u"notes"), {1}}}));
    EXPECT_EQ(groups(6), Groups{});
}

TEST_F(ChapterResourcesTest, GroupsFollowTheDisplayedSettingsInOrder) {
    auto first = addResourceCollection(u"first");
    auto second = addResourceCollection(u"second");
    auto hidden = addResourceCollection(u"hidden");
    auto empty = addResourceCollection(u"empty");
    addItem(*first, 1, u"MAT", 2, 2);
    addItem(*second, 2, u"MAT", 2, 2);
    addItem(*hidden, 3, u"MAT", 2, 2);
    addItem(*empty, 4, u"MAT", 3, 3);
    // The settings run in the opposite order to the resource collections, second before first, so
    // the expected groups show which of the two orders is followed.
    addSetting(u"second", true);
    addSetting(u"hidden", false);
    addSetting(u"missing", true);  // no such resource collection: skipped
    addSetting(u"empty", true);    // no item for chapter 2: no group
    addSetting(u"first", true);

    auto chapter = book->getOrAddChapter(2);
    library->loadResourcesForChapter(*collection, *book, *chapter);
    // Five settings leave two groups: hidden is not displayed, missing has no collection and empty
    // has nothing for chapter 2.
    const Groups expected{{String(u"second"), {2}}, {String(u"first"), {1}}};
    EXPECT_EQ(groups(2), expected);

    library->loadResourcesForChapter(*collection, *book, *chapter);
    EXPECT_EQ(groups(2), expected) << "a second load rebuilds the groups, it does not add to them";

    // Index 0 is the setting for "second", so after the reload only the group of "first" is left.
    collection->getResourceConfig().getCollectionConfig(0)->setDisplayed(false);
    library->loadResourcesForChapter(*collection, *book, *chapter);
    EXPECT_EQ(groups(2), (Groups{{String(u"first"), {1}}}));
}

TEST_F(ChapterResourcesTest, SettingsFollowTheStudyNoteCollections) {
    // This collection never gets a setting by hand, so what it holds at the end comes from the
    // update.
    auto other = addCollection(u"C02");
    addSetting(u"old", true);
    library->updateResourceCollectionConfig();
    EXPECT_TRUE(collection->getResourceConfig().getCollectionConfigList().isEmpty())
        << "without resource collections every setting goes";
    // This has to be asked before the helper below adds a resource collection, since the object
    // exists from then on.
    EXPECT_EQ(library->findResourceCollections(), nullptr) << "the update makes no resource collections";

    addResourceCollection(u"custom");  // no code: a custom collection
    addResourceCollection(u"notes")->setCollectionCode(String(u"TyndaleStudyNotes"));
    // The update adds a setting for the collection with the study notes code and none for the
    // custom one, so both book collections end with "notes" alone.
    library->updateResourceCollectionConfig();
    for (const auto& bookCollection : {collection, other}) {
        const auto& settings = bookCollection->getResourceConfig().getCollectionConfigList();
        ASSERT_EQ(settings.size(), 1);
        EXPECT_EQ(settings.get(0)->getId(), u"notes");
    }
}

TEST(ResourceCollectionsLookupTest, FindsTheFirstCollectionOfTheExactId) {
    rizezivor::ResourceCollections collections;
    // A collection with an empty id really exists here, so the null answer for an empty id below
    // is a rule of the lookup and not just a failed search.
    auto blank = collections.add(String(u""));
    auto first = collections.add(String(u"notes"));
    collections.add(String(u"notes"));
    // The pointers are compared, so returning the second collection with the same id would fail.
    EXPECT_EQ(collections.getFromId(String(u"notes")), first);
    EXPECT_EQ(collections.getFromId(String(u"Notes")), nullptr);
    EXPECT_EQ(collections.getFromId(String(u"")), nullptr);
    EXPECT_EQ(collections.getFromId(String()), nullptr);
}

} // namespace
} // namespace applib_audio
