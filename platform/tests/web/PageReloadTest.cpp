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

}  // namespace
}  // namespace platform
