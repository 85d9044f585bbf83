// Books of the sample publication, loaded by the application context, served through the
// context's factory and page writer.

#include "BookTestSupport.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "../support/LoadingFixture.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

namespace {

// Runs the whole load path over a publication on disk: the asset root is pointed at the sample
// folder, a fresh shared context loads the library from it, and the factory parses the books of
// the current collection one by one. Each is wrapped as an app book, and those with two or more
// chapters are paged and written. The asset root has to be set before the context loads, and a
// book is parsed before its chapters are read.
class BookSampleTest : public testsupport::LoadingFixture {};

}  // namespace

TEST_F(BookSampleTest, ChaptersAndIntroductionsOfTheSampleArePagedAndWritten) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    app::runtimeAssetsUrl() = sample;
    auto context = app::Vedodurod::resetSharedInstance();
    context->loadLibrary();
    auto current = context->getBookManager().getCurrentBookCollection();
    ASSERT_NE(current, nullptr);
    const auto libCollection = current->getLibBookCollection();

    int withIntroduction = 0;
    int checked = 0;
    for (const auto& libBook : libCollection->getBooks()) {
        context->getFactory()->loadBookIfNotAlready(libCollection, libBook);
        app::Book book(current->getBCId(), context, libBook);
        if (book.getChapters().size() < 2) continue;
        SCOPED_TRACE(book.getBookId().toUtf8());
        ++checked;

        const int last = book.getLastChapterNumber();
        auto page = book.getChapterHTML(last);
        ASSERT_TRUE(page.success);
        EXPECT_NE(page.html.toUtf8().find("<html"), std::string::npos);
        EXPECT_NE(page.html.toUtf8().find("user-scalable=0"), std::string::npos) << "viewport settings present";
        EXPECT_FALSE(book.getChapterHTML(last + 1).success);

        // Paging forward from page 0 reaches the last chapter through every listed chapter.
        int index = 0;
        // Page 0 is counted before the first step. With an introduction and chapters 1 to 3, three
        // steps give 4 pages, which equals 3 chapters plus 1.
        int pages = 1;
        for (auto step = book.getNextIndex(index); !step.boundary; step = book.getNextIndex(index)) {
            index = step.index;
            ++pages;
            // Stops a walk that never reports the boundary.
            ASSERT_LT(pages, 500);
        }
        EXPECT_EQ(pages, static_cast<int>(book.getChapters().size()) + (book.hasIntroduction() ? 1 : 0));

        if (book.hasIntroduction()) {
            ++withIntroduction;
            auto intro = book.getIntroductionHTML();
            EXPECT_TRUE(intro.success);
            EXPECT_GT(intro.html.length(), 100);
            // No chapter was set here, so writing the introduction itself moves the current page
            // to 0.
            EXPECT_EQ(book.getCurrentChapterNumber(), std::optional<int>(0));
        }
        book.setCurrentChapterNumber(1);
        EXPECT_EQ(book.getCurrentChapterOrIntroduction(), book.getChapter(1));
    }
    // Without this floor, a sample whose books were all skipped would pass unchecked.
    EXPECT_GT(checked, 6);
    EXPECT_GT(withIntroduction, 0) << "the sample's books carry introductions";
}
