#include "common/text/StringUtils.h"

#include "common/text/AsciiChars.h"
#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
#include "common/text/StringUtilsChecks.h"

#include <algorithm>
#include <optional>
#include <string>

namespace common {

namespace {

/// Finds the host in a URI reference by the generic syntax (RFC 3986). Characters from U+00A0 up
/// are accepted where unreserved characters are, as internationalised addresses (RFC 3987) use them.
class UriHostParser {
public:
    /// The host (an IP literal keeps its brackets); none when the text does not parse or has no
    /// authority. An empty authority gives an empty host.
    static std::optional<std::u16string_view> findHost(std::u16string_view uri) {
        std::size_t hashAt = uri.find(u'#');
        if (hashAt != std::u16string_view::npos && !isQueryOrFragment(uri.substr(hashAt + 1))) return std::nullopt;
        std::u16string_view beforeFragment = uri.substr(0, hashAt);
        std::size_t queryAt = beforeFragment.find(u'?');
        if (queryAt != std::u16string_view::npos && !isQueryOrFragment(beforeFragment.substr(queryAt + 1))) {
            return std::nullopt;
        }
        std::u16string_view rest = beforeFragment.substr(0, queryAt);
        std::size_t colonAt = schemeEnd(rest);
        if (colonAt != std::u16string_view::npos) rest = rest.substr(colonAt + 1);
        if (rest.substr(0, 2) != u"//") return std::nullopt; // no authority, so no host
        rest = rest.substr(2);
        std::size_t pathAt = std::min(rest.find(u'/'), rest.size());
        if (!consistsOf(rest.substr(pathAt), u":@/")) return std::nullopt;
        return hostOfAuthority(rest.substr(0, pathAt));
    }

private:
    static constexpr auto npos = std::u16string_view::npos;

    static bool isAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool isUnreserved(char16_t c) {
        return isAlpha(c) || isDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~' || c >= 0xA0;
    }
    static bool isSubDelim(char16_t c) { return std::u16string_view(u"!$&'()*+,;=").find(c) != npos; }

    /// The index of the ':' that ends a scheme, npos when the text does not begin with one.
    static std::size_t schemeEnd(std::u16string_view text) {
        if (text.empty() || !isAlpha(text[0])) return npos;
        for (std::size_t i = 1; i < text.size(); ++i) {
            char16_t c = text[i];
            if (c == u':') return i;
            if (!isAlpha(c) && !isDigit(c) && c != u'+' && c != u'-' && c != u'.') return npos;
        }
        return npos;
    }

    /// Every character is unreserved, a sub-delimiter, one of `extra` or a valid percent escape.
    static bool consistsOf(std::u16string_view text, std::u16string_view extra) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char16_t c = text[i];
            if (c == u'%') {
                if (i + 2 >= text.size() || !AsciiChars::isHexDigit(text[i + 1]) ||
                    !AsciiChars::isHexDigit(text[i + 2])) {
                    return false;
                }
                i += 2;
            } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == npos) {
                return false;
            }
        }
        return true;
    }

    static bool isQueryOrFragment(std::u16string_view text) { return consistsOf(text, u":@/?"); }

    static std::optional<std::u16string_view> hostOfAuthority(std::u16string_view authority) {
        std::size_t atSign = authority.find(u'@');
        if (atSign != npos) {
            if (!consistsOf(authority.substr(0, atSign), u":")) return std::nullopt;
            authority = authority.substr(atSign + 1);
        }
        std::u16string_view host;
        std::u16string_view afterHost;
        if (!authority.empty() && authority[0] == u'[') {
            std::size_t close = authority.find(u']');
            if (close == npos || !isIpLiteral(authority.substr(1, close - 1))) return std::nullopt;
            host = authority.substr(0, close + 1);
            afterHost = authority.substr(close + 1);
        } else {
            std::size_t colon = std::min(authority.find(u':'), authority.size());
            host = authority.substr(0, colon);
            afterHost = authority.substr(colon);
            if (!consistsOf(host, u"")) return std::nullopt;
        }
        if (!afterHost.empty() && !isPort(afterHost)) return std::nullopt;
        return host;
    }

    /// ':' followed by nothing but digits (an empty port is allowed).
    static bool isPort(std::u16string_view text) {
        return text[0] == u':' && std::all_of(text.begin() + 1, text.end(), isDigit);
    }

    static bool isIpLiteral(std::u16string_view text) { return isIpv6(text) || isIpFuture(text); }

    /// "v", hexadecimal digits, ".", then unreserved characters, sub-delimiters and ':'.
    static bool isIpFuture(std::u16string_view text) {
        if (text.empty() || (text[0] != u'v' && text[0] != u'V')) return false;
        std::size_t dot = text.find(u'.');
        if (dot == npos || dot < 2 || dot + 1 == text.size()) return false;
        if (!std::all_of(text.begin() + 1, text.begin() + dot, AsciiChars::isHexDigit)) return false;
        std::u16string_view rest = text.substr(dot + 1);
        return std::all_of(rest.begin(), rest.end(),
                           [](char16_t c) { return c < 0x80 && (isUnreserved(c) || isSubDelim(c) || c == u':'); });
    }

    /// Eight groups of 1 to 4 hexadecimal digits, the last two of which may be an IPv4 address;
    /// one "::" may stand for one or more groups.
    static bool isIpv6(std::u16string_view text) {
        std::size_t gap = text.find(u"::");
        if (gap == npos) {
            int groups = countGroups(text, true);
            return groups == 8;
        }
        std::u16string_view head = text.substr(0, gap);
        std::u16string_view tail = text.substr(gap + 2);
        if (tail.find(u"::") != npos) return false;
        int headGroups = head.empty() ? 0 : countGroups(head, false);
        int tailGroups = tail.empty() ? 0 : countGroups(tail, true);
        return headGroups >= 0 && tailGroups >= 0 && headGroups + tailGroups <= 7;
    }

    /// The number of 16-bit groups in a ':'-separated run (an IPv4 address at the end counts two);
    /// -1 when malformed.
    static int countGroups(std::u16string_view text, bool ipv4AllowedAtEnd) {
        int groups = 0;
        while (true) {
            std::size_t colon = text.find(u':');
            std::u16string_view group = text.substr(0, colon);
            if (colon == npos && ipv4AllowedAtEnd && group.find(u'.') != npos) {
                return isIpv4(group) ? groups + 2 : -1;
            }
            if (group.empty() || group.size() > 4 ||
                !std::all_of(group.begin(), group.end(), AsciiChars::isHexDigit)) {
                return -1;
            }
            ++groups;
            if (colon == npos) return groups;
            text = text.substr(colon + 1);
        }
    }

    /// Four decimal octets 0 to 255 without leading zeros.
    static bool isIpv4(std::u16string_view text) {
        for (int octet = 0; octet < 4; ++octet) {
            std::size_t dot = octet < 3 ? text.find(u'.') : text.size();
            if (dot == npos) return false;
            std::u16string_view digits = text.substr(0, dot);
            if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), isDigit)) return false;
            if (digits.size() > 1 && digits[0] == u'0') return false;
            int value = 0;
            for (char16_t c : digits) value = value * 10 + (c - u'0');
            if (value > 255) return false;
            text = octet < 3 ? text.substr(dot + 1) : std::u16string_view();
        }
        return true;
    }
};

bool startsWithWww(std::u16string_view host) {
    if (host.size() < 4 || host[3] != u'.') return false;
    return std::all_of(host.begin(), host.begin() + 3, [](char16_t c) { return c == u'w' || c == u'W'; });
}

} // namespace

String StringUtils::filenameWithoutExt(const String& text) {
    if (isBlank(text)) return text;
    int dot = text.lastIndexOf(u'.');
    if (dot <= text.lastIndexOf(u'/')) return text;
    return text.substring(0, dot);
}

String StringUtils::filenameWithoutPath(const String& text) {
    if (isBlank(text)) return String(u"");
    String path = text.replace(u'\\', u'/');
    return path.substring(path.lastIndexOf(u'/') + 1);
}

String StringUtils::filenameWithoutPathAndExt(const String& text) {
    return filenameWithoutExt(filenameWithoutPath(text));
}

String StringUtils::getFilenameExt(const String& text) {
    if (isBlank(text)) return String(u"");
    int dot = text.lastIndexOf(u'.');
    if (dot <= std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'))) return String(u"");
    return text.substring(dot + 1);
}

bool StringUtils::hasFilenameExt(const String& text, const String& extension) {
    return getFilenameExt(text).equalsIgnoreCase(extension);
}

String StringUtils::normalizePath(const String& text) {
    if (text.isNull()) return String(u"");
    return text.replace(u'\\', u'/');
}

String StringUtils::getDomainFromWebAddress(const String& text) {
    StringUtilsChecks::requireText(text, "getDomainFromWebAddress");
    String address = text.replace(u" ", u"%20");
    std::optional<std::u16string_view> host = UriHostParser::findHost(address.view());
    if (!host) return String(u"");
    // The "www." label is tested in any case and removed as written; the host keeps its case.
    return String(startsWithWww(*host) ? host->substr(4) : *host);
}

String StringUtils::removePathFromUrl(const String& text) {
    StringUtilsChecks::requireText(text, "removePathFromUrl");
    return text.substring(text.lastIndexOf(u'/') + 1);
}

String StringUtils::removePathAndQueryFromUrl(const String& text) {
    StringUtilsChecks::requireText(text, "removePathAndQueryFromUrl");
    String name = removePathFromUrl(text);
    int query = name.indexOf(u'?');
    return query < 0 ? name : name.substring(0, query);
}

StringList StringUtils::getImageFilenamesFromText(const String& text) {
    StringUtilsChecks::requireText(text, "getImageFilenamesFromText");
    // The dot before the extension is escaped, so that "convert to jpg" names no file.
    static const Regex kImageFilename = Regex::compile(u"(\\w[\\w\\s\\-/]*)\\.(jpg|jpeg|JPG|JPEG|png|PNG|gif|GIF)");
    StringList names;
    Matcher matcher = kImageFilename.matcher(text);
    while (matcher.find()) names.push_back(matcher.group());
    return names;
}

} // namespace common
