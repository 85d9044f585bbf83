#include "rizezivor/audio/AudioFileManagerCommon.h"

#include "common/io/FileManagerCommon.h"
#include "common/io/FileUtilsCommon.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/audio/AudioTimingParser.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/Chapter.h"

#include <vector>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Timing files lie beside audio only for sources held outside the app's assets.
bool isExternalSource(const common::AudioSource* source) {
    if (!source || !source->getType()) return false;
    const common::AudioSourceType type = *source->getType();
    return type == common::AudioSourceType::FOLDER || type == common::AudioSourceType::DOWNLOAD ||
           type == common::AudioSourceType::VOZO;
}

// An asset whose own name (not its folder) has no "." holds encrypted text.
bool isEncryptedAsset(const String& path) {
    const int slash = path.lastIndexOf(u'/');
    return common::FileManagerCommon::isEncryptedFile(slash >= 0 ? path.substring(slash + 1) : path);
}

} // namespace

AudioFileManagerCommon::AudioFileManagerCommon(std::shared_ptr<AppLibrary> library,
                                               std::shared_ptr<common::FileManagerCommon> fileManager)
    : mLibrary(std::move(library)), mFileManager(std::move(fileManager)) {}

AudioFileManagerCommon::~AudioFileManagerCommon() = default;

Config* AudioFileManagerCommon::getConfig() const noexcept { return mLibrary ? &mLibrary->getConfig() : nullptr; }

void AudioFileManagerCommon::loadAudioTimingsForChapter(const BookPtr& book, const ChapterPtr& chapter) {
    if (!book || !chapter) return;
    const std::shared_ptr<AudioInfo> audioInfo = book->getAudioInfoForAudioFileAndTimings(chapter.get());
    if (audioInfo && audioInfo->hasTimingFilename() && !audioInfo->hasTimings()) loadTimingsFile(book, chapter);
}

void AudioFileManagerCommon::loadTimingsFile(const BookChapter& bookChapter) {
    loadTimingsFile(bookChapter.getBook(), bookChapter.getChapter());
}

void AudioFileManagerCommon::loadTimingsFile(const BookPtr& book, const ChapterPtr& chapter) {
    if (!book) return;
    const std::shared_ptr<AudioInfo> audioInfo = book->getAudioInfoForAudioFileAndTimings(chapter.get());
    if (!audioInfo || audioInfo->hasTimings()) return;
    String timingFilename = audioInfo->getTimingFilename();
    if (StringUtils::isBlank(timingFilename) && audioInfo->hasAudioFilename()) {
        timingFilename = findExternalTimingFile(book, *audioInfo);
    }
    if (StringUtils::isBlank(timingFilename)) return;
    const common::StringList* verseNumbers = chapter ? &chapter->getVerseNumbers() : nullptr;
    if (audioInfo->getTimingSourceType() == common::AudioSourceType::FOLDER) {
        loadTimingsFromExternalFile(timingFilename, *audioInfo, verseNumbers);
    } else {
        loadTimingsFromAssetsFile(*audioInfo, verseNumbers);
    }
}

String AudioFileManagerCommon::findExternalTimingFile(const BookPtr& book, AudioInfo& audioInfo) {
    if (!mLibrary) return String(u"");
    const std::shared_ptr<common::AudioFileInfo> audioFile = audioInfo.getFirstAudioFile();
    const std::shared_ptr<common::AudioSource> source = mLibrary->getAudioSource(audioFile.get());
    if (!isExternalSource(source.get())) return String(u"");
    const String name = StringUtils::filenameWithoutPathAndExt(audioFile->getFilename());
    if (StringUtils::isBlank(name)) return String(u"");
    const String path = getAudioFilenameFromExternalStorage(book, source, name + u".txt");
    if (!common::FileUtilsCommon::fileExists(path)) return String(u"");
    audioInfo.setTimingFilename(path);
    audioInfo.setTimingSourceType(common::AudioSourceType::FOLDER);
    return path;
}

bool AudioFileManagerCommon::loadTimingsFromExternalFile(const String& path, AudioInfo& audioInfo,
                                                         const common::StringList* verseNumbers) {
    const common::StringList lines = common::FileManagerCommon::loadExternalFileToStringList(path);
    if (lines.empty()) return false;
    AudioTimingParser().loadTimingsFromStringList(lines, audioInfo, verseNumbers);
    return true;
}

bool AudioFileManagerCommon::loadTimingsFromAssetsFile(AudioInfo& audioInfo, const common::StringList* verseNumbers) {
    if (!mFileManager) return false;
    const String path = getAudioFilename(audioInfo.getTimingFilename());
    if (path.isNull()) return false;
    std::optional<common::StringList> lines;
    if (mLibrary && mLibrary->isDataCompressed()) {
        lines = mFileManager->loadStringsFromCompressedFile(path);
    } else {
        lines = mFileManager->loadAssetsFileToStringList(path, isEncryptedAsset(path));
    }
    if (!lines) return false;
    AudioTimingParser().loadTimingsFromStringList(*lines, audioInfo, verseNumbers);
    return true;
}

void AudioFileManagerCommon::addAudioDownloadItemsToQueue(const AudioDownloadItems& items) {
    // A copy first: the list given may be the queue itself.
    const std::vector<std::shared_ptr<AudioDownloadItem>> added = items.items();
    for (const auto& item : added) mAudioDownloadItems.add(item);
}

std::shared_ptr<AudioDownloadItem> AudioFileManagerCommon::popNextAudioDownloadItemFromQueue() {
    return mAudioDownloadItems.isEmpty() ? nullptr : mAudioDownloadItems.removeAt(0);
}

String AudioFileManagerCommon::getDownloadFilePath(const common::AudioSource& source, const String& filename) {
    String address = StringUtils::nullToEmpty(source.getHttpAddress());
    if (!address.endsWith(u"/")) address.append(u"/");
    address.append(StringUtils::nullToEmpty(filename));
    return address.replace(u" ", u"%20");
}

} // namespace rizezivor
