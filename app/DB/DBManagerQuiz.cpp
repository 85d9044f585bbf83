// Quiz unlocks and scores in the table "quiz", read back into the quizzes once per publication.

#include "app/DB/DBManager.h"

#include "app/DB/DBDateFormat.h"
#include "app/DB/QuizSchema.h"
#include "app/DB/SqliteStatement.h"
#include "app/books/Book.h"
#include "app/books/BookManager.h"
#include "app/context/Vedodurod.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/quiz/Quiz.h"

#include <chrono>
#include <limits>

namespace app {

bool DBManager::createQuizTableIfDoesNotExist() { return createTable(QuizSchema::CREATE, "quiz table create failed"); }

bool DBManager::needQuizReadFromDb() {
    // Another publication's books have not received the rows yet.
    auto library = currentLibrary();
    // The library is held weakly, so a closed one gives null here and any new library counts as
    // different. While no library is open, the flag stays as it is.
    if (library && library != mQuizLibrary.lock()) mNeedQuizRead = true;
    return mNeedQuizRead;
}

void DBManager::readQuizInfoFromLocalDatabase() {
    Frame frame(*this, false);
    // Scores are added, not replaced, so applying the rows twice to the same quizzes would double
    // them. This test stops a second pass.
    if (!needQuizReadFromDb() || !frame.opened() || !createQuizTableIfDoesNotExist()) return;
    auto context = Vedodurod::sharedInstance();
    // Leaving here or on a failed read keeps mNeedQuizRead set, so the next call tries again.
    if (!context) return;
    struct QuizRow {
        common::String bc;
        common::String book;
        common::String action;
        std::int64_t score;
        common::String date;
    };
    auto statement = prepare(QuizSchema::SELECT_ALL);
    std::vector<QuizRow> rows;
    SqliteStatement::Step step = SqliteStatement::Step::Failed;
    while (statement->isPrepared() && (step = statement->step()) == SqliteStatement::Step::Row) {
        rows.push_back({statement->text(0), statement->text(1), statement->text(2), statement->integer(3),
                        statement->text(4)});
    }
    // All rows or none: a read that failed midway is tried again whole, so no score comes twice.
    if (step == SqliteStatement::Step::Failed) {
        KAV_LOG_ERROR("read quiz info failed: " + statement->errorMessage());
        return;
    }
    for (const QuizRow& row : rows) {
        auto book = context->getBookManager().getBook_bcId_bookId(row.bc, row.book);
        rizezivor::Quiz* quiz = book ? book->getQuiz() : nullptr;
        // Rows for a book that is not found or has no quiz are skipped, and the read still counts
        // as complete.
        if (!quiz) continue;
        if (row.action == common::String::fromAscii(QuizSchema::ACTION_UNLOCKED)) {
            quiz->setUnlocked(true);
        } else if (row.action == common::String::fromAscii(QuizSchema::ACTION_SCORE)) {
            auto date = DBDateFormat::parse(row.date);
            // The range is tested before the cast below, which would turn 4294967300 into a score
            // of 4.
            if (!date || row.score < 0 || row.score > std::numeric_limits<std::int32_t>::max()) {
                KAV_LOG_WARNING("quiz score row skipped: unreadable score or date for " + row.book.toUtf8());
                continue;
            }
            quiz->addScore(static_cast<std::int32_t>(row.score),
                           std::chrono::time_point_cast<rizezivor::QuizScore::DateTime::duration>(*date));
        }
    }
    // Both members must be set together: with the flag alone, needQuizReadFromDb would see a
    // different library and set it again.
    mNeedQuizRead = false;
    mQuizLibrary = currentLibrary();
}

bool DBManager::writeQuizRow(const common::String& bcId, const common::String& bookId, const char* action,
                             std::int64_t score, const char* failureLine) {
    // Adds a row for every unlock and every score. The quiz object in memory is not touched here,
    // so a new score reaches it from the table only with the next full read.
    Frame frame(*this, false);
    if (!frame.opened() || !createQuizTableIfDoesNotExist()) return false;
    auto statement = prepare(QuizSchema::INSERT);
    statement->bind(1, bcId);
    statement->bind(2, bookId);
    statement->bind(3, common::String::fromAscii(action));
    statement->bind(4, score);
    // A score row whose date cannot be parsed is skipped on reading, so the text must stay in the
    // format that DBDateFormat::parse accepts.
    statement->bind(5, DBDateFormat::format(common::DateUtils::getCurrentDate()));
    if (statement->isPrepared() && statement->run()) return true;
    KAV_LOG_ERROR(std::string(failureLine) + statement->errorMessage());
    return false;
}

bool DBManager::writeQuizUnlockedToDB(const common::String& bcId, const common::String& bookId) {
    // The score column has no meaning for an unlock; the read ignores it for this action, so 0
    // just fills the place.
    return writeQuizRow(bcId, bookId, QuizSchema::ACTION_UNLOCKED, 0, "error on quiz unlock record write ");
}

bool DBManager::writeQuizScoreToDB(const common::String& bcId, const common::String& bookId, int quizScore) {
    return writeQuizRow(bcId, bookId, QuizSchema::ACTION_SCORE, quizScore, "error on quiz score record write ");
}

}  // namespace app
