#pragma once

#include "common/text/String.h"
#include "rizezivor/audio/AudioDownloadItems.h"

#include <memory>

namespace common {
class AudioSource;
class FileManagerCommon;
}  // namespace common

namespace rizezivor {

class AppLibrary;
class AudioInfo;
class Book;
class BookChapter;
class Chapter;
class Config;

/// The platform-independent part of the audio-file manager: finds a chapter's timing file
/// and reads it into the chapter's audio info on demand, and forms download addresses of
/// audio files. The platform supplies where packaged and external files lie.
class AudioFileManagerCommon {
public:
    using BookPtr = std::shared_ptr<Book>;
    using ChapterPtr = std::shared_ptr<Chapter>;

    AudioFileManagerCommon() = default;
    AudioFileManagerCommon(std::shared_ptr<AppLibrary> library, std::shared_ptr<common::FileManagerCommon> fileManager);
    virtual ~AudioFileManagerCommon();
    AudioFileManagerCommon(const AudioFileManagerCommon&) = delete;
    AudioFileManagerCommon& operator=(const AudioFileManagerCommon&) = delete;

    /// Full path of the file in the audio source's folder for the book on external storage;
    /// null when there is no such folder.
    virtual common::String getAudioFilenameFromExternalStorage(const BookPtr& book,
                                                               const std::shared_ptr<common::AudioSource>& source,
                                                               const common::String& filename) = 0;
    /// Full path of a packaged audio or timing file; null when the name is refused.
    virtual common::String getAudioFilename(const common::String& filename) = 0;

    /// Loads the chapter's timing file when the chapter is given and its audio info names a
    /// timing file and has no timings yet.
    virtual void loadAudioTimingsForChapter(const BookPtr& book, const ChapterPtr& chapter);
    void loadTimingsFile(const BookChapter& bookChapter);
    void loadTimingsFile(const BookPtr& book, const ChapterPtr& chapter);
    /// Reads a UTF-8 timing file at a full path; false when it is missing or has no lines.
    bool loadTimingsFromExternalFile(const common::String& path, AudioInfo& audioInfo,
                                     const common::StringList* verseNumbers);
    /// Reads the audio info's packaged timing file in the library's storage mode; false when
    /// the file could not be read.
    bool loadTimingsFromAssetsFile(AudioInfo& audioInfo, const common::StringList* verseNumbers);

    const std::shared_ptr<common::FileManagerCommon>& getFileManager() const noexcept { return mFileManager; }
    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    /// The library's configuration; null without a library.
    Config* getConfig() const noexcept;

    /// The queue of audio downloads; it has no lock of its own.
    AudioDownloadItems& getAudioDownloadItems() noexcept { return mAudioDownloadItems; }
    bool hasAudioDownloadItems() const noexcept { return !mAudioDownloadItems.isEmpty(); }
    /// Appends every item of the list, in order.
    void addAudioDownloadItemsToQueue(const AudioDownloadItems& items);
    /// Removes the first item and returns it; null when the queue is empty.
    std::shared_ptr<AudioDownloadItem> popNextAudioDownloadItemFromQueue();

    /// The source's web address, "/" unless it ends with one, the file name; blanks become "%20".
    static common::String getDownloadFilePath(const common::AudioSource& source, const common::String& filename);

private:
    /// Looks for "<audio file name>.txt" beside an audio file held outside the app; the
    /// timing file name found, or "" (also recorded in the audio info).
    common::String findExternalTimingFile(const BookPtr& book, AudioInfo& audioInfo);

    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<common::FileManagerCommon> mFileManager;
    AudioDownloadItems mAudioDownloadItems;
};

}  // namespace rizezivor
