/*
 * Turns a name into one of two forms that share no state: a direct child of a folder, refused when
 * it could lead elsewhere, or a segment of an address, where nothing is refused and a null name
 * gives an empty text.
 */
#include "Downloads/DownloadNames.h"

namespace app::downloadnames {

std::optional<std::filesystem::path> safeChildName(const common::String& name) {
    if (name.isNull() || name.isEmpty() || name == common::String(u".") || name == common::String(u"..")) {
        return std::nullopt;
    }
    for (char16_t c : name.view()) {
        if (c == u'/' || c == u'\\' || c == u'\0') return std::nullopt;
    }
    return std::filesystem::path(name.toUtf8());
}

std::string encodePathSegment(const common::String& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const std::string bytes = name.isNull() ? std::string() : name.toUtf8();
    // A segment of dots alone would step through the address's folders.
    if (bytes == "." || bytes == "..") return bytes == "." ? "%2E" : "%2E%2E";
    for (unsigned char c : bytes) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // The byte is unsigned, so the shift stays within 0..15: a space (0x20) becomes "%20"
            // and "é" (bytes C3 A9) becomes "%C3%A9".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace app::downloadnames
