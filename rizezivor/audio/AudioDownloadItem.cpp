#include "rizezivor/audio/AudioDownloadItem.h"

#include "common/media/AudioFileInfo.h"
#include "common/text/Exceptions.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;

AudioDownloadItem::AudioDownloadItem(std::shared_ptr<BookCollection> collection, std::shared_ptr<Book> book,
                                     std::int32_t chapterNumber, std::shared_ptr<common::AudioFileInfo> fileInfo)
    : mBookCollection(std::move(collection)),
      mBook(std::move(book)),
      mChapterNumber(chapterNumber),
      mFileInfo(fileInfo ? std::move(fileInfo) : std::make_shared<common::AudioFileInfo>()) {
    if (!mBookCollection || !mBook) throw common::InvalidArgumentException("an audio download needs a collection and a book");
    mReference = std::make_shared<Reference>(mBookCollection->getId(), mBook->getBookId(), chapterNumber);
}

AudioDownloadItem::AudioDownloadItem(std::shared_ptr<BookCollection> collection, std::shared_ptr<Book> book,
                                     std::int32_t chapterNumber, AudioInfo& audioInfo)
    : AudioDownloadItem(std::move(collection), std::move(book), chapterNumber, audioInfo.getAudioFile()) {
    const std::shared_ptr<AudioSection>& section = audioInfo.getAudioSection();
    if (section && section->hasReference()) mReference = section->getReference();
}

AudioDownloadItem::AudioDownloadItem(const BookChapter& bookChapter, AudioInfo& audioInfo)
    : AudioDownloadItem(bookChapter.getBookCollection(), bookChapter.getBook(), audioInfo.getChapterNumber(),
                        audioInfo) {}

String AudioDownloadItem::getDownloadUrl() const { return mFileInfo->getDownloadUrl(); }
bool AudioDownloadItem::hasDownloadUrl() const { return mFileInfo->hasDownloadUrl(); }
void AudioDownloadItem::setDownloadUrl(const String& url) { mFileInfo->setDownloadUrl(url); }
String AudioDownloadItem::getFilename() const { return mFileInfo->getFilename(); }
String AudioDownloadItem::getSourceId() const { return mFileInfo->getAudioSourceId(); }

} // namespace rizezivor
