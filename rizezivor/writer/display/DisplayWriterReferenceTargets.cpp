// Link targets of scripture references for the app and the exports, and their link markup.
#include "rizezivor/writer/DisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/config/Translations.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/References.h"

namespace rizezivor {

namespace {

using common::String;
using common::StringUtils;

/// The chapter file name after the book position: "-", book id, "-", chapter (three
/// digits), the extension, and "#v" with the from-verse when there is one.
String chapterFileName(const Reference& reference, const char16_t* extension) {
    // Book id "JHN", chapter 3 and verse 16 with ".html" give "-JHN-003.html#v16". The callers put
    // the two-digit book position in front.
    String path = String(u"-") + reference.getBookId() + u"-" +
                  StringUtils::padWithInitialZeros(reference.getChapterNumber(), 3) + extension;
    // For a range of verses the address leads to its first verse; the end is not part of it.
    if (reference.hasFromVerse()) path += u"#v" + String::number(reference.getFromVerse());
    return path;
}

} // namespace

// The export type decides the form of the target. An empty result means that no link can be made,
// and getReferenceLinkSpan then shows the bare text.
String DisplayWriter::getReferenceLink(const BookCollectionPtr& collection, const Reference& reference, Links* links) {
    if (mExportType == common::ExportType::APP) {
        if (links == nullptr) return u"";
        // The list keeps a copy of its own, so the caller's reference may end after the call. The
        // link holds just the position, so position 4 gives "R-4", and it can be resolved only
        // with the same Links.
        int position = links->getRizezivorRefs().addReference(std::make_shared<Reference>(reference));
        return u"R-" + String::number(position);
    }
    if (mExportType == common::ExportType::EPUB) {
        // A book outside this EPUB has no file in it, so a reference to it gets no link.
        return isReferenceInThisEpubDocument(reference) ? getEpubPathFromReference(collection, reference) : u"";
    }
    if (mExportType == common::ExportType::HTML) return getHtmlPathFromReference(collection, reference);
    return u"";
}

String DisplayWriter::getReferenceLinkSpan(const String& link, const String& text) {
    return getReferenceLinkSpan(link, text, String());
}

String DisplayWriter::getReferenceLinkSpan(const String& link, const String& text, const String& displayText) {
    // The shown text is page markup (the page text was escaped before its passes); the
    // target comes partly from data (book ids, resource keys) and is escaped for the attribute.
    const String shown = StringUtils::isNotBlank(displayText) ? displayText : StringUtils::nullToEmpty(text);
    if (StringUtils::isBlank(link)) return shown;
    return span(u"reflink", u"<a href=\"" + common::HtmlUtils::escapeHtml(link) + u"\">" + shown + u"</a>");
}

// Checks collection and book but not chapter or verse. A collection id in the reference takes
// precedence over the given collection, and a reference without a book id passes once its
// collection, if named, is known.
bool DisplayWriter::isValidReference(const Reference& reference, const BookCollectionPtr& collection) {
    if (reference.hasBookCollectionId() && !mLibrary->hasBookCollectionWithId(reference.getBookCollectionId())) {
        return false;
    }
    if (!reference.hasBookId()) return true;
    BookCollectionPtr tested =
        reference.hasBookCollectionId() ? mLibrary->getBookCollectionFromId(reference.getBookCollectionId()) : collection;
    return tested && tested->hasBook(reference.getBookId());
}

// A default String tells the caller that no reference link was made. Resource codes are handled
// first, before the target is read as a reference.
String DisplayWriter::getLinkHtmlFromMarkdownLink(const String& linkText, const String& target) {
    if (target.isNull()) return String();
    // A resource item's link code.
    if (target.startsWith(u"r-")) return getReferenceLinkSpan(target, linkText);
    Reference reference(target);
    // Only a target that names a book is a reference; anything else stays an ordinary link.
    if (!reference.hasBookId()) return String();
    // The collection of the text being written comes first; the library's current one is the
    // fallback.
    BookCollectionPtr collection = mCurrentBookCollection ? mCurrentBookCollection : mLibrary->getCurrentBookCollection();
    auto linkFor = [&](const BookCollectionPtr& in) {
        // Uses the links stored by processMarkdownLinks. In an app export null links give a blank
        // link, and so a default String.
        String link = getReferenceLink(in, reference, mCurrentLinks);
        return StringUtils::isBlank(link) ? String() : getReferenceLinkSpan(link, linkText);
    };
    // Once the first collection has the book, its answer is final, even if the link turns out
    // blank.
    if (collection && isValidReference(reference, collection)) return linkFor(collection);
    // A reference that names its collection was already tested against that one, so trying others
    // would change nothing. Otherwise the first collection in library order that has the book is
    // used.
    if (!reference.hasBookCollectionId()) {
        for (const auto& other : mLibrary->getBookCollections()) {
            if (other && isValidReference(reference, other)) return linkFor(other);
        }
    }
    return String();
}

String DisplayWriter::getEpubPathFromReference(const BookCollectionPtr& collection, const Reference& reference) {
    // The index counts from 0 and the file names from 1: index 0, "GEN" and chapter 1 give
    // "01-GEN-001.xhtml". Without a collection, -1 becomes "00".
    std::int32_t index = collection ? collection->getBookIndex(reference.getBookId()) : -1;
    return StringUtils::padWithInitialZeros(index + 1, 2) + chapterFileName(reference, u".xhtml");
}

String DisplayWriter::getHtmlPathFromReference(const BookCollectionPtr& given, const Reference& reference) {
    BookCollectionPtr collection = given ? given : mLibrary->getFirstBookCollection();
    String prefix(u"");
    if (collection) {
        String abbrev = collection->getAbbrev().getFirstText();
        if (StringUtils::isNotBlank(abbrev)) prefix = abbrev + u"-";
    }
    // getBookIndex already counts from 1, so nothing is added here, unlike in the EPUB path. With
    // the abbreviation "ABC", the first book gives "ABC-01-GEN-001.html"; a blank abbreviation
    // leaves out the prefix and its hyphen.
    return prefix + StringUtils::padWithInitialZeros(getBookIndex(collection, reference.getBookId()), 2) +
           chapterFileName(reference, u".html");
}

bool DisplayWriter::isReferenceInThisEpubDocument(const Reference& reference) const {
    for (const auto& book : mEpubBooks) {
        if (book && book->getBookId().equalsIgnoreCase(reference.getBookId())) return true;
    }
    return false;
}

// Takes the first double-quoted href and stops at its closing quote. The value comes back as
// written, with any HTML entities still in it; null or no match gives an empty text.
String DisplayWriter::getHrefFromHtml(const String& html) {
    static const common::Regex href = common::Regex::compile(u"href=\"(.*?)\"");
    if (html.isNull()) return u"";
    common::Matcher match = href.matcher(html);
    return match.find() ? StringUtils::nullToEmpty(match.group(1)) : String(u"");
}

bool DisplayWriter::isLayoutRtl() const {
    // A missing value counts as 0, so the layout is right-to-left only when the value is exactly
    // 1.
    return mLibrary->getAppConfig().getRuntimeValues().getInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 0) == 1;
}

std::int32_t DisplayWriter::getBookIndex(const BookCollectionPtr& collection, const String& bookId) {
    if (!collection) return 0;
    // With a canon the number is the book's place in the canon, whichever books the collection
    // holds: the third book of the canon gets 3 even if it is the collection's first.
    if (collection->hasCanon()) {
        const common::StringList& books = collection->getCanon()->getBooks();
        for (std::size_t i = 0; i < books.size(); ++i) {
            if (books[i].equalsIgnoreCase(bookId)) return static_cast<std::int32_t>(i) + 1;
        }
        // A book outside the canon gets 0; the collection's own order is not tried for it.
        return 0;
    }
    return collection->getBookIndex(bookId) + 1;
}

} // namespace rizezivor
