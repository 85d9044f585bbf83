// The records of downloaded chapter audio in the table "audio_downloads".

#include "app/DB/DBManager.h"

#include "app/ApplicationCommon/FileHelpers.h"
#include "app/DB/DBDateFormat.h"
#include "app/DB/DownloadSchema.h"
#include "app/DB/SqliteConnection.h"
#include "app/DB/SqliteStatement.h"
#include "app/DB/SqliteTransaction.h"
#include "app/books/AudioInfo.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"

namespace app {

namespace {

/// Whether the reference names a chapter: a collection id and a book id.
bool downloadNamesChapter(const rizezivor::Reference& ref) {
    return common::StringUtils::isNotBlank(ref.getBookCollectionId()) &&
           common::StringUtils::isNotBlank(ref.getBookId());
}

// Fills placeholders 1 to 3 with collection id, book id and chapter number. The insert, count,
// delete and location statements all share this order, so their SQL must keep it; the insert
// carries on from placeholder 4.
void bindDownloadChapter(SqliteStatement& statement, const rizezivor::Reference& ref) {
    statement.bind(1, ref.getBookCollectionId());
    statement.bind(2, ref.getBookId());
    statement.bind(3, ref.getChapterNumberAsString());
}

}  // namespace

bool DBManager::createDownloadsTableIfDoesNotExist() {
    return createTable(DownloadSchema::CREATE, "audio downloads table create failed");
}

// An empty result stands for an empty table as well as for a failed open, table creation or read;
// only the log tells a failed read from an empty table.
std::vector<AudioDownloadDBRecord> DBManager::readDownloadInfoFromLocalDatabase() {
    Frame frame(*this, false);
    std::vector<AudioDownloadDBRecord> records;
    if (!frame.opened() || !createDownloadsTableIfDoesNotExist()) return records;
    auto statement = prepare(DownloadSchema::SELECT_ALL);
    // Starts as Failed because a statement that did not prepare never enters the loop below; the
    // check after the loop then reports it instead of passing it off as an empty table.
    SqliteStatement::Step step = SqliteStatement::Step::Failed;
    while (statement->isPrepared() && (step = statement->step()) == SqliteStatement::Step::Row) {
        // Result columns count from 0 while bound parameters count from 1, so the date bound as 6
        // on insert is not tied to this 6: the row id comes first here, in column 0.
        auto date = DBDateFormat::parse(statement->text(6));
        if (!date) {
            KAV_LOG_WARNING("audio download record skipped: unreadable date in row " +
                            std::to_string(statement->integer(0)));
            // One unreadable date costs only its own row; the rows after it are still read.
            continue;
        }
        records.emplace_back(statement->integer(0), statement->text(1), statement->text(2), statement->text(3),
                             statement->text(4), statement->text(5), *date, statement->integer(7));
    }
    // The loop ends on any step other than Row. If two rows were read and the third step fails,
    // those two are dropped, so a caller never takes a partial list for the whole table.
    if (step == SqliteStatement::Step::Failed) {
        KAV_LOG_ERROR("read audio download info failed: " + statement->errorMessage());
        records.clear();
    }
    return records;
}

void DBManager::deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>& ids) {
    Frame frame(*this, false);
    if (!frame.opened() || ids.empty()) return;
    // One bound statement per id, in one transaction: the list never becomes statement text.
    SqliteTransaction transaction(*mDb);
    auto statement = prepare(DownloadSchema::DELETE_ID);
    for (std::int64_t id : ids) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // must come before the bind on each pass.
        statement->reset();
        statement->bind(1, id);
        if (!transaction.isActive() || !statement->isPrepared() || !statement->run()) {
            KAV_LOG_ERROR("delete audio download info failed: " + statement->errorMessage());
            // Leaves without reaching the commit. With ids 4, 9 and 12 and a failure at 9, id 12
            // is never tried and the deletion of 4 is not committed either.
            return;
        }
    }
    if (!transaction.commit()) KAV_LOG_ERROR("delete audio download info failed: " + transaction.error());
}

bool DBManager::addEntryToAudioDownloadsDB(const rizezivor::Reference& ref, AudioInfo& audioFileInfo) {
    Frame frame(*this, false);
    if (!frame.opened() || !createDownloadsTableIfDoesNotExist()) return false;
    const auto& file = audioFileInfo.getAudioFileInfo();
    if (!file || !file->hasFilename()) {
        KAV_LOG_ERROR("error on downloads table record write: the audio has no file name");
        return false;
    }
    const common::String location = file->getExternalFilePath().isNull() ? common::String(u"")
                                                                         : file->getExternalFilePath();
    // The measured size is written into the caller's audio info, not just into the row, and stays
    // there even if the reference is rejected below or the insert fails. A size already set is
    // kept and the file is not measured.
    if (!file->hasAudioFileSize()) file->setAudioFileSize(fileSizeInBytes(location));
    // The location holds the reader's home folder: kept out of the ordinary log.
    KAV_LOG_DEBUG("Saving to audio downloads db: " + file->getFilename().toUtf8() + " " + location.toUtf8() + " (" +
                  formattedFileSize(file->getAudioFileSize()).toUtf8() + ")");
    if (!downloadNamesChapter(ref)) return false;
    auto statement = prepare(DownloadSchema::INSERT);
    bindDownloadChapter(*statement, ref);
    statement->bind(4, file->getFilename());
    statement->bind(5, location);
    statement->bind(6, DBDateFormat::format(common::DateUtils::getCurrentDate()));
    statement->bind(7, file->getAudioFileSize());
    if (statement->isPrepared() && statement->run()) return true;
    KAV_LOG_ERROR("error on downloads table record write " + statement->errorMessage());
    return false;
}

// True means that no row for the chapter remains, whether or not there was one to delete. False
// covers a blank collection or book id, which is not logged, as well as database errors.
bool DBManager::deleteEntryFromAudioDownloadsTable(const rizezivor::Reference& ref) {
    Frame frame(*this, false);
    if (!frame.opened() || !downloadNamesChapter(ref)) return false;
    auto count = prepare(DownloadSchema::COUNT_CHAPTER);
    bindDownloadChapter(*count, ref);
    if (!count->isPrepared() || count->step() != SqliteStatement::Step::Row) {
        KAV_LOG_ERROR("error on audio downloads record delete " + count->errorMessage());
        return false;
    }
    // A count of 0 is a success: the delete statement is not even prepared.
    if (count->integer(0) < 1) return true;
    auto remove = prepare(DownloadSchema::DELETE_CHAPTER);
    bindDownloadChapter(*remove, ref);
    if (remove->isPrepared() && remove->run()) return true;
    KAV_LOG_ERROR("error on audio downloads record delete " + remove->errorMessage());
    return false;
}

std::optional<common::String> DBManager::getEntryFileLocationFromAudioDownloadsTable(const rizezivor::Reference& ref) {
    Frame frame(*this, false);
    if (!frame.opened() || !downloadNamesChapter(ref)) return std::nullopt;
    auto statement = prepare(DownloadSchema::LOCATION_CHAPTER);
    bindDownloadChapter(*statement, ref);
    const SqliteStatement::Step step = statement->step();
    if (step == SqliteStatement::Step::Row) return statement->text(0);
    // A chapter without a row is an ordinary answer and goes unlogged; only a failed step is
    // logged. The caller gets none in both cases.
    if (step == SqliteStatement::Step::Failed) {
        KAV_LOG_ERROR("error on downloads table record read " + statement->errorMessage());
    }
    return std::nullopt;
}

}  // namespace app
