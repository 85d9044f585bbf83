#include "rizezivor/writer/config/ConfigSections.h"

#include "common/appdef/Metadata.h"
#include "common/config/Translation.h"
#include "common/features/Features.h"
#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/media/AudioClips.h"
#include "common/media/Images.h"
#include "common/text/StringUtils.h"
#include "common/writer/config/EscapedXml.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"
#include "rizezivor/parser/codexa/versification/VersificationMapping.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

using common::escapedxml::attribute;
using common::escapedxml::textElement;

/// A footer text as CDATA on one line: line breaks become a backslash and "n" (cdata splits a
/// "]]>" in the text over two sections, so that it cannot end the section early).
String footerCdata(const String& text) {
    // The order of the replacements matters. The pair "\r\n" goes first so that it gives one
    // escaped break; if "\r" or "\n" went first, "a\r\nb" would come out with two. A null text
    // becomes an empty section.
    return RizezivorConfigWriter::cdata(
        StringUtils::nullToEmpty(text).replace(u"\r\n", u"\\n").replace(u"\n", u"\\n").replace(u"\r", u"\\n"));
}

} // namespace

void registerBookDetailsSections(RizezivorConfigWriter::Registry& registry) {
    // Details and footers are written inside their books and collections.
    (void)registry;
}

// Writes its lines at the given level, without an enclosing element; the caller opens and closes
// that. The book is not const because the page and file writers below need it that way.
void RizezivorConfigWriter::writeBookDetails(int level, const BookCollection& collection, Book& book) {
    (void)collection;
    const String& filename = book.getFilename(isObfuscated());
    if (StringUtils::isNotBlank(filename)) addLine(level, textElement(getTag(common::ConfigTag::FILENAME), filename));
    if (isForTomewright() && StringUtils::isNotBlank(book.getSourcePath())) {
        addLine(level, textElement(u"source", book.getSourcePath()));
    }
    // Both tests are needed: the mappings are held by pointer and can be null even when the book
    // has a versification.
    if (book.hasVersification() && book.getVersification().getMappings()) {
        writeVersificationMappings(level, *book.getVersification().getMappings());
    }
    if (isForApp() && book.isSongBook()) {
        const String& byNumber = book.getSongIndexByNumberFilename(isObfuscated());
        if (StringUtils::isNotBlank(byNumber)) addLine(level, textElement(u"song-index-by-number-filename", byNumber));
        const String& byTitle = book.getSongIndexByTitleFilename(isObfuscated());
        if (StringUtils::isNotBlank(byTitle)) addLine(level, textElement(u"song-index-by-title-filename", byTitle));
    }
    if (book.hasMetadata()) writeMetadata(level, book.getMetadata());
    writeBookPagesOrAudio(level, book);
    if (book.hasAudioClips()) writeAudioClips(level, book.getAudioClips());
    if (book.hasChanges()) writeChanges(level, book.getChanges(), u"book");
    writeFeatures(level, book.getFeatures(), u"book");
    if (book.hasFooter()) writeFooter(level, book.getFooter());
    writeStylesInfo(level, book.getStylesInfo());
    writeAssociatedFileInfo(level, book);
    if (book.hasImages()) writeImageCollection(level, book.getImages());
}

// Chooses one of three shapes. A story book gets its audio mode and pages in every form. Another
// book that is loaded gets pages in the app form, but only if it has audio or a published chapter
// character. Otherwise, in the builder form or when the book is not loaded, its audio entries are
// written directly, without pages.
void RizezivorConfigWriter::writeBookPagesOrAudio(int level, Book& book) {
    bool hasAudio = !book.getAudioInfoList().isEmpty();
    if (book.isStoryBook()) {
        addBlankLine();
        addLine(level, u"<audio-story-book" + attribute(u"mode", book.getStoryBookAudioMode().getText()) + u"/>");
        if (book.isLoaded()) {
            writePageConfigs(level, book);
            return;
        }
        // Not loaded: one page per chapter number that has audio or settings, from 1 on.
        for (std::int32_t number = 1; number <= Book::MAX_CHAPTER_NUMBER; ++number) {
            auto audio = book.getAudioForChapter(number);
            auto config = book.getChapterConfig(number);
            // The first number with neither audio nor settings ends the list. With entries for 1
            // to 3 and none for 4, three pages are written and higher numbers are not looked at.
            if (!audio && !config) break;
            // A chapter with audio but no settings still gets a page: the character and image name
            // are then empty and the motion is null, which writePageConfig accepts.
            writePageConfig(level, number, book, config ? config->getPublishedCharacter() : String(),
                            audio.get(), config ? config->getImageFilename() : String(),
                            config ? config->getImageMotion().get() : nullptr);
        }
        return;
    }
    if (isForApp() && book.isLoaded()) {
        if (hasAudio || book.hasPublishedChapterCharacter()) {
            addBlankLine();
            writePageConfigs(level, book);
        }
    } else if (hasAudio) {
        addBlankLine();
        // The last argument is true here, where the audio stands outside a page element;
        // writePageConfig passes false for audio inside one.
        for (const auto& audio : book.getAudioInfoList()) writeAudioInfo(level, *audio, true);
    }
}

void RizezivorConfigWriter::writeBookTabs(int level, const BookCollection& collection, const Book& book) {
    auto tabs = collection.getBookTabs(&book);
    if (!tabs || tabs->isEmpty()) return;
    addBlankLine();
    // A book without a tab type of its own is given the first configured one as its main type.
    String mainType = book.hasTabTypeId() ? book.getTabTypeId() : getConfig().getTabTypes().getFirstId();
    addLine(level, u"<book-tabs" + attribute(u"main-type", mainType) + u">");
    bool first = true;
    for (const auto& tab : *tabs) {
        if (!first) addBlankLine();
        first = false;
        addLine(level + 1, u"<book-tab" + attribute(u"type", tab->getTabTypeId()) + getBookFormatTag(*tab) +
                               getBookSourceTypeAttribute(*tab) + u">");
        writeBookChapterCountAndNumbers(level + 2, *tab);
        // Only the details are written for a tab, not writeBookTabs again, so tabs do not nest.
        writeBookDetails(level + 2, collection, *tab);
        addLine(level + 1, u"</book-tab>");
    }
    addLine(level, u"</book-tabs>");
}

// Builds the document for a book whose details are kept apart from its collection, always in the
// app form. It clears the lines gathered so far, so it must not be called in the middle of another
// document. The flags it sets stay set afterwards.
String RizezivorConfigWriter::getBookDetailsXml(const BookCollection& collection, Book& book, bool obfuscated) {
    setObfuscated(obfuscated);
    setForApp(true);
    setFormatted(false);
    setMultiLine(false);
    clear();
    addXmlDeclaration();
    addLine(u"<book-details>");
    // Details come before tabs, as in the inline branch of writeBook, so both routes give the same
    // order.
    writeBookDetails(1, collection, book);
    writeBookTabs(1, collection, book);
    addLine(u"</book-details>");
    return getXmlAsString();
}

void RizezivorConfigWriter::writeFooter(int level, const Footer& footer) {
    // Returning before the blank line keeps an empty footer from leaving a gap, so callers such as
    // writeBookCollection can call this without a test.
    if (footer.isEmpty()) return;
    addBlankLine();
    for (const auto& entry : footer) {
        addLine(level, u"<footer" + attribute(u"lang", StringUtils::nullToEmpty(entry->getLanguage())) + u">" +
                           footerCdata(entry->getText()) + u"</footer>");
    }
}

void RizezivorConfigWriter::writeVersificationMappings(int level, const VersificationMappings& mappings) {
    for (const auto& mapping : mappings) {
        // A mapping needs both ends; one with a missing reference is skipped and the rest are
        // still written.
        if (!mapping->getReference1() || !mapping->getReference2()) continue;
        addLine(level, u"<verse-mapping" + attribute(u"from", mapping->getReference1()->getUsfmReferenceString()) +
                           attribute(u"to", mapping->getReference2()->getUsfmReferenceString()) + u"/>");
    }
}

void RizezivorConfigWriter::writeAssociatedFileInfo(int level, Book& book) {
    if (!book.hasAssociatedHtmlFiles()) return;
    addBlankLine();
    addLine(level, u"<files>");
    for (const auto& file : book.getAssociatedHtmlFiles()) {
        String line = u"<file" + attribute(u"name", StringUtils::filenameWithoutPath(file->getFilename()));
        if (isForApp() && file->hasObfFilename()) line += attribute(u"obf", file->getObfFilename());
        if (file->hasIndex()) line += attribute(u"index", file->getIndex());
        if (isForTomewright() && file->hasChecksum()) line += attribute(u"checksum", file->getChecksum());
        addLine(level + 1, line + u"/>");
    }
    addLine(level, u"</files>");
}

} // namespace rizezivor
