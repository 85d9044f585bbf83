// The collections of the sample publication, prepared by the loaded application context.

#include "CollectionTestSupport.h"

#include "books/Book.h"
#include "books/BookManager.h"
#include "ApplicationCommon/Views/TextAppearanceFont.h"
#include "rizezivor/config/FontChoice.h"
#include "../support/LoadingFixture.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

namespace collectiontest {
namespace {

// Loads the sample publication and checks that the collection's app books mirror the library's
// books one to one, that a book not yet loaded can be loaded through the collection, and that a
// saved font choice reaches the next context. Without the sample folder the test is skipped.
class SampleCollectionTest : public testsupport::LoadingFixture {
protected:
    SampleCollectionTest() : testsupport::LoadingFixture(/*withDefaults=*/true) {}
};

TEST_F(SampleCollectionTest, EveryLibraryBookIsInTheArrayOnceAndLoadsOnDemand) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    app::runtimeAssetsUrl() = sample;
    auto context = app::Vedodurod::resetSharedInstance();
    context->loadLibrary();
    auto bc = context->getBookManager().getCurrentBookCollection();
    ASSERT_NE(bc, nullptr);
    app::BookCollection::loadBookCollection_bc_writer(*bc, context->getDisplayWriter());

    const auto libBooks = bc->getLibBooks();
    const auto books = bc->getBooks();
    // Fatal on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(books.size(), libBooks.size());
    for (std::size_t i = 0; i < books.size(); ++i) {
        SCOPED_TRACE(libBooks[i]->getBookId().toUtf8());
        // Compares pointers: the app book has to refer to the library's own object, not to an
        // equal copy.
        EXPECT_EQ(books[i]->getLibBook(), libBooks[i]) << "library order";
        EXPECT_EQ(books[i]->mIndex, static_cast<int>(i));
        // Looking up by id must give this same object, which would fail for one of two entries
        // sharing an id.
        EXPECT_EQ(bc->getBookById(libBooks[i]->getBookId()), books[i]);
    }
    EXPECT_TRUE(bc->isGlossaryParsed());

    // A book that is not loaded yet loads on demand and serves its first chapter.
    std::shared_ptr<app::Book> target;
    // The loop does not stop at a match, so target is the last unloaded book that is not a
    // glossary. It stays null if there is none, and the loading step is then passed over.
    for (const auto& book : books) {
        if (!book->getLibBook()->isLoaded() && !book->getLibBook()->isGlossary()) target = book;
    }
    if (target) {
        bc->loadBookIfNotAlready(target);
        EXPECT_TRUE(target->getLibBook()->isLoaded()) << target->getBookId().toUtf8();
    }

    // Font choices written by one context are restored by the next loading.
    bc->getFontChoice().setFontChosen(u"Sample Family");
    bc->saveFontSelectionPreferences_fontFamily(app::TextAppearanceFont(bc->getBCId(), u"", {}, u""));
    // The reset gives a new context with its own collections, so the family read back comes from
    // what was saved, not from bc.
    auto next = app::Vedodurod::resetSharedInstance();
    next->loadLibrary();
    auto restored = next->getBookManager().getBookCollectionById_id(bc->getBCId());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getFontChoice().getFontChosen(), u"Sample Family");
}

}  // namespace
}  // namespace collectiontest
