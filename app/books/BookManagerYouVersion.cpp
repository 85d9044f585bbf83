// Bibles of the YouVersion platform turned into book collections: a library collection with
// empty chapters whose text arrives later, and a registered app collection.

#include "books/BookManager.h"

#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "common/appdef/Metadata.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <limits>

namespace app {

namespace {

/// Letters, digits, space and "_", and "-" only where allowed: the characters an id may keep
/// where it becomes a preference key or part of a file name.
bool isIdCharacter(UChar32 c, bool hyphenAllowed) {
    return u_isalpha(c) || u_isdigit(c) || c == u' ' || c == u'_' || (hyphenAllowed && c == u'-');
}

bool isSafeId(const common::String& id, bool hyphenAllowed) {
    if (common::StringUtils::isBlank(id)) return false;
    auto text = id.view();
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        if (!isIdCharacter(c, hyphenAllowed)) return false;
    }
    return true;
}

/// The text with every character an id may not hold replaced by "_". "-" goes too, so that
/// the font keys "font-<collection>-<book>" of two collections can never collide.
common::String safeCollectionId(const common::String& text) {
    common::String result(u"");
    auto view = text.isNull() ? std::u16string_view() : text.view();
    for (std::size_t i = 0; i < view.size();) {
        std::size_t start = i;
        UChar32 c;
        U16_NEXT(view.data(), i, view.size(), c);
        if (isIdCharacter(c, false)) {
            result.append(view.substr(start, i - start));
        } else {
            result.append(u'_');
        }
    }
    return result;
}

/// True for null and for a text of nothing but Unicode white space and line breaks.
bool isWhiteSpaceOnly(const common::String& text) {
    if (text.isNull()) return true;
    auto view = text.view();
    for (std::size_t i = 0; i < view.size();) {
        UChar32 c;
        U16_NEXT(view.data(), i, view.size(), c);
        if (!u_isUWhiteSpace(c) && c != u'\n' && c != u'\r') return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<BookCollection> BookManager::addBookCollection_bibleItem_booksItem(
    const YVBibleItem& bibleItem, const YVBookItems& booksItem,
    std::function<void(std::shared_ptr<BookCollection>)> completion) {
    if (platform::mainQueue().isMainThread()) {
        auto collection = addBibleOnMainThread(bibleItem, booksItem);
        if (completion) completion(collection);
        return collection;
    }
    // The register, the library and the shared page writer belong to the main thread: the
    // whole addition goes there in one piece. The context may be gone by then.
    std::weak_ptr<Vedodurod> context = mContext.weak_from_this();
    platform::mainQueue().post([context, bibleItem, booksItem, completion = std::move(completion)] {
        std::shared_ptr<BookCollection> collection;
        if (auto alive = context.lock()) collection = alive->getBookManager().addBibleOnMainThread(bibleItem, booksItem);
        if (completion) completion(collection);
    });
    return nullptr;
}

std::shared_ptr<BookCollection> BookManager::addBibleOnMainThread(const YVBibleItem& bibleItem,
                                                                  const YVBookItems& booksItem) {
    const std::int64_t bibleId = bibleItem.id.value_or(0);
    if (bibleId < std::numeric_limits<std::int32_t>::min() || bibleId > std::numeric_limits<std::int32_t>::max()) {
        KAV_LOG_WARNING("YouVersion Bible id " + std::to_string(bibleId) + " is out of range: not added");
        return nullptr;
    }
    auto libCollection = mContext.getLibrary()->addBookCollection();
    if (!libCollection) return nullptr;
    libCollection->setYouVersionBibleId(static_cast<std::int32_t>(bibleId));
    setBookCollectionNameAndAbbreviation_bc_bibleId_bibleItem(*libCollection, bibleId, bibleItem);
    for (const auto& bookItem : booksItem.getItems()) addBook_bc_bookItem(*libCollection, bookItem);
    const common::String id = libCollection->getId();
    if (common::StringUtils::isBlank(id)) return nullptr;
    auto collection = std::make_shared<BookCollection>(id, mContext.weak_from_this());
    prepare(collection);
    addBookCollection(collection);
    return collection;
}

void BookManager::setBookCollectionNameAndAbbreviation_bc_bibleId_bibleItem(rizezivor::BookCollection& bc,
                                                                           std::int64_t bibleId,
                                                                           const YVBibleItem& bibleItem) {
    using common::StringUtils;
    common::String name = common::String(u"YouVersion ").appendNumber(bibleId);
    common::String abbreviation = common::String(u"YV ").appendNumber(bibleId);
    if (StringUtils::isNotBlank(bibleItem.localizedTitle)) {
        name = bibleItem.localizedTitle;
    } else if (StringUtils::isNotBlank(bibleItem.title)) {
        name = bibleItem.title;
    }
    if (StringUtils::isNotBlank(bibleItem.localizedAbbreviation)) {
        abbreviation = bibleItem.localizedAbbreviation;
    } else if (StringUtils::isNotBlank(bibleItem.abbreviation)) {
        abbreviation = bibleItem.abbreviation;
    }
    // The abbreviation stays the shown name; the id keeps only safe characters and is made
    // unique among the library's collections (ignoring case), so that the new collection is
    // reachable by its id and its preferences never land on another collection.
    common::String base = safeCollectionId(abbreviation);
    if (StringUtils::isBlank(base)) base = common::String(u"YV ").appendNumber(bibleId);
    common::String id = base;
    auto taken = [&](const common::String& candidate) {
        for (const auto& other : mContext.getLibrary()->getBookCollections()) {
            if (other && other.get() != &bc && other->getId().toLowerCase() == candidate.toLowerCase()) return true;
        }
        return getBookCollectionById_id(candidate) != nullptr;
    };
    for (long long suffix = 2; taken(id); ++suffix) id = common::String(base).append(u'_').appendNumber(suffix);
    bc.setId(id);
    bc.setName(abbreviation);
    bc.setAbbrev(abbreviation);
    bc.setDescription(name);
    bc.getMetadata().addOrModifyItem(common::Metadata::COPYRIGHT_TEXT, getBibleCopyrightInfo_bibleItem(bibleItem));
    mContext.getLibrary()->rebuildBookCollectionLookup();
}

common::String BookManager::getBibleCopyrightInfo_bibleItem(const YVBibleItem& bibleItem) const {
    common::String text(u"");
    addMetadataText_to_text(text, bibleItem.hasPromotionalContent() ? bibleItem.promotionalContent : bibleItem.copyright);
    return text;
}

void BookManager::addMetadataText_to_text(common::String& text, const common::String& addition) const {
    if (isWhiteSpaceOnly(addition)) return;
    if (text.isNull()) text = common::String(u"");
    if (!text.isEmpty()) text.append(u"\n\n");
    text.append(addition);
}

void BookManager::addBook_bc_bookItem(rizezivor::BookCollection& bc, const YVBookItem& bookItem) {
    using common::StringUtils;
    if (bookItem.id.isNull() || bookItem.id.isEmpty()) return;
    // The id becomes the book's file name: only ids of safe characters are taken.
    if (!isSafeId(bookItem.id, true)) {
        KAV_LOG_WARNING("YouVersion book id refused: " + bookItem.id.toUtf8());
        return;
    }
    auto book = bc.insertBook(bookItem.id);
    if (!book) return;
    markBookAsFromYouVersion_book(book);
    if (StringUtils::isNotBlank(bookItem.title)) {
        book->setName(bookItem.title);
    } else if (StringUtils::isNotBlank(bookItem.fullTitle)) {
        book->setName(bookItem.fullTitle);
    }
    if (StringUtils::isNotBlank(bookItem.abbreviation)) book->setAbbrevName(bookItem.abbreviation);
    std::vector<std::int32_t> numbers;
    std::int32_t position = 1;
    const YVChapterItems chapters = bookItem.getChapters();
    for (const auto& chapterItem : chapters.getItems()) {
        std::int32_t number = getChapterNumber_chapterItem_chapterIndex(chapterItem, position++);
        book->getOrAddChapter(number);
        numbers.push_back(number);
    }
    if (!numbers.empty()) book->setChapterNumbers(getChapterNumbersAsString_chapterNumbers(numbers));
    if (bookItem.intro) book->setIntroCount(1);
}

void BookManager::markBookAsFromYouVersion_book(const std::shared_ptr<rizezivor::Book>& book) {
    if (!book) return;
    if (!common::StringUtils::isBlank(book->getFilename()) || book->getBookId().isEmpty()) return;
    common::String filename = common::String(book->getBookId()).append(YOUVERSION_RUNTIME_FILENAME_EXT);
    // The name is joined to folders later: a name that could leave its folder is not given.
    if (!common::ContainedPath::isPlainName(filename)) {
        KAV_LOG_WARNING("YouVersion book file name refused: " + filename.toUtf8());
        return;
    }
    book->setFilename(filename);
}

std::int32_t BookManager::getChapterNumber_chapterItem_chapterIndex(const YVChapterItem& chapterItem,
                                                                    std::int32_t chapterIndex) const {
    int number = common::StringUtils::getLastDigitsAsInt(chapterItem.id);
    if (number <= 0) number = common::StringUtils::getLastDigitsAsInt(chapterItem.passageId);
    return number > 0 ? number : chapterIndex;
}

common::String BookManager::getChapterNumbersAsString_chapterNumbers(const std::vector<std::int32_t>& numbers) const {
    common::String text(u"");
    std::int32_t start = 0;
    std::int32_t last = 0;
    for (std::int32_t x : numbers) {
        if (x < 1) continue;
        if (start == 0) {
            start = last = x;
        } else if (x == last + 1) {
            last = x;
        } else {
            appendChapterRange_to_from_to(text, start, last);
            start = last = x;
        }
    }
    appendChapterRange_to_from_to(text, start, last);
    return text;
}

void BookManager::appendChapterRange_to_from_to(common::String& text, std::int32_t from, std::int32_t to) const {
    if (from < 1) return;
    if (text.isNull()) text = common::String(u"");
    if (!text.isEmpty()) text.append(u' ');
    text.appendNumber(from);
    if (from < to) text.append(u'-').appendNumber(to);
}

}  // namespace app
