#pragma once

#include "common/text/String.h"

#include <string_view>
#include <vector>

namespace common {

/// Escaping for the contexts of a page that plain HTML escaping does not cover: script
/// string literals, CSS strings (url('...') in a style element or attribute), and the
/// scheme checks that decide whether an outside address may become a link or a source.
class PageEscapes {
public:
    /// The text fit to stand between the quotes of a script string literal (single or
    /// double): backslash, quotes, "<", ">", "&", control characters and the line
    /// terminators U+2028 and U+2029 become escape sequences. Inside an HTML attribute
    /// the result still needs HTML escaping (which it survives unchanged in meaning).
    static String escapeJsString(const String& text);
    /// The text as a single-quoted script string literal.
    static String jsStringLiteral(const String& text);
    /// The text as a double-quoted JSON string literal that is also safe inside an HTML
    /// script element: quotes, backslash and control characters are escaped as JSON
    /// requires, and "<", ">", "&", U+2028 and U+2029 become \u escapes, so "</script>",
    /// "<!--" and line terminators cannot appear. A null text gives the literal null.
    static String jsonString(const String& text);
    /// The text fit to stand between the quotes of a CSS string such as url('...'), in a
    /// style element or a style attribute: quotes, backslash, brackets, "<", ">", "&" and
    /// control characters become CSS hex escapes.
    static String escapeCssString(const String& text);
    /// A relative file path as a URI path: every UTF-8 byte other than ASCII letters, digits,
    /// "-", ".", "_", "~" and the separator "/" becomes a %XX escape, so that any file name
    /// is a valid URI reference naming that file (XHTML wants no space, quote or "#" raw).
    static String uriPath(const String& path);

    /// The scheme of an address in lower case ("http", "javascript"), or null when it has
    /// none. Characters up to U+0020 are ignored, as browsers ignore them in addresses.
    static String getUrlScheme(const String& url);
    /// True for an address with the scheme http or https.
    static bool isHttpUrl(const String& url);
    /// True for an https address whose host is one of the video players a page may frame
    /// (YouTube, Vimeo's player, Dailymotion, Arclight), without user name or port.
    static bool isAllowedFrameUrl(const String& url);
    /// The hosts of the known video players a page may frame (https only).
    static const std::vector<std::u16string_view>& allowedFrameHosts();
    /// True for an address that has a scheme or starts with "/" (not relative to the page).
    static bool isAbsoluteUrl(const String& url);
};

} // namespace common
