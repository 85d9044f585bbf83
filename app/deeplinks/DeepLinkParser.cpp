/*
 * Turns an opened address into the pieces that navigation needs, and into a form fit for the log.
 * An address with a custom scheme goes through parts(), whose decoded host and path then feed
 * customSchemeParameters(). A web link is instead reduced to a lower-case base without its query
 * and matched against the configured formats; what follows the matching prefix is the reference.
 * Nothing is kept between calls, and bad input gives an empty result instead of an exception
 * raised here.
 */
#include "deeplinks/DeepLinkParser.h"

#include "common/config/deeplinking/UriFormat.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "platform/ui/Url.h"
#include "rizezivor/library/BookCodes.h"

#include <glib.h>

namespace app {

namespace {

/// The percent-decoded text; none when it decodes to a NUL or to bytes that are not UTF-8.
std::optional<common::String> decodedLinkPart(const common::String& encoded) {
    if (encoded.isEmpty()) return common::String(u"");
    const std::string text = encoded.toUtf8();
    // GLib also returns null for a malformed escape such as "%zz", while "a%20b" becomes "a b".
    // The buffer belongs to this function, so the return waits until g_free has run, for invalid
    // text too.
    char* decoded = g_uri_unescape_string(text.c_str(), nullptr);
    if (decoded == nullptr) return std::nullopt;
    const bool valid = g_utf8_validate(decoded, -1, nullptr);
    std::optional<common::String> result;
    if (valid) result = common::String::fromUtf8(decoded);
    g_free(decoded);
    return result;
}

}  // namespace

std::optional<DeepLinkParts> DeepLinkParser::parts(const common::String& address) {
    // The length is tested before parsing, so an oversized address costs no parsing or decoding;
    // one of exactly MaxAddressLength still passes.
    if (address.isNull() || static_cast<std::size_t>(address.length()) > MaxAddressLength) return std::nullopt;
    auto url = platform::Url::parse(address);
    if (!url) return std::nullopt;
    auto host = decodedLinkPart(url->host);
    auto path = decodedLinkPart(url->path);
    if (!host || !path) return std::nullopt;
    return DeepLinkParts{*host, *path};
}

QueryParameters DeepLinkParser::customSchemeParameters(const common::String& address, const DeepLinkParts& parts) {
    QueryParameters parameters(address);
    if (!parts.host.isEmpty()) {
        // Host and path are joined as they stand: host "gen" with path "/1/2" gives the ref
        // "gen/1/2". Without a host no ref is added here.
        common::String ref = parts.host;
        ref += parts.path;
        parameters.add({u"ref", ref});
    }
    return parameters;
}

namespace {

/// The address up to its first "?", in lower case.
common::String universalLinkBase(const common::String& address) {
    const int query = address.indexOf(u'?');
    return (query >= 0 ? address.substring(0, query) : address).toLowerCase();
}

/// The text (in lower case) of the first format of type "url" that begins the base at a
/// boundary, or a null text.
common::String claimingPrefix(const common::String& base,
                              const std::vector<std::shared_ptr<common::UriFormat>>& formats) {
    for (const auto& format : formats) {
        if (!format || format->getType() != common::UriFormatType::URL || format->getUri().isNull()) continue;
        const common::String prefix = format->getUri().toLowerCase();
        if (prefix.isEmpty() || !base.startsWith(prefix.str())) continue;
        // "https://example.org" does not begin "https://example.org.other.net/", nor
        // ".../bible" ".../bibles/".
        const auto end = static_cast<std::size_t>(prefix.length());
        // A prefix ending in "/" brings its own boundary, and a base equal to the prefix has none
        // to test. The length comparison must come before base[end], which would otherwise be read
        // past the last character.
        if (!prefix.endsWith(u"/") && static_cast<std::size_t>(base.length()) > end && base[end] != u'/') continue;
        return prefix;
    }
    return common::String();
}

}  // namespace

bool DeepLinkParser::isUniversalLinkOf(const common::String& address,
                                       const std::vector<std::shared_ptr<common::UriFormat>>& formats) {
    if (address.isNull() || static_cast<std::size_t>(address.length()) > MaxAddressLength) return false;
    return !claimingPrefix(universalLinkBase(address), formats).isNull();
}

std::optional<common::String> DeepLinkParser::universalLinkReference(
    const common::String& address, const std::vector<std::shared_ptr<common::UriFormat>>& formats) {
    if (address.isNull() || static_cast<std::size_t>(address.length()) > MaxAddressLength) return std::nullopt;
    const common::String base = universalLinkBase(address);
    const common::String prefix = claimingPrefix(base, formats);
    if (prefix.isNull()) return std::nullopt;
    common::String rest = base.substring(prefix.length());
    if (rest.startsWith(u"/")) rest = rest.substring(1);
    if (rest.endsWith(u"/")) rest = rest.substring(0, rest.length() - 1);
    // The first format that begins the address decides, also with nothing after it.
    if (rest.isEmpty()) return std::nullopt;
    return rest;
}

// The comparison is exact, so "True" or an empty value counts as false.
bool DeepLinkParser::queryValueTrue(const common::String& value) {
    return value == u"1" || value == u"true" || value == u"on" || value == u"yes";
}

common::String DeepLinkParser::bookCodeFromOsisCode(const common::String& osisCode) {
    common::String exact = rizezivor::BookCodes::getCodexaBookCodeFromOsisBookCode(osisCode);
    // A null from the lookup becomes an empty text, leaving callers one value for "not found".
    if (!exact.isEmpty() || osisCode.isEmpty()) return exact.isNull() ? common::String(u"") : exact;
    // Universal links come in lower case, and people write codes as they like.
    const common::String wanted = osisCode.toLowerCase();
    // Reached only when the exact lookup found nothing; the first row that matches without regard
    // to case wins.
    for (const auto& row : rizezivor::BookCodes::BOOK_CODES) {
        const std::u16string_view osis = row[rizezivor::BookCodes::COLUMN_OSIS];
        if (!osis.empty() && common::String(osis).toLowerCase() == wanted) {
            return common::String(row[rizezivor::BookCodes::COLUMN_BOOK_ID]);
        }
    }
    return u"";
}

std::string DeepLinkParser::forLog(const common::String& address) {
    if (address.isNull()) return "(none)";
    std::string text = address.toUtf8();
    const std::size_t query = text.find('?');
    if (query != std::string::npos) {
        std::string redacted = text.substr(0, query + 1);
        bool inValue = false;
        for (std::size_t i = query + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '&') {
                inValue = false;
                redacted += c;
            } else if (c == '=' && !inValue) {
                inValue = true;
                redacted += "=*";
            } else if (!inValue) {
                redacted += c;
            }
        }
        text = redacted;
    }
    constexpr std::size_t kLogLength = 200;
    // The limit counts UTF-8 bytes of the masked text, so the result has at most 203 with the
    // dots.
    if (text.size() > kLogLength) text = text.substr(0, kLogLength) + "...";
    // Control characters would break the log's lines.
    for (char& c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
        // non-ASCII letter would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

}  // namespace app
