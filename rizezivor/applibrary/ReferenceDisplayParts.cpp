/*
 * Writes the display text of references into one book, with the shared lookups done in the
 * constructor and the rest in append. The name, direction, numeral check and two of the separators
 * are fixed at construction, so a later change to them needs a new object. The chapter range
 * separator and the introduction title are still looked up whenever a reference needs them. append
 * changes no field and adds to the caller's string.
 */
#include "rizezivor/applibrary/ReferenceDisplayParts.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String kChapterVerseSeparator(u"ref-chapter-verse-separator");
const String kVerseListSeparator(u"ref-verse-list-separator");
const String kChapterRangeSeparator(u"ref-chapter-range-separator");
// Probe for the constructor: if converting all ten digits gives them back unchanged, later
// conversions can be skipped.
const String kAsciiDigits(u"0123456789");

String featureOr(const BookCollection& collection, const String& name, const char16_t* fallback) {
    String value = collection.getFeatures().getValue(name);
    return StringUtils::isBlank(value) ? String(fallback) : value;
}

/// The publication's text for an introduction; empty without one (the lookup then answers with
/// the text's id, which is no reader's word).
String introductionTitle() {
    const String& id = RizezivorStringId::CHAPTER_INTRODUCTION_TITLE;
    const String text = AppLibrary::getString(id);
    return text.isNull() || text == id ? String(u"") : text;
}

} // namespace

// Fields initialise in the header's declaration order, which this list relies on: the name needs
// the book, and the direction needs the name. An unknown book id leaves the book null and serves
// as the name itself.
ReferenceDisplayParts::ReferenceDisplayParts(const BookCollection& collection, const String& bookId)
    : mCollection(collection), mBook(collection.getBook(bookId)),
      mName(mBook ? mBook->getName() : bookId),
      mRtl(collection.isTextDirectionRTL() && !StringUtils::containsRomanScriptLetter(mName)),
      mChapterVerseSeparator(featureOr(collection, kChapterVerseSeparator, u":")),
      mVerseListSeparator(featureOr(collection, kVerseListSeparator, u",")) {
    // Numerals convert the ASCII digits only: a system that keeps them keeps every text.
    mPlainNumerals = collection.convertNumerals(mBook.get(), kAsciiDigits) == kAsciiDigits;
}

String ReferenceDisplayParts::numerals(String text) const {
    return mPlainNumerals ? text : mCollection.convertNumerals(mBook.get(), text);
}

// The output may already hold other text, so the spacing tests look at the name and never at the
// output.
void ReferenceDisplayParts::append(String& out, const Reference& reference, bool includeBookName,
                                   bool htmlSeparator) const {
    // Written straight into the text: the name, then a blank (around the name from right to
    // left) when a chapter number or the introduction's title follows a name that is not blank.
    const bool named = includeBookName && StringUtils::isNotBlank(mName);
    // The -1 stands for "no chapter" and keeps a plan notes book from getting the leading blank
    // below, since only its name is written.
    const std::int32_t chapter = Book::isPlanNotesBook(mBook.get()) ? -1 : reference.getChapterNumber();
    // Must come before the name is appended. An introduction (chapter 0) gets no leading blank,
    // only the one after the name.
    if (chapter > 0 && named && mRtl) out.append(u' ');
    if (includeBookName) out.append(mName);
    if (Book::isPlanNotesBook(mBook.get())) return;
    if (chapter >= 0 && named) out.append(u' ');
    if (chapter > 0) {
        out.append(numerals(String::number(chapter)));
    } else if (chapter == 0) {
        out.append(introductionTitle());
    }

    const String& rlm = StringUtils::RIGHT_TO_LEFT_MARK;
    if (reference.hasVerse()) {
        String verses = numerals(reference.getVerseRange());
        if (StringUtils::isNotBlank(verses)) {
            if (mRtl) {
                // Hyphens are replaced before commas, so a hyphen within the list separator is not
                // marked again.
                verses = verses.replace(String(u"-"), rlm + u"-").replace(String(u","), rlm + mVerseListSeparator);
                out.append(rlm);
            } else if (mVerseListSeparator != u",") {
                // Reached only for a separator other than a comma: with "; " the verses "16,18"
                // become "16; 18".
                verses = verses.replace(String(u","), mVerseListSeparator);
            }
            out.append(mChapterVerseSeparator).append(verses);
        }
    }

    if (reference.isMultipleChapters()) {
        String rangeSep = mCollection.getFeatures().getValue(kChapterRangeSeparator);
        if (htmlSeparator) rangeSep = AppLibrary::rangeSeparatorToHtml(rangeSep);
        out.append(rangeSep).append(numerals(String::number(reference.getToChapter())));
        // An end verse of 0 or less means the range ends with a whole chapter, so no verse
        // separator follows.
        if (reference.getToVerse() > 0) {
            if (mRtl) out.append(rlm);
            out.append(mChapterVerseSeparator).append(numerals(String::number(reference.getToVerse())));
        }
    }
}

} // namespace rizezivor
