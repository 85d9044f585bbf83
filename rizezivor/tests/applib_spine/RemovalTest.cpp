// Removing a book collection from the list, the lookup, the panes, the layouts, the assistant's
// tasks and the cached pages.
#include "rizezivor/tests/applib_spine/SpineTestSupport.h"

#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <vector>

namespace rizezivor {
namespace {

using common::String;
using namespace spinetest;

// Copies the pane list into a vector of the same shared pointers, so that a comparison checks
// identity and order together.
std::vector<AppLibrary::BookCollectionPtr> currentOf(AppLibrary& library) {
    const auto& current = library.getCurrentBookCollections();
    return {current.begin(), current.end()};
}

// Gives a reference into the library's own configuration, so changes made through it are what a
// later removal sees. It is valid only as long as the library lives.
LayoutConfig& layout(AppLibrary& library, LayoutMode mode) {
    return *library.getConfig().getLayoutsConfig().getLayoutConfig(mode);
}

TEST(RemovalTest, NothingChangesForNoneOrAStrangerCollection) {
    auto library = libraryWith({u"C01"});
    library->getCurrentBookCollections().add(library->getFirstBookCollection());
    // The stranger has the same id as the library's own collection, so a removal that went by id
    // would wrongly succeed. Its library is gone after this statement; the shared pointer keeps
    // the collection itself alive.
    auto stranger = libraryWith({u"C01"})->getFirstBookCollection();
    EXPECT_FALSE(library->removeBookCollection(nullptr));
    EXPECT_FALSE(library->removeBookCollection(stranger));
    EXPECT_EQ(library->getBookCollections().size(), 1);
    EXPECT_EQ(library->getCurrentBookCollections().size(), 1);
    EXPECT_EQ(library->findAssistant(), nullptr);
}

TEST(RemovalTest, RemovedCollectionIsFoundNoMoreButStaysUsable) {
    auto library = libraryWith({u"C01", u"C02"});
    // This shared pointer keeps the collection alive after the library lets go of it, which is why
    // its id can still be read below.
    auto c01 = library->getBookCollections().get(0);
    ASSERT_TRUE(library->removeBookCollection(c01));
    EXPECT_EQ(library->getBookCollectionFromId(u"C01"), nullptr);
    EXPECT_EQ(library->getFirstBookCollection(), library->getBookCollections().get(0));
    EXPECT_EQ(library->getBookCollections().size(), 1);
    EXPECT_EQ(c01->getId(), u"C01");
    EXPECT_FALSE(library->removeBookCollection(c01)) << "a second removal finds nothing";
    EXPECT_EQ(library->findAssistant(), nullptr) << "no assistant is made by a removal";
}

TEST(RemovalTest, EveryPaneEntryOfTheCollectionGoes) {
    auto library = libraryWith({u"C01", u"C02"});
    auto c01 = library->getBookCollections().get(0);
    auto c02 = library->getBookCollections().get(1);
    auto& current = library->getCurrentBookCollections();
    current.add(c01);
    current.add(c02);
    // The same collection stands in two panes with another between them. Both entries must go and
    // c02 must stay; stopping at the first match would leave one behind.
    current.add(c01);
    ASSERT_TRUE(library->removeBookCollection(c01));
    EXPECT_EQ(currentOf(*library), std::vector<AppLibrary::BookCollectionPtr>{c02});
}

TEST(RemovalTest, EmptiedPanesAreRefilledFromTheLayoutWhileCollectionsRemain) {
    auto library = libraryWith({u"C01", u"C02", u"C03"});
    auto c01 = library->getBookCollections().get(0);
    auto c03 = library->getBookCollections().get(2);
    // The layout names C03 rather than C02, the next in the list, so the result shows that the
    // refill follows the layout and not the list order.
    layout(*library, LayoutMode::SINGLE_PANE).getItems().add(u"C03");
    library->getCurrentBookCollections().add(c01);
    library->getCurrentBookCollections().add(c01);
    ASSERT_TRUE(library->removeBookCollection(c01));
    EXPECT_EQ(currentOf(*library), std::vector<AppLibrary::BookCollectionPtr>{c03});

    // When the last collection goes there is nothing to refill from, and the panes must stay
    // empty.
    auto single = libraryWith({u"C01"});
    single->getCurrentBookCollections().add(single->getFirstBookCollection());
    ASSERT_TRUE(single->removeBookCollection(single->getFirstBookCollection()));
    EXPECT_TRUE(single->getCurrentBookCollections().isEmpty());
}

TEST(RemovalTest, LayoutsAndAssistantTasksForgetTheCollection) {
    auto library = libraryWith({u"C01", u"C02"});
    auto c01 = library->getBookCollections().get(0);
    auto c02 = library->getBookCollections().get(1);
    layout(*library, LayoutMode::SINGLE_PANE).getItems().add(u"C01");
    // The reference is kept across the removal and read afterwards, so the entries have to be
    // taken out of this same list, not out of a replacement for it.
    auto& twoPane = layout(*library, LayoutMode::TWO_PANE).getItems();
    twoPane.add(u"C01");
    twoPane.add(u"C02");
    auto task = library->getAssistant().getTasks().add();
    // The collection is listed twice, so every occurrence has to be removed, not just the first.
    task->getIncludedBookCollections() = {c01, c02, c01};
    // A task that names no collections must come through unchanged, with its list still empty.
    auto other = library->getAssistant().getTasks().add();

    ASSERT_TRUE(library->removeBookCollection(c01));
    EXPECT_FALSE(layout(*library, LayoutMode::SINGLE_PANE).hasItem());
    ASSERT_EQ(twoPane.size(), 1);
    EXPECT_EQ(twoPane.get(0)->getBookCollectionId(), u"C02");
    EXPECT_EQ(task->getIncludedBookCollections(), AssistantTask::BookCollectionList{c02});
    EXPECT_TRUE(other->getIncludedBookCollections().empty());
}

TEST(RemovalTest, CachedPagesAreDropped) {
    auto library = libraryWith({u"C01", u"C02"});
    // The cached page belongs to the collection that stays. Removing the other one must drop it
    // too, so clearing only the removed collection's pages would not be enough.
    auto book = addBook(*library->getBookCollections().get(1), u"MAT");
    auto chapter = std::make_shared<Chapter>(0, 1);
    book->getChapters().add(chapter);
    chapter->setBodyHtml(u"<p>cached</p>");
    ASSERT_TRUE(library->removeBookCollection(library->getBookCollections().get(0)));
    EXPECT_FALSE(chapter->hasBodyHtml());
}

} // namespace
} // namespace rizezivor
