/*
 * Writes book collections: names and other texts, collection-wide settings, and then each book
 * through writeBook. As a registered section it writes all collections of the library at level 1;
 * getBookCollectionXml instead writes a single collection as a document of its own. Both routes go
 * through writeBookCollection and share the writer's form flags and gathered lines, so the flags
 * must be right before the first line is added.
 */
#include "rizezivor/writer/config/ConfigSections.h"

#include "common/config/Translation.h"
#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/Footer.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Tested in addition to the translated default names, so this name counts as a default even if the
// string table does not list it.
const String kMainCollection(u"Main Collection");

/// One line per entry: the language as attribute unless it is the default one, the text as
/// element text. In the app form a default collection name is written empty, so that the app
/// shows its own name in the reader's language.
void writeCollectionTexts(RizezivorConfigWriter& writer, int level, const String& tag,
                          const common::Translations& texts, bool blankDefaultNames) {
    for (const auto& entry : texts) {
        String line = u"<" + tag;
        // An entry without the attribute therefore belongs to the default language.
        if (entry->getLanguage() != common::Translations::DEFAULT()) {
            line += u" lang=\"" + RizezivorConfigWriter::encodeForXml(entry->getLanguage()) + u"\"";
        }
        String text = entry->getText();
        // Only the local text is emptied. The entry still gets its line with its language, and the
        // collection keeps its name.
        if (blankDefaultNames && RizezivorConfigWriter::isDefaultBookCollectionName(text)) text = u"";
        writer.addLine(level, line + u">" + RizezivorConfigWriter::encodeForXml(text) + u"</" + tag + u">");
    }
}

} // namespace

void registerCollectionsSections(RizezivorConfigWriter::Registry& registry) {
    // Fifth section of the scripture step: after YouVersion, sync changes, custom markers and
    // book colours.
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 5,
                 [](RizezivorConfigWriter& writer) { writer.writeBookCollections(); });
}

void RizezivorConfigWriter::writeBookCollections() {
    for (const auto& collection : getLibrary()->getBookCollections()) writeBookCollection(1, *collection);
}

void RizezivorConfigWriter::writeBookCollection(int level, const BookCollection& constCollection) {
    // The collection's getters make some members on first use; writing reads only what exists.
    auto& collection = const_cast<BookCollection&>(constCollection);
    addBlankLine();
    String start = u"<books id=\"" + encodeForXml(collection.getId()) + u"\"";
    if (collection.hasYouVersionBibleId()) {
        start += u" bibleId=\"" + String::number(collection.getYouVersionBibleId()) + u"\"";
    }
    addLine(level, start + u">");
    // Only the name can be blanked, and only for the app; abbreviation and description pass false
    // and go out as they are.
    writeCollectionTexts(*this, level + 1, RizezivorConfigTag::BOOK_COLLECTION_NAME.getTag(), collection.getName(),
                         isForApp());
    // Without this test, entries that hold no text could leave empty elements. The name above has
    // no such test.
    if (collection.getAbbrev().hasText()) {
        writeCollectionTexts(*this, level + 1, RizezivorConfigTag::BOOK_COLLECTION_ABBREV.getTag(),
                             collection.getAbbrev(), false);
    }
    if (collection.getDescription().hasText()) {
        writeCollectionTexts(*this, level + 1, RizezivorConfigTag::BOOK_COLLECTION_DESCRIPTION.getTag(),
                             collection.getDescription(), false);
    }
    if (collection.hasImage()) writeImage(level + 1, collection.getImage());
    // A missing bookshelf element means the default bookshelf.
    if (!collection.isDefaultBookshelf()) {
        addLine(level, u"<bookshelf id=\"" + encodeForXml(collection.getBookshelfId()) + u"\"/>");
    }
    addBlankLine();
    // The defaults depend on the program and are handed over beside the collection's own features.
    // The pointer is kept in a variable so that they last through the call.
    std::shared_ptr<common::Features> defaults = DefaultFeatures::getDefaultBookCollectionFeatures(getConfig().getProgram());
    writeFeatures(level + 1, collection.getFeatures(), defaults, u"bc");
    // No test is needed for these settings or for the footer below: both writers return without
    // output when there is nothing to write.
    writeEpubSettings(level + 1, collection.getEpubSettings());
    writeFooter(level + 1, collection.getFooter());
    writeMetadata(level + 1, collection.getMetadata());
    writeStylesInfo(level + 1, collection.getStylesInfo());
    writeFontChoice(level + 1, collection.getFontChoice());
    // The canon's name is kept in the builder form only, and just the name goes out, not the order
    // itself.
    if (isForTomewright() && collection.hasCanon()) {
        addBlankLine();
        addLine(level + 1, u"<book-order>");
        addLine(level + 2, u"<canon-name>" + encodeForXml(collection.getCanon()->getName()) + u"</canon-name>");
        addLine(level + 1, u"</book-order>");
    }
    if (collection.hasChanges()) writeChanges(level + 1, collection.getChanges(), u"bc");
    writeResourceConfig(level + 1, collection.getResourceConfig());
    if (collection.hasWritingSystem()) {
        addBlankLine();
        writeWritingSystem(level + 1, collection.getWritingSystem(), false);
    }
    // Books come last, so a reader going from top to bottom has met the collection's settings
    // before the first book.
    for (const auto& book : collection.getBooks()) {
        addBlankLine();
        writeBook(level + 1, *book, collection);
    }
    addLine(level, u"</books>");
}

String RizezivorConfigWriter::getBookCollectionXml(const BookCollection& collection) {
    setForApp(true);
    setFormatted(true);
    setMultiLine(true);
    clear();
    addXmlDeclaration();
    writeBookCollection(0, collection);
    return getXmlAsString();
}

// Compares the whole name exactly, so "Main Collection" matches at once while "main collection"
// matches only if the string table holds it. A blank name is not a default name.
bool RizezivorConfigWriter::isDefaultBookCollectionName(const String& name) {
    if (StringUtils::isBlank(name)) return false;
    if (name == kMainCollection) return true;
    for (const String& text : common::StringManager::INSTANCE.getStrings(u"Book_Collection_Default_Name")) {
        if (text == name) return true;
    }
    return false;
}

} // namespace rizezivor
