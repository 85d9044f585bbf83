#pragma once

#include "common/media/DownloadItem.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace common {
class AudioFileInfo;
}

namespace rizezivor {

class AudioInfo;
class Book;
class BookChapter;
class BookCollection;
class Reference;

/// The download of one chapter's audio file. The file record is the chapter's own, not a
/// copy, so an address set through the item is the chapter's address too. One thread at a time.
class AudioDownloadItem : public common::DownloadItem {
public:
    /// The reference is the collection's, book's and chapter's; the collection and the book
    /// must be given (an invalid-argument error otherwise).
    AudioDownloadItem(std::shared_ptr<BookCollection> collection, std::shared_ptr<Book> book,
                      std::int32_t chapterNumber, std::shared_ptr<common::AudioFileInfo> fileInfo);
    /// The audio info's file; the reference is that of the audio info's section when the
    /// section has one (the same object), else the chapter's.
    AudioDownloadItem(std::shared_ptr<BookCollection> collection, std::shared_ptr<Book> book,
                      std::int32_t chapterNumber, AudioInfo& audioInfo);
    /// The collection and book of the position, the audio info's chapter number.
    AudioDownloadItem(const BookChapter& bookChapter, AudioInfo& audioInfo);

    const std::shared_ptr<Book>& getBook() const noexcept { return mBook; }
    void setBook(std::shared_ptr<Book> book) { mBook = std::move(book); }
    const std::shared_ptr<BookCollection>& getBookCollection() const noexcept { return mBookCollection; }
    const std::shared_ptr<common::AudioFileInfo>& getFileInfo() const noexcept { return mFileInfo; }
    std::int32_t getChapterNumber() const noexcept { return mChapterNumber; }
    void setChapterNumber(std::int32_t chapterNumber) noexcept { mChapterNumber = chapterNumber; }
    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) { mReference = std::move(reference); }
    bool hasReference() const noexcept { return mReference != nullptr; }

    common::String getDownloadUrl() const override;
    bool hasDownloadUrl() const override;
    void setDownloadUrl(const common::String& url) override;
    common::String getFilename() const override;
    common::String getSourceId() const override;

private:
    std::shared_ptr<BookCollection> mBookCollection;
    std::shared_ptr<Book> mBook;
    std::int32_t mChapterNumber;
    std::shared_ptr<Reference> mReference;
    std::shared_ptr<common::AudioFileInfo> mFileInfo;
};

} // namespace rizezivor
