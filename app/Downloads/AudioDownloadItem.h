#pragma once

#include "books/AudioType.h"
#include "common/media/DownloadItem.h"

#include <array>
#include <cstdint>
#include <memory>

namespace common {
class AppDefinition;
class AudioSource;
}  // namespace common
namespace rizezivor {
class DownloadPageItem;
class Reference;
}  // namespace rizezivor

namespace app {

class AudioInfo;
class Book;

/// The download of one audio file: its file name, the id of its source and, when known, the
/// source itself. Answers whether the file is to be streamed rather than downloaded. Made for
/// a chapter's audio (or its background track, or a clip) it also knows the book, the chapter
/// and the app's audio description, which the player and the downloads read.
class AudioDownloadItem : public common::DownloadItem {
public:
    /// Extensions of files the player cannot stream (compared without regard to case).
    static constexpr std::array<const char16_t*, 2> nonStreamableExtensions{u"webm", u"m4a"};

    /// The app definition resolves a source id when no source is given and decides the access
    /// method; it must outlive the item.
    AudioDownloadItem(common::String filename, common::String sourceId,
                      std::shared_ptr<common::AudioSource> audioSource, common::AppDefinition* definition);
    /// The audio file of a chapter (0 for a clip) of a book; the source may be none (then the
    /// file's source id names it). The shared context's definition decides the access method.
    AudioDownloadItem(std::shared_ptr<Book> book, int chapterNumber, std::shared_ptr<AudioInfo> audioInfo,
                      std::shared_ptr<common::AudioSource> audioSource);

    /// The stored source's id, else the given source id.
    common::String getSourceId() const override;
    common::String getFilename() const override { return mFilename; }
    /// The address set for the download, else the audio file's own download address; null when
    /// there is neither.
    common::String getDownloadUrl() const override;
    bool hasDownloadUrl() const override;
    void setDownloadUrl(const common::String& url) override { mDownloadUrl = url; }
    /// The stored source, else the configured source with getSourceId(); none otherwise.
    std::shared_ptr<common::AudioSource> getAudioSource() const;

    /// The text after the last "." of the last path component; empty when there is none.
    common::String getFilenameExtension() const;
    /// False for a file whose extension is one of nonStreamableExtensions.
    bool isFileStreamable() const;
    /// Whether the item's audio is to be streamed (the definition's rule for its source); unless
    /// ignoreExt, a file that cannot be streamed never is.
    bool isAudioStreamingSelected_ignoreExt(bool ignoreExt = false) const;

    // ---- The chapter item -----------------------------------------------------------------------
    const std::shared_ptr<AudioInfo>& getAudioInfo() const { return mAudioInfo; }
    const std::shared_ptr<Book>& getBook() const { return mBook; }
    /// The kind of the audio info; a chapter without one.
    AudioType audioType() const;
    bool isBackground() const { return audioType() == AudioType::background; }
    int chapterNumber() const { return mChapterNumber; }
    /// The collection, book and chapter of the item.
    rizezivor::Reference getReference() const;
    /// Streaming is chosen for a file the player cannot stream: the file is fetched whole into a
    /// temporary file of this program (streamingPrefix), to play now, and is no download to keep.
    bool isStreamCopy() const;
    /// The name the file is stored under: for a stream copy, streamingPrefix and the extension;
    /// otherwise the audio's download file name (source id, "_", file name), made from the
    /// item's own source id and file name when it has no audio info.
    common::String getDownloadFilename() const;
    /// "Audio_Downloading" with "%book" and "%chapter" replaced by the book's name and the
    /// chapter number, or by empty text without useBookName; empty without the string.
    common::String getDownloadMessage(bool useBookName) const;
    /// True for the row of the same library book (both none count as the same) whose id, read
    /// as a number, is the item's chapter.
    bool isMatch(const rizezivor::DownloadPageItem& pageItem) const;
    /// Deletes this program's temporary stream files of that kind (streamingPrefix with each
    /// extension that cannot be streamed) from the audio folder.
    static void deleteTempFiles_audioType(AudioType type);
    /// The name start of this program's temporary stream file of that kind: "streamingChapter.",
    /// "streamingClip." or "streamingBackground.", made this program's own among those over the
    /// data folder (ProgramSlot: "streamingChapter-2." for the second).
    static common::String streamingPrefix(AudioType type);

private:
    common::String mFilename;
    common::String mSourceId;
    common::String mDownloadUrl;
    std::shared_ptr<common::AudioSource> mAudioSource;
    common::AppDefinition* mDefinition;
    std::shared_ptr<common::AppDefinition> mDefinitionHolder;
    std::shared_ptr<Book> mBook;
    int mChapterNumber = 0;
    std::shared_ptr<AudioInfo> mAudioInfo;
};

}  // namespace app
