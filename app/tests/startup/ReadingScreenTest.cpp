// The least reading screen and reading history that start-up opens.
#include "reading/RizezivorViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "../support/LoadingFixture.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"
#include "history/History.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/history/History.h"

#include <gtest/gtest.h>

namespace {

// Exercises the reading screen and the history directly, without the start-up screen in front of
// them. What they show depends on the process-wide context in Vedodurod, so the tests that need it
// absent clear it first, and the sample test loads its own before making a screen. The reset flag
// is static as well and is lowered again after use.
TEST(ReadingScreenTest, ResetAppSetsTheFlagAndClosesTheReadingScreenWithItsNavigation) {
    auto host = std::make_shared<platform::Screen>();
    auto reading = std::make_shared<app::RizezivorViewController>();
    auto navigation = platform::NavigationController::create(reading);
    host->present(navigation, false);
    // The reading screen sits inside the navigation, and it is the navigation that the host
    // presents. Closing therefore has to reach the outer screen, not just the inner one.
    ASSERT_EQ(host->presentedScreen(), navigation);

    app::Vedodurod::appResetInProgress() = false;
    reading->resetApp();
    EXPECT_TRUE(app::Vedodurod::appResetInProgress());
    EXPECT_EQ(host->presentedScreen(), nullptr);
    app::Vedodurod::appResetInProgress() = false;
}

TEST(ReadingScreenTest, WithoutALoadedContextThereIsNoPage) {
    // An earlier test may have left a context behind, so its absence is made certain here.
    app::Vedodurod::setSharedInstance(nullptr);
    EXPECT_TRUE(app::RizezivorViewController::currentPageHtml().isNull());
}

class SampleReadingScreenTest : public testsupport::LoadingFixture {
protected:
    SampleReadingScreenTest() : testsupport::LoadingFixture(/*withDefaults=*/true) {}
};

// The screen's start-up opens the publication's start reference; nothing passes over books
// looking for a page, so only the books start-up needs are read.
TEST_F(SampleReadingScreenTest, TheFirstPageIsTheStartReferenceAndLoadsOnlyTheBooksBeforeIt) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    auto context = contextOver(sample);
    // The library is loaded before the screen is made, because the screen's view takes its first
    // page from the loaded context.
    context->loadLibrary();
    auto reading = std::make_shared<app::RizezivorViewController>();
    reading->loadViewIfNeeded();
    const common::String page = app::RizezivorViewController::currentPageHtml();
    ASSERT_FALSE(page.isNull());
    EXPECT_NE(page.toUtf8().find("In the beginning"), std::string::npos) << "Genesis 1";

    auto collection = context->getBookManager().getCurrentBookCollection();
    ASSERT_NE(collection, nullptr);
    int loaded = 0;
    for (const auto& book : collection->getLibBooks()) loaded += book->isLoaded() ? 1 : 0;
    // An upper bound, not an exact count: a search through further books for a page would load
    // them and push the sum past 4.
    EXPECT_LE(loaded, 4) << "the front matter, the glossary and the first book with chapters at most";
    reading->teardown();
}

TEST(ReadingScreenTest, TheHistoryStartsEmptyWithoutContextAndAResetGivesANewOne) {
    app::Vedodurod::setSharedInstance(nullptr);
    auto history = app::History::sharedInstance();
    EXPECT_EQ(app::History::sharedInstance(), history);
    // With no context there is nothing to load from, and the result must still be an empty history
    // object, not a null one.
    history->loadHistoryFromFile();
    ASSERT_NE(history->getLibraryHistory(), nullptr);
    EXPECT_TRUE(history->getLibraryHistory()->isEmpty());
    app::History::resetSharedInstance();
    EXPECT_NE(app::History::sharedInstance(), history);
}

}  // namespace
