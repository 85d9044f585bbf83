#pragma once

#include "common/text/String.h"

namespace common {

/// Static text functions for putting outside text into the app's HTML pages safely:
/// escaping, entity decoding, sanitising feed fragments, removing one picture, removing
/// fixed sizes from chosen tags and finding a page's preview picture.
///
/// Every function is pure; the shared patterns are compiled once, thread-safely, on first
/// use, so any thread may call any function.
class HtmlUtils {
public:
    /// The og:image (else twitter:image) address of a page as written, or null.
    static String extractOgImageFromHtml(const String& html);
    /// The text with " & ' < > escaped; null and empty stay as they are.
    static String escapeHtml(const String& text);
    /// The same escapes, appended to `out` (for page writers that build a page in one text).
    static void appendEscapedHtml(String& out, std::u16string_view text);
    /// Entities decoded, then escaped, so escaped text is not escaped twice; blank text unchanged.
    static String escapePlainTextForHtml(const String& text);
    /// The fragment with unsafe markup removed, or plain text escaped. What is unsafe is decided
    /// on the tree an HTML5 parser reads from it, as a browser would: an allow-list of
    /// elements, attributes and addresses (cleanWithParser). Text outside tags is never
    /// changed, a cleaned fragment cleaned again stays as it is, and it leaves nothing open (a
    /// link, a bold) that the parser would open again around what the page holds after it.
    static String sanitizeHtmlFragment(const String& html);
    /// The same without any element's id, for pages whose own ids mean something (a feed
    /// item's code that a tap sends).
    static String sanitizeHtmlFragmentWithoutIds(const String& html);
    /// The same fragment always rebuilt as well-formed XHTML, for pages that are XML (EPUB):
    /// void elements closed ("<br/>"), elements left open closed, entities written as
    /// characters, "<", ">" and "&" of the text escaped, and no character that XML cannot
    /// hold (the parser reads a raw one as U+FFFD; one from an entity is left out).
    static String sanitizeXhtmlFragment(const String& html);
    /// The HTML without the img tags whose src file name (case-insensitive) is fileName.
    static String removeImgByFilename(const String& html, const String& fileName);
    /// The HTML with width and height attributes removed from the opening tags of one element.
    static String removeWidthHeightAttributes(const String& html, const String& elementName);

    /// Decodes numeric entities and the few named ones the pages use; others stay.
    static String decodeHtmlEntities(const String& text);
    /// The text of one entity name ("#65", "#x41", "amp"); unknown names stay as "&name;".
    static String decodeHtmlEntity(const String& name);
    /// A signed 32-bit parse of the whole text in the radix; -1 on any failure.
    static int parseInt(const String& text, int radix);
    /// The text of one code point; "" outside 0..U+10FFFF.
    static String codePointToString(int value);
    /// The value of an attribute within one tag's text, or null.
    static String extractAttrValue(const String& tag, const String& name);
    /// The last path segment of an address without its query and fragment.
    static String basenameNoQuery(const String& url);
    /// The inner text of a value enclosed in matching quotes, else the value.
    static String stripQuotes(const String& value);
    /// True when the lower-cased address starts with a scheme that can run code.
    static bool isUnsafeUrl(const String& url);
    /// True when the tag at position opens (not closes) the named element.
    static bool startsWithTagIgnoreCase(const String& html, int position, const String& name);
    /// True when the tag is a closing tag.
    static bool isClosingTag(const String& tag);
    /// The position of the ">" ending the tag that starts at start, quotes respected; -1 if none.
    static int findTagEnd(const String& html, int start);
    /// The tag without the attribute of that name (attributes without a value stay).
    static String stripAttr(const String& tag, const String& name);

private:
    /// The fragment parsed by an HTML5 parser and checked against an allow-list; returned as it
    /// is when every part of it is allowed, else rebuilt from the allowed parts of the parsed
    /// tree. With xhtml, always rebuilt, as XHTML; without ids, no element keeps its id.
    static String cleanWithParser(const String& html, bool xhtml, bool keepIds = true);
    /// The HTML form of both: plain text escaped, a fragment with tags cleaned.
    static String sanitizeHtml(const String& html, bool keepIds);
    /// The whole fragment as text, as a fragment the parser cannot read within its bounds shows.
    static String shownAsText(const String& html, bool xhtml);
};

} // namespace common
