// Where audio files lie and what they are called: downloaded files and temporary copies in the
// "Audio" folder, packaged files in the assets, finding and deleting a downloaded chapter, and
// free names for media files made for sharing.

#include "audio/AudioManager.h"

#include "ApplicationCommon/ProgramSlot.h"
#include "ApplicationCommon/SupportFolders.h"
#include "DB/DBManager.h"
#include "Downloads/AudioDownloadItem.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "rizezivor/library/Reference.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace app {

namespace {

// The error_code overload does not throw: a missing or unreadable path simply counts as not there,
// and so does a folder.
bool audioFileThere(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

/// The last path component of a recorded location ("/" or "\" separated).
common::String audioPathLastComponent(const common::String& location) {
    const std::u16string_view text = location.view();
    // Both separators count, so "/data/Audio/ch01.mp3" and "Audio\ch01.mp3" both give "ch01.mp3".
    // A text without a separator is returned whole, and one that ends in a separator gives an
    // empty name.
    const auto slash = text.find_last_of(u"/\\");
    return common::String(std::u16string(slash == std::u16string_view::npos ? text : text.substr(slash + 1)));
}

/// A piece of a shared file's name: blanks become "_" in the book's name as before, and the
/// characters that file systems and shells read specially become "_" everywhere.
common::String mediaNamePiece(const common::String& piece, bool blanksToo) {
    std::u16string text(piece.view());
    for (char16_t& c : text) {
        // For example, the range "3:5" becomes "3_5", while letters outside ASCII stay as they
        // are. Blanks change only when blanksToo is set: "Song of Songs" becomes "Song_of_Songs".
        const bool special = c < 0x20 || c == 0x7f || std::u16string_view(u"/\\:*?\"<>|").find(c) != std::u16string_view::npos;
        if (special || (blanksToo && c == u' ')) c = u'_';
    }
    return common::String(text);
}

// Local time to the second, 15 characters long with its hyphen. Two calls within one second give
// the same text, which the numbering in getOutputMediaFilename resolves.
common::String mediaTimestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return common::String::fromUtf8(text);
}

// Taken and Failed are kept apart because the caller tries another name after the first but gives
// up after the second.
enum class MediaNameReserved { Made, Taken, Failed };

/// Creates the file only when no file of that name exists: the name is then this caller's.
MediaNameReserved reserveMediaName(const std::filesystem::path& path) {
    // O_EXCL makes the check and the creation a single step, so two callers cannot both get the
    // same name. The empty file stays behind as the reservation.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) return errno == EEXIST ? MediaNameReserved::Taken : MediaNameReserved::Failed;
    ::close(descriptor);
    return MediaNameReserved::Made;
}

}  // namespace

// Only builds the path; whether a file lies there is for the caller to test, as loadFileLocation
// does with audioFileThere.
Player::FileUrl AudioManager::getAudioFilenameFromLocalStorage(const common::String& filename) {
    // Stored names come from the publication and from the network: one file of the folder only.
    if (!common::ContainedPath::isPlainName(filename)) {
        KAV_LOG_WARNING("getAudioFilenameFromLocalStorage: refused a name that is not a single file name");
        return std::nullopt;
    }
    const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true);
    if (!folder) return std::nullopt;
    return *folder / filename.toUtf8();
}

Player::FileUrl AudioManager::getAudioFilenameFromLocalStorage(const AudioDownloadItem& item) {
    const auto audio = item.getAudioInfo();
    if (!audio || !audio->hasFilename()) return std::nullopt;
    return getAudioFilenameFromLocalStorage(item.getDownloadFilename());
}

// Measures only recordings whose source is the assets, since only those are sure to be read from a
// packaged path here. Unlike a name in the audio folder, an asset name may contain folders, so it
// is checked to stay inside the assets rather than to be a plain name.
std::optional<std::int64_t> AudioManager::packagedRecordingLength(const common::AudioFileInfo& file) {
    auto ctx = context();
    const auto source = ctx ? ctx->getAudioSource(&file) : nullptr;
    if (!source || source->getType() != common::AudioSourceType::ASSETS) return std::nullopt;
    const common::String& name = file.getFilename(file.hasObfuscatedFilename());
    const auto& assets = runtimeAssetsUrl();
    if (!assets || name.isNull() || !common::ContainedPath::isInside(name)) return std::nullopt;
    const std::filesystem::path path = *assets / name.toUtf8();
    if (!audioFileThere(path)) return std::nullopt;
    return player().getFileDurationMs(path);
}

// Chooses the names for getStaticAudioUrl: the packaged name finds the asset, the clear name
// supplies the extension of a copy. The prefixes differ so that a chapter's copy and its
// background track's copy can lie side by side without overwriting each other.
Player::FileUrl AudioManager::getStaticAudioFileUrl(const AudioDownloadItem& audioDataSource, bool mustExist) {
    if (!audioDataSource.getAudioSource()) return std::nullopt;
    const auto audio = audioDataSource.getAudioInfo();
    if (!audio) return std::nullopt;
    const common::String packaged = audio->getFilename(audio->hasObfuscatedFilename());
    const common::String clear = audio->getFilename(false);
    if (packaged.isEmpty() || clear.isEmpty()) return std::nullopt;
    const common::String prefix = audioDataSource.isBackground() ? u"currentbg." : u"current.";
    return getStaticAudioUrl(packaged, clear, prefix, mustExist);
}

// A packaged ".mp3" is used where it lies in the assets. Any other packaged name leads to the path
// of a temporary copy in the audio folder, which this method names but does not make. With
// mustExist false the path comes back even when no file is there yet.
Player::FileUrl AudioManager::getStaticAudioUrl(const common::String& filename, const common::String& clearName,
                                                const common::String& nameExtension, bool mustExist) {
    Player::FileUrl candidate;
    const auto& assets = runtimeAssetsUrl();
    if (assets && common::ContainedPath::isInside(filename)) candidate = *assets / filename.toUtf8();
    if (!filename.endsWith(u".mp3") && candidate) {
        const std::u16string_view clear = clearName.view();
        const auto dot = clear.find_last_of(u'.');
        // Taken from the clear name, because the packaged one need not show the real format: a
        // clear name "ch01.mp3" gives "mp3", added after the prefix "current.". A name without a
        // dot adds nothing.
        const common::String extension(dot == std::u16string_view::npos ? std::u16string() : std::u16string(clear.substr(dot + 1)));
        const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true);
        if (!folder) return std::nullopt;
        // The copy is this program's: another over the data folder plays a chapter of its own.
        const common::String copyName = ProgramSlot::ownName(*folder, nameExtension) + extension;
        if (!common::ContainedPath::isPlainName(copyName)) return std::nullopt;
        candidate = *folder / copyName.toUtf8();
    }
    if (mustExist) {
        // There is no candidate when the assets folder is unknown or the packaged name would lead
        // out of it.
        if (!candidate) return std::nullopt;
        if (!audioFileThere(*candidate)) {
            KAV_LOG_WARNING("getStaticAudioUrl: Audio file not found: " + candidate->string());
            return std::nullopt;
        }
    }
    return candidate;
}

// Looks in three places in turn: the path already recorded in audioFileInfo, the same file name in
// the audio folder, and the location in the database. The first file that really exists wins, and
// its path and found flag are written to audioFileInfo. False means that none of them holds the
// file.
bool AudioManager::loadFileLocation(common::AudioFileInfo& audioFileInfo, const rizezivor::Reference& reference,
                                    DBManagerDelegate* database) {
    const common::String& recorded = audioFileInfo.getExternalFilePath();
    if (audioFileInfo.isFound() && !recorded.isNull() && !recorded.isEmpty()) {
        const bool there = audioFileThere(recorded.toUtf8());
        audioFileInfo.setFound(there);
        if (there) return true;
        KAV_LOG_WARNING("loadFileLocation: Audio file no longer available. It may have been deleted. File: " +
                        recorded.toUtf8());
        // The file may still lie in the audio folder under its own name (a data folder that
        // moved): look there before the row that records it is let go.
        if (auto moved = getAudioFilenameFromLocalStorage(audioPathLastComponent(recorded)); moved && audioFileThere(*moved)) {
            audioFileInfo.setExternalFilePath(common::String::fromUtf8(moved->string()));
            audioFileInfo.setFound(true);
            return true;
        }
        // Neither the recorded path nor the audio folder has the file, so the row goes; otherwise
        // the lookup below would read a stale location again.
        if (database) database->deleteEntryFromAudioDownloadsTable(reference);
    }
    if (database) {
        const auto location = database->getEntryFileLocationFromAudioDownloadsTable(reference);
        if (location) {
            // Only the file name of the stored location is used and joined to today's audio
            // folder, so a row written as "/old/Audio/ch01.mp3" still finds ch01.mp3 after the
            // folder has moved.
            const auto place = getAudioFilenameFromLocalStorage(audioPathLastComponent(*location));
            if (place && audioFileThere(*place)) {
                audioFileInfo.setExternalFilePath(common::String::fromUtf8(place->string()));
                audioFileInfo.setFound(true);
                return true;
            }
        }
    }
    return false;
}

// Locates the file first, so the path to remove is one just found on disk. The file goes before
// its database row: when the removal fails, the row still describes a file that exists.
bool AudioManager::deleteDownloadedFile(common::AudioFileInfo& audioFileInfo, const rizezivor::Reference& reference,
                                        DBManagerDelegate* database) {
    if (!loadFileLocation(audioFileInfo, reference, database)) return false;
    const common::String& path = audioFileInfo.getExternalFilePath();
    if (path.isNull() || path.isEmpty()) return false;
    // Only files of the audio folder are ever removed.
    const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true);
    const std::filesystem::path file = path.toUtf8();
    // The parent must be the audio folder itself, so a file in a subfolder of it is refused as
    // well.
    if (!folder || file.parent_path() != *folder) {
        KAV_LOG_WARNING("deleteDownloadedFile: refused to remove a file outside the audio folder: " + file.string());
        return false;
    }
    std::error_code error;
    // remove also answers false, without an error, when the file has vanished in the meantime; the
    // row and the flags then stay as they were.
    if (!std::filesystem::remove(file, error)) {
        KAV_LOG_WARNING("deleteDownloadedFile: Failed to remove " + file.string() + "(Error: " + error.message() + ")");
        return false;
    }
    KAV_LOG_INFO("deleteDownloadedFile: Removed " + file.string());
    // Whether the row could be deleted affects only the log, since the file itself is gone by now.
    if (database && database->deleteEntryFromAudioDownloadsTable(reference)) {
        KAV_LOG_INFO("deleteDownloadedFile: Removed from database " + file.string());
    }
    // With the flag and the path cleared, the next loadFileLocation skips the recorded path and
    // asks the database directly.
    audioFileInfo.setFound(false);
    audioFileInfo.setExternalFilePath(u"");
    return true;
}

// Returns the bare name, not the path; the caller has to write into the matching folder, where an
// empty file of that name now waits. For a book named "Mark", chapter 4, range "3-5" and ext "mp4"
// the first try is "Mark_4_3-5.mp4".
std::optional<common::String> AudioManager::getOutputMediaFilename(const std::shared_ptr<BookCollection>& bc,
                                                                   const rizezivor::Reference& reference,
                                                                   const common::String& ext) {
    const auto found = bc ? bc->findBookFromReference(reference) : nullptr;
    common::String base;
    if (found) {
        common::String name = found->getName();
        // The id stands in for a book without a name, so the file name does not begin with a bare
        // "_".
        if (name.isNull() || name.isEmpty()) name = found->getBookId();
        base = mediaNamePiece(name, true) + u"_" + reference.getChapterNumberAsString() + u"_" +
               mediaNamePiece(reference.getVerseRange(), false);
    } else {
        base = mediaTimestampNow();
    }
    // A video is made in this program's own share folder; other names are reserved in the audio folder.
    const bool video = ext == u"mp4";
    const common::String& folderName = video ? Constants::VideoShareDirectory : Constants::AudioDirectory;
    const auto folder = video ? getCreateOwnSupportDirectory(folderName, true) : getCreateSupportDirectory(folderName, true);
    if (!folder) {
        KAV_LOG_WARNING("Error on getting media directory " + folderName.toUtf8());
        return std::nullopt;
    }
    // The extension is cleaned like the other pieces, so it cannot bring a path separator into the
    // name.
    const common::String extension = mediaNamePiece(ext, false);
    common::String name = base + u"." + extension;
    // Each taken name leads to the next number, always added to the base: "Mark_4_3-5_1.mp4", then
    // "Mark_4_3-5_2.mp4". The loop ends when a file is made or creation fails for another reason.
    for (long long n = 1;; ++n) {
        const MediaNameReserved reserved = reserveMediaName(*folder / name.toUtf8());
        if (reserved == MediaNameReserved::Made) return name;
        // A failure such as a folder that cannot be written to would meet every further number
        // too, so trying on would never end.
        if (reserved == MediaNameReserved::Failed) {
            KAV_LOG_WARNING("getOutputMediaFilename: cannot make " + name.toUtf8());
            return std::nullopt;
        }
        name = base + u"_" + common::String::number(n) + u"." + extension;
    }
}

}  // namespace app
