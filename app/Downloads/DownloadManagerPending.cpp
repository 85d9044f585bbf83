// The chapters still to download, kept on disk so that the next start takes them up again.

#include "Downloads/DownloadManager.h"

#include "ApplicationCommon/LibraryNumber.h"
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

#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {

namespace {

/// Texts are kept one field a tab; a tab or line break inside one would break the line.
bool plainField(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

}  // namespace

void DownloadManager::setPendingListFile(std::filesystem::path file) {
    if (file.empty()) {
        mPendingFile.reset();
    } else {
        mPendingFile = std::move(file);
    }
}

void DownloadManager::savePendingList() const {
    if (!mPendingFile) return;
    std::ostringstream out;
    const auto add = [&out](const std::shared_ptr<AudioDownloadItem>& item) {
        if (!item || !item->getBook() || item->isBackground()) return;
        const rizezivor::Reference reference = item->getReference();
        const std::string collection = reference.getBookCollectionId().toUtf8();
        const std::string book = reference.getBookId().toUtf8();
        if (!plainField(collection) || !plainField(book)) return;
        out << collection << '\t' << book << '\t' << item->chapterNumber() << '\n';
    };
    const auto status = mCurrent ? mCurrent->getStatus() : std::nullopt;
    if (status == common::DownloadStatus::DOWNLOADING || status == common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION) {
        add(mCurrent);
    }
    for (std::ptrdiff_t i = 0; i < mQueue.count(); ++i) add(*mQueue.itemAt(i));
    const auto temporary = mPendingFile->string() + ".new";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << out.str();
        if (!file) {
            KAV_LOG_WARNING("The list of downloads to resume cannot be written");
            return;
        }
    }
    std::rename(temporary.c_str(), mPendingFile->c_str());
}

std::vector<DownloadManager::PendingChapter> DownloadManager::readPendingList() const {
    std::vector<PendingChapter> chapters;
    if (!mPendingFile) return chapters;
    std::ifstream in(*mPendingFile);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find('\t');
        const auto second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos) continue;
        try {
            std::size_t used = 0;
            // A chapter outside what the library can number names none: the line is dropped.
            const std::optional<int> chapter = libraryIndex(std::stoll(line.substr(second + 1), &used));
            if (used != line.size() - second - 1 || !chapter) continue;
            chapters.push_back({common::String::fromUtf8(line.substr(0, first)),
                                common::String::fromUtf8(line.substr(first + 1, second - first - 1)), *chapter});
        } catch (...) {
            continue;  // a damaged line loses that chapter only
        }
    }
    return chapters;
}

void DownloadManager::resumePendingDownloads(
    const std::function<std::shared_ptr<AudioDownloadItem>(const PendingChapter&)>& make) {
    std::vector<std::shared_ptr<AudioDownloadItem>> items;
    for (const auto& chapter : readPendingList()) {
        if (auto item = make(chapter)) items.push_back(std::move(item));
    }
    if (const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true)) {
        std::vector<std::filesystem::path> claimed;
        for (const auto& item : items) claimed.push_back(*folder / item->getDownloadFilename().toUtf8());
        platform::TransferSession::removeUnclaimedStaging(*folder, claimed);
    }
    if (!items.empty()) downloadAudioItems(items);
}

void DownloadManager::resumeAtStart() {
    const auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return;
    if (!mPendingFile) {
        const auto folder = getCreateSupportDirectory(u"Downloads", true);
        if (!folder) return;
        mPendingFile = *folder / "pending.txt";
    }
    std::weak_ptr<Vedodurod> weak = context;
    resumePendingDownloads([weak](const PendingChapter& chapter) -> std::shared_ptr<AudioDownloadItem> {
        const auto ctx = weak.lock();
        if (!ctx) return nullptr;
        const auto collection = ctx->getBookManager().getBookCollectionById_id(chapter.collectionId);
        const auto book = collection ? collection->getBookById(chapter.bookId) : nullptr;
        const auto audio = book ? book->getAudioInfoForChapter(chapter.chapter) : nullptr;
        const auto file = audio ? audio->getAudioFileInfo() : nullptr;
        if (!file) return nullptr;
        return std::make_shared<AudioDownloadItem>(book, chapter.chapter, audio, ctx->getAudioSource(file.get()));
    });
}

}  // namespace app
