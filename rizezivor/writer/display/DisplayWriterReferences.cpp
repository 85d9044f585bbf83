// Scripture references found in page text and turned into links.
#include "rizezivor/writer/DisplayWriter.h"

#include "common/numbers/NumeralUtils.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/ProcessRefLinkInfo.h"
#include "rizezivor/parser/sfm/SfmAttributes.h"
#include "rizezivor/writer/display/PageText.h"
#include "rizezivor/writer/display/ReferencePatternBuilder.h"
#include "rizezivor/writer/display/ReferencePatternCache.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace rizezivor {

namespace {

using common::String;
using common::StringUtils;

using P = ReferencePatternBuilder;

/// Whether the position lies inside a character entity of the text ("160" in "&#160;"): the
/// digits of an entity are no reference, and a link there would cut the entity apart.
bool isInsideCharacterEntity(const String& text, int position) {
    // An entity is at most 34 characters long ("&", a name of up to 32, ";").
    for (int i = position - 1; i >= 0 && i >= position - 34; --i) {
        // The scan runs backwards from the match, so the nearest "&" on the left settles the
        // answer. For the "160" of "&#160;" it steps over "#" and meets "&", and the match counts
        // as inside when the entity's end reaches the match's start.
        const char16_t c = text[static_cast<std::size_t>(i)];
        if (c == u'&') return PageText::characterEntityEnd(text, i) >= position;
        // A ";" closes an earlier entity and a space cannot stand within one, so nothing further
        // left can matter. In "&amp; 12" the scan from "12" stops at the space and the number may
        // become a link.
        if (c == u';' || c == u' ') return false;
    }
    return false;
}

/// Puts the chapter-verse separator back when an operation ends, also on an exception.
class ChapterVerseSeparatorGuard {
public:
    // The old separator is taken as a value of its own, so construct the guard before the first
    // call to setSepChapterVerse; built afterwards, it would put back the changed separator. The
    // writer is held by reference and must outlive the guard.
    ChapterVerseSeparatorGuard(DisplayWriter& writer, String saved) : mWriter(writer), mSaved(std::move(saved)) {}
    // Restoring goes through the setter, so patterns built for the temporary separator are dropped
    // as well. When the separator did not change in between, the setter returns early and the
    // patterns are kept.
    ~ChapterVerseSeparatorGuard() { mWriter.setSepChapterVerse(mSaved); }
    ChapterVerseSeparatorGuard(const ChapterVerseSeparatorGuard&) = delete;
    ChapterVerseSeparatorGuard& operator=(const ChapterVerseSeparatorGuard&) = delete;

private:
    DisplayWriter& mWriter;
    String mSaved;
};

// Vertical tab, form feed, next line and the two Unicode separators count as line breaks here, as
// well as "\n" and "\r".
bool isLineTerminator(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u000B' || c == u'\u000C' || c == u'\u0085' || c == u'\u2028' ||
           c == u'\u2029';
}

// Decimal digits of other scripts qualify too, not just 0 to 9. The test sees one UTF-16 unit at a
// time, so a digit stored as a surrogate pair is not recognised.
bool isDigit(char16_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }

/// Whether some digit, the separator and a digit stand together in the text ("\d+S\d+"
/// found somewhere); a text with a line break never qualifies, as the whole-text test of
/// the dotted pattern cannot cross lines.
bool hasDigitSeparatorDigit(const String& text, char16_t separator) {
    const std::u16string_view view = text.view();
    for (char16_t c : view) {
        if (isLineTerminator(c)) return false;
    }
    // The index starts at 1 and stops before the last unit, so both neighbours exist. Writing the
    // bound as i + 1 < size avoids unsigned wrap-around on an empty text; texts shorter than three
    // units never enter the loop.
    for (std::size_t i = 1; i + 1 < view.size(); ++i) {
        if (view[i] == separator && isDigit(view[i - 1]) && isDigit(view[i + 1])) return true;
    }
    return false;
}

// An optional group that took no part in a match reads as null; this makes it usable in
// concatenation.
String orEmpty(const String& text) { return StringUtils::nullToEmpty(text); }

/// The length of the longest name, abbreviation (with a dot after it) or additional name of
/// the collection's books.
int getLongestBookNameLength(const BookCollection& collection) {
    // Stays 0 for a collection without books; the caller then falls back on its own minimum.
    int longest = 0;
    for (const auto& book : collection.getBooks()) {
        if (!book) continue;
        longest = std::max(longest, book->getName().length());
        longest = std::max(longest, book->getAbbrevName().length() + 1);
        if (book->hasAdditionalNames()) {
            for (const auto& name : book->getAdditionalNames()) longest = std::max(longest, name.length());
        }
    }
    return longest;
}

// What the reader sees when a match gets no link: the author's text of a marked reference if there
// is one, otherwise the matched characters unchanged.
String shownOrMatched(const String& displayText, const String& matched) {
    return StringUtils::isNotBlank(displayText) ? displayText : matched;
}

} // namespace

// ----- Separators and patterns -----

String DisplayWriter::getChapterVerseSeparatorFromReferenceText(const String& text, const String& defaultSeparator) {
    // The dot is tried before the colon, so a text holding both forms, such as "1.2; 3:4", is read
    // with ".". "3:16" gives ":", while "John 3" has no digit pair around a separator and keeps
    // the default.
    if (StringUtils::isBlank(text)) return defaultSeparator;
    if (hasDigitSeparatorDigit(text, u'.')) return u".";
    if (hasDigitSeparatorDigit(text, u':')) return u":";
    return defaultSeparator;
}

void DisplayWriter::setSepChapterVerse(const String& separator) {
    // Null and empty are told apart, because the plain comparison alone may not separate them. An
    // unchanged value returns early, which matters because the guards call this often and a reset
    // means fetching the patterns again.
    if (separator == mSepChapterVerse && separator.isNull() == mSepChapterVerse.isNull()) return;
    // The reference patterns are built from the separators, so storing a new one must be followed
    // by the reset; otherwise later matches would still look for the old separator.
    mSepChapterVerse = separator;
    resetRizezivorReferencePatterns();
}

void DisplayWriter::setVerseRangeSep(const String& separator) {
    if (separator == mVerseRangeSep && separator.isNull() == mVerseRangeSep.isNull()) return;
    mVerseRangeSep = separator;
    resetRizezivorReferencePatterns();
}

ReferencePatternCache& DisplayWriter::getReferencePatternCache() {
    // Created on first use, so a writer that never looks for references has no cache.
    if (!mReferencePatternCache) mReferencePatternCache = std::make_shared<ReferencePatternCache>();
    return *mReferencePatternCache;
}

ReferenceSeparators DisplayWriter::getReferenceSeparators() const {
    ReferenceSeparators separators;
    separators.chapterVerse = mSepChapterVerse;
    separators.verseRange = mVerseRangeSep;
    separators.chapterRange = mChapterRangeSep;
    separators.verseList = mSepVerseList;
    separators.extraMaterial = mRefExtraMaterial;
    return separators.withDefaults();
}

common::Regex DisplayWriter::getCachedReferencePattern(const String& patternText) {
    return getReferencePatternCache().get(patternText, mExportType == common::ExportType::APP);
}

namespace {
constexpr int MIN_BOOK_NAME_BOUND = 40;
} // namespace

const common::Regex& DisplayWriter::getRizezivorReferencePattern(const BookCollectionPtr& collection) {
    // One pattern is kept, for the collection last asked for, and collections are compared by
    // pointer. Switching between two collections rebuilds the pattern text, with the cache of
    // getCachedReferencePattern behind it.
    if (mReferencePattern.isValid() && mReferencePatternBc == collection) return mReferencePattern;
    String characters = collection ? mLibrary->getNonWordCharactersInBookNames(*collection) : String(u"");
    // The name part is bounded (so that a long run of words costs linear time) by the longest
    // name, but never below a word's usual length: a name that is no book's must still be read
    // whole, so that it stays as written.
    int bound = std::max(collection ? getLongestBookNameLength(*collection) : 0, MIN_BOOK_NAME_BOUND);
    // A longest name of 17 characters gives the bound 40, and one of 55 gives 55. The stored
    // pattern and its collection must be set together, since the early return above trusts the
    // pair.
    mReferencePattern = getRizezivorReferencePatternForBook(P::bookNamePattern(characters, bound), collection);
    mReferencePatternBc = collection;
    return mReferencePattern;
}

// Both passes build their pattern here and differ only in the name part: a loose, bounded one for
// the first pass and one literal book name for the second. The collection does not influence the
// result.
common::Regex DisplayWriter::getRizezivorReferencePatternForBook(const String& bookNamePattern,
                                                                 const BookCollectionPtr& /*collection*/) {
    return getCachedReferencePattern(P::referencePattern(bookNamePattern, getReferenceSeparators()));
}

// A result of 0 means that the count is unknown. Callers rely on that: a bare number then exceeds
// the count and stays plain, and neither the single-chapter rule nor the chapter range rule
// applies.
std::int32_t DisplayWriter::getChapterCountForBook(const BookCollectionPtr& collection, const String& bookId) const {
    std::int32_t count = BookCodes::getNumChaptersFromBookCode(bookId);
    if (count > 0 || !collection) return count;
    // A book code outside the standard table: the book's own chapter count, when it is known.
    auto book = collection->getBook(bookId);
    return book ? std::max<std::int32_t>(book->getChapterCount(), 0) : 0;
}

// ----- Entry points -----

String DisplayWriter::processRizezivorRefLinks(const String& text, Links* links, const BookCollectionPtr& collection,
                                               const BookPtr& book) {
    // The null display text means that a link shows the reference as written instead of a text
    // supplied by the caller.
    return processRizezivorRefLinks(text, links, collection, book, String());
}

String DisplayWriter::processRizezivorRefLinks(const String& text, Links* links, const BookCollectionPtr& collection,
                                               const BookPtr& book, const String& displayText) {
    // Without a place to record links or a collection to look names up in, the text comes back
    // untouched.
    if (!mShowRizezivorLinks || links == nullptr || !collection || StringUtils::isBlank(text)) return text;
    if (containsMarkdownLinks(text)) return text;
    // The guard copies the current separator before the next line changes it, so each return
    // below, and the timeout too, leaves the writer as it was.
    ChapterVerseSeparatorGuard guard(*this, mSepChapterVerse);
    setSepChapterVerse(getChapterVerseSeparatorFromReferenceText(text, mSepChapterVerse));
    try {
        ProcessRefLinkInfo info;
        info.setAllowRefWithoutBookName(true);
        // Fetched only after the separator is set, because the pattern depends on it.
        common::Regex pattern = getRizezivorReferencePattern(collection);
        String result = processRizezivorRefLinks(pattern, text, links, info, collection, book, displayText);
        // The first pass leaves unknown and ambiguous names as plain text and notes them in info.
        // The second pass then works on the output of the first, not on the original text.
        if (info.hasUnmatchedBookNames()) {
            result = processUnmatchedBookNames(links, collection, book, displayText, result, info);
        }
        return result;
    } catch (const common::RegexTimeoutException&) {
        // A text that keeps the bounded matcher busy too long is written without links.
        return text;
    }
}

String DisplayWriter::processRizezivorRefLinks(const common::Regex& pattern, const String& text, Links* links,
                                               ProcessRefLinkInfo& info, const BookCollectionPtr& collection,
                                               const BookPtr& book, const String& displayText) {
    // Copies the text between matches as it is and puts a replacement for each match. It serves
    // both passes; the pattern and the state of info decide which names are accepted.
    if (!collection || text.isNull()) return text;
    // Carries the current book from match to match. It starts as the page's own book, so "3:16" at
    // the start of a note points into that book, and after a link to another book a following
    // "4:2" belongs to that one.
    String previousBookId = book ? book->getBookId() : String(u"");
    common::Matcher match = pattern.matcher(text);
    String result(u"");
    result.reserve(text.size() + text.size() / 2);
    int position = 0;
    while (match.find()) {
        result += text.substring(position, match.start());
        // Such a match is copied unchanged and does not touch the current book, so a later
        // reference without a name still resolves as before.
        if (isInsideCharacterEntity(text, match.start())) {
            result += match.group(0);
        } else {
            result += getReplacementForReferenceMatch(match, text, links, info, collection, displayText, previousBookId);
        }
        position = match.end();
    }
    result += text.substring(position);
    return result;
}

// Finds the book first, then links the match or returns it as plain text. previousBookId is read
// and written: a named book replaces it, an unknown name clears it, and a bare number leaves it
// alone.
String DisplayWriter::getReplacementForReferenceMatch(const common::Matcher& match, const String& text, Links* links,
                                                      ProcessRefLinkInfo& info, const BookCollectionPtr& collection,
                                                      const String& displayText, String& previousBookId) {
    const String matched = match.group(0);
    // A match that is nothing but a number, such as "5", skips the name lookup and is handled
    // below as a possible chapter of the current book.
    const bool bareNumber = StringUtils::isPositiveInteger(matched);
    String bookName = match.group(P::GROUP_BOOK_NAME);
    String bookId;
    if (!bareNumber) {
        if (StringUtils::isNotBlank(bookName)) {
            bookId = collection->getBookIdFromBookName(bookName);
            // Cleared before the name is known to be good. If "Foo" is no book, then in "Foo 3:16;
            // 4:2" the "4:2" must not fall back to the page's book, so both stay plain.
            previousBookId = String();
            // With a display text the match comes from a link target, where the book may be given
            // by its id instead of its name, so the id is accepted too.
            if (StringUtils::isBlank(bookId) && StringUtils::isNotBlank(displayText) && collection->hasBook(bookName)) {
                bookId = bookName;
            }
            if (!info.isProcessingUnmatchedNames()) {
                // A name that ends several book names (John in 1 John) waits for the second pass.
                if (collection->getBookNamesEndingWithCount(bookName) > 1) bookId = String();
                // Repeated names are added again here; processUnmatchedBookNames sorts the list
                // and removes duplicates before using it.
                if (StringUtils::isBlank(bookId)) info.getUnmatchedBookNames().push_back(bookName);
            }
        } else if (info.isAllowRefWithoutBookName()) {
            // A reference without a name takes the current book. When info does not allow this,
            // the id stays blank and the match is returned as plain text below.
            bookId = previousBookId;
            bookName = u"";
        }
    }
    if (StringUtils::isBlank(bookId)) {
        if (bareNumber && StringUtils::isNotBlank(previousBookId)) {
            std::int32_t chapter = StringUtils::getFirstDigitsAsInt(matched);
            // Keeps ordinary numbers from becoming links. With a current book of 4 chapters, "3"
            // becomes a link to chapter 3 while "5" is written as it stands.
            if (chapter > getChapterCountForBook(collection, previousBookId)) return shownOrMatched(displayText, matched);
            auto reference = std::make_shared<Reference>(previousBookId, chapter, String(u""));
            return linkRecordedReference(reference, String::number(chapter), links, info, collection, displayText);
        }
        return shownOrMatched(displayText, matched);
    }
    const String bookPrefix = StringUtils::isBlank(bookName) ? String(u"") : bookName + u" ";
    const String extraBefore = orEmpty(match.group(P::GROUP_EXTRA_BEFORE));
    const String extraAfter = orEmpty(match.group(P::GROUP_EXTRA_AFTER));
    String replacement;
    // A range that crosses chapters. "John 3:16-4:2" gives a reference from chapter 3, verse "16"
    // to chapter 4, verse "2", and one link covers the whole range.
    if (!match.group(P::GROUP_CHAPTER_RANGE).isNull()) {
        const String firstChapter = match.group(P::GROUP_FIRST_CHAPTER);
        const String firstVerse = match.group(P::GROUP_FIRST_VERSE);
        const String secondChapter = match.group(P::GROUP_SECOND_CHAPTER);
        const String secondVerse = match.group(P::GROUP_SECOND_VERSE);
        auto reference =
            std::make_shared<Reference>(bookId, StringUtils::getFirstDigitsAsInt(firstChapter), firstVerse);
        reference->setToChapter(StringUtils::getFirstDigitsAsInt(secondChapter));
        reference->setToVerse(secondVerse);
        // The link text is put together again from the groups, with the writer's current
        // chapter-verse separator between chapter and verse and the range separator as matched.
        const String chapterVerse = getReferenceSeparators().chapterVerse;
        String linkText = extraBefore + bookPrefix + firstChapter + chapterVerse + firstVerse +
                          match.group(P::GROUP_RANGE_SEPARATOR) + secondChapter + chapterVerse + secondVerse +
                          extraAfter;
        replacement = linkRecordedReference(reference, linkText, links, info, collection, displayText);
    } else {
        replacement = getReplacementForChapterWithList(match, text, links, info, collection, displayText, bookId,
                                                       bookPrefix, extraBefore, extraAfter);
    }
    // Reached only once a book was found, so the references after this one continue in the same
    // book.
    previousBookId = bookId;
    return replacement;
}

// Decides how the number after the book is to be read: as a whole chapter, as the start of a list
// of chapters, or as a chapter followed by verses. The order of the tests matters, since a book of
// one chapter must be recognised before the separator is judged.
String DisplayWriter::getReplacementForChapterWithList(const common::Matcher& match, const String& text, Links* links,
                                                       ProcessRefLinkInfo& info, const BookCollectionPtr& collection,
                                                       const String& displayText, const String& bookId,
                                                       const String& bookPrefix, const String& extraBefore,
                                                       const String& extraAfter) {
    // A writer whose collection features were never read uses the default separators.
    const ReferenceSeparators separators = getReferenceSeparators();
    const String chapterGroup = match.group(P::GROUP_CHAPTER);
    std::int32_t chapterNumber = common::NumeralUtils::getIntFromNumberString(chapterGroup);
    String separator = orEmpty(match.group(P::GROUP_SEPARATOR));
    // A non-breaking hyphen is treated as the plain one, so that the comparisons with the
    // configured separators below also succeed for "3‑5".
    if (separator == u"\u2011" && separators.verseRange == u"-") separator = u"-";
    String list = match.group(P::GROUP_LIST);
    String chapterText = chapterGroup;
    const std::int32_t chapterCount = getChapterCountForBook(collection, bookId);
    // For a one-chapter book such as Jude, "Jude 5" becomes chapter 1 with the list "5", and "Jude
    // 5-7" becomes chapter 1 with the list "5-7". In "Jude 1:5" the separator is no range sign, so
    // the list stays "5".
    if (chapterCount == 1) {
        // In a book of one chapter the written number is a verse.
        chapterNumber = 1;
        if (list.isNull()) {
            list = chapterGroup;
        } else if (separator == separators.verseRange) {
            list = chapterGroup + separator + list;
        }
        // Emptied because the written number has moved into the list or is the implied chapter 1.
        chapterText = u"";
    }
    // No list means a reference to the whole chapter, recorded with an empty verse.
    if (list.isNull()) {
        auto reference = std::make_shared<Reference>(bookId, chapterNumber, String(u""));
        return linkRecordedReference(reference, extraBefore + bookPrefix + chapterText + extraAfter, links, info,
                                     collection, displayText);
    }
    // The first chapter has to go back in front of the list: "John 3-5" arrives as "3" and "5" and
    // is passed on as "3-5". This test comes before the verse test and needs a book known to have
    // at least two chapters.
    if (separator == separators.chapterRange && chapterCount >= 2) {
        return parseChapterList(text, links, info, collection, displayText, bookId, bookPrefix, extraBefore,
                                extraAfter, chapterText + separators.chapterRange + list);
    }
    // A one-chapter book comes here whatever its separator, because its list was already turned
    // into verses above.
    if (separator == separators.chapterVerse || chapterCount == 1) {
        return parseVerseList(text, links, info, collection, displayText, bookId, bookPrefix, extraBefore,
                              extraAfter, chapterText, chapterNumber, list);
    }
    // Reached for example by "3-5" in a book whose chapter count is unknown (0): it can be read
    // neither as chapters nor as verses, so it gets no link.
    return shownOrMatched(displayText, match.group(0));
}

String DisplayWriter::linkRecordedReference(const ReferencePtr& reference, const String& linkText, Links* links,
                                            ProcessRefLinkInfo& info, const BookCollectionPtr& collection,
                                            const String& displayText) {
    // The reference goes into info as well as into the link, so that getReferences can return what
    // was found without reading the text again.
    info.addReference(reference);
    return getReferenceLinkSpan(getReferenceLink(collection, *reference, links), linkText, displayText);
}

String DisplayWriter::processUnmatchedBookNames(Links* links, const BookCollectionPtr& collection, const BookPtr& book,
                                                const String& displayText, const String& text,
                                                ProcessRefLinkInfo& info) {
    if (!collection) return text;
    common::StringList& names = info.getUnmatchedBookNames();
    // Sorting brings equal names together for std::unique, so that a name used ten times is
    // processed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // Must be set before the loop. It stops getReplacementForReferenceMatch from adding to the
    // very list being walked here, and from putting ambiguous names off once more.
    info.setProcessingUnmatchedNames(true);
    String result = text;
    for (const String& name : names) {
        // For "John" the candidates may be "1 John", "2 John", "3 John" and "John". A name without
        // candidates stays plain text.
        common::StringList candidates = collection->getBookNamesEndingWith(name);
        // Longer names first, so that a numbered book takes its text before its namesake.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const String& a, const String& b) { return a.length() > b.length(); });
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            common::Regex pattern =
                getRizezivorReferencePatternForBook(P::literalBookNamePattern(candidates[i]), collection);
            // Until the last candidate, a chapter and verse without a name stays plain. Linked
            // earlier, the "3:16" of a "John 3:16" still waiting for its turn could be given to
            // the page's own book.
            info.setAllowRefWithoutBookName(i + 1 == candidates.size());
            // Each round reads the output of the one before, so links already made are part of the
            // text that the next pattern searches.
            result = processRizezivorRefLinks(pattern, result, links, info, collection, book, displayText);
        }
    }
    return result;
}

// ----- Marked references -----

String DisplayWriter::processReferences(const String& text, Links* links, const BookCollectionPtr& collection,
                                        const BookPtr& book) {
    // With links switched off the marked references still have to be taken out of the text, which
    // is left to removeReferences.
    if (!mShowRizezivorLinks) return removeReferences(text);
    ChapterVerseSeparatorGuard outer(*this, mSepChapterVerse);
    // The whole text sets the separator for the marks in it; a mark may still choose another one
    // for itself inside the loop.
    setSepChapterVerse(getChapterVerseSeparatorFromReferenceText(text, mSepChapterVerse));
    common::Matcher match = getReferencePattern().matcher(text);
    String result(u"");
    result.reserve(text.size() + text.size() / 2);
    int position = 0;
    while (match.find()) {
        result += text.substring(position, match.start());
        position = match.end();
        const String referenceText = orEmpty(match.group(2));
        // The attribute part may be missing, in which case the target is blank and the reference
        // text itself is read.
        SfmAttributes attributes(orEmpty(match.group(3)), SfmAttributes::LINK_HREF);
        const String target = attributes.getAttributeValue(SfmAttributes::LINK_HREF);
        const String savedVerseRange = mVerseRangeSep;
        // Lives for one round of the loop, so a separator chosen for one mark does not carry over
        // to the next.
        ChapterVerseSeparatorGuard inner(*this, mSepChapterVerse);
        String replacement;
        if (StringUtils::isNotBlank(target)) {
            // A link target is written in the standard form.
            setSepChapterVerse(u":");
            setVerseRangeSep(u"-");
            // The target decides where the link goes, and the reference text is passed along as
            // what the reader sees.
            replacement = processRizezivorRefLinks(target, links, collection, book, referenceText);
            // Nothing read (no links to record into, links off for the text): the reader sees
            // what the author wrote, never the bare target.
            if (replacement == target) replacement = referenceText;
        } else {
            // Without a target, the mark's own text is examined first: a "3.16" is read with "."
            // even when the surrounding text uses ":". A text without such a pair keeps the
            // separator found for the whole text.
            setSepChapterVerse(getChapterVerseSeparatorFromReferenceText(referenceText, mSepChapterVerse));
            replacement = processRizezivorRefLinks(referenceText, links, collection, book, String());
        }
        // The next mark, and the text after this call, must be read with the collection's own
        // range separator, not with the "-" used for a target.
        setVerseRangeSep(savedVerseRange);
        result += replacement;
    }
    result += text.substring(position);
    return result;
}

// ----- References of a typed text -----

std::vector<DisplayWriter::ReferencePtr> DisplayWriter::getReferences(const String& text,
                                                                      const BookCollectionPtr& collection,
                                                                      bool expandPartialNames) {
    // Comes first because it sets up the separators for this collection, which the guard below
    // then saves and the pattern is built from.
    readBookCollectionFeatures(collection, nullptr);
    // A local store: the link numbers written into the page text below are looked up in it again,
    // and it is dropped on return.
    Links links;
    ChapterVerseSeparatorGuard guard(*this, mSepChapterVerse);
    setSepChapterVerse(getChapterVerseSeparatorFromReferenceText(text, mSepChapterVerse));
    ProcessRefLinkInfo info;
    info.setAllowRefWithoutBookName(true);
    if (!collection || StringUtils::isBlank(text)) return {};
    String html;
    try {
        // No book is passed, so a typed "3:16" without a name before it has nothing to attach to
        // and yields no reference.
        html = processRizezivorRefLinks(getRizezivorReferencePattern(collection), text, &links, info, collection,
                                        nullptr, String());
    } catch (const common::RegexTimeoutException&) {
        return {};
    }
    std::vector<ReferencePtr> references = info.getReferences();
    if (!info.hasUnmatchedBookNames()) return references;
    // For a text still being typed: each book whose name contains the typed part gives one
    // suggestion. "Cor 3" with the books 1CO and 2CO gives the references "1CO 3" and "2CO 3",
    // placed after those found in the first pass.
    if (expandPartialNames) {
        common::StringList names = info.getUnmatchedBookNames();
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const String& name : names) {
            for (const String& bookId : collection->getBookIdsFromBookNameContainingString(name)) {
                references.push_back(std::make_shared<Reference>(text.replace(name, bookId)));
            }
        }
        return references;
    }
    try {
        html = processUnmatchedBookNames(&links, collection, nullptr, String(), html, info);
    } catch (const common::RegexTimeoutException&) {
        // When the second pass takes too long, the references of the first pass are still
        // returned.
        return references;
    }
    // The second pass adds its references to the end of info's list, whatever their place in the
    // text. Collecting them again from the links in the finished text puts them in reading order.
    references.clear();
    // The digits after "R-" are the number under which the reference was recorded in links; this
    // has to agree with the form of the anchors written by getReferenceLinkSpan.
    static const common::Regex linkCode = common::Regex::compile(u"<a href=\"R-(\\d+)\">");
    common::Matcher match = linkCode.matcher(html);
    while (match.find()) {
        auto reference = links.getRizezivorReference(StringUtils::getFirstDigitsAsInt(match.group(1)));
        if (reference) references.push_back(reference);
    }
    return references;
}

} // namespace rizezivor
