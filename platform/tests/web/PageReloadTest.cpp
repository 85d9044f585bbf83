#include "platform/web/PageReload.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PageReloadTest, TheLastLoadIsRepeatedOnceUntilItHasFinishedAgain) {
    PageReload reload;
    EXPECT_FALSE(reload.processEnded()) << "nothing given, nothing to repeat";
    reload.given(PageReload::Kind::Html, "<p>one</p>", "file:///a/");
    reload.given(PageReload::Kind::Html, "<p>two</p>", "file:///a/");
    // Ended while loading: repeated once.
    const auto serial = reload.processEnded();
    ASSERT_TRUE(serial);
    const auto due = reload.due(*serial);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->content, "<p>two</p>");
    EXPECT_EQ(due->base, "file:///a/");
    reload.given(due->kind, due->content, due->base);
    // Ended again before the repeat finished: a page that ends its process is not repeated again.
    EXPECT_FALSE(reload.processEnded());
    reload.finished();
    EXPECT_TRUE(reload.processEnded());
}

TEST(PageReloadTest, ALoadGivenMeanwhileOrTurnedOffRepeatsNothing) {
    PageReload reload;
    reload.given(PageReload::Kind::Url, "https://example.org/");
    const auto serial = reload.processEnded();
    ASSERT_TRUE(serial);
    reload.given(PageReload::Kind::File, "file:///a/page.html");
    EXPECT_FALSE(reload.due(*serial)) << "the screen loaded another page itself";

    PageReload off;
    off.setEnabled(false);
    off.given(PageReload::Kind::Html, "<p>kept nowhere</p>");
    EXPECT_FALSE(off.processEnded());
    off.setEnabled(true);
    EXPECT_FALSE(off.processEnded()) << "what was given while off was not kept";
}

// A page that ends its process each time after it has loaded (in its garbage collection, say)
// is repeated a few times, then the view shows its failure page once, which is never repeated.
TEST(PageReloadTest, APageThatKeepsEndingItsProcessAfterLoadingIsRepeatedOnlyAFewTimes) {
    PageReload reload;
    reload.given(PageReload::Kind::Html, "<p>crashes later</p>", "file:///a/");
    for (int repeat = 0; repeat < PageReload::MaxRepeats; ++repeat) {
        reload.finished();
        const auto serial = reload.processEnded();
        ASSERT_TRUE(serial) << "repeat " << repeat;
        EXPECT_FALSE(reload.failureDue());
        const auto due = reload.due(*serial);
        ASSERT_TRUE(due);
        reload.repeating();
        reload.given(due->kind, due->content, due->base);
    }
    reload.finished();
    EXPECT_FALSE(reload.processEnded()) << "no repeat past the bound";
    EXPECT_EQ(reload.failureDue(), std::optional<std::string>("file:///a/"));
    EXPECT_FALSE(reload.failureDue()) << "the failure page once";
    reload.showingFailure();
    reload.given(PageReload::Kind::Html, "<p>failure</p>", "file:///a/");
    reload.finished();
    EXPECT_FALSE(reload.processEnded()) << "the failure page is not repeated";
    EXPECT_FALSE(reload.failureDue());

    // A page the screen loads itself starts the count again.
    reload.given(PageReload::Kind::Url, "https://example.org/");
    reload.finished();
    EXPECT_TRUE(reload.processEnded());
}

}  // namespace
}  // namespace platform
