/*
 * Checks what the library answers when a page is written: the prefix and path of an image file,
 * the list of illustration names, whether a border is shown, and the dropping of stored page
 * bodies. Each test builds its own PageFixture and sets ids, features or images straight on the
 * objects, so no state passes from one test to the next. The expected prefixes rest on the
 * fixture's collection having the id C01.
 */
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::String;

std::shared_ptr<Book> bookWithId(const char16_t* id) {
    auto book = std::make_shared<Book>();
    book->setBookId(id);
    return book;
}

TEST(PageFlagsTest, ImagePrefixNamesCollectionBookAndTab) {
    auto f = PageFixture::make();
    auto mat = bookWithId(u"MAT");
    EXPECT_EQ(AppLibrary::getImageFilenamePrefix(f.collection.get(), mat.get()), u"C01-MAT-");
    EXPECT_EQ(AppLibrary::getImageFilenamePrefix(f.collection.get(), nullptr), u"C01-");
    EXPECT_EQ(AppLibrary::getImageFilenamePrefix(nullptr, mat.get()), u"");
    // A second book with the same id as the first, so the extra "notes-" part can come only from
    // the tab flag and tab type set here.
    auto tab = bookWithId(u"MAT");
    tab->setBookTab(true);
    tab->setTabTypeId(u"notes");
    EXPECT_EQ(AppLibrary::getImageFilenamePrefix(f.collection.get(), tab.get()), u"C01-MAT-notes-");
}

TEST(PageFlagsTest, AllowListHoldsPrefixedBookImagesThenAppIllustrations) {
    auto f = PageFixture::make();
    auto mat = bookWithId(u"MAT");
    mat->getImages().add()->setFilename(u"pictures/sower.jpg");
    auto& collections = f.library->getAppConfig().getImageCollections();
    auto app = collections.getImages(common::AppConfig::IMAGE_ILLUSTRATION);
    // The set is added only when the lookup gives null, because the next line dereferences it.
    if (!app) app = collections.add(common::AppConfig::IMAGE_ILLUSTRATION);
    app->add()->setFilename(u"map.png");

    // The folder is dropped and the prefix put in front, so "pictures/sower.jpg" is listed as
    // "C01-MAT-sower.jpg". The app's own picture keeps its bare name.
    EXPECT_EQ(f.library->getAllIllustrationFilenames(f.collection.get(), mat.get()),
              (common::StringList{u"C01-MAT-sower.jpg", u"map.png"}));
    EXPECT_EQ(f.library->getAllIllustrationFilenames(f.collection.get(), nullptr), (common::StringList{u"map.png"}));
    // The book lists the image under another extension: the path still carries the prefix.
    EXPECT_EQ(f.library->getRelativePathToAssetsImageFilename(u"sower.png", f.collection.get(), mat.get()),
              u"illustrations/C01-MAT-sower.png");
    EXPECT_EQ(f.library->getRelativePathToAssetsImageFilename(u"map.png", f.collection.get(), mat.get()),
              u"illustrations/map.png");
}

TEST(PageFlagsTest, BookBorderValueOverridesOnlyWithKnownWords) {
    auto f = PageFixture::make();
    f.library->getAppConfig().getFeatures().addOrModify(u"show-border", u"true");
    auto book = bookWithId(u"GEN");
    auto intro = std::make_shared<Chapter>(0, 0);
    intro->setIntroduction(true);
    struct Case {
        const char16_t* value;
        bool expected;
    } cases[] = {{u"no", false}, {u"false", false}, {u"maybe", true}, {u"No", true}, {u"yes", true}};
    // The app level is true, so only a value read as false can change the answer. The match is
    // exact: "no" overrides, while "No" and "maybe" leave the app's value in force.
    for (const auto& c : cases) {
        book->getFeatures().addOrModify(u"show-border", c.value);
        EXPECT_EQ(f.library->isBorderDisplayed(book.get(), nullptr), c.expected) << String(c.value);
        // The introduction reads its own feature and otherwise follows the app level.
        EXPECT_TRUE(f.library->isBorderDisplayed(book.get(), intro.get()));
    }
    book->getFeatures().addOrModify(u"show-border-intro", u"no");
    EXPECT_FALSE(f.library->isBorderDisplayed(book.get(), intro.get()));
}

TEST(PageFlagsTest, FlushDropsCachedPagesOfBooksAndBookTabs) {
    auto f = PageFixture::make();
    auto book = f.addBook(usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning"}));
    auto tab = std::make_shared<Book>();
    tab->setBookId(u"GEN");
    tab->getChapters().add(std::make_shared<Chapter>(0, 1));
    // The tab is filed under the book id in the collection's book tabs, apart from the book
    // itself, so the flush has to visit both places.
    f.collection->getOrAddBookTabs(u"GEN")->add(tab);
    book->getChapter(1)->setBodyHtml(u"<p>cached</p>");
    tab->getChapters().get(0)->setBodyHtml(u"<p>tab</p>");

    f.library->flushCachedHtml();
    EXPECT_FALSE(book->getChapter(1)->hasBodyHtml());
    EXPECT_FALSE(tab->getChapters().get(0)->hasBodyHtml());
}

} // namespace
} // namespace rizezivor::pagetest
