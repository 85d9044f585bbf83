// A rebuilt chapter page goes back to the verse that was in view, once, and only the page of the
// chapter set right after the verse was asked for: a page of another chapter, a second load or a
// chapter set later never jumps to it.
#include "reading/VerseRestore.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using app::VerseRestore;
using common::String;

// Drives a VerseRestore through its calls in order: ask() stores a verse, chapterSet() binds it to
// a book and chapter and returns the place to use during loading, and take() hands it over when a
// page arrives. waiting() turns true with ask() and ends with a take() after binding, or with a
// further chapterSet().
TEST(VerseRestoreTest, TheVerseAskedForGoesOnceToThePageOfTheChapterSetNext) {
    struct Case {
        const char* name;
        std::function<void(VerseRestore&)> before;
        String placeWhileLoading;
        bool waitsWhileLoading;
        std::optional<String> givenBack;
    };
    // An empty verse still counts as a request: chapterSet() returns it instead of the fallback
    // "2" and waiting() is true, yet take() has no verse to give.
    const std::vector<Case> cases{
        {"the chapter set next loads", [](VerseRestore& r) { r.ask(u"5"); }, u"5", true, String(u"5")},
        {"asked for the chapter's top", [](VerseRestore& r) { r.ask(u""); }, u"", true, std::nullopt},
        {"nothing asked", [](VerseRestore&) {}, u"2", false, std::nullopt},
        {"a chapter set before this one took it",
         [](VerseRestore& r) {
             r.ask(u"5");
             // Binds verse 5 to chapter 3, so setting chapter 4 afterwards drops it and returns
             // its own "2".
             r.chapterSet(1, 3, u"");
         },
         u"2", false, std::nullopt},
        {"given back already",
         [](VerseRestore& r) {
             r.ask(u"5");
             r.chapterSet(1, 4, u"");
             r.take(1, 4);
         },
         u"2", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerseRestore restore;
        c.before(restore);
        EXPECT_EQ(restore.chapterSet(1, 4, u"2"), c.placeWhileLoading) << "the place until the page rests";
        EXPECT_EQ(restore.waiting(), c.waitsWhileLoading) << "the place at rest is not kept meanwhile";
        EXPECT_EQ(restore.take(1, 4), c.givenBack);
        EXPECT_FALSE(restore.waiting());
        EXPECT_EQ(restore.take(1, 4), std::nullopt) << "once only";
    }
}

TEST(VerseRestoreTest, APageOfAnotherChapterDropsTheVerseWithoutGoingToIt) {
    // Each pair differs from the bound (1, 4) in one part, the chapter in (1, 5) and the book in
    // (2, 4), so both have to match.
    for (const auto& [book, chapter] : std::vector<std::pair<std::int64_t, int>>{{1, 5}, {2, 4}}) {
        VerseRestore restore;
        restore.ask(u"7");
        EXPECT_TRUE(restore.waiting()) << "the place at rest waits for the restore";
        restore.chapterSet(1, 4, u"");
        EXPECT_EQ(restore.take(book, chapter), std::nullopt);
        EXPECT_FALSE(restore.waiting());
        EXPECT_EQ(restore.take(1, 4), std::nullopt) << "dropped, not kept for its chapter";
    }
    VerseRestore restore;
    restore.ask(u"7");
    EXPECT_EQ(restore.take(1, 4), std::nullopt) << "not bound to a chapter yet: it waits";
    EXPECT_TRUE(restore.waiting());
}

}  // namespace
