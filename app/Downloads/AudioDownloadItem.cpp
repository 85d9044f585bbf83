/*
 * Describes one audio file to fetch and decides between streaming, keeping a download and making a
 * temporary copy. The source leads to the definition's access method, the extension tells whether
 * the player can stream the file, and isStreamCopy joins the two answers. getDownloadFilename
 * follows from that: a temporary name for a stream copy, a lasting one otherwise.
 * deleteTempFiles_audioType builds its names from the same streamingPrefix, so the two must change
 * together.
 */
#include "Downloads/AudioDownloadItem.h"

#include "ApplicationCommon/ProgramSlot.h"
#include "ApplicationCommon/SupportFolders.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/download/DownloadPageItem.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>
#include <filesystem>

namespace app {

namespace {

// A missing audio info, a missing file description and a null id all become empty text, so the
// item's stored source id is not null on this path.
common::String audioDownloadSourceId(const std::shared_ptr<AudioInfo>& audioInfo) {
    const auto file = audioInfo ? audioInfo->getAudioFileInfo() : nullptr;
    if (!file || file->getAudioSourceId().isNull()) return u"";
    return file->getAudioSourceId();
}

// Lends a bare pointer without ownership; the chapter constructor stores the shared pointer beside
// it. Null when no library is loaded, and then no item made with it counts as streamed.
common::AppDefinition* audioItemDefinition() {
    auto context = Vedodurod::sharedInstance();
    return context && context->getLibrary() ? context->getLibrary().get() : nullptr;
}

}  // namespace

// Leaves the book, the audio info and mDefinitionHolder empty: here nothing in the item keeps the
// definition alive.
AudioDownloadItem::AudioDownloadItem(common::String filename, common::String sourceId,
                                     std::shared_ptr<common::AudioSource> audioSource,
                                     common::AppDefinition* definition)
    : mFilename(std::move(filename)), mSourceId(std::move(sourceId)), mAudioSource(std::move(audioSource)),
      mDefinition(definition) {}


// Members are initialized in the order the class declares them, not the order written here.
// mFilename and mSourceId read audioInfo before mAudioInfo moves it away, so mAudioInfo has to
// stay declared after them.
AudioDownloadItem::AudioDownloadItem(std::shared_ptr<Book> book, int chapterNumber,
                                     std::shared_ptr<AudioInfo> audioInfo,
                                     std::shared_ptr<common::AudioSource> audioSource)
    : mFilename(audioInfo ? audioInfo->getFilename() : common::String(u"")), mSourceId(audioDownloadSourceId(audioInfo)),
      mAudioSource(std::move(audioSource)), mDefinition(audioItemDefinition()), mBook(std::move(book)),
      mChapterNumber(chapterNumber), mAudioInfo(std::move(audioInfo)) {
    // The context that lends its definition keeps it for the item's life.
    if (auto context = Vedodurod::sharedInstance()) mDefinitionHolder = context->getLibrary();
}

common::String AudioDownloadItem::getSourceId() const {
    if (mAudioSource) return mAudioSource->getId();
    return mSourceId.isNull() ? common::String(u"") : mSourceId;
}

std::shared_ptr<common::AudioSource> AudioDownloadItem::getAudioSource() const {
    if (mAudioSource) return mAudioSource;
    if (!mDefinition) return nullptr;
    // Looked up anew at each call, so a source configured after the item was made is still found.
    return mDefinition->getAppConfig().getAudioSources().getFromId(getSourceId());
}

common::String AudioDownloadItem::getFilenameExtension() const {
    const std::u16string_view name = mFilename.view();
    const auto slash = name.find_last_of(u'/');
    // Only the last path component counts: "v1.2/track" has no extension, while "v1.2/track.MP3"
    // gives "MP3" with its case kept.
    const std::u16string_view last = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
    const auto dot = last.find_last_of(u'.');
    if (dot == std::u16string_view::npos) return u"";
    return common::String(std::u16string(last.substr(dot + 1)));
}

bool AudioDownloadItem::isFileStreamable() const {
    // "M4A" is the same kind of file as "m4a": compared without regard to case.
    std::u16string extension(getFilenameExtension().view());
    // Lowers the letters A to Z only, which is enough to match the plain ASCII names in
    // nonStreamableExtensions.
    for (char16_t& c : extension) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    for (const char16_t* blocked : nonStreamableExtensions) {
        if (extension == blocked) return false;
    }
    return true;
}

bool AudioDownloadItem::isAudioStreamingSelected_ignoreExt(bool ignoreExt) const {
    // For a "webm" file the plain call ends here with false, whatever the definition says. With
    // ignoreExt the same file gets the definition's answer, which isStreamCopy relies on.
    if (!ignoreExt && !isFileStreamable()) return false;
    const auto source = getAudioSource();
    return source && mDefinition && mDefinition->isStreamingSelected(source.get(), common::AudioVideoType::AUDIO);
}

AudioType AudioDownloadItem::audioType() const { return mAudioInfo ? mAudioInfo->getAudioType() : AudioType::chapter; }

rizezivor::Reference AudioDownloadItem::getReference() const {
    const common::String collection = mBook ? mBook->getBookCollectionId() : common::String(u"");
    const common::String bookId = mBook ? mBook->getBookId() : common::String(u"");
    // A negative chapter number is given as 0; mChapterNumber itself is left unchanged.
    const int chapter = std::max(mChapterNumber, 0);
    return rizezivor::Reference(collection, bookId, chapter);
}

common::String AudioDownloadItem::getDownloadUrl() const {
    // A blank address counts as not set, so setting empty text brings back the audio file's own
    // address.
    if (common::StringUtils::isNotBlank(mDownloadUrl)) return mDownloadUrl;
    const auto file = mAudioInfo ? mAudioInfo->getAudioFileInfo() : nullptr;
    return file ? file->getDownloadUrl() : common::String::null();
}

bool AudioDownloadItem::hasDownloadUrl() const { return common::StringUtils::isNotBlank(getDownloadUrl()); }

common::String AudioDownloadItem::streamingPrefix(AudioType type) {
    // Chapter is the default for any kind other than clip or background. The closing dot belongs
    // to the prefix, so callers append a bare extension.
    const char16_t* prefix = u"streamingChapter.";
    if (type == AudioType::clip) prefix = u"streamingClip.";
    if (type == AudioType::background) prefix = u"streamingBackground.";
    // Another program over the data folder streams a file of its own: this program's is apart.
    const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true);
    // Without the audio folder there is no place in which to tell programs apart, and the plain
    // prefix is used.
    return folder ? ProgramSlot::ownName(*folder, prefix) : common::String(prefix);
}

// The first test has to pass true: with the default, a file that cannot be streamed answers false
// and this could never be true.
bool AudioDownloadItem::isStreamCopy() const { return isAudioStreamingSelected_ignoreExt(true) && !isFileStreamable(); }

common::String AudioDownloadItem::getDownloadFilename() const {
    // Checked before the audio info, whose name is for a file that is kept. A chapter "x.m4a"
    // chosen for streaming becomes "streamingChapter.m4a" in the first program.
    if (isStreamCopy()) return streamingPrefix(audioType()) + getFilenameExtension();
    if (mAudioInfo) return mAudioInfo->getDownloadFilename();
    return getSourceId() + u"_" + mFilename;
}

common::String AudioDownloadItem::getDownloadMessage(bool useBookName) const {
    common::String message = common::AppDefinition::getString(common::CommonStringId::AUDIO_DOWNLOADING);
    if (message.isNull()) return u"";
    const common::String name = useBookName && mBook ? mBook->getName() : common::String(u"");
    const common::String chapter = useBookName ? common::String::number(mChapterNumber) : common::String(u"");
    // The book's name is put in first, so a "%chapter" inside the name would be replaced as well.
    return message.replace(u"%book", name.view()).replace(u"%chapter", chapter.view());
}

bool AudioDownloadItem::isMatch(const rizezivor::DownloadPageItem& pageItem) const {
    const auto* libraryBook = mBook ? mBook->getLibBook().get() : nullptr;
    // Library books are compared by address, not by id: two objects describing the same book do
    // not match.
    return libraryBook == pageItem.getBook().get() && pageItem.getIdAsInt() == mChapterNumber;
}

void AudioDownloadItem::deleteTempFiles_audioType(AudioType type) {
    const auto folder = getCreateSupportDirectory(Constants::AudioDirectory, true);
    if (!folder) return;
    for (const char16_t* extension : nonStreamableExtensions) {
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing. A file that does not exist
        // is no error, so this can be called at any time.
        std::filesystem::remove(*folder / (streamingPrefix(type) + extension).toUtf8(), ignored);
    }
}

}  // namespace app
