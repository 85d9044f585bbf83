#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/text/StringUtils.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Handler = RizezivorConfigHandler;
using Tag = RizezivorConfigTag;

void startBook(Handler& handler, const XmlAttributes& attributes) { handler.handleBookStartElement(attributes); }

bool endBook(Handler& handler, const String&) {
    if (!handler.getCurrentBook()) return false;
    // The audio rules of a finished book run while it is still current.
    handler.endBookAudio();
    handler.setBook(nullptr);
    handler.setCurrentStylesInfo(nullptr);
    return true;
}

/// End of `name`: a book's name or one of its additional names; other parents belong to
/// other areas.
bool endName(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    if (!book) return false;
    const String& parent = handler.getParentTag();
    if (parent == u"book") {
        book->setName(text);
        return true;
    }
    if (parent == u"additional-names") {
        book->getAdditionalNames().push_back(text);
        return true;
    }
    return false;
}

bool endAbbrev(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    if (!book) return false;
    book->setAbbrevName(text);
    return true;
}

bool endGroup(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    if (!book) return false;
    book->setGroup(text);
    return true;
}

bool endSubGroup(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    if (!book) return false;
    book->setSubGroup(text);
    return true;
}

void startPortions(Handler& handler, const XmlAttributes& attributes) {
    const auto& book = handler.getCurrentBook();
    String value = attributes.getValue(u"value");
    if (book && StringUtils::isNotBlank(value)) book->setPortions(value);
}

void startChapterNumbers(Handler& handler, const XmlAttributes& attributes) {
    const auto& book = handler.getCurrentBook();
    String value = attributes.getValue(u"value");
    if (book && StringUtils::isNotBlank(value)) book->setChapterNumbers(value);
}

/// Chapter and introduction counts; a main book's counts add to its collection's pages, a
/// tab book's do not. An absent count is 0; a bad one is reported and counts as 0.
void startCount(Handler& handler, const XmlAttributes& attributes) {
    const auto& book = handler.getCurrentBook();
    if (!book) return;
    const auto& collection = handler.getCurrentBookCollection();
    std::int32_t chapters = handler.getIntAttribute(attributes, u"c", 0);
    book->setChapterCount(chapters);
    if (collection && !book->isBookTab()) collection->incPageCount(chapters);
    std::int32_t intros = handler.getIntAttribute(attributes, u"i", 0);
    book->setIntroCount(intros);
    if (collection && !book->isBookTab()) collection->incPageCount(intros);
}

bool endBookDetailsFilename(Handler& handler, const String& text) {
    const auto& book = handler.getCurrentBook();
    if (!book) return false;
    if (handler.acceptFilename(text)) book->setBookDetailsConfigFilename(text);
    return true;
}

} // namespace

void RizezivorConfigHandler::handleBookStartElement(const XmlAttributes& attributes) {
    String id = attributes.getValue(u"id");
    if (id.isNull() || !mCurrentBookCollection) return;
    auto book = mCurrentBookCollection->addBook(id);
    mCurrentBook = book;
    String type = attributes.getValue(u"type");
    if (type.isNull()) {
        book->setBookType(BookType::DEFAULT);
    } else if (auto known = BookType::fromString(type)) {
        book->setBookType(*known);
    } else {
        // An unknown kind is no special kind: the book is written back without a type.
        reportProblem(u"Unknown book type \"" + type + u"\"");
        book->setBookType(BookType::UNDEFINED);
    }
    String petal = attributes.getValue(u"petal");
    if (!petal.isNull()) {
        book->setPetalBook(StringUtils::getBooleanFromString(petal, false));
        if (book->isPetalBook()) {
            mHasPetalBook = true;
            String petalId = attributes.getValue(u"petal-id");
            if (!petalId.isNull()) book->setPetalId(petalId);
        }
    }
    String group = attributes.getValue(u"group");
    if (!group.isNull()) book->setGroup(group);
    String subgroup = attributes.getValue(u"subgroup");
    if (!subgroup.isNull()) book->setSubGroup(subgroup);
    applyBookFormatAttributes(*book, attributes);
}

void RizezivorConfigHandler::applyBookFormatAttributes(Book& book, const XmlAttributes& attributes) {
    String format = attributes.getValue(u"format");
    if (!format.isNull()) {
        book.setContentFormat(format.equalsIgnoreCase(u"html") ? BookContentFormat::HTML : BookContentFormat::SFM);
    }
    String sourceType = attributes.getValue(u"source-type");
    if (StringUtils::isNotBlank(sourceType)) {
        BookSourceType type = BookSourceType::fromString(sourceType);
        if (type == BookSourceType::NONE && !sourceType.trim().equalsIgnoreCase(u"none")) {
            reportProblem(u"Unknown source type \"" + sourceType + u"\"");
        }
        book.setBookSourceType(type);
    }
}

bool RizezivorConfigHandler::isBookFilenameTag(const String& name) {
    return RizezivorConfigTag::BOOK.matchesTag(name) || RizezivorConfigTag::BOOK_DETAILS.matchesTag(name) ||
           RizezivorConfigTag::BOOK_TAB.matchesTag(name);
}

void RizezivorConfigHandler::endBookFilename(const String& text) {
    if (mCurrentBook && acceptFilename(text)) mCurrentBook->setFilename(text);
}

void registerBooksElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(Tag::BOOK, startBook)
        .onEnd(Tag::BOOK, endBook)
        .onEnd(Tag::NAME, endName)
        .onEnd(Tag::ABBREV, endAbbrev)
        .onEnd(Tag::GROUP, endGroup)
        .onEnd(Tag::SUB_GROUP, endSubGroup)
        .onStart(Tag::PORTIONS, startPortions)
        .onStart(Tag::CHAPTER_NUMBERS, startChapterNumbers)
        .onStart(Tag::COUNT, startCount)
        .onEnd(Tag::BOOK_DETAILS_FILENAME, endBookDetailsFilename);
}

} // namespace rizezivor
