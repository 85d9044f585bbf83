/*
 * Writes the verse number at the start of a verse and tells whether a verse has any text of its
 * own. The number goes through numeral conversion and escaping, then gets the direction marks that
 * the collection's styles ask for, and is wrapped in a span that is also a link in the app.
 * Direction marks and signs are added after escaping, so they reach the page unchanged.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/numbers/NumeralSystem.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/VerseNumberStyle.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/writer/display/PageText.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// The number framed for right-to-left text: the end-of-ayah sign before the number and
/// before the second number of a bridge, with right-to-left marks before numbers and dashes.
String endOfAyahNumber(const String& number, bool hasDash) {
    const String& rtl = common::BaseWriter::RTL_MARKER;
    const String& ayah = common::BaseWriter::END_OF_AYAH;
    String result = rtl + ayah + number;
    if (!hasDash) return result;
    // A converted number may already carry a right-to-left mark before its dash; then just the
    // sign is added after the dash, otherwise both are. Either way 3-4 ends up with one mark
    // before the dash and a sign before each number.
    if (result.contains((rtl + u"-").view())) return result.replace(u"-", (String(u"-") + ayah).view());
    return result.replace(u"-", (rtl + u"-" + ayah).view());
}

/// Western digits in right-to-left text: a right-to-left mark before the number and its dash.
String rightToLeftNumber(const String& number, bool hasDash) {
    const String& rtl = common::BaseWriter::RTL_MARKER;
    String result = rtl + number;
    // The test keeps a dash that already has its mark from getting a second one.
    if (hasDash && !result.contains((rtl + u"-").view())) result = result.replace(u"-", (rtl + u"-").view());
    return result;
}

} // namespace

// Writes nothing when verse numbers are switched off, not even the space after the number.
void DisplayWriter::writeVerseNumber(const String& label, String& sb, DisplayWriterInfo& info) {
    if (!mShowVerseNumbers) return;
    const BookCollectionPtr& collection = info.getBookCollection();
    const Book* book = info.getBook().get();
    // The label is book data: escaped before any mark of the writer is added.
    String number = PageText::escapeAttribute(collection ? collection->convertNumerals(book, label) : label);
    const bool hasDash = number.contains(u'-');
    String cssClass(u"v");
    if (collection) {
        StylesInfo& styles = collection->getStylesInfo(book);
        if (styles.getVerseNumberStyle() == VerseNumberStyle::END_OF_AYAH) {
            number = endOfAyahNumber(number, hasDash);
            cssClass = u"v ayah";
        } else if (styles.isTextDirectionRTL() && styles.getNumeralSystem() == common::NumeralSystem::DEFAULT) {
            // Reached for the default numeral system alone; numbers in other numeral systems are
            // left without added marks.
            number = rightToLeftNumber(number, hasDash);
        }
    }
    // The address keeps the label as it stands in the book, not the converted digits shown to the
    // reader.
    if (isApp()) sb += String(u"<a href=\"V-") + PageText::escapeAttribute(label) + u"\" class=\"verse-link\">";
    sb += verseNumberSpan(cssClass, number);
    if (isApp()) sb += u"</a>";
    sb += getNarrowSpace();
}

String DisplayWriter::verseNumberSpan(const String& cssClass, const String& text) {
    String& sb = getStringBuilder();
    sb += u"<span class=\"";
    sb += cssClass;
    sb += u"\"";
    // Hides the number from assistive technology in an EPUB, so that it is not read out in the
    // middle of the text.
    if (isEpub()) sb += u" aria-hidden=\"true\"";
    sb += u">";
    sb += text;
    sb += u"</span>";
    return sb;
}

String DisplayWriter::getNarrowSpace() {
    return span(u"vsp", mNbsp);
}

// Looks at the text given first, then at the elements after index up to the next verse marker.
// With v, an empty p, then a q holding text, the answer is true; if another v comes before the q,
// it is false.
bool DisplayWriter::verseHasContent(const Elements& elements, const String& content, std::int32_t index) {
    if (StringUtils::isNotBlank(content)) return true;
    Markers& markers = getMarkers();
    for (int i = index + 1; i < elements.size(); ++i) {
        const auto& element = elements.get(i);
        if (element->getMarker() == u"v") return false;
        // A heading between two verses is not verse text, so it is passed over even when it has
        // content.
        if (markers.getMarkerTypes(element->getMarker()).contains(SfmMarkerType::SECTION_HEADING)) continue;
        if (element->hasContent()) return true;
    }
    return false;
}

} // namespace rizezivor
