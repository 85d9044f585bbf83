/*
 * Writes under a verse the matching verse of the other current collections, for the verse-by-verse
 * layout. updateMatchingBooksAndChapters has to run first for the chapter, as it fills the slots
 * that writeVerseByVerseContentForVerse goes through for each verse. A verse is first mapped
 * between the versifications of the two books, then looked for among the elements of the other
 * chapter. Each slot remembers where the last verse ended and the next search starts there, so
 * verses must be asked for in reading order.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/VerseRange.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/config/LayoutMode.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

void DisplayWriter::updateMatchingBooksAndChapters(const BookPtr& book, const ChapterPtr& chapter) {
    // Clearing comes before the checks, so each early return leaves the list empty and no block is
    // written for the verses that follow.
    mMatchingBooksAndChapters.clear();
    if (!book || mConfig->getLayoutMode() != LayoutMode::VERSE_BY_VERSE) return;
    AppLibrary::BookCollections& collections = mLibrary->getCurrentBookCollections();
    if (collections.size() <= 1) return;
    const std::int32_t chapterNumber = chapter ? chapter->getChapterNumber() : 0;
    // One slot per collection after the first; an empty slot keeps the later positions.
    std::vector<std::shared_ptr<BookChapter>> slots(static_cast<std::size_t>(collections.size() - 1));
    for (int i = 1; i < collections.size(); ++i) {
        const BookCollectionPtr& collection = collections.get(i);
        // The collection on display is not matched with itself; its slot stays empty, as does that
        // of a collection lacking the book or chapter.
        if (!collection || collection == mCurrentBookCollection) continue;
        BookPtr otherBook = collection->getBook(book->getBookId());
        if (!otherBook) continue;
        ChapterPtr otherChapter = otherBook->getChapter(chapterNumber);
        if (otherChapter) slots[static_cast<std::size_t>(i - 1)] = std::make_shared<BookChapter>(collection, otherBook, otherChapter);
    }
    mMatchingBooksAndChapters = std::move(slots);
}

void DisplayWriter::writeVerseByVerseContentForVerse(String& sb, Links& links, DisplayWriterInfo& info) {
    if (mMatchingBooksAndChapters.empty()) return;
    startDiv(sb, u"verse-by-verse-block");
    std::int32_t position = 1;
    for (const auto& slot : mMatchingBooksAndChapters) {
        if (slot && slot->hasChapter()) writeMatchingVerse(position, *slot, sb, links, info);
        // Empty slots are counted too, which keeps the class number in step with the column rules
        // of addVerseByVerseStylesToCss.
        ++position;
    }
    endDiv(sb);
}

namespace {

/// Whether a verse element of the other text belongs to the wanted verse or verse range. A
/// bridge met first while no range is known makes the wanted verse the range.
bool isWantedVerse(const String& index, const String& wanted, std::optional<VerseRange>& range) {
    if (index == wanted) return true;
    // With "3" wanted and the bridge "3-4" met, the range becomes 3, which lies inside 3-4, so the
    // bridge is taken. The range stays set for later elements even when this bridge is refused.
    // From then on an overlap is enough: "4-5" matches a wanted "3-4".
    if (index.contains(u'-')) {
        if (!range) {
            range = VerseRange(wanted);
            return range->isInsideOfRange(VerseRange(index));
        }
        return VerseRange(index).isOverlappingWithRange(*range);
    }
    // With "3-5" wanted, the single verse "4" is taken because it lies inside the range.
    return range && VerseRange(index).isInsideOfRange(*range);
}

} // namespace

void DisplayWriter::writeMatchingVerse(std::int32_t position, BookChapter& target, String& sb, Links& links,
                                       DisplayWriterInfo& info) {
    const String cssClass = String(u"verse-by-verse-verse verse-by-verse-") + String::number(position);
    const String verse = info.getCurrentVerseNumber();
    // An empty result means that no mapping applies, and the verse number is then looked for as it
    // stands.
    std::optional<Reference> reference = getMatchingReference(info.getBook(), info.getChapter(), target, verse);
    // Superscriptions: when verses 1 and 2 both map to verse 0, the text of verse 0 is written
    // under verse 2.
    if (reference && verse == u"1" && reference->getFromVerse() == 0) {
        std::optional<Reference> second = getMatchingReference(info.getBook(), info.getChapter(), target, u"2");
        if (second && second->getFromVerse() == 0) return;
    }
    ChapterPtr chapter = target.getChapter();
    if (reference && reference->getChapterNumber() != chapter->getChapterNumber()) {
        // A mapping into a chapter that the other book lacks writes nothing for it.
        chapter = target.getBook() ? target.getBook()->getChapter(reference->getChapterNumber()) : nullptr;
        if (!chapter) return;
        // The mapped chapter is not the one held in the slot, so it is loaded before its elements
        // are read.
        loadChapter(target.getBookCollection(), target.getBook(), chapter);
    }
    const String wanted = reference ? reference->getVerseRange() : verse;
    std::optional<VerseRange> range;
    // A single verse leaves the range unset, and isWantedVerse sets it if it meets a bridge.
    if (VerseRange::isVerseRange(wanted)) range = VerseRange(wanted);

    startDiv(sb, cssClass);
    writeMatchingVerseElements(*chapter->getElements(), cssClass, wanted, range, target, sb, links, info);
    endDiv(sb);
}

void DisplayWriter::writeMatchingVerseElements(const Elements& elements, const String& cssClass,
                                               const String& wanted, std::optional<VerseRange>& range,
                                               BookChapter& target, String& sb, Links& links,
                                               DisplayWriterInfo& info) {
    Markers& markers = getMarkers();
    // This holds until a verse number is passed. A search that resumes further on can no longer
    // take the opening paragraph for verse 1.
    bool atStart = target.getIndex() < 1;
    bool inVerse = false;
    for (int i = std::max(0, target.getIndex()); i < elements.size(); ++i) {
        const auto& element = elements.get(i);
        const SfmMarkerTypeSet types = markers.getMarkerTypes(element->getMarker());
        bool take = false;
        // Elements after a verse number that have no index of their own, such as paragraphs and
        // notes, belong to the verse until an element with an index appears.
        if (inVerse && !element->hasIndex()) {
            take = true;
        } else if (types.contains(SfmMarkerType::VERSE_NUMBER)) {
            atStart = false;
            take = isWantedVerse(element->getIndex(), wanted, range);
        } else if ((wanted == u"0" || wanted == u"1") && atStart) {
            // The opening paragraph and the superscription belong to verses 0 and 1.
            take = types.contains(SfmMarkerType::PARAGRAPH) || element->getMarker() == u"d";
        }
        if (!take) {
            if (inVerse) {
                // If verse 3 fills elements 10 to 12, the index becomes 13 and the search for
                // verse 4 starts there. A verse that is not found leaves the index alone, so the
                // next one is searched for from the same place.
                target.setIndex(i);
                break;
            }
            continue;
        }
        inVerse = true;
        writeMatchingVerseElement(*element, types, cssClass, target, sb, links, info);
    }
}

void DisplayWriter::writeMatchingVerseElement(const Element& element, const SfmMarkerTypeSet& types,
                                              const String& cssClass, BookChapter& target, String& sb,
                                              Links& links, DisplayWriterInfo& info) {
    // A heading without an index that follows a verse is taken along with it by the caller, so it
    // is dropped here; "d", the superscription, is kept as text.
    if (types.contains(SfmMarkerType::SECTION_HEADING) && element.getMarker() != u"d") return;
    if (types.contains(SfmMarkerType::BLANK_LINE)) return;
    if (types.contains(SfmMarkerType::PARAGRAPH) || types.contains(SfmMarkerType::POETRY) ||
        types.contains(SfmMarkerType::LIST)) {
        // The div opened by writeMatchingVerse is closed and a like one opened, so there is
        // exactly one left for its endDiv to close.
        sb += String(u"</div><div class=\"") + cssClass + u"\">";
    }
    if (element.hasContent()) {
        // The other collection and book are passed, not those of the page, because the content
        // comes from them.
        sb += processContentForLinksAndFormatting(target.getBookCollection(), target.getBook(), element.getContent(),
                                                  links, info);
    }
}

std::optional<Reference> DisplayWriter::getMatchingReference(const BookPtr& book, const ChapterPtr& chapter,
                                                             const BookChapter& target, const String& verse) {
    if (!book || !chapter) return std::nullopt;
    Reference reference(book->getBookId(), chapter->getChapterNumber(), verse);
    std::shared_ptr<Reference> result;
    std::shared_ptr<Reference> pivot;
    if (book->hasVersification()) {
        // The mapping takes two steps: from this book to the original versification, and from
        // there to the target's. If the first step finds nothing, the unchanged reference serves
        // as the pivot.
        pivot = book->getVersification().getReferenceInOriginalVersification(reference);
        result = pivot;
    }
    if (!pivot) pivot = std::make_shared<Reference>(reference);
    if (target.getBook() && target.getBook()->hasVersification()) {
        // This replaces the first result even when it is null, so a verse that the target's
        // versification cannot place gives no reference. If just this book has a versification,
        // the pivot itself is the answer.
        result = target.getBook()->getVersification().getReferenceInThisVersification(*pivot);
    }
    if (!result) return std::nullopt;
    return *result;
}

} // namespace rizezivor
