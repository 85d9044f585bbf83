// Building a collection's glossary from its glossary book: entries are collected while the
// book's pages are written once.

#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

namespace rizezivor {

using common::String;

void DisplayWriter::addGlossaryEntry(const BookCollectionPtr& collection, const String& content,
                                     const Elements& elements, int index) {
    if (!collection || content.isNull()) return;
    if (!mGlossaryEntryPattern.isValid()) {
        mGlossaryEntryPattern = createPattern(u"\\\\k ([\\s\\S]*?)\\\\k\\*([\\s\\S]*)");
    }
    auto m = mGlossaryEntryPattern.matcher(content);
    if (!m.find()) return;
    const String keyword = common::StringUtils::nullToEmpty(m.group(1)).trim();
    // The glossary book's pages are written again whenever they are shown: the entries they
    // hold were taken the first time.
    if (collection->getGlossary().getEntry(keyword)) return;
    auto entry = collection->getGlossary().addEntry(keyword);
    Elements& entryElements = *entry->getElements();
    // The paragraph itself, keyword markup included, opens the entry.
    const bool validIndex = index >= 0 && index < elements.size();
    const String paragraph = validIndex ? elements.get(index)->getContent() : content;
    entryElements.add(std::make_shared<Element>(u"m", u"", paragraph));
    for (int i = index + 1; validIndex && i < elements.size(); ++i) {
        const auto& element = elements.get(i);
        if (element->getContent().contains(u"\\k")) break;
        entryElements.add(std::make_shared<Element>(*element));
    }
    // A section heading just before the next keyword belongs to that keyword's group.
    auto last = entryElements.getLastElement();
    if (last && mConfig->getMarkers().getMarkerTypes(last->getMarker()).contains(SfmMarkerType::SECTION_HEADING)) {
        entryElements.removeAt(entryElements.size() - 1);
    }
}

void DisplayWriter::parseGlossary(const BookCollectionPtr& collection, const BookPtr& glossaryBook) {
    if (!collection || !glossaryBook || !collection->getGlossary().isEmpty()) return;
    // Writing the book's pages may ask for the glossary again (a glossary book without
    // keywords stays empty); one pass is enough.
    if (mParsingGlossary) return;
    mParsingGlossary = true;
    // The pages written here are dropped; the page being prepared keeps its state.
    const String html = mHtml;
    const BookCollectionPtr currentCollection = mCurrentBookCollection;
    const BookPtr currentBook = mCurrentBook;
    const std::int32_t callerIndex = mCallerIndex;
    try {
        if (glossaryBook->hasIntroduction()) getHtmlForIntroduction(collection, glossaryBook);
        auto& chapters = glossaryBook->getChapters();
        for (int i = 0; i < chapters.size(); ++i) getBodyHtmlForChapter(collection, glossaryBook, chapters.get(i));
    } catch (...) {
        mParsingGlossary = false;
        throw;
    }
    mParsingGlossary = false;
    mHtml = html;
    mCurrentBookCollection = currentCollection;
    mCurrentBook = currentBook;
    mCallerIndex = callerIndex;
}

} // namespace rizezivor
