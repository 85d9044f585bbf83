#include "common/writer/PageEscapes.h"

#include "common/text/StringUtils.h"

#include <algorithm>
#include <string>

namespace common {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void appendHex(String& out, unsigned value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

bool isSchemeChar(char16_t c, bool first) {
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (first) return letter;
    return letter || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

/// The address without the characters up to U+0020 that browsers drop or strip.
String withoutControls(const String& url) {
    String result;
    for (char16_t c : url) {
        if (c > u' ') result += c;
    }
    return result;
}

} // namespace

String PageEscapes::escapeJsString(const String& text) {
    String out;
    out.reserve(text.size() + 8);
    for (char16_t c : text) {
        switch (c) {
            case u'\\': out += u"\\\\"; break;
            case u'\'': out += u"\\'"; break;
            case u'"': out += u"\\\""; break;
            case u'\n': out += u"\\n"; break;
            case u'\r': out += u"\\r"; break;
            case u'\t': out += u"\\t"; break;
            case u'<':
            case u'>':
            case u'&':
                out += u"\\x";
                appendHex(out, c, 2);
                break;
            case u'\u2028': out += u"\\u2028"; break;
            case u'\u2029': out += u"\\u2029"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += u"\\x";
                    appendHex(out, c, 2);
                } else {
                    out += c;
                }
        }
    }
    return out;
}

String PageEscapes::jsStringLiteral(const String& text) {
    return String(u"'") + escapeJsString(text) + u"'";
}

String PageEscapes::jsonString(const String& text) {
    if (text.isNull()) return String(u"null");
    String out;
    out.reserve(text.size() + 10);
    out += u'"';
    for (char16_t c : text) {
        switch (c) {
            case u'\\': out += u"\\\\"; break;
            case u'"': out += u"\\\""; break;
            case u'\n': out += u"\\n"; break;
            case u'\r': out += u"\\r"; break;
            case u'\t': out += u"\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F || c == u'<' || c == u'>' || c == u'&' || c == u'\u2028' ||
                    c == u'\u2029') {
                    out += u"\\u";
                    appendHex(out, c, 4);
                } else {
                    out += c;
                }
        }
    }
    out += u'"';
    return out;
}

String PageEscapes::uriPath(const String& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    String out(u"");
    if (path.isNull()) return out;
    const bool ascii = std::all_of(path.begin(), path.end(), [](char16_t c) { return c < 0x80; });
    // An ASCII path is its own UTF-8: its units are the bytes, with no converted copy.
    const std::string utf8 = ascii ? std::string() : path.toUtf8();
    out.reserve(path.size() + 8);
    const auto each = [&](const unsigned char byte) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            out.append(static_cast<char16_t>(byte));
        } else {
            out.append(u'%');
            out.append(static_cast<char16_t>(kHex[byte >> 4]));
            out.append(static_cast<char16_t>(kHex[byte & 0xF]));
        }
    };
    if (ascii) {
        for (const char16_t unit : path) each(static_cast<unsigned char>(unit));
    } else {
        for (const unsigned char byte : utf8) each(byte);
    }
    return out;
}

String PageEscapes::escapeCssString(const String& text) {
    String out;
    out.reserve(text.size() + 8);
    for (char16_t c : text) {
        bool special = c < 0x20 || c == 0x7F || c == u'\u2028' || c == u'\u2029';
        switch (c) {
            case u'\\': case u'\'': case u'"': case u'(': case u')':
            case u'<': case u'>': case u'&': case u';': case u'{': case u'}':
                special = true;
                break;
            default: break;
        }
        if (special) {
            // A hex escape ends at the following space, so a digit after it stays a digit.
            out += u'\\';
            appendHex(out, c, c > 0xFF ? 4 : 2);
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

String PageEscapes::getUrlScheme(const String& url) {
    if (url.isNull()) return String();
    String clean = withoutControls(url);
    for (int i = 0; i < clean.length(); ++i) {
        char16_t c = clean[static_cast<std::size_t>(i)];
        if (c == u':') return i > 0 ? clean.substring(0, i).toLowerCase() : String();
        if (!isSchemeChar(c, i == 0)) return String();
    }
    return String();
}

bool PageEscapes::isHttpUrl(const String& url) {
    String scheme = getUrlScheme(url);
    return scheme == u"http" || scheme == u"https";
}

const std::vector<std::u16string_view>& PageEscapes::allowedFrameHosts() {
    static const std::vector<std::u16string_view> hosts{u"www.youtube.com", u"www.youtube-nocookie.com",
                                                        u"player.vimeo.com", u"www.dailymotion.com",
                                                        u"api.arclight.org"};
    return hosts;
}

bool PageEscapes::isAllowedFrameUrl(const String& url) {
    if (url.isNull() || !url.startsWith(u"https://")) return false;
    std::u16string_view rest = url.view().substr(8);
    std::size_t end = rest.find_first_of(u"/?#");
    std::u16string_view host = rest.substr(0, end);
    const auto& hosts = allowedFrameHosts();
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

bool PageEscapes::isAbsoluteUrl(const String& url) {
    if (StringUtils::isBlank(url)) return false;
    return !getUrlScheme(url).isNull() || withoutControls(url).startsWith(u"/");
}

} // namespace common
