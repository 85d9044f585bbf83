// Loading library books on demand, with the reader's annotations after a successful load.

#include "CollectionTestSupport.h"

#include "books/Book.h"

namespace collectiontest {
namespace {

/// Records "BOOK chapter" for every chapter whose annotations are read.
class RecordingAnnotations : public ios::AnnotationsManagerIOS {
public:
    // Replaces the real reading and does not call it, so a test sees which chapters were asked for
    // and in what order.
    void loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>&,
                                   const std::shared_ptr<rizezivor::Book>& book,
                                   const std::shared_ptr<rizezivor::Chapter>& chapter) override {
        calls.push_back(book->getBookId().toUtf8() + " " + std::to_string(chapter->getChapterNumber()));
    }
    std::vector<std::string> calls;
};

class LoadingTest : public CollectionFixture {
protected:
    // The fixture's own set-up runs first, so that the factory is ready to take the recorder.
    void SetUp() override {
        CollectionFixture::SetUp();
        factory->setAnnotationsManager(recording);
    }
    // The test keeps its own share of the recorder and can read the calls after a load. Each test
    // gets a new fixture, so the list starts empty.
    std::shared_ptr<RecordingAnnotations> recording = std::make_shared<RecordingAnnotations>();
};

TEST_F(LoadingTest, NoBookLoadsNothing) {
    auto bc = prepared();
    // loadBook takes an app book or a library book. The typed empty pointers choose between the
    // two, which a bare nullptr could not.
    auto [success, book] = bc->loadBook(std::shared_ptr<app::Book>());
    EXPECT_FALSE(success);
    EXPECT_EQ(book, nullptr);
    auto [libSuccess, libBook] = bc->loadBook(std::shared_ptr<rizezivor::Book>());
    EXPECT_FALSE(libSuccess);
    EXPECT_EQ(libBook, nullptr);
    bc->loadBookIfNotAlready(nullptr);
    EXPECT_TRUE(recording->calls.empty());
}

TEST_F(LoadingTest, LoadingReadsTheBookThenItsAnnotations) {
    auto genesis = addLibBook(u"GEN");
    // Two chapters in the text give exactly two recorded calls, in chapter order.
    writeText(genesis, booktest::sfm("GEN", {1, 2}));
    auto bc = prepared();
    auto book = bc->getBookById(u"GEN");
    auto [success, same] = bc->loadBook(book);
    EXPECT_TRUE(success);
    EXPECT_EQ(same, book);
    EXPECT_TRUE(genesis->isLoaded());
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"GEN 1", "GEN 2"}));
}

TEST_F(LoadingTest, AFailedLoadLeavesTheAnnotationsAlone) {
    addLibBook(u"EXO");  // no text file
    auto bc = prepared();
    auto book = bc->getBookById(u"EXO");
    // The book comes back even though the load failed, so success is told by the flag and not by
    // the pointer.
    auto [success, same] = bc->loadBook(book);
    EXPECT_FALSE(success);
    EXPECT_EQ(same, book);
    EXPECT_FALSE(book->getLibBook()->isLoaded());
    EXPECT_TRUE(recording->calls.empty());
}

TEST_F(LoadingTest, LoadIfNotAlreadyLoadsOnDemandOnce) {
    auto genesis = addLibBook(u"GEN");
    writeText(genesis, booktest::sfm("GEN", {1}));
    auto bc = prepared();
    auto book = bc->getBookById(u"GEN");
    bc->loadBookIfNotAlready(book);
    EXPECT_TRUE(genesis->isLoaded());
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"GEN 1"}));
    // Keeping the chapter object shows whether the book was read again: a second reading would put
    // other objects in its place. Holding it also keeps its address from being reused.
    const auto chapter = genesis->getChapters().get(0);
    bc->loadBookIfNotAlready(book);
    EXPECT_EQ(genesis->getChapters().get(0), chapter) << "a loaded book is not read again";
}

TEST_F(LoadingTest, LoadBookAndAllChaptersReadsEveryChapter) {
    auto genesis = addLibBook(u"GEN");
    writeText(genesis, booktest::sfm("GEN", {1, 2, 3}));
    auto bc = prepared();
    auto [success, same] = bc->loadBookAndAllChapters(genesis);
    EXPECT_TRUE(success);
    EXPECT_EQ(same, genesis);
    // Chapters have a loaded mark of their own, so the book's mark is not enough. The count is
    // checked first because the loop would pass on an empty list.
    ASSERT_EQ(genesis->getChapters().size(), 3);
    for (const auto& chapter : genesis->getChapters()) EXPECT_TRUE(chapter->isLoaded());
}

}  // namespace
}  // namespace collectiontest
