// The record of finished chapter downloads in the local database, read back into the audio
// model, and the running or queued download that belongs to a row of the downloads page.

#include "audio/AudioManager.h"

#include "DB/DBManagerDelegate.h"
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Reference.h"

#include <filesystem>

namespace app {

// The path and the found mark are set on the shared audio info first, since the database record is
// written from that same object. Without a database the model is still updated, and only the
// record is left out.
void AudioManager::processDownloadedFile(const std::shared_ptr<AudioDownloadItem>& item, bool,
                                         const common::String& fullFilename) {
    if (!item || !item->getAudioInfo()) return;
    const auto audio = item->getAudioInfo();
    audio->setExternalFilePath(fullFilename);
    audio->setFound(true);
    const rizezivor::Reference reference = item->getReference();
    KAV_LOG_INFO("processDownloadedFile: " + fullFilename.toUtf8() + " " + std::to_string(audio->getAudioFileSize()));
    if (auto* database = localDbManager()) database->addEntryToAudioDownloadsDB(reference, *audio);
}

// Runs its work once; later calls return at the flag. Two passes bring the model up to date: the
// first takes the download records and checks each against the files on disk, the second marks the
// files that come with the app as found.
void AudioManager::loadAllAudioDownloadsFromDatabase() {
    if (mLoadedAudioDatabase) return;
    auto ctx = context();
    std::vector<std::int64_t> gone;
    DBManagerDelegate* database = localDbManager();
    if (database && ctx && ctx->getLibrary()) {
        auto& books = ctx->getBookManager();
        for (const AudioDownloadDBRecord& row : database->readDownloadInfoFromLocalDatabase()) {
            // Only the recorded file's name counts: the folder it lay in may have moved since.
            const common::String stored =
                common::String::fromUtf8(std::filesystem::path(row.location.toUtf8()).filename().string());
            const auto place = getAudioFilenameFromLocalStorage(stored);
            std::error_code error;
            // The error code makes an unreadable path count as absent instead of throwing and
            // ending the whole load.
            const bool present = place && std::filesystem::is_regular_file(*place, error);
            const auto collection = books.getBookCollectionById_id(row.bcId);
            const auto found = collection ? collection->getBookById(row.bookId) : nullptr;
            // A record whose collection, book or chapter isn't in the library changes nothing in
            // the model, yet it stays in the table as long as its file exists.
            if (found) {
                const auto audio = found->getAudioInfoForChapter(common::StringUtils::getIntFromString(row.chapterNum));
                if (const auto file = audio ? audio->getAudioFileInfo() : nullptr) {
                    if (present) {
                        file->setFound(true);
                        file->setFilename(row.filename);
                        file->setExternalFilePath(common::String::fromUtf8(place->string()));
                        file->setDateDownloaded(row.downloadDate);
                    } else {
                        // The file has gone since the record was written, so path and date are
                        // cleared too and nothing in the model points to it any more.
                        file->setFound(false);
                        file->setExternalFilePath(common::String::null());
                        file->clearDateDownloaded();
                    }
                }
            }
            // Only the file decides whether a record goes. The ids are gathered here and deleted
            // together after the loop, so the table isn't changed while its rows are being
            // handled.
            if (!present) gone.push_back(row.id);
        }
        database->deleteEntriesFromAudioDownloadsTable(gone);
    }
    // Comes after the records so that it has the last word: a file from the app's assets ends up
    // found even if a stale download record had just marked it as missing.
    if (ctx && ctx->getLibrary()) {
        for (const auto& collection : ctx->getBookManager().getBookCollections()) {
            for (const auto& appBook : collection->getBooks()) {
                if (!appBook || !appBook->getLibBook()) continue;
                for (const auto& info : appBook->getLibBook()->getAudioInfoList()) {
                    const auto file = info ? info->findAudioFile() : nullptr;
                    if (!file) continue;
                    const auto source = ctx->getLibrary()->getAudioSource(file.get());
                    if (source && source->getType() == common::AudioSourceType::ASSETS) file->setFound(true);
                }
            }
        }
    }
    mLoadedAudioDatabase = true;
}

// Searches one copy of the download state, so the queue and the running item belong to the same
// moment. The queue is tried first, then the running item; null means that the row has no download
// under way.
std::shared_ptr<AudioDownloadItem> AudioManager::findAudioDownloadItemForPageItem(const rizezivor::DownloadPageItem& pageItem) {
    const DownloadManager::DownloadItems items = DownloadManager::sharedInstance().getDownloadItems();
    for (const auto& queued : items.queue) {
        if (queued && queued->isMatch(pageItem)) return queued;
    }
    if (items.current && items.current->isMatch(pageItem)) return items.current;
    return nullptr;
}

}  // namespace app
