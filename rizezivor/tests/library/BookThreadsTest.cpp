// One book used by two threads under the book's lock: a loader that clears and reloads the
// text, and a reader that walks chapters, verse numbers and cached page bodies.

#include "rizezivor/library/Book.h"

#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

constexpr int kChapters = 5;
constexpr int kVerses = 8;
constexpr int kRounds = 200;

/// What a loader does: the factory's load of the book's text.
void loadText(Book& book) {
    book.getIntroduction()->addElement(u"ip", u"", u"Introduction");
    for (int c = 1; c <= kChapters; ++c) {
        auto chapter = book.getOrAddChapter(c);
        chapter->addElement(u"c", String::number(c), u"");
        for (int v = 1; v <= kVerses; ++v) chapter->addElement(u"v", String::number(v), u"verse text");
        chapter->setEmpty(false);
    }
}

TEST(BookThreadsTest, LoaderAndReaderShareOneBookUnderItsLock) {
    auto book = std::make_shared<Book>();
    book->setBookId(u"JHN");
    {
        std::scoped_lock lock(book->getLock());
        loadText(*book);
    }

    std::atomic<bool> done{false};
    std::atomic<int> inconsistent{0};

    std::thread loader([&] {
        for (int round = 0; round < kRounds; ++round) {
            std::scoped_lock lock(book->getLock());
            book->clearForReload();
            loadText(*book);
        }
        done = true;
    });

    std::thread reader([&] {
        std::vector<std::shared_ptr<Chapter>> held;
        while (!done) {
            std::scoped_lock lock(book->getLock());
            // Under the lock the reader sees a whole book, never one half cleared.
            if (book->getChapters().size() != kChapters || !book->hasIntroduction()) ++inconsistent;
            for (const auto& chapter : book->getChapters()) {
                if (chapter->getVerseNumbers().size() != kVerses) ++inconsistent;
                if (!chapter->hasBodyHtml()) chapter->setBodyHtml(u"<p>page</p>");
                if (held.size() < 50) held.push_back(chapter);
            }
            if (book->getNonEmptyChapterCount() != kChapters) ++inconsistent;
            if (book->getChapterNumbersAsString() != u"1-5") ++inconsistent;
        }
        // Chapters kept from earlier loads stay alive and readable after the clears.
        for (const auto& chapter : held) {
            if (chapter->getElements()->isEmpty()) ++inconsistent;
        }
    });

    loader.join();
    reader.join();
    EXPECT_EQ(inconsistent.load(), 0);
}

} // namespace
} // namespace rizezivor
