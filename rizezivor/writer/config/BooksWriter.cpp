/*
 * Writes one book element, from the attributes of its start tag through names, groups, chapter
 * counts, audio, fonts and quiz settings to its details. The details end the element in one of two
 * ways: inline, through writeBookDetails and writeBookTabs, or as the name of a separate details
 * file when the app form has one. The small helpers work out the format, source type and chapter
 * counts, and writeBookTabs uses them for tabs too.
 */
#include "rizezivor/writer/config/ConfigSections.h"

#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/writer/config/EscapedXml.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/quiz/Quiz.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

using common::escapedxml::attribute;
using common::escapedxml::textElement;

} // namespace

void registerBooksSections(RizezivorConfigWriter::Registry& registry) {
    // Books are written inside their collections.
    (void)registry;
}

// Takes the book as non-const because writing an audio-only book updates its chapter range.
void RizezivorConfigWriter::writeBook(int level, Book& book, const BookCollection& collection) {
    String start = u"<book" + attribute(u"id", book.getBookId());
    BookType type = book.getBookType();
    // DEFAULT and UNDEFINED are both left out, so a book element without a type can stand for
    // either.
    if (type != BookType::DEFAULT && type != BookType::UNDEFINED) start += attribute(u"type", type.getText());
    if (book.isPetalBook()) {
        start += u" petal=\"true\"";
        if (isForApp() && book.hasPetalId()) start += attribute(u"petal-id", book.getPetalId());
    }
    // Both helpers return either nothing or text with its own leading space, so they can be joined
    // to the tag without a separator.
    addLine(level, start + getBookFormatTag(book) + getBookSourceTypeAttribute(book) + u">");

    addLine(level + 1, textElement(getTag(RizezivorConfigTag::NAME), book.getName()));
    if (book.hasAbbrevName()) addLine(level + 1, textElement(getTag(RizezivorConfigTag::ABBREV), book.getAbbrevName()));
    if (book.hasAdditionalNames()) {
        addLine(level + 1, u"<additional-names>");
        // The additional names keep the full element name in both forms.
        for (const String& name : book.getAdditionalNames()) addLine(level + 2, textElement(u"name", name));
        addLine(level + 1, u"</additional-names>");
    }
    if (book.hasGroup()) addLine(level + 1, textElement(getTag(RizezivorConfigTag::GROUP), book.getGroup()));
    if (StringUtils::isNotBlank(book.getSubGroup())) {
        addLine(level + 1, textElement(getTag(RizezivorConfigTag::SUB_GROUP), book.getSubGroup()));
    }
    if (book.hasPortions()) addLine(level + 1, u"<portions" + attribute(u"value", book.getPortions()) + u"/>");
    writeBookChapterCountAndNumbers(level, book);

    if (book.isAudioOnly()) {
        // The range must be updated before the next line reads it, or the attribute could carry an
        // outdated value.
        book.updateAudioOnlyChapterRange();
        addLine(level + 1, u"<audio-chapters" + attribute(u"value", book.getAudioOnlyChapters()) + u"/>");
        if (book.hasAudioOnlyImage()) {
            addLine(level + 1, textElement(u"audio-image-filename", book.getAudioOnlyImageFilename()));
        }
    }
    if (book.hasAudioSection()) writeAudioSections(level + 1, book);
    if (isForTomewright() && book.hasEpubSettings()) writeEpubSettings(level + 1, book.getEpubSettings());
    writeFontChoice(level + 1, book.getFontChoice());
    if (book.isQuizBook()) {
        addLine(level + 1, u"<quiz>");
        writeFeatures(level + 2, book.getQuiz().getFeatures(), u"quiz");
        addLine(level + 1, u"</quiz>");
    }

    if (isForApp() && book.hasBookDetailsConfigFilename()) {
        // For other books in this branch the filename is left to the details document; a petal
        // book has it here as well.
        if (book.isPetalBook()) addLine(level + 1, textElement(getTag(common::ConfigTag::FILENAME), book.getFilename()));
        addLine(level + 1, textElement(getTag(RizezivorConfigTag::BOOK_DETAILS_FILENAME),
                                       book.getBookDetailsConfigFilename()));
        // The details stand in their own file. The model keeps the file's name: writing never
        // changes what it writes, so a second write gives the same document.
        // A book hidden from the book selector keeps that feature in the app definition.
        if (!StringUtils::getBooleanFromString(book.getFeatures().getValue(u"show-in-book-selector"), true)) {
            writeFeatures(level, book.getFeatures(), u"book");
        }
    } else {
        writeBookDetails(level + 1, collection, book);
        writeBookTabs(level + 1, collection, book);
    }
    addLine(level, u"</book>");
}

// HTML and EPUB share one format value; the source-type attribute is what can tell them apart.
String RizezivorConfigWriter::getBookFormatTag(const Book& book) const {
    BookSourceType type = book.getBookSourceType();
    return type == BookSourceType::HTML || type == BookSourceType::EPUB ? String(u" format=\"html\"") : String(u"");
}

String RizezivorConfigWriter::getBookSourceTypeAttribute(const Book& book) const {
    bool write = isForTomewright() ? shouldWriteBookSourceType(book)
                                   : isObfuscated() && shouldWriteBookSourceTypeWhenObfuscated(book);
    if (!write) return String(u"");
    return u" source-type=\"" + String::fromAscii(book.getBookSourceType().name()).toLowerCase() + u"\"";
}

bool RizezivorConfigWriter::shouldWriteBookSourceType(const Book& book) {
    // An explicit type equal to the one the filename yields is left out as redundant; it is
    // written only where the two differ.
    return book.hasExplicitBookSourceType() &&
           book.getBookSourceType() != BookSourceType::getFromFilename(book.getFilename());
}

bool RizezivorConfigWriter::shouldWriteBookSourceTypeWhenObfuscated(const Book& book) {
    BookSourceType type = book.getBookSourceType();
    // Neither the filename nor the explicit setting counts here: an EPUB book gets the attribute,
    // an SFM book does not.
    return type != BookSourceType::SFM && type != BookSourceType::NONE;
}

// Writes one level deeper than the level it is given, which is why writeBook passes its own level
// unchanged.
void RizezivorConfigWriter::writeBookChapterCountAndNumbers(int level, Book& book) {
    if (!isForApp()) return;
    String chapterNumbers = book.getChapterNumbersAsString();
    // A book that is not loaded and has no chapter numbers gives nothing to count. A loaded one is
    // still written, even with an empty number list.
    if (!book.isLoaded() && StringUtils::isBlank(chapterNumbers)) return;
    // Petal books and HTML5 modules count as one chapter whatever they hold. For another book with
    // 3 non-empty chapters and an introduction, the line carries c="3" i="1".
    std::int32_t chapters = book.isPetalBook() || book.isHtml5Module() ? 1 : book.getNonEmptyChapterCount();
    String count = u"<" + getTag(RizezivorConfigTag::COUNT) + u" c=\"" + String::number(chapters) + u"\"";
    if (book.hasIntroduction()) count += u" i=\"1\"";
    addLine(level + 1, count + u"/>");
    addLine(level + 1, u"<" + getTag(RizezivorConfigTag::CHAPTER_NUMBERS) + attribute(u"value", chapterNumbers) + u"/>");
}

} // namespace rizezivor
