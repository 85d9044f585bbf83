/*
 * Forms the display text of a reference and holds small helpers for dash escaping, the about text
 * and the first collection's metadata. The shorter reference overloads fill in flags and end in
 * the four-argument one, which lets ReferenceDisplayParts append to an empty string and so returns
 * empty text for a null collection.
 */
#include "rizezivor/applibrary/AppLibrary.h"

#include "rizezivor/applibrary/ReferenceDisplayParts.h"

#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;

String AppLibrary::getReferenceDisplayString(const BookCollection* collection, const Reference& reference) {
    return getReferenceDisplayString(collection, reference, true, true);
}

// The single flag is the separator flag: passing false here still includes the book name.
String AppLibrary::getReferenceDisplayString(const BookCollection* collection, const Reference& reference,
                                             bool htmlSeparator) {
    return getReferenceDisplayString(collection, reference, true, htmlSeparator);
}

String AppLibrary::getReferenceDisplayString(const BookCollection* collection, const Reference& reference,
                                             bool includeBookName, bool htmlSeparator) {
    String result(u"");
    if (!collection) return result;
    ReferenceDisplayParts(*collection, reference.getBookId()).append(result, reference, includeBookName, htmlSeparator);
    return result;
}

// Turns each em or en dash into its decimal character reference, U+2013 giving number 8211; other
// text stays, and null comes back as null.
String AppLibrary::rangeSeparatorToHtml(const String& separator) {
    if (separator.isNull()) return separator;
    return separator.replace(String(u"\u2014"), String(u"&#8212;")).replace(String(u"\u2013"), String(u"&#8211;"));
}

void AppLibrary::buildAboutBox(common::StringManager& /*stringManager*/) {
    getAbout().setText(common::String(u"<b>%app-name%</b>\r\n\r\n%copyright-all%"));
}

std::shared_ptr<common::Metadata> AppLibrary::getFirstMetadata() {
    if (!hasBookCollection()) return nullptr;
    BookCollectionPtr first = getFirstBookCollection();
    // The metadata lives inside the collection; the pointer shares the collection's ownership.
    return std::shared_ptr<common::Metadata>(first, &first->getMetadata());
}

} // namespace rizezivor
