// Inline character formatting of element text: glossary words, jump links, ruby glosses,
// inline quotations, character-style spans and the typographic rules of special text.

#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/sfm/SfmAttributes.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

bool containsMarker(const String& text, std::u16string_view plain, std::u16string_view nested) {
    return text.contains(plain) || text.contains(nested);
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

/// Length in code units of the character that starts at the index (2 for a surrogate pair).
int charLengthAt(const String& text, int index) {
    if (isHighSurrogate(text[index]) && index + 1 < text.length() && isLowSurrogate(text[index + 1])) return 2;
    return 1;
}

/// A marker name fit to be a class: letters, digits, "_" and "-" only.
String classFromMarker(const String& marker) {
    String cls(u"");
    for (char16_t c : marker) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
            c == u'-') {
            cls += c;
        }
    }
    return cls;
}

} // namespace

// ---------------------------------------------------------------- glossary words

String DisplayWriter::processGlossary(const BookCollectionPtr& collection, const String& content, Links* links) {
    if (!containsMarker(content, u"\\w", u"\\+w")) return content;
    return replaceMatches(getGlossaryPattern(), content, [&](const common::Matcher& m) -> String {
        const String word = StringUtils::nullToEmpty(m.group(3));
        int n = -1;
        if (mShowGlossaryWords && collection) {
            SfmAttributes attributes(m.group(5), SfmAttributes::LEMMA);
            String key = attributes.getAttributeValue(SfmAttributes::LEMMA);
            if (key.isNull()) key = word;
            n = collection->getGlossary().getEntryIndex(key);
        }
        if (n < 0) return word;
        if (isApp()) {
            // The app reads the collection from the first number of the code: a collection
            // outside the library gets no link rather than one to another collection's entry.
            const int c = mLibrary->getBookCollections().indexOf(collection.get());
            if (c < 0) return word;
            String code = u"G-" + String::number(c) + u"-" + String::number(n);
            return span(u"glossary", u"<a href=\"" + code + u"\">" + word + u"</a>");
        }
        if (mExportType == common::ExportType::HTML) {
            if (links) links->addGlossaryEntryIdIfNotAlready(n);
            return u"<span class=\"footnote selectable\" id=\"G-" + String::number(n) + u"\">" + word + u"</span>";
        }
        return word;
    });
}

// ---------------------------------------------------------------- jump links

String DisplayWriter::processJmpLinks(const BookCollectionPtr& collection, const String& content, Links* links) {
    if (!containsMarker(content, u"\\jmp", u"\\+jmp")) return content;
    return replaceMatches(getJmpLinkPattern(), content, [&](const common::Matcher& m) -> String {
        const String text = StringUtils::nullToEmpty(m.group(3));
        SfmAttributes attributes(m.group(5), SfmAttributes::LINK_HREF);
        const String target = attributes.getAttributeValue(SfmAttributes::LINK_HREF);
        if (StringUtils::isBlank(target)) return text;
        if (target.startsWith(u"#") || isMediaLink(target)) return text;
        std::optional<Reference> reference;
        if (target.startsWith(u"prj:")) {
            // "prj:" names another collection, a blank, then the reference; without the
            // reference part there is nothing to link.
            const String rest = target.substring(4);
            const int blank = rest.indexOf(u' ');
            if (blank < 0) return text;
            const String collectionId = rest.substring(0, blank);
            reference.emplace(rest.substring(blank + 1).trim());
            if (mLibrary->getBookCollectionFromId(collectionId)) reference->setBookCollectionId(collectionId);
        } else {
            reference.emplace(target);
        }
        return getReferenceLinkSpan(getReferenceLink(collection, *reference, links), text);
    });
}

// ---------------------------------------------------------------- ruby glosses

String DisplayWriter::processRubyGloss(const String& content) {
    if (!containsMarker(content, u"\\rb", u"\\+rb")) return content;
    return replaceMatches(getRubyPattern(), content, [](const common::Matcher& m) -> String {
        const String base = StringUtils::nullToEmpty(m.group(3));
        SfmAttributes attributes(m.group(5), SfmAttributes::GLOSS);
        if (!attributes.hasAttribute(SfmAttributes::GLOSS)) return base;
        const String gloss = StringUtils::nullToEmpty(attributes.getAttributeValue(SfmAttributes::GLOSS));
        String ruby(u"<ruby>");
        if (gloss.contains(u':')) {
            // One part per character of the base; a character is a code point, so a
            // supplementary character and its gloss stay whole.
            const common::StringList parts = StringUtils::split(gloss, u':');
            std::size_t part = 0;
            for (int i = 0; i < base.length(); ++part) {
                const int length = charLengthAt(base, i);
                ruby.append(base.view().substr(i, length));
                if (part < parts.size()) ruby += u"<rp>(</rp><rt>" + parts[part] + u"</rt><rp>)</rp>";
                i += length;
            }
        } else {
            ruby += base + u"<rp>(</rp><rt>" + gloss + u"</rt><rp>)</rp>";
        }
        ruby += u"</ruby>";
        return ruby;
    });
}

// ---------------------------------------------------------------- inline quotations

String DisplayWriter::processInlineQuotations(const BookCollectionPtr& collection, const BookPtr& book,
                                              const String& content, Links* links) {
    if (!containsMarker(content, u"\\rq", u"\\+rq")) return content;
    return replaceMatches(getInlineQuotationPattern(), content, [&](const common::Matcher& m) -> String {
        const String quoted = StringUtils::nullToEmpty(m.group(3));
        return u"<span class=\"rq\">" + processRizezivorRefLinks(quoted, links, collection, book) + u"</span>";
    });
}

// ---------------------------------------------------------------- special text

String DisplayWriter::formatSpecialText(const String& text, Links* links, DisplayWriterInfo& info) {
    String t = text;
    if (t.contains(u'[')) t = processMarkdownLinks(t, u"text", links);
    if (t.contains(u"\\fig")) t = processIllustrations(t, links, info);
    if (t.contains(u'\\')) t = replaceAllSfmFormattingByHtmlSpans(t);
    if (t.contains(u'~')) t = t.replace(u"~", mNbsp.view());
    if (t.contains(u'\u00A0')) t = t.replace(u"\u00A0", mNbsp.view());
    if (mReplaceZeroWidthSpaces && t.contains(u'\u200B')) {
        t = t.replace(u"\u200B", isEpub() ? u"<wbr/>" : u"<wbr>"); // an EPUB page is XML
    }
    if (t.contains(u"\u00AB ")) t = t.replace(u"\u00AB ", (u"\u00AB" + mNbsp).view());
    if (t.contains(u" \u00BB")) t = t.replace(u" \u00BB", (mNbsp + u"\u00BB").view());
    if (t.contains(u" ?")) t = t.replace(u" ?", (mNbsp + u"?").view());
    if (t.contains(u" !")) t = t.replace(u" !", (mNbsp + u"!").view());
    if (t.contains(u"//")) t = processOptionalLineBreaks(t);
    if (t.contains(u"\\zbr")) t = processLineBreaks(t);
    return t;
}

String DisplayWriter::replaceAllSfmFormattingByHtmlSpans(const String& text) {
    String t = resolveOverlappingMarkers(text);
    common::Matcher& m = getFormattingMatcher();
    // Each pass replaces the outermost pairs; inner pairs come out in the next pass. A pass
    // without a match ends the loop, and every pass with one removes a marker pair.
    while (true) {
        m.reset(t);
        String out;
        out.reserve(t.size() + 32);
        int copied = 0;
        bool found = false;
        while (m.find()) {
            found = true;
            out.append(t.view().substr(copied, m.start() - copied));
            copied = m.end();
            const String marker = StringUtils::nullToEmpty(m.group(2));
            const String content = StringUtils::nullToEmpty(m.group(3));
            if (marker == u"vp") {
                out += span(u"v", content);
            } else if (marker == u"fv") {
                out += span(u"fv", content);
            } else if (marker == u"va") {
                out += span(u"va", u"(" + content + u")");
            } else if (marker == u"sup") {
                out += u"<sup>" + content + u"</sup>";
            } else {
                out += span(marker, content);
            }
        }
        if (!found) break;
        out.append(t.view().substr(copied));
        t = out;
    }
    m.reset(String(u""));
    return t;
}

String DisplayWriter::replaceSfmFormattingByHtmlSpan(const String& text, const String& marker) {
    const String cls = classFromMarker(marker);
    return text.replace((u"\\" + marker + u" ").view(), (u"<span class=\"" + cls + u"\">").view())
        .replace((u"\\" + marker + u"*").view(), u"</span>");
}

String DisplayWriter::processColoredAccents(const String& text) {
    String out;
    out.reserve(text.size());
    for (int i = 0; i < text.length();) {
        const int length = charLengthAt(text, i);
        const char16_t c = text[i];
        if (length == 1 && c >= 0x064B && c <= 0x0655) {
            // The joiners keep the letters around the mark joined across the span.
            out += u"&zwj;<span class=\"accent\">&zwj;";
            out += c;
            out += u"&zwj;</span>&zwj;";
        } else {
            out.append(text.view().substr(i, length));
        }
        i += length;
    }
    return out;
}

bool DisplayWriter::isMediaLink(const String& target) {
    const String ext = StringUtils::getFilenameExt(target);
    return ext.equalsIgnoreCase(u"png") || ext.equalsIgnoreCase(u"jpg") || ext.equalsIgnoreCase(u"jpeg");
}

} // namespace rizezivor
