// Reads arbitrary bytes as the chapter texts that an app definition gives a book (the
// chapter-numbers list, the audio chapter range, an "id" line and chapter texts): the book
// must never crash, never make more chapters than its limit, and the chapter-numbers text
// it writes must read back to the same shown chapters.
#include "rizezivor/library/Book.h"

#include "common/text/String.h"
#include "rizezivor/library/Chapter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using common::String;
using rizezivor::Book;

void checkChapterNumbers(const String& text) {
    auto book = std::make_shared<Book>();
    book->setBookId(u"XXA");
    book->setChapterNumbers(text);
    book->addChaptersFromChapterNumbers();
    if (book->getChapters().size() > Book::MAX_CHAPTER_NUMBER + 1) std::abort();

    const String written = book->getChapterNumbersAsString();
    auto copy = std::make_shared<Book>();
    copy->setChapterNumbers(written);
    copy->addChaptersFromChapterNumbers();
    std::shared_ptr<Book::ChapterList> shown = book->getNonEmptyChapters();
    std::shared_ptr<Book::ChapterList> read = copy->getNonEmptyChapters();
    const int shownCount = shown ? shown->size() : 0;
    const int readCount = read ? read->size() : 0;
    // Duplicates in the source text collapse, so compare the sets of numbers.
    for (int i = 0; i < shownCount; ++i) {
        if (!copy->getChapter(shown->get(i)->getChapterNumber()) && shown->get(i)->getChapterNumber() > 0) std::abort();
    }
    if (readCount > shownCount) std::abort();
}

void checkAudioChapters(const String& text) {
    auto book = std::make_shared<Book>();
    book->setBookId(u"XXA");
    book->setBookType(rizezivor::BookType::AUDIO_ONLY);
    book->setAudioOnlyChapters(text);
    if (book->getChapterCount() > Book::MAX_CHAPTER_NUMBER) std::abort();
    book->loadChaptersForAudioOnlyBook();
    if (book->getChapters().size() > Book::MAX_CHAPTER_NUMBER + 1) std::abort();
}

void checkChapterTexts(const String& text) {
    auto book = std::make_shared<Book>();
    book->setBookIdFromSfm(text);
    book->getOrAddChapter(text);
    book->getChapter(text);
    book->setFilename(u"b.sfm");
    for (const auto& chapter : book->getChapters()) {
        const String name = book->getFilenameForChapter(chapter->getChapterNumber());
        if (name.isNull()) continue;
        for (char16_t c : name) {
            if (c == u'/' || c == u'\\' || c == 0) std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    checkChapterNumbers(text);
    checkAudioChapters(text);
    checkChapterTexts(text);
    return 0;
}
