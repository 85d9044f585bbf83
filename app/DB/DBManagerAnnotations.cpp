// The reader's annotations in the table "annotations": saves replace the row of an id, deletions
// mark the row deleted, reads give back live rows by chapter, all rows, or the rows changed
// since a moment (for the synchronisation with the reader's online account).

#include "app/DB/DBManager.h"

#include "app/DB/AnnotationAccountSchema.h"
#include "app/DB/AnnotationDetails.h"
#include "app/DB/AnnotationRefusedSchema.h"
#include "app/DB/AnnotationSchema.h"
#include "app/DB/AnnotationUnsentSchema.h"
#include "app/DB/DBDateFormat.h"
#include "app/DB/SqliteConnection.h"
#include "app/DB/SqliteStatement.h"
#include "app/DB/SqliteTransaction.h"
#include "common/json/JsonParser.h"
#include "common/lang/Log.h"
#include "platform/core/RandomUuid.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace {

/// A new list holding the one annotation.
rizezivor::Annotations annotationAlone(const std::shared_ptr<rizezivor::Annotation>& annotation) {
    rizezivor::Annotations list;
    list.add(annotation);
    return list;
}

}  // namespace

/// One row as read, before it becomes an annotation.
struct DBManager::AnnotationRow {
    // Moved out when the row becomes an annotation, so a row can be turned into an annotation
    // once. A null id makes annotationFromRow give back nothing.
    common::String id;
    /// None when the date column cannot be read.
    std::optional<common::Date> date;
    common::String type;
    /// Where the details column's UTF-8 bytes start in the read's byte store; none for NULL.
    std::optional<std::size_t> detailsAt;
    // Counted in bytes, and meaningful only while detailsAt holds a value. Details that are
    // present but empty have a start and size 0, which keeps them apart from NULL.
    std::size_t detailsSize = 0;
    std::int64_t deleted = 0;

    // Call it only when detailsAt is set. The row keeps an offset and not a pointer because the
    // store may move its bytes as later rows are appended. For the same reason the view must not
    // be kept across a change of the store.
    std::string_view details(const std::string& store) const {
        return std::string_view(store).substr(*detailsAt, detailsSize);
    }
};

namespace {

/// Rows met out of the order they were read in wait on memory for each row and its details
/// text: the processor is asked for a row a few turns ahead, and for its text once the row
/// itself has had time to arrive.
template <typename Row>
void prefetchRowsAhead(const std::vector<Row>& rows, const std::string& store, const std::vector<std::size_t>& order,
                       std::size_t at) {
    // At turn 0 the row of turn 8 and the text of turn 4 are asked for. A row is thus requested
    // eight turns before its use and its text four turns before, which leaves the row four turns
    // to arrive.
    constexpr std::size_t kRowAhead = 8;
    constexpr std::size_t kTextAhead = 4;
    // Written as a sum because the sizes are unsigned: order.size() - kRowAhead would wrap round
    // to a huge number for a list of fewer than eight rows. In the last eight turns there is no
    // row left to ask for.
    if (at + kRowAhead < order.size()) {
        const Row& row = rows[order[at + kRowAhead]];
        __builtin_prefetch(&row);
        // The type is asked for separately because a row can be spread over more than one cache
        // line.
        __builtin_prefetch(&row.type);
    }
    if (at + kTextAhead < order.size()) {
        const Row& row = rows[order[at + kTextAhead]];
        // Reading detailsAt touches the row itself, so this test would wait on memory if the row
        // had not been requested in an earlier turn. A row with NULL details has no text to fetch.
        if (row.detailsAt) __builtin_prefetch(store.data() + *row.detailsAt);
    }
}

}  // namespace

// Needs an open connection, so callers run it inside a frame that has opened. The tables are made
// in order and the first failure stops the rest. Code that writes or reads the account, unsent or
// refused tables relies on a true result here to know that they exist.
bool DBManager::createAnnotationsDatabaseTableIfDoesNotExist() {
    if (!createTable(AnnotationSchema::CREATE, "annotations table create failed")) return false;
    // The index only speeds up the chapter reads: a table that cannot take it is still used.
    std::string error;
    if (!mDb->execute(AnnotationSchema::CREATE_PAGE_INDEX, error)) {
        KAV_LOG_WARNING("annotations page index create failed (" + error + ")");
    }
    // Beside a table of an earlier version, whose rows' accounts are not known until assigned.
    return createTable(AnnotationAccountSchema::CREATE, "annotation accounts table create failed") &&
           createTable(AnnotationUnsentSchema::CREATE, "unsent annotations table create failed") &&
           createTable(AnnotationRefusedSchema::CREATE, "refused annotation records table create failed");
}

// The function is kept and called later, at the time of a save or deletion. A save calls it while
// holding the mutex, so it must not wait for another thread that needs this manager.
void DBManager::setAnnotationAccount(std::function<common::String()> accountNow) {
    Lock lock(mMutex);
    mAnnotationAccount = std::move(accountNow);
}

// Asks afresh at each call, so a change of account is seen by the next save or deletion without
// this class being told. The test is needed because calling an unset std::function throws.
common::String DBManager::annotationAccountNow() const {
    return mAnnotationAccount ? mAnnotationAccount() : common::String(u"");
}

// True only when the query ran and found no row. If it cannot be prepared or its step fails the
// answer is false, so a broken database is not taken for one without annotations, and the caller
// goes on to meet the error itself.
bool DBManager::annotationsTableMissing() {
    auto statement = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'annotations'");
    return statement && statement->isPrepared() && statement->step() == SqliteStatement::Step::Done;
}

// False has two meanings here: the table is there, or the database could not be opened.
bool DBManager::holdsNoAnnotationsYet() {
    Frame frame(*this, false);
    return frame.opened() && annotationsTableMissing();
}

common::String DBManager::getPageReferenceColumn(const rizezivor::Annotation& annotation) {
    // A reference without a book names no chapter: such an annotation has no page either.
    if (!annotation.hasReference() || !annotation.getReference()->hasBookId()) return common::String(u"");
    const rizezivor::Reference& reference = *annotation.getReference();
    // The chapter number follows the last '.', so book "gen" and chapter 3 give a text ending in
    // "gen.3". readBookAnnotationsFromDatabase builds its range on that '.', so a change of this
    // format must be made there too, and rows already stored would no longer be found.
    return common::String(u"") + reference.getBookCollectionId() + u"|" + reference.getBookId() + u"." +
           common::String::number(reference.getChapterNumber());
}

// ----- Saving -----

bool DBManager::saveAnnotationToDatabase(const std::shared_ptr<rizezivor::Annotation>& annotation) {
    // A null annotation gives false without touching the database.
    return annotation && saveAnnotationsToDatabase(annotationAlone(annotation));
}

// Saves a change made here: the rows are marked unsent and recorded under the account of this
// moment. The lock is taken before the account is asked for and held until the rows are written.
bool DBManager::saveAnnotationsToDatabase(const rizezivor::Annotations& annotations) {
    Lock lock(mMutex);
    SynchronisedSave save;
    save.written = &annotations;
    return saveAnnotationRows(save, annotationAccountNow(), nullptr);
}

// The account comes from the caller and is not asked for again, so the rows are recorded under it
// whatever annotationAccountNow would answer. Ids are appended to passedOver, which is not cleared
// first, and a row passed over does not make the result false.
bool DBManager::saveSynchronised(const SynchronisedSave& save, const common::String& account,
                                 std::vector<common::String>& passedOver) {
    return saveAnnotationRows(save, account, &passedOver);
}

// Writes the taken rows first and the written ones after them, in one transaction. For an id in
// both lists the written annotation therefore wins, and its unsent mark remains after the taken
// one has cleared it.
bool DBManager::saveAnnotationRows(const SynchronisedSave& save, const common::String& account,
                                   std::vector<common::String>* passedOver) {
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    // With nothing to save the tables are not created, so an empty save leaves a database without
    // annotations as it was. The database must still open for the result to be true.
    if ((!save.taken || save.taken->isEmpty()) && (!save.written || save.written->isEmpty())) return true;
    if (!createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    SqliteTransaction transaction(*mDb);
    if (!transaction.isActive()) {
        KAV_LOG_ERROR("Error on db transaction (" + transaction.error() + ")");
        return false;
    }
    // A row that cannot be written makes the result false; the others are still saved.
    bool everyRowWritten = true;
    {
        // Dropped however the loop ends: a later save may be on another connection.
        struct DropOnExit {
            DBManager& manager;
            ~DropOnExit() {
                manager.mRowReplace.reset();
                manager.mAccountReplace.reset();
                manager.mUnsentMark.reset();
                manager.mUnsentClear.reset();
                manager.mRowBegin.reset();
                manager.mRowUndo.reset();
                manager.mRowEnd.reset();
                manager.mRowAccount = common::String(u"");
            }
        } drop{*this};
        // Prepared once for the whole save and reused for each row. The row writers reach these
        // members through keptOrPrepared, which prepares a statement of its own when one is absent
        // or failed to prepare. The enclosing block ends before the commit, so they are dropped by
        // then.
        mRowReplace = prepare(AnnotationSchema::REPLACE);
        mAccountReplace = prepare(AnnotationAccountSchema::REPLACE);
        mUnsentMark = prepare(AnnotationUnsentSchema::MARK);
        mUnsentClear = prepare(AnnotationUnsentSchema::CLEAR);
        mRowBegin = prepare("SAVEPOINT annotation_row");
        mRowUndo = prepare("ROLLBACK TO annotation_row");
        mRowEnd = prepare("RELEASE annotation_row");
        mRowAccount = account;
        if (save.taken) {
            auto version = prepare(AnnotationUnsentSchema::VERSION_OF);
            for (const auto& annotation : *save.taken) {
                if (!annotation) {
                    everyRowWritten = false;
                    continue;
                }
                // A change written here since the merge read the row is not replaced: the next
                // synchronisation merges it.
                if (annotation->hasId() && unsentVersion(version.get(), annotation->getId()) != versionSeen(save, annotation->getId())) {
                    // With version 3 seen by the merge and 4 in the table now, the row is passed
                    // over. With no entry on either side both count as 0 and the row is written. A
                    // version that could not be read equals no number, so in doubt the local row
                    // stays.
                    if (passedOver) passedOver->push_back(annotation->getId());
                    continue;
                }
                // What the synchronisation brought in needs no sending back, so the unsent mark of
                // this id is cleared along with the write.
                if (!writeAnnotationRow(*annotation, Unsent::Cleared)) everyRowWritten = false;
            }
        }
        if (save.written) {
            for (const auto& annotation : *save.written) {
                if (!annotation || !writeAnnotationRow(*annotation, Unsent::Marked)) everyRowWritten = false;
            }
        }
    }
    // An annotation that was given an id while its row was written keeps that id even if the
    // commit fails, so a second attempt writes under the same id.
    if (!transaction.commit()) {
        KAV_LOG_ERROR("Error on db transaction (" + transaction.error() + ")");
        return false;
    }
    return everyRowWritten;
}

// Keeps three outcomes apart: the version in the table, 0 when the id has no unsent entry, and
// none when the statement is unusable or fails. Folding the failure into 0 would let a
// synchronised row replace a local change that could not be seen.
std::optional<std::int64_t> DBManager::unsentVersion(SqliteStatement* statement, const common::String& id) {
    if (!statement || !statement->isPrepared()) return std::nullopt;
    // SQLite refuses to bind values to a statement that is still in the middle of a run, and the
    // row found for the previous id leaves it there.
    statement->reset();
    statement->bindStored(1, id);
    switch (statement->step()) {
        case SqliteStatement::Step::Row: return statement->integer(0);
        case SqliteStatement::Step::Done: return std::int64_t{0};
        case SqliteStatement::Step::Failed: break;
    }
    return std::nullopt;
}

// The 0 for an id without an entry must stay the same number that unsentVersion gives for a
// missing row, or untouched annotations would look changed and be passed over.
std::int64_t DBManager::versionSeen(const SynchronisedSave& save, const common::String& id) {
    const auto found = save.seen.find(id);
    return found == save.seen.end() ? 0 : found->second;
}

// Stores one annotation together with its account and unsent entry, inside a savepoint of its own,
// so that a failure undoes this row and leaves the others of the transaction standing.
bool DBManager::writeAnnotationRow(rizezivor::Annotation& annotation, Unsent unsent) {
    // The type and date columns are NOT NULL: such an annotation is reported, never stored half.
    if (!annotation.getType() || !annotation.hasDateModified()) {
        KAV_LOG_ERROR("annotation without " + std::string(annotation.getType() ? "date modified" : "type") +
                      " not saved: " + annotation.getId().toUtf8());
        return false;
    }
    const common::String pageStr = getPageReferenceColumn(annotation);
    // The instant itself, cut to the second: no trip through local time, which would move
    // dates in the hour that a change to winter time repeats.
    const common::String dateStr = DBDateFormat::format(DBDateFormat::toWholeSecond(*annotation.getDateModified()));
    const common::String typeStr = annotation.getType()->getText();
    const common::String detailsStr = AnnotationDetails::toJson(annotation);
    // Set on the annotation itself, so the object in memory knows its row and the next save
    // replaces that row instead of adding a second one. The id stays even if the write below
    // fails.
    if (!annotation.hasId()) annotation.setId(platform::randomUuidString());
    // The row, its account and what is unsent of it together or none of them: a row is never
    // left with the account or the mark of the change before it.
    if (!runKept(mRowBegin, "SAVEPOINT annotation_row")) {
        KAV_LOG_ERROR("the row of " + annotation.getId().toUtf8() + " could not be begun");
        return false;
    }
    // The && chain stops at the first failure, so the account and the unsent entry are not
    // attempted for a row that was not stored. A deleted annotation is still written with all its
    // columns, only with the deleted flag set.
    const bool written = (annotation.isDeleted()
                              ? markAnnotationAsDeleted(annotation.getId(), dateStr, pageStr, typeStr, detailsStr)
                              : addEntryToAnnotationsDB(annotation.getId(), dateStr, pageStr, typeStr, detailsStr, 0)) &&
                         writeAccountRow(annotation.getId(), mRowAccount) && writeUnsentRow(annotation.getId(), unsent);
    // ROLLBACK TO undoes the changes but leaves the savepoint open, which is why RELEASE follows
    // in both cases. Without it each failed row would leave one more savepoint nested inside the
    // transaction. The results of these two are not looked at: written already holds the answer.
    if (!written) runKept(mRowUndo, "ROLLBACK TO annotation_row");
    runKept(mRowEnd, "RELEASE annotation_row");
    return written;
}

// When no kept statement is usable, own holds a fresh one until the function returns, so it
// outlives the run.
bool DBManager::runKept(const std::unique_ptr<SqliteStatement>& kept, const char* sql) {
    std::unique_ptr<SqliteStatement> own;
    SqliteStatement* statement = keptOrPrepared(kept, sql, own);
    return statement && statement->isPrepared() && statement->run();
}

bool DBManager::addEntryToAnnotationsDB(const common::String& idStr, const common::String& dateStr,
                                        const common::String& pageStr, const common::String& typeStr,
                                        const common::String& detailsStr, std::int64_t deletedInt) {
    const bool written = insertAnnotationRow("addEntryToAnnotationsDB", idStr, dateStr, pageStr, typeStr, detailsStr,
                                             deletedInt);
    KAV_LOG_DEBUG("addEntryToAnnotationsDB: Completed write of record for " + pageStr.toUtf8());
    return written;
}

// Replaces the whole row from the values given, so the row need not exist yet.
// deleteAnnotationsInDatabase takes another way: it marks a row already stored, found by its id.
bool DBManager::markAnnotationAsDeleted(const common::String& idStr, const common::String& dateStr,
                                        const common::String& pageStr, const common::String& typeStr,
                                        const common::String& detailsStr) {
    const bool written = insertAnnotationRow("markAnnotationAsDeleted", idStr, dateStr, pageStr, typeStr, detailsStr, 1);
    KAV_LOG_DEBUG("Completed mark deleted of record " + idStr.toUtf8());
    return written;
}

// The writer's name serves only the log messages. Parameters count from 1 and columns from 0: the
// id bound as 1 here is read as column 0 in readAnnotationRow, and the deleted flag bound as 6 is
// read as column 5. The two must be changed together.
bool DBManager::insertAnnotationRow(const char* writer, const common::String& idStr, const common::String& dateStr,
                                    const common::String& pageStr, const common::String& typeStr,
                                    const common::String& detailsStr, std::int64_t deletedInt) {
    std::unique_ptr<SqliteStatement> own;
    SqliteStatement* statement = keptOrPrepared(mRowReplace, AnnotationSchema::REPLACE, own);
    if (!statement) return false;
    // The id as it was read: an id that is not UTF-8 still names its own row.
    statement->bindStored(1, idStr);
    statement->bind(2, dateStr);
    statement->bind(3, pageStr);
    statement->bind(4, typeStr);
    statement->bind(5, detailsStr);
    statement->bind(6, deletedInt);
    if (statement->isPrepared() && statement->run()) return true;
    // A broken constraint, such as NULL in a NOT NULL column, is logged apart from other failures
    // and with the statement's text, since it points to the values and not to the state of the
    // database.
    if (statement->resultCode() == SQLITE_CONSTRAINT) {
        const std::string sql = statement->sql();
        KAV_LOG_ERROR(std::string(writer) + ": constraint failed: " + statement->errorMessage() +
                      (sql.empty() ? "" : ", in " + sql));
    } else {
        KAV_LOG_ERROR(std::string(writer) + ": insertion failed: " + statement->errorMessage());
    }
    return false;
}

// The pointer given back is borrowed: it belongs to kept, or to own when a new statement had to be
// prepared, so own must live as long as the pointer is used. It may be null or unprepared, and
// callers check for both. The sql must be the text that kept was prepared from.
SqliteStatement* DBManager::keptOrPrepared(const std::unique_ptr<SqliteStatement>& kept, const char* sql,
                                           std::unique_ptr<SqliteStatement>& own) {
    if (kept && kept->isPrepared()) {
        // The statement still stands where the previous row's run left it, and new values can be
        // bound only after a reset.
        kept->reset();
        return kept.get();
    }
    own = prepare(sql);
    return own.get();
}

// Records which account the latest change of this annotation belongs to. It runs inside the
// caller's savepoint or transaction, and a false result makes the caller undo the annotation's row
// as well.
bool DBManager::writeAccountRow(const common::String& idStr, const common::String& account) {
    std::unique_ptr<SqliteStatement> own;
    SqliteStatement* statement = keptOrPrepared(mAccountReplace, AnnotationAccountSchema::REPLACE, own);
    if (!statement) return false;
    statement->bindStored(1, idStr);
    statement->bindStored(2, account);
    if (statement->isPrepared() && statement->run()) return true;
    KAV_LOG_ERROR("the account of an annotation's change could not be written: " + statement->errorMessage());
    return false;
}

// Marked notes a change made here that is still to be sent, Cleared removes the note after a
// synchronised write. Like writeAccountRow it depends on the caller to undo the row when it fails.
bool DBManager::writeUnsentRow(const common::String& idStr, Unsent unsent) {
    std::unique_ptr<SqliteStatement> own;
    SqliteStatement* statement = unsent == Unsent::Marked
                                     ? keptOrPrepared(mUnsentMark, AnnotationUnsentSchema::MARK, own)
                                     : keptOrPrepared(mUnsentClear, AnnotationUnsentSchema::CLEAR, own);
    if (!statement) return false;
    statement->bindStored(1, idStr);
    if (statement->isPrepared() && statement->run()) return true;
    KAV_LOG_ERROR("what is unsent of an annotation's change could not be written: " + statement->errorMessage());
    return false;
}

// ----- Reading -----

bool DBManager::readChapterAnnotationsFromDatabase(rizezivor::Annotations& annotations, const common::String& pageRef) {
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    // A missing annotations table makes the statement fail to prepare, so the result is false
    // here, whereas the read by book takes a missing table for a book without annotations.
    return readAnnotationsFromLocalDatabase(annotations, AnnotationSchema::SELECT_PAGE, &pageRef);
}

DBManagerDelegate::BookRead DBManager::readBookAnnotationsFromDatabase(
    std::map<common::String, rizezivor::Annotations>& byPage, const common::String& bookPrefix) {
    // A prefix ends in '.'; every reference that starts with it sorts below the same prefix
    // ending in '/', the next unit.
    if (bookPrefix.isEmpty() || bookPrefix.charAt(bookPrefix.length() - 1) != u'.') return BookRead::Unsupported;
    // '/' is the character right after '.', so for the prefix "gen." the range runs from "gen." up
    // to "gen/". "gen.1" and "gen.12" fall inside it, while "gen2.1" lies above because '2' sorts
    // after '/'.
    const common::String end = bookPrefix.substring(0, bookPrefix.length() - 1) + u"/";
    Frame frame(*this, false);
    if (!frame.opened()) return BookRead::Failed;
    auto statement = prepare(AnnotationSchema::SELECT_PAGE_RANGE);
    // A statement on a missing table cannot be prepared. That case means no annotations yet and is
    // a finished read; any other reason is a failure.
    if (!statement || !statement->isPrepared()) return annotationsTableMissing() ? BookRead::Done : BookRead::Failed;
    statement->bind(1, bookPrefix);
    statement->bind(2, end);
    // Every row is fetched before any annotation is made: a read that fails midway adds nothing.
    std::vector<std::pair<common::String, AnnotationRow>> rows;
    std::string store;
    SqliteStatement::Step step = SqliteStatement::Step::Row;
    while ((step = statement->step()) == SqliteStatement::Step::Row) {
        // The page is taken from column 2 here because readAnnotationRow does not keep it. The
        // details of all rows share one store, each row knowing its own offset.
        rows.push_back({statement->text(2), readAnnotationRow(*statement, store)});
    }
    // The loop ends both at the last row and on an error, so the two must be told apart before the
    // rows are used.
    if (step == SqliteStatement::Step::Failed) return BookRead::Failed;
    common::JsonParser parser;
    for (auto& [page, row] : rows) {
        // A page gets an entry in the map only when an annotation was made for it. Lists already
        // in the map are added to, not replaced.
        if (auto annotation = annotationFromRow(row, store, parser)) byPage[page].add(annotation);
    }
    return BookRead::Done;
}

bool DBManager::readAllAnnotationsFromDatabase(rizezivor::Annotations& annotations, bool filterDeleted) {
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    return readAnnotationsFromLocalDatabase(
        annotations, filterDeleted ? AnnotationSchema::SELECT_LIVE : AnnotationSchema::SELECT_ALL, nullptr);
}

// Pass pageRef only with a query that has a parameter for it, and null otherwise. The annotations
// are added to what the list already holds.
bool DBManager::readAnnotationsFromLocalDatabase(rizezivor::Annotations& annotations, const char* sql,
                                                 const common::String* pageRef) {
    auto statement = prepare(sql);
    if (!statement || !statement->isPrepared()) return false;
    if (pageRef) statement->bind(1, *pageRef);
    // Each row becomes its annotation as it is read, but the list gets them only once every row
    // was read: a read that fails midway adds nothing.
    std::vector<std::shared_ptr<rizezivor::Annotation>> read;
    common::JsonParser parser;
    // One row's bytes at a time: the store is emptied, not given back, before each row.
    std::string store;
    SqliteStatement::Step step = SqliteStatement::Step::Row;
    while ((step = statement->step()) == SqliteStatement::Step::Row) {
        store.clear();
        AnnotationRow row = readAnnotationRow(*statement, store);
        if (auto annotation = annotationFromRow(row, store, parser)) read.push_back(std::move(annotation));
    }
    if (step == SqliteStatement::Step::Failed) return false;
    for (auto& annotation : read) annotations.add(std::move(annotation));
    return true;
}

// Gives the live annotations with the latest change first and the undated ones last. The order is
// made here from the parsed dates.
bool DBManager::readLiveAnnotationsNewestFirst(rizezivor::Annotations& annotations) {
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    auto statement = prepare(AnnotationSchema::SELECT_LIVE);
    if (!statement || !statement->isPrepared()) return false;
    // Every row is fetched and put in order before any annotation is made: a read that fails
    // midway adds nothing, and the annotations of a list of thousands, made in the order the
    // list shows them, are not met all over the heap at each step after.
    std::vector<AnnotationRow> rows;
    std::string store;
    SqliteStatement::Step step = SqliteStatement::Step::Row;
    while ((step = statement->step()) == SqliteStatement::Step::Row) rows.push_back(readAnnotationRow(*statement, store));
    if (step == SqliteStatement::Step::Failed) return false;
    // Positions are sorted instead of the rows, so each swap moves a number and not a row with its
    // texts.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&rows](std::size_t a, std::size_t b) {
        const std::optional<common::Date>& first = rows[a].date;
        const std::optional<common::Date>& second = rows[b].date;
        // With row 0 of 10 May, row 1 undated and row 2 of 12 May the order becomes 2, 0, 1. Two
        // undated rows, or two of the same date, count as equal in both directions, as the sort
        // requires, and the stable sort leaves them in the order they were read.
        if (first.has_value() != second.has_value()) return first.has_value();
        return first && *second < *first;
    });
    std::vector<std::shared_ptr<rizezivor::Annotation>> read;
    read.reserve(rows.size());
    common::JsonParser parser;
    for (std::size_t k = 0; k < order.size(); ++k) {
        prefetchRowsAhead(rows, store, order, k);
        // The order holds each position exactly once, so no row is converted twice and its id can
        // be moved out.
        if (auto annotation = annotationFromRow(rows[order[k]], store, parser)) read.push_back(std::move(annotation));
    }
    for (auto& annotation : read) annotations.add(std::move(annotation));
    return true;
}

DBManager::AnnotationRow DBManager::readAnnotationRow(const SqliteStatement& statement, std::string& store) {
    // A date that cannot be read leaves the annotation undated rather than dating it now. The
    // details stay UTF-8 until they are read: only their values become texts.
    AnnotationRow row{statement.storedText(0), DBDateFormat::parse(statement.utf8(1)), statement.text(3), std::nullopt,
                      0, statement.integer(5)};
    if (!statement.isNull(4)) {
        const std::string_view details = statement.utf8(4);
        // Taken before the append, so it is where this row's text will begin: with 120 bytes in
        // the store and 30 of details, the row gets 120 and 30, and the next text starts at 150.
        // The bytes must be copied because SQLite's column memory is valid only until the next
        // step.
        row.detailsAt = store.size();
        row.detailsSize = details.size();
        store.append(details);
    }
    return row;
}

// Takes the row by reference and empties its id, so the row is spent afterwards. The store must
// still hold the bytes it held when the row was read, or the details would be cut from another
// text.
std::shared_ptr<rizezivor::Annotation> DBManager::annotationFromRow(AnnotationRow& row, const std::string& store,
                                                                   common::JsonParser& parser) {
    // The app never writes a row without id; one from elsewhere cannot be told apart from others.
    if (row.id.isNull()) return nullptr;
    auto annotation = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::fromString(row.type));
    // The row is read once: its id moves into the annotation.
    annotation->setId(std::move(row.id));
    if (row.date) annotation->setDateModified(*row.date);
    if (row.detailsAt) AnnotationDetails::applyUtf8(*annotation, row.details(store), parser);
    annotation->setDeleted(row.deleted > 0);
    return annotation;
}

// Reads all rows, deleted ones included so that deletions are synchronised too, and then drops the
// older ones in memory. The filter runs over the whole list, so annotations the caller had put in
// it before are dropped by the same rule.
bool DBManager::readAnnotationsAfterDateFromDatabase(rizezivor::Annotations& annotations,
                                                     const common::String& dateString) {
    Lock lock(mMutex);
    const bool result = readAllAnnotationsFromDatabase(annotations, false);
    const auto since = rizezivor::Annotation::dateFromString(dateString);
    if (!since) {
        // Dropping on a guess could keep changes from the synchronisation: nothing is dropped.
        KAV_LOG_WARNING("readAnnotationsAfterDateFromDatabase: unreadable date, every record kept: " +
                        dateString.toUtf8());
        return result;
    }
    KAV_LOG_DEBUG("readAnnotationsAfterDateFromDatabase: query for records after " + dateString.toUtf8());
    // The loop walks over a copy because removing from the list while iterating over it would
    // invalidate the iteration. The copy also keeps a removed annotation alive for the log line
    // that follows.
    const auto copy = annotations.items();
    for (const auto& annotation : copy) {
        // An undated annotation cannot be shown to be older, so it stays in the list.
        if (!annotation || !annotation->hasDateModified()) continue;
        KAV_LOG_DEBUG("readAnnotationsAfterDateFromDatabase: annotation date: " + annotation->getDateAsString().toUtf8());
        // The moment itself is included: with a since of 10:00:05, a change at 10:00:05.7 is cut
        // to 10:00:05 and kept, and one at 10:00:04.9 is removed.
        if (DBDateFormat::toWholeSecond(*annotation->getDateModified()) < *since) {
            annotations.remove(annotation.get());
            KAV_LOG_DEBUG("Removing " + getPageReferenceColumn(*annotation).toUtf8());
        }
    }
    return result;
}

// ----- Deleting -----

bool DBManager::deleteAnnotationInDatabase(const std::shared_ptr<rizezivor::Annotation>& annotation) {
    return annotation && deleteAnnotationsInDatabase(annotationAlone(annotation));
}

// Marks the rows in one transaction. An annotation without an id or without a stored row makes the
// result false while the others go on; a statement that fails ends the whole deletion.
bool DBManager::deleteAnnotationsInDatabase(const rizezivor::Annotations& annotations) {
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    if (!createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    // One moment serves the whole deletion. The rows get it cut to the second, as saves store it,
    // and the annotations in memory get it uncut.
    const common::Date now = common::DateUtils::getCurrentDate();
    const common::String stored = DBDateFormat::format(DBDateFormat::toWholeSecond(now));
    const common::String account = annotationAccountNow();
    SqliteTransaction transaction(*mDb);
    auto statement = prepare(AnnotationSchema::MARK_DELETED);
    if (!transaction.isActive() || !statement->isPrepared()) {
        KAV_LOG_ERROR("deleteAnnotationsInDatabase caught error on delete records");
        return false;
    }
    bool everyRowMarked = true;
    for (const auto& annotation : annotations) {
        if (!annotation || !annotation->hasId()) {
            KAV_LOG_ERROR("deleteAnnotationsInDatabase: Failed to mark record deleted");
            everyRowMarked = false;
            continue;
        }
        statement->reset();
        statement->bind(1, stored);
        statement->bindStored(2, annotation->getId());
        if (!statement->run()) {
            // The transaction goes back whole: no row of this deletion stays marked.
            KAV_LOG_ERROR("deleteAnnotationsInDatabase caught error on delete records: " + statement->errorMessage());
            return false;
        }
        // Must be read before writeAccountRow and writeUnsentRow run, since their own writes would
        // replace the count. It is 0 when no row was changed for this id.
        const bool marked = mDb->changes() > 0;
        // The deletion is a change of the account signed in now, written here and not sent yet.
        if (marked && (!writeAccountRow(annotation->getId(), account) || !writeUnsentRow(annotation->getId(), Unsent::Marked))) {
            return false;
        }
        if (!marked) {
            KAV_LOG_ERROR("deleteAnnotationsInDatabase: Failed to mark record deleted");
            everyRowMarked = false;
        } else {
            KAV_LOG_DEBUG("deleteAnnotationsInDatabase: Successfully marked record deleted");
        }
    }
    if (!transaction.commit()) {
        KAV_LOG_ERROR("deleteAnnotationsInDatabase caught error on delete records: " + transaction.error());
        return false;
    }
    // Only a committed deletion dates the annotations in memory.
    for (const auto& annotation : annotations) {
        if (annotation) annotation->setDateModified(now);
    }
    return everyRowMarked;
}

// ----- Accounts -----

template <typename Map, typename ValueOf>
bool DBManager::readAnnotationTable(const char* sql, Map& into, ValueOf valueOf) {
    // Reads a table of one value per annotation id into a map; valueOf picks the value from the
    // current row. A database without annotations gives true and adds nothing.
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    if (annotationsTableMissing()) return true;
    // An older database can have the annotations table without the tables beside it, and the query
    // could not be prepared without them.
    if (!createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    auto statement = prepare(sql);
    if (!statement || !statement->isPrepared()) return false;
    Map read;
    SqliteStatement::Step step = SqliteStatement::Step::Row;
    while ((step = statement->step()) == SqliteStatement::Step::Row) read.insert_or_assign(statement->storedText(0), valueOf(*statement));
    if (step == SqliteStatement::Step::Failed) return false;
    // Reached only after a complete read. An entry for the same id is overwritten, and entries the
    // table does not mention stay as they were.
    for (auto& entry : read) into.insert_or_assign(entry.first, std::move(entry.second));
    return true;
}

bool DBManager::readAnnotationAccounts(AnnotationAccounts& accounts) {
    // An annotation without an entry: not known.
    return readAnnotationTable(AnnotationAccountSchema::SELECT_ALL, accounts,
                               [](SqliteStatement& row) { return std::optional(row.storedText(1)); });
}

// Works in two stages: first the rows without a known account are read and the rule is asked for
// each, then the answers are written in one transaction. The reading statement is closed before
// the writing starts.
bool DBManager::assignUnknownAnnotationAccounts(const UnknownAccountRule& accountOf) {
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    if (annotationsTableMissing()) return true;
    if (!createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    std::vector<std::pair<common::String, common::String>> assigned;
    {
        auto statement = prepare(AnnotationAccountSchema::SELECT_UNKNOWN);
        if (!statement || !statement->isPrepared()) return false;
        SqliteStatement::Step step = SqliteStatement::Step::Row;
        while ((step = statement->step()) == SqliteStatement::Step::Row) {
            // The rule gets no date when the stored one is unreadable. When it gives no account
            // the annotation stays unknown and is offered again at the next call.
            if (auto account = accountOf(DBDateFormat::parse(statement->utf8(1)))) {
                assigned.emplace_back(statement->storedText(0), *account);
            }
        }
        if (step == SqliteStatement::Step::Failed) return false;
    }
    if (assigned.empty()) return true;
    SqliteTransaction transaction(*mDb);
    auto insert = prepare(AnnotationAccountSchema::ASSIGN);
    if (!transaction.isActive() || !insert || !insert->isPrepared()) return false;
    for (const auto& [id, account] : assigned) {
        insert->reset();
        insert->bindStored(1, id);
        insert->bindStored(2, account);
        if (!insert->run()) return false;  // the transaction goes back whole
    }
    if (!transaction.commit()) return false;
    KAV_LOG_INFO(std::to_string(assigned.size()) + " annotations of an earlier version were given their accounts");
    return true;
}

// Runs one update for each annotation sent, all or none. The number of rows changed is not looked
// at, so true means that the updates ran and were committed, not that each id was found.
bool DBManager::adoptAnnotations(const std::vector<std::pair<common::String, common::Date>>& sent,
                                 const common::String& account) {
    if (sent.empty()) return true;
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    if (!createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    SqliteTransaction transaction(*mDb);
    auto update = prepare(AnnotationAccountSchema::ADOPT);
    if (!transaction.isActive() || !update || !update->isPrepared()) return false;
    for (const auto& [id, date] : sent) {
        update->reset();
        update->bindStored(1, account);
        update->bindStored(2, id);
        update->bindStored(3, id);
        // Brought into the same text form that saves write, cut to the second; a date with its
        // fraction would not match the stored text.
        update->bind(4, DBDateFormat::format(DBDateFormat::toWholeSecond(date)));
        if (!update->run()) return false;
    }
    return transaction.commit();
}

// ----- What is unsent, and the records refused -----

bool DBManager::readUnsentAnnotations(AnnotationVersions& versions) {
    return readAnnotationTable(AnnotationUnsentSchema::SELECT_ALL, versions,
                               [](SqliteStatement& row) { return row.integer(1); });
}

// True means that the statement ran, even if no entry had this id and version.
bool DBManager::annotationSent(const common::String& id, std::int64_t version) {
    Frame frame(*this, false);
    if (!frame.opened() || !createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    auto statement = prepare(AnnotationUnsentSchema::CLEAR_VERSION);
    if (!statement || !statement->isPrepared()) return false;
    statement->bindStored(1, id);
    statement->bind(2, version);
    return statement->run();
}

// Keeps the records not yet held in the same form and counts them in added. Of three records with
// one already stored unchanged, added becomes 2. The count stays 0 on any failure, because it is
// handed over only after the commit.
bool DBManager::keepRefusedRecords(const common::String& account, const std::vector<RefusedRecord>& records,
                                   std::size_t& added) {
    added = 0;
    if (records.empty()) return true;
    Frame frame(*this, false);
    if (!frame.opened() || !createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    SqliteTransaction transaction(*mDb);
    auto same = prepare(AnnotationRefusedSchema::SAME);
    auto replace = prepare(AnnotationRefusedSchema::REPLACE);
    if (!transaction.isActive() || !same || !same->isPrepared() || !replace || !replace->isPrepared()) return false;
    std::size_t fresh = 0;
    for (const RefusedRecord& record : records) {
        // The comparison and the write use this same converted text, so a record stored once is
        // recognised when it comes again.
        const common::String text = common::String::fromUtf8(record.record);
        same->reset();
        same->bindStored(1, account);
        same->bindStored(2, record.id);
        same->bind(3, text);
        const auto found = same->step();
        if (found == SqliteStatement::Step::Failed) return false;
        if (found == SqliteStatement::Step::Row) continue;
        replace->reset();
        replace->bindStored(1, account);
        replace->bindStored(2, record.id);
        replace->bind(3, record.problem);
        replace->bind(4, text);
        if (!replace->run()) return false;  // the transaction goes back whole
        ++fresh;
    }
    if (!transaction.commit()) return false;
    added = fresh;
    return true;
}

// Appends the account's refused records up to about maxBytes of record text. The limit counts what
// this call reads, not what the vector already holds nor the ids and problem texts.
bool DBManager::readRefusedRecords(const common::String& account, std::vector<RefusedRecord>& records,
                                   std::size_t maxBytes) {
    Frame frame(*this, false);
    if (!frame.opened()) return false;
    if (annotationsTableMissing()) return true;
    if (!createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    auto statement = prepare(AnnotationRefusedSchema::SELECT_OF_ACCOUNT);
    if (!statement || !statement->isPrepared()) return false;
    statement->bindStored(1, account);
    std::vector<RefusedRecord> read;
    std::size_t held = 0;
    SqliteStatement::Step step = SqliteStatement::Step::Row;
    while ((step = statement->step()) == SqliteStatement::Step::Row) {
        const std::string_view record = statement->utf8(2);
        // The first record is taken whatever its size, so a caller always gets on. With a limit of
        // 100 and records of 60, 30 and 20 bytes, the first two are taken and the third would make
        // 110, so reading stops there. Leaving the loop this way keeps step at Row, which counts
        // as success.
        if (!read.empty() && held + record.size() > maxBytes) break;
        held += record.size();
        read.push_back({statement->storedText(0), statement->text(1), std::string(record)});
    }
    if (step == SqliteStatement::Step::Failed) return false;
    for (auto& record : read) records.push_back(std::move(record));
    return true;
}

// None means that the count could not be found out, and 0 that there are no records; callers
// should not treat the two alike.
std::optional<std::size_t> DBManager::refusedRecordCount(const common::String& account) {
    Frame frame(*this, false);
    if (!frame.opened()) return std::nullopt;
    if (annotationsTableMissing()) return std::size_t{0};
    if (!createAnnotationsDatabaseTableIfDoesNotExist()) return std::nullopt;
    auto statement = prepare(AnnotationRefusedSchema::COUNT_OF_ACCOUNT);
    if (!statement || !statement->isPrepared()) return std::nullopt;
    statement->bindStored(1, account);
    if (statement->step() != SqliteStatement::Step::Row) return std::nullopt;
    return static_cast<std::size_t>(statement->integer(0));
}

// Removes the records of one account, all the ids or none. An empty list is a success without
// opening the database, and the number of rows affected is not checked.
bool DBManager::forgetRefusedRecords(const common::String& account, const std::vector<common::String>& ids) {
    if (ids.empty()) return true;
    Frame frame(*this, false);
    if (!frame.opened() || !createAnnotationsDatabaseTableIfDoesNotExist()) return false;
    SqliteTransaction transaction(*mDb);
    auto forget = prepare(AnnotationRefusedSchema::FORGET);
    if (!transaction.isActive() || !forget || !forget->isPrepared()) return false;
    for (const common::String& id : ids) {
        forget->reset();
        forget->bindStored(1, account);
        forget->bindStored(2, id);
        if (!forget->run()) return false;
    }
    return transaction.commit();
}

}  // namespace app
