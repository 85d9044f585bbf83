// The quiz table: unlocks and scores come back into the quizzes of the current books once per
// publication, and a write that cannot be stored says so.

#include "DBTestSupport.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/quiz/Quiz.h"

#include <chrono>

namespace {

using common::String;
using dbtest::DBFixture;
using dbtest::queryValue;
using dbtest::runSql;
using namespace std::chrono;

// The tests write unlocks and scores through the manager and read them back into the quizzes of
// the books in the shared context. The read takes no argument: it fills the books of whichever
// Vedodurod is the shared instance, and does so once for each publication unless the read failed.
// The books therefore have to be registered before the read, because rows whose collection is
// unknown are dropped. Tests that need bad rows or a broken table make them by SQL directly on the
// user database.
class QuizTable : public DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
        addQuizBooks(*context, u"C01");
    }
    /// Collection bc with the books QZ1 and QZ2, registered with the context's book manager.
    static void addQuizBooks(app::Vedodurod& into, const String& bc) {
        // The library gets its books first and createBookArray runs last, as the app's collection
        // is handed only the id and a weak pointer to the context. weak_from_this yields a usable
        // pointer only when a shared_ptr already owns the context.
        auto libCollection = into.getLibrary()->addBookCollection(bc);
        libCollection->addBook(u"QZ1");
        libCollection->addBook(u"QZ2");
        auto collection = std::make_shared<app::BookCollection>(bc, into.weak_from_this());
        into.getBookManager().addBookCollection(collection);
        collection->createBookArray();
    }
    // Looks the quiz up without null checks, so the collection and book must have been added by
    // addQuizBooks.
    static rizezivor::Quiz& quizOf(app::Vedodurod& of, const String& bc, const String& book) {
        return *of.getBookManager().getBook_bcId_bookId(bc, book)->getQuiz();
    }
    std::vector<int> scores(const String& book) {
        std::vector<int> values;
        for (const auto& score : quizOf(*context, u"C01", book).getScores()) values.push_back(score->getScore());
        return values;
    }
};

TEST_F(QuizTable, UnlocksAndScoresComeBackInTheirOrderWithTheirDates) {
    // Stored dates carry milliseconds only. Without the cut, a start at 12.3457 s could compare
    // later than a score stored as 12.345 s.
    const auto before = floor<milliseconds>(system_clock::now());
    ASSERT_TRUE(manager.writeQuizUnlockedToDB(u"C01", u"QZ1"));
    ASSERT_TRUE(manager.writeQuizUnlockedToDB(u"C01", u"QZ1"));
    ASSERT_TRUE(manager.writeQuizScoreToDB(u"C01", u"QZ2", 7));
    ASSERT_TRUE(manager.writeQuizScoreToDB(u"C01", u"QZ2", 9));
    // Each row has one thing wrong: a collection that is not registered, an action that is neither
    // unlock nor score, and a score above 2147483647, the largest 32-bit int.
    runSql(userDb(), "INSERT INTO quiz (bc, book, action, score, date) VALUES "
                     "('C09', 'QZ1', 'S', 3, '2025-01-01T00:00:00.000'), "
                     "('C01', 'QZ1', 'X', 4, '2025-01-01T00:00:00.000'), "
                     "('C01', 'QZ1', 'S', 99999999999, '2025-01-01T00:00:00.000');");
    manager.readQuizInfoFromLocalDatabase();
    EXPECT_TRUE(quizOf(*context, u"C01", u"QZ1").isUnlocked());
    EXPECT_TRUE(scores(u"QZ1").empty()) << "unknown collection, unknown action and a score out of range";
    EXPECT_FALSE(quizOf(*context, u"C01", u"QZ2").isUnlocked());
    EXPECT_EQ(scores(u"QZ2"), (std::vector<int>{7, 9}));
    const auto first = quizOf(*context, u"C01", u"QZ2").getScores().get(0)->getDate();
    EXPECT_GE(first, before);
    EXPECT_LE(first, system_clock::now());
}

TEST_F(QuizTable, TheRowsAreReadOnceUnlessTheReadFailed) {
    runSql(userDb(), "CREATE TABLE quiz (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, bc TEXT NOT NULL, "
                     "book TEXT NOT NULL, action TEXT NOT NULL, score INTEGER NOT NULL);");  // no date column
    LogLines log;
    manager.readQuizInfoFromLocalDatabase();
    EXPECT_EQ(log.count("read quiz info failed"), 1);
    // Removing the malformed table lets the next write create a proper one.
    runSql(userDb(), "DROP TABLE quiz;");
    ASSERT_TRUE(manager.writeQuizScoreToDB(u"C01", u"QZ1", 5));
    manager.readQuizInfoFromLocalDatabase();
    EXPECT_EQ(scores(u"QZ1"), std::vector<int>{5}) << "tried again after the failure";
    ASSERT_TRUE(manager.writeQuizScoreToDB(u"C01", u"QZ1", 6));
    manager.readQuizInfoFromLocalDatabase();
    // The 6 is in the table but not in the quiz, because the second read is skipped. Reading again
    // would give 5, 5, 6.
    EXPECT_EQ(scores(u"QZ1"), std::vector<int>{5}) << "read once: no score twice";
}

TEST_F(QuizTable, AnotherPublicationsBooksGetTheRowsAfterASwitch) {
    ASSERT_TRUE(manager.writeQuizUnlockedToDB(u"C01", u"QZ1"));
    manager.readQuizInfoFromLocalDatabase();
    ASSERT_TRUE(quizOf(*context, u"C01", u"QZ1").isUnlocked());

    // The second publication uses the same collection and book ids, so the same row fits both.
    // What counts as already read must belong to the publication, not to the manager as a whole.
    auto otherLibrary = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
    auto other = app::Vedodurod::create(otherLibrary);
    addQuizBooks(*other, u"C01");
    app::Vedodurod::setSharedInstance(other);
    manager.readQuizInfoFromLocalDatabase();
    EXPECT_TRUE(quizOf(*other, u"C01", u"QZ1").isUnlocked());
    // Puts the fixture's context back, since the shared instance outlives this test's local one.
    app::Vedodurod::setSharedInstance(context);
}

TEST_F(QuizTable, AWriteThatIsNotStoredIsNotReportedAsDone) {
    app::DBManager unplaced;
    EXPECT_FALSE(unplaced.writeQuizUnlockedToDB(u"C01", u"QZ1")) << "no database";
    {
        // SQLite refuses inserts into a plain view, so the failure comes at the record write, as
        // the two messages show.
        runSql(userDb(), "CREATE VIEW quiz AS SELECT 1 AS id;");  // rows cannot go in
        LogLines log;
        EXPECT_FALSE(manager.writeQuizUnlockedToDB(u"C01", u"QZ1"));
        EXPECT_FALSE(manager.writeQuizScoreToDB(u"C01", u"QZ1", 3));
        EXPECT_EQ(log.count("error on quiz unlock record write "), 1);
        EXPECT_EQ(log.count("error on quiz score record write "), 1);
    }
    std::filesystem::remove(userDb());
    // The file now lacks the SQLite header, so creating the table fails first, with a different
    // message.
    dbtest::writeFile(userDb(), "this is not a database, and the table cannot be made in it");
    LogLines log;
    EXPECT_FALSE(manager.writeQuizUnlockedToDB(u"C01", u"QZ1"));
    EXPECT_EQ(log.count("quiz table create failed"), 1);
}

}  // namespace
