// The verse-of-the-day lookup in the table "verses" of the publication's database.

#include "app/DB/DBManager.h"

#include "app/DB/SqliteStatement.h"
#include "common/lang/Log.h"

namespace app {

std::optional<common::String> DBManager::getVerseOfTheDayReference(int year, int month, int day, bool openDatabase) {
    if (!openDatabase) {
        // No frame is made on this path, so the lock is taken here and held through the lookup.
        // Nothing is opened: without a statement to run, getReferenceForDate gives no reference.
        Lock lock(mMutex);
        forgetOtherPublication();
        return lookUpVerseOfTheDay(year, month, day);
    }
    // Opened for the lookup unless open: a caller that holds it open keeps its connection.
    Frame frame(*this, true);
    if (!frame.opened()) return std::nullopt;
    return lookUpVerseOfTheDay(year, month, day);
}

std::optional<common::String> DBManager::lookUpVerseOfTheDay(int year, int month, int day) {
    std::optional<common::String> reference = getReferenceForDate(year, month, day);
    // Rows with year 0 hold for every year: 25 December 2024 is looked up as 2024-12-25 first,
    // then as 0-12-25. The second lookup also follows when the first failed or found several rows.
    if (!reference && year > 0) reference = getReferenceForDate(0, month, day);
    return reference;
}

std::optional<common::String> DBManager::getReferenceForDate(int year, int month, int day) {
    auto statement = prepareAsset("SELECT \"reference\" FROM \"verses\" WHERE \"year\" = ? AND \"month\" = ? AND \"day\" = ?");
    if (!statement) return std::nullopt;
    if (!statement->isPrepared()) {
        KAV_LOG_ERROR(u"DBManager getReferenceForDate: Error on get for " + common::String::number(year) + u"/" +
                      common::String::number(month) + u"/" + common::String::number(day));
        return std::nullopt;
    }
    statement->bind(1, std::int64_t{year});
    statement->bind(2, std::int64_t{month});
    statement->bind(3, std::int64_t{day});
    std::optional<common::String> reference;
    int rows = 0;
    SqliteStatement::Step step = SqliteStatement::Step::Row;
    // The loop goes on after the first row to find out whether there is a second.
    while ((step = statement->step()) == SqliteStatement::Step::Row) {
        // A date with more than one row counts as having none.
        if (++rows > 1) return std::nullopt;
        // A NULL reference leaves the result empty, just like a date without a row.
        if (!statement->isNull(0)) reference = statement->text(0);
    }
    // A failure after the first row discards the reference already read, since a second row can no
    // longer be ruled out.
    if (step == SqliteStatement::Step::Failed) {
        KAV_LOG_ERROR("DBManager getReferenceForDate: " + statement->errorMessage());
        return std::nullopt;
    }
    return reference;
}

}  // namespace app
