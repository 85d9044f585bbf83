/*
 * Turns a scripture reference into reader text such as "John 3:16", fills the about box and hands
 * out the first collection's metadata. The two shorter reference overloads only supply flags; the
 * four-argument one builds the text in order: name, chapter or introduction title, verses, then
 * the end of a chapter range. Separators are read from the collection's features on each call, and
 * numbers go through its numeral conversion.
 */
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// The feature names, made once: a list of thousands of references asks for them each time.
const String kChapterVerseSeparator(u"ref-chapter-verse-separator");
const String kVerseListSeparator(u"ref-verse-list-separator");

// A value that is present but blank counts as unset too, so it gives way to the fallback.
String featureOr(const BookCollection& collection, const String& name, const char16_t* fallback) {
    String value = collection.getFeatures().getValue(name);
    return StringUtils::isBlank(value) ? String(fallback) : value;
}

} // namespace

String AppLibrary::getReferenceDisplayString(const BookCollection* collection, const Reference& reference) {
    return getReferenceDisplayString(collection, reference, true, true);
}

// The single flag is the HTML one: passing false still keeps the book name. Leaving the name out
// takes the four-argument overload.
String AppLibrary::getReferenceDisplayString(const BookCollection* collection, const Reference& reference,
                                             bool htmlSeparator) {
    return getReferenceDisplayString(collection, reference, true, htmlSeparator);
}

String AppLibrary::getReferenceDisplayString(const BookCollection* collection, const Reference& reference,
                                             bool includeBookName, bool htmlSeparator) {
    String result(u"");
    if (!collection) return result;
    std::shared_ptr<Book> book = collection->getBook(reference.getBookId());
    const String name = book ? book->getName() : reference.getBookId();
    if (includeBookName) result = name.isNull() ? String(u"") : name;
    // A name with Roman letters turns off right-to-left handling for the whole reference, even in
    // a right-to-left collection.
    const bool rtl = collection->isTextDirectionRTL() && !StringUtils::containsRomanScriptLetter(name);
    const String& rlm = StringUtils::RIGHT_TO_LEFT_MARK;
    const String cvSep = featureOr(*collection, kChapterVerseSeparator, u":");
    // A plan notes book ends here with just its name, or with empty text when the name was not
    // asked for.
    if (Book::isPlanNotesBook(book.get())) return result;

    const std::int32_t chapter = reference.getChapterNumber();
    if (chapter > 0) {
        String number = collection->convertNumerals(book.get(), String::number(chapter));
        if (StringUtils::isNotBlank(result)) result = rtl ? String(u" ") + result + u" " : result + u" ";
        result += number;
    } else if (chapter == 0) {
        if (StringUtils::isNotBlank(result)) result += u" ";
        result += getString(String(u"Chapter_Introduction_Title"));
    }

    if (reference.hasVerse()) {
        String verses = collection->convertNumerals(book.get(), reference.getVerseRange());
        if (StringUtils::isNotBlank(verses)) {
            const String listSep = featureOr(*collection, kVerseListSeparator, u",");
            if (rtl) {
                // A mark goes before each hyphen and list separator: "1-3,5" becomes "1", mark,
                // "-3", mark, separator, "5". Hyphens go first, so one inside the list separator
                // gets no extra mark.
                verses = verses.replace(String(u"-"), rlm + u"-").replace(String(u","), rlm + listSep);
                result += rlm;
            } else {
                verses = verses.replace(String(u","), listSep);
            }
            result += cvSep;
            result += verses;
        }
    }

    if (reference.isMultipleChapters()) {
        String rangeSep = collection->getFeatures().getValue(String(u"ref-chapter-range-separator"));
        if (htmlSeparator) rangeSep = rangeSeparatorToHtml(rangeSep);
        result += rangeSep;
        result += collection->convertNumerals(book.get(), String::number(reference.getToChapter()));
        // With an en dash as separator, 3:16 to chapter 4 verse 2 gives "3:16–4:2"; an end verse
        // of 0 stops at "3:16–4".
        if (reference.getToVerse() > 0) {
            if (rtl) result += rlm;
            result += cvSep;
            result += collection->convertNumerals(book.get(), String::number(reference.getToVerse()));
        }
    }
    return result;
}

// Only em and en dashes become numeric entities; other characters, markup included, pass through
// unchanged.
String AppLibrary::rangeSeparatorToHtml(const String& separator) {
    if (separator.isNull()) return separator;
    return separator.replace(String(u"\u2014"), String(u"&#8212;")).replace(String(u"\u2013"), String(u"&#8211;"));
}

void AppLibrary::buildAboutBox(common::StringManager& /*stringManager*/) {
    getAbout().setText(common::String(u"<b>%app-name%</b>\r\n\r\n%copyright-all%"));
}

// Null when the library has no book collection; otherwise holding the result keeps the whole first
// collection alive.
std::shared_ptr<common::Metadata> AppLibrary::getFirstMetadata() {
    if (!hasBookCollection()) return nullptr;
    BookCollectionPtr first = getFirstBookCollection();
    // The metadata lives inside the collection; the pointer shares the collection's ownership.
    return std::shared_ptr<common::Metadata>(first, &first->getMetadata());
}

} // namespace rizezivor
