/*
 * Walks the books and chapters of a collection, feeds their text to an index together with the
 * place it came from, and finally gives each word its form without accents. A chapter with HTML
 * goes in as one text, the others element by element under the current verse. The static methods
 * only compose SQL text around a table name, so the same name has to be passed to each of them.
 */
#include "rizezivor/search/SearchWordDatabaseBuilder.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/search/RizezivorSearcher.h"
#include "rizezivor/writer/DisplayWriter.h"

namespace rizezivor {

using common::String;

// The writer is built from mLibrary because the parameter has been moved from by then; mLibrary
// must stay declared before mDisplayWriter.
SearchWordDatabaseBuilder::SearchWordDatabaseBuilder(std::shared_ptr<AppLibrary> library)
    : mLibrary(std::move(library)),
      mDisplayWriter(std::make_shared<DisplayWriter>(mLibrary, common::ExportType::APP)) {}

SearchWordDatabaseBuilder::~SearchWordDatabaseBuilder() = default;

SearchWords SearchWordDatabaseBuilder::buildSearchWordsIndex(BookCollection& collection) {
    SearchWords index;
    for (const auto& book : collection.getBooks()) {
        if (!book) continue;
        const auto& chapters = book->getChapters();
        for (int i = 0; i < chapters.size(); ++i) {
            const auto chapter = chapters.get(i);
            if (!chapter) continue;
            if (chapter->hasContentHtml()) {
                addWordsFromChapterHtml(index, *book, *chapter);
            } else {
                addWordsFromChapterElements(index, *book, *chapter);
            }
        }
    }
    // Runs after all text is in, so a word is stripped once per entry, not once per occurrence.
    for (auto& [key, word] : index.getWords()) {
        const String plain = common::StringUtils::stripAccents(word.getName());
        // Null means the word has no separate plain form, so a reader has to fall back to the
        // name.
        word.setNameNoAccents(plain == word.getName() ? String::null() : plain);
    }
    return index;
}

void SearchWordDatabaseBuilder::addWordsFromChapterHtml(SearchWords& index, const Book& book, const Chapter& chapter) {
    const String text = RizezivorSearcher::textOfChapterHtml(chapter.getContentHtml());
    // The verse is empty: locations from HTML reach no further than the chapter.
    index.addWordsFromString(text, Reference(book.getBookId(), chapter.getChapterNumber(), String(u"")));
}

void SearchWordDatabaseBuilder::addWordsFromChapterElements(SearchWords& index, const Book& book,
                                                            Chapter& chapter) {
    const std::shared_ptr<Elements> elements = chapter.getElements();
    if (!elements) return;
    const Markers& markers = mLibrary->getConfig().getMarkers();
    // Starts empty in each chapter, so text before the first verse number is filed under no verse.
    String verse(u"");
    for (int i = 0; i < elements->size(); ++i) {
        const std::shared_ptr<Element> element = elements->get(i);
        if (!element) continue;
        const SfmMarkerTypeSet types = markers.getMarkerTypes(element->getMarker());
        // Must come before the skip below: a verse number element without content still sets the
        // verse for the elements that follow it.
        if (types.contains(SfmMarkerType::VERSE_NUMBER)) verse = element->getIndex();
        if (types.contains(SfmMarkerType::SECTION_HEADING) || types.contains(SfmMarkerType::COMMENT) ||
            !element->hasContent()) {
            continue;
        }
        index.addWordsFromString(mDisplayWriter->removeAllInlineMarkup(element->getContent()),
                                 Reference(book.getBookId(), chapter.getChapterNumber(), verse));
    }
}

String SearchWordDatabaseBuilder::getTableName(const BookCollection& collection) {
    String name(u"search_words_");
    const String id = common::StringUtils::nullToEmpty(collection.getId());
    for (char16_t c : id.view()) {
        // Works per UTF-16 unit: "en-x.2" gives "search_words_en_x_2", and a character outside the
        // BMP gives two underscores.
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        name.append(plain ? c : u'_');
    }
    return name;
}

String SearchWordDatabaseBuilder::getSqlForCreateTable(const String& tableName) {
    // The primary key allows one row per word, so all locations of a word belong in that row.
    return u"CREATE TABLE " + tableName + u" (\t word TEXT PRIMARY KEY, \t word_no_accents TEXT, \t locations TEXT NOT NULL);";
}

String SearchWordDatabaseBuilder::getSqlForCreateIndex(const String& tableName) {
    return u"CREATE INDEX " + tableName + u"_index_no_accents ON " + tableName + u" (word_no_accents)";
}

String SearchWordDatabaseBuilder::getSqlForInsertRow(const String& tableName) {
    // Values are bound in this column order; word_no_accents may be null, locations may not.
    return u"INSERT INTO " + tableName + u" (word, word_no_accents, locations) VALUES (?, ?, ?)";
}

} // namespace rizezivor
