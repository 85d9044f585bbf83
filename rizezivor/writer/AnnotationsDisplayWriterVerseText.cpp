// The verse text of a reader's selection, as annotations keep it.

#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/VerseRange.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <optional>

namespace rizezivor {

using common::String;
using common::StringUtils;

// The item's id doubles as the description of its verses: it is parsed as a verse range, and the
// text found for that range is stored back on the item.
void AnnotationsDisplayWriter::addTextToSelectedItems(Chapter& chapter, SelectedTextItems& items) {
    for (const auto& item : items) {
        if (!item) continue;
        item->setText(getTextFromChapter(chapter, VerseRange(item->getId())));
    }
}

// Walks the chapter's elements in order and joins the content that belongs to verses inside the
// range. A chapter without elements gives an empty text.
String AnnotationsDisplayWriter::getTextFromChapter(Chapter& chapter, const VerseRange& range) {
    Markers& markers = requireLibrary().getConfig().getMarkers();
    String text(u"");
    std::optional<VerseRange> current;
    const auto elements = chapter.getElements();
    if (!elements) return text;
    for (const auto& element : *elements) {
        if (!element) continue;
        // A verse number stays in force until the next "v" element, so a paragraph that follows
        // verse 3 counts as verse 3. Elements before the first "v" have no verse and are skipped
        // below.
        if (element->getMarker() == String(u"v")) current = VerseRange(element->getIndex());
        if (!current || !current->isInsideOfRange(range)) continue;
        if (!element->hasContent()) continue;
        const SfmMarkerTypeSet types = markers.getMarkerTypes(element->getMarker());
        // Headings can stand between verses and would otherwise be taken as part of the verse
        // before them.
        if (types.contains(SfmMarkerType::SECTION_HEADING) || types.contains(SfmMarkerType::MAJOR_TITLE)) continue;
        if (!text.isEmpty()) text += u" ";
        text += removeAllInlineMarkup(element->getContent());
    }
    return text;
}

} // namespace rizezivor
