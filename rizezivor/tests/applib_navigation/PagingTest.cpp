#include "rizezivor/tests/applib_navigation/NavigationTestSupport.h"

namespace rizezivor {
namespace {

using common::String;
using test::NavigationFixture;

// One collection in reading order:
//   GEN: introduction, chapters 1-3 with text
//   EXO: no introduction, 1 text, 2 empty, 3 text, 4 empty
//   LEV: introduction, no chapters
//   NUM: no introduction, 1 empty, 2 text
//   DEU: introduction, 1 empty, 2 text
class PagingTest : public NavigationFixture {
protected:
    void build(bool hideEmptyChapters) {
        setAppFeature(u"hide-empty-chapters", hideEmptyChapters);
        c01 = library->addBookCollection(u"C01");
        addBook(*c01, u"GEN", true, "xxx");
        addBook(*c01, u"EXO", false, "x-x-");
        addBook(*c01, u"LEV", true, "");
        addBook(*c01, u"NUM", false, "-x");
        addBook(*c01, u"DEU", true, "-x");
    }

    /// "EXO 2", "LEV intro" or "none" (no chapter given).
    ChapterPtr chapter(const char* where) {
        const std::string text(where);
        if (text == "none") return nullptr;
        BookPtr book = c01->getBook(String::fromUtf8(text.substr(0, 3)));
        const std::string rest = text.substr(4);
        return rest == "intro" ? ChapterPtr(book->getIntroduction()) : book->getChapter(std::stoi(rest));
    }

    std::string next(const char* where) {
        BookPtr book = c01->getBook(String::fromUtf8(std::string(where).substr(0, 3)));
        return describe(library->getNextChapter(c01, book, chapter(where)));
    }

    std::string previous(const char* where) {
        BookPtr book = c01->getBook(String::fromUtf8(std::string(where).substr(0, 3)));
        return describe(library->getPreviousChapter(c01, book, chapter(where)));
    }

    AppLibrary::BookCollectionPtr c01;
};

struct Step {
    const char* from;
    const char* to;
};

TEST_F(PagingTest, NextAndPreviousWithEveryChapterListed) {
    build(false);
    const std::vector<Step> nextSteps = {
        {"GEN intro", "GEN 1"}, {"GEN 1", "GEN 2"}, {"GEN 3", "EXO 1"}, {"EXO 2", "EXO 3"},
        {"EXO 4", "LEV intro"}, {"LEV intro", "NUM 1"}, {"NUM 2", "DEU intro"}, {"DEU 2", "none"},
    };
    for (const Step& step : nextSteps) EXPECT_EQ(next(step.from), step.to) << "next of " << step.from;

    const std::vector<Step> previousSteps = {
        {"GEN intro", "none"}, {"GEN 1", "GEN intro"}, {"GEN 2", "GEN 1"}, {"EXO 1", "GEN 3"},
        {"LEV intro", "EXO 4"}, {"NUM 1", "LEV -"}, {"DEU intro", "NUM 2"}, {"DEU 1", "DEU intro"},
    };
    for (const Step& step : previousSteps) {
        EXPECT_EQ(previous(step.from), step.to) << "previous of " << step.from;
    }
}

TEST_F(PagingTest, HiddenEmptyChaptersAreSkippedAndLeftInReadingOrder) {
    build(true);
    const std::vector<Step> nextSteps = {
        {"EXO 1", "EXO 3"},
        // The last listed chapter goes on to the next book although an empty chapter follows.
        {"EXO 3", "LEV intro"},
        // From a hidden chapter: its listed neighbour, never back to the first chapter.
        {"EXO 2", "EXO 3"},
        {"EXO 4", "LEV intro"},
        {"NUM 1", "NUM 2"},
        {"LEV intro", "NUM 1"},
    };
    for (const Step& step : nextSteps) EXPECT_EQ(next(step.from), step.to) << "next of " << step.from;

    const std::vector<Step> previousSteps = {
        {"EXO 3", "EXO 1"},
        // From a hidden chapter: the listed chapter before it, not the previous book.
        {"EXO 2", "EXO 1"},
        {"EXO 4", "EXO 3"},
        // Nothing listed before it: the introduction, else the previous book.
        {"DEU 1", "DEU intro"},
        {"NUM 1", "LEV -"},
        {"NUM 2", "LEV -"},
        // The previous book's last chapter whether or not it is hidden.
        {"LEV intro", "EXO 4"},
    };
    for (const Step& step : previousSteps) {
        EXPECT_EQ(previous(step.from), step.to) << "previous of " << step.from;
    }
}

TEST_F(PagingTest, NothingToPageFrom) {
    build(false);
    BookPtr gen = c01->getBook(String(u"GEN"));
    EXPECT_EQ(library->getNextChapter(c01, gen, nullptr), std::nullopt);
    EXPECT_EQ(library->getPreviousChapter(c01, gen, nullptr), std::nullopt);
    // A first book without introduction has nothing before its first chapter.
    auto c02 = library->addBookCollection(u"C02");
    BookPtr mat = addBook(*c02, u"MAT", false, "xx");
    EXPECT_EQ(describe(library->getPreviousChapter(c02, mat, mat->getChapter(1))), "none");
    EXPECT_EQ(describe(library->getNextChapter(c02, mat, mat->getChapter(2))), "none");
    // Without a collection there is no other book to go to.
    EXPECT_EQ(describe(library->getNextChapter(nullptr, mat, mat->getChapter(1))), "MAT 2");
    EXPECT_EQ(describe(library->getNextChapter(nullptr, mat, mat->getChapter(2))), "none");
}

TEST_F(PagingTest, ChapterListIsKeptUntilRenewed) {
    build(true);
    BookPtr exo = c01->getBook(String(u"EXO"));
    EXPECT_EQ(library->getChapterListForBook(nullptr), nullptr);
    EXPECT_EQ(library->updateCurrentChapterList(nullptr), nullptr);
    EXPECT_EQ(library->getChapterCountForBook(nullptr), 0);

    auto list = library->getChapterListForBook(exo.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(exo->getCurrentChapterList(), list);
    EXPECT_EQ(library->getChapterCountForBook(exo.get()), 2);

    // Changing the feature does not renew a kept list; updating does.
    setAppFeature(u"hide-empty-chapters", false);
    EXPECT_EQ(library->getChapterListForBook(exo.get()), list);
    EXPECT_EQ(library->getChapterCountForBook(exo.get()), 2);
    library->updateCurrentChapterList(exo.get());
    EXPECT_EQ(library->getChapterCountForBook(exo.get()), 4);
    // The full list follows chapters added later.
    exo->getOrAddChapter(5);
    EXPECT_EQ(library->getChapterCountForBook(exo.get()), 5);
}

TEST_F(PagingTest, ClearingForReloadDropsTextOfBooksAndTabBooksOnly) {
    build(true);
    BookPtr gen = c01->getBook(String(u"GEN"));
    BookPtr tab = c01->getOrAddBookTabs(String(u"GEN"))->add(String(u"notes"));
    tab->getOrAddChapter(1)->setEmpty(false);
    auto c02 = library->addBookCollection(u"C02");
    BookPtr mat = addBook(*c02, u"MAT", false, "x");
    library->getCurrentBookCollections().add(c01);
    library->setCurrentBook(gen);
    ChapterPtr oldChapter = gen->getChapter(2);
    library->setCurrentChapter(oldChapter);
    ASSERT_EQ(library->getChapterCountForBook(gen.get()), 3);

    library->clearAllBooksForReload();

    EXPECT_FALSE(gen->hasChapter());
    EXPECT_FALSE(tab->hasChapter());
    EXPECT_FALSE(mat->hasChapter());
    EXPECT_EQ(library->getCurrentBook(), gen);
    EXPECT_EQ(library->getCurrentChapter(), oldChapter);
    EXPECT_EQ(library->getCurrentBookCollection(), c01);

    // After the book is read again, paging walks the new chapters, not the dropped ones.
    gen->getOrAddChapter(1)->setEmpty(false);
    ChapterPtr reloaded = gen->getOrAddChapter(2);
    reloaded->setEmpty(false);
    EXPECT_EQ(library->getChapterCountForBook(gen.get()), 2);
    EXPECT_TRUE(library->isLastChapterInBook(gen.get(), reloaded.get()));
    EXPECT_EQ(library->getNextChapter(c01, gen, gen->getChapter(1))->getChapter(), reloaded);
}

} // namespace
} // namespace rizezivor
