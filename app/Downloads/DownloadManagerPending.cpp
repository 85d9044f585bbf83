// The chapters still to download, kept on disk so that the next start takes them up again.

#include "Downloads/DownloadManager.h"

#include "ApplicationCommon/SupportFolders.h"
#include "Downloads/AudioDownloadItem.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "context/Constants.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Reference.h"

namespace app {

// An empty path drops the store; savePendingList() then does nothing and readPendingList() gives
// an empty list.
void DownloadManager::setPendingListFile(std::filesystem::path file) {
    if (file.empty()) {
        mPendingFile.reset();
    } else {
        mPendingFile = std::make_unique<PendingListFile>(std::move(file));
    }
}

// The chapter under way goes ahead of the waiting ones, which follow in queue order, so a resumed
// list begins with the interrupted chapter.
void DownloadManager::savePendingList() const {
    if (!mPendingFile) return;
    std::vector<PendingChapter> chapters;
    const auto add = [&chapters](const std::shared_ptr<AudioDownloadItem>& item) {
        if (!item || !item->getBook() || item->isBackground()) return;
        const rizezivor::Reference reference = item->getReference();
        chapters.push_back({reference.getBookCollectionId(), reference.getBookId(), item->chapterNumber()});
    };
    // The status decides, because mCurrent may still point to a chapter that failed to start, and
    // that one must not be resumed.
    const auto status = mCurrent ? mCurrent->getStatus() : std::nullopt;
    if (status == common::DownloadStatus::DOWNLOADING || status == common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION) {
        add(mCurrent);
    }
    for (std::ptrdiff_t i = 0; i < mQueue.count(); ++i) add(*mQueue.itemAt(i));
    mPendingFile->write(chapters);
}

std::vector<DownloadManager::PendingChapter> DownloadManager::readPendingList() const {
    return mPendingFile ? mPendingFile->read() : std::vector<PendingChapter>{};
}

// takeUp() comes before the list is read, so a program that is refused starts nothing and removes
// no staged files. A null from make leaves that chapter out.
void DownloadManager::resumePendingDownloads(
    const std::function<std::shared_ptr<AudioDownloadItem>(const PendingChapter&)>& make) {
    if (mPendingFile && !mPendingFile->takeUp()) {
        KAV_LOG_INFO("Another program over the data folder takes up the downloads to resume");
        return;
    }
    std::vector<std::shared_ptr<AudioDownloadItem>> items;
    for (const auto& chapter : readPendingList()) {
        if (auto item = make(chapter)) items.push_back(std::move(item));
    }
    // This has to run before the transfers start: the destinations of the chapters about to resume
    // are claimed, so that clearing the folder spares their staged parts.
    if (const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true)) {
        std::vector<std::filesystem::path> claimed;
        for (const auto& item : items) claimed.push_back(*folder / item->getDownloadFilename().toUtf8());
        platform::TransferSession::removeUnclaimedStaging(*folder, claimed);
    }
    // With no item rebuilt the call is skipped, since downloadAudioItems() would rewrite the saved
    // list without the chapters that make could not resolve.
    if (!items.empty()) downloadAudioItems(items);
}

// Does nothing without a context that has a library. A store set earlier through
// setPendingListFile() is kept, and the default file serves only when there is none.
void DownloadManager::resumeAtStart() {
    const auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return;
    if (!mPendingFile) {
        const auto folder = getCreateSupportDirectory(u"Downloads", true);
        if (!folder) return;
        mPendingFile = std::make_unique<PendingListFile>(*folder / "pending.txt");
    }
    std::weak_ptr<Vedodurod> weak = context;
    resumePendingDownloads([weak](const PendingChapter& chapter) -> std::shared_ptr<AudioDownloadItem> {
        const auto ctx = weak.lock();
        if (!ctx) return nullptr;
        // Collection, book, audio entry and audio file are looked up in turn; the first one
        // missing leads to null, which drops the chapter.
        const auto collection = ctx->getBookManager().getBookCollectionById_id(chapter.collectionId);
        const auto book = collection ? collection->getBookById(chapter.bookId) : nullptr;
        const auto audio = book ? book->getAudioInfoForChapter(chapter.chapter) : nullptr;
        const auto file = audio ? audio->getAudioFileInfo() : nullptr;
        if (!file) return nullptr;
        return std::make_shared<AudioDownloadItem>(book, chapter.chapter, audio, ctx->getAudioSource(file.get()));
    });
}

}  // namespace app
