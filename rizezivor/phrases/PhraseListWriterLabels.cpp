// The chapter pass of the phrase splitter: elements split into phrases, labelled by verse,
// phrase letters and headings, then the synchronisation changes.
#include "rizezivor/phrases/PhraseListWriter.h"

#include "common/config/Changes.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/writer/TextWriter.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Appended to phrases of invisible elements while splitting; such phrases get the label ".".
constexpr std::u16string_view kInvisiblePhraseSuffix = u"#.#";

bool isInvisiblePhrase(const String& phrase) { return phrase.endsWith(kInvisiblePhraseSuffix); }

String withoutInvisibleSuffix(const String& phrase) {
    return isInvisiblePhrase(phrase)
               ? phrase.substring(0, phrase.length() - static_cast<int>(kInvisiblePhraseSuffix.size()))
               : phrase;
}

} // namespace

String PhraseListWriter::getPhraseTimingChar(std::int32_t index) { return Timings::getAlphaStringForIndex(index); }

// Labels the phrases gathered for one verse and adds them to the list. A single phrase takes the
// bare verse label; "A," and "B." in verse 3 become 3a and 3b, or one phrase "A, B." labelled 3 at
// verse level. The caller must clear pending afterwards, and resets mPhraseCharIndex itself at
// each new verse.
void PhraseListWriter::addPhrasesToWordList(common::LabeledPhrases& phrases, const String& verseLabel,
                                            std::vector<String>& pending) {
    if (pending.empty()) return;
    if (pending.size() == 1) {
        const String& p = pending.front();
        phrases.add(isInvisiblePhrase(p) ? String(u".") : verseLabel, withoutInvisibleSuffix(p));
        return;
    }
    if (mPhrasesInfo->getTimingLevel() == TimingLevel::VERSE_LEVEL) {
        String joined(u"");
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (i > 0) joined.append(u" ");
            // The outer trim removes a blank that stood in front of the invisible suffix.
            joined.append(withoutInvisibleSuffix(pending[i].trim()).trim());
        }
        phrases.add(verseLabel, joined);
        return;
    }
    for (const String& p : pending) {
        String label;
        // An invisible phrase uses up no letter: with one in the middle, three phrases of verse 3
        // are labelled 3a, "." and 3b.
        if (isInvisiblePhrase(p)) {
            label = u".";
        } else if (mPhrasesInfo->isIncludeAbcInPhraseMarkers() || StringUtils::isBlank(verseLabel)) {
            label = Timing::buildLabel(verseLabel, getPhraseTimingChar(mPhraseCharIndex++));
        } else {
            // Without letters only the first phrase carries the verse label; the others get an
            // empty one.
            label = mPhraseCharIndex++ == 0 ? verseLabel : String(u"");
        }
        phrases.add(label, withoutInvisibleSuffix(p));
    }
}

// Gathers phrases over the elements until a verse number or a listed heading closes the run. The
// prefix labels text in front of the first verse and leads the heading labels: on page 2 of a
// story book, text gives 2a and 2b, and the first heading 2s1.
void PhraseListWriter::addLabeledPhrasesForChapter(common::LabeledPhrases& phrases, Chapter& chapter,
                                                   const String& prefix) {
    String verseLabel = prefix;
    std::vector<String> pending;
    int headingCounter = 1;
    mPhraseCharIndex = 0;
    for (const auto& element : *chapter.getElements()) {
        const SfmMarkerTypeSet kinds = mMarkers.getMarkerTypes(element->getMarker());
        const String suffix = kinds.contains(SfmMarkerType::INVISIBLE) ? String(kInvisiblePhraseSuffix) : String(u"");
        if (kinds.contains(SfmMarkerType::VERSE_NUMBER)) {
            // The gathered phrases belong to the verse before, so they must be stored before the
            // label changes. There is no jump to the next element afterwards: content of the verse
            // element itself is split below, under the new label.
            addPhrasesToWordList(phrases, verseLabel, pending);
            verseLabel = element->getIndex();
            pending.clear();
            mPhraseCharIndex = 0;
        } else if (kinds.contains(SfmMarkerType::SECTION_HEADING)) {
            // Without its digits, "s2" counts as "s". The number in the label is a running count
            // over the chapter's listed headings, not the level of the marker.
            const String name = StringUtils::removeDigits(element->getMarker());
            if (mPhrasesInfo->isIncludeSectionHeadings() && (name == u"s" || name == u"is")) {
                // Stored first so that the heading keeps its place in the text. The letter index
                // is not reset: a verse with two phrases on each side of a heading gives 3a, 3b,
                // s1, 3c, 3d. A heading that is not listed leaves the run unbroken.
                addPhrasesToWordList(phrases, verseLabel, pending);
                pending.clear();
                phrases.add(prefix + name + String::number(headingCounter++), element->getContent());
            }
            continue;  // heading text is never split
        }
        const String& content = element->getContent();
        if (StringUtils::isBlank(content)) continue;
        processContentForPhrases(mTextWriter->removeAllInlineMarkup(content).trim(), pending, suffix);
    }
    // No verse number follows the last verse, so its phrases are stored here.
    addPhrasesToWordList(phrases, verseLabel, pending);
}

void PhraseListWriter::getLabeledPhrasesForChapter(common::LabeledPhrases& phrases, Chapter& chapter) {
    addLabeledPhrasesForChapter(phrases, chapter, String(u""));
}

void PhraseListWriter::getLabeledPhrasesForStoryBook(common::LabeledPhrases& phrases, Book& book) {
    // Letters and heading numbers start again on each page; the page number as prefix keeps their
    // labels apart.
    for (const auto& page : book.getChapters()) addLabeledPhrasesForChapter(phrases, *page, page->getChapterNumberAsString());
}

void PhraseListWriter::applySyncChanges(common::LabeledPhrases& phrases) const {
    common::Changes* changes = mPhrasesInfo->getSyncChanges();
    if (!changes) return;
    // Changes the entries in place; labels stay as they are.
    for (const auto& entry : phrases) entry->setPhrase(changes->findAndReplace(entry->getPhrase(), 0));
}

common::LabeledPhrases PhraseListWriter::getLabeledPhrases(const std::shared_ptr<Book>& book,
                                                           const std::shared_ptr<Chapter>& chapter) {
    common::LabeledPhrases phrases;
    // A story book with a single audio file takes in all its pages, whatever chapter is given.
    // With neither such a book nor a chapter the list is empty.
    if (book && book->isSingleAudioFileStoryBook()) {
        getLabeledPhrasesForStoryBook(phrases, *book);
    } else if (chapter) {
        getLabeledPhrasesForChapter(phrases, *chapter);
    }
    // Once over the whole list: applied after every page, the rules would change the phrases
    // of earlier pages again.
    if (mPhrasesInfo->isZudure()) applySyncChanges(phrases);
    return phrases;
}

} // namespace rizezivor
