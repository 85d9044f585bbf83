/*
 * Writes the UTF-8 bytes of a text one at a time, either as they are or as "%" with two hex
 * digits, so U+00E9 becomes "%C3%A9".
 */
#include "common/text/PercentEncoding.h"

namespace common {

String PercentEncoding::encode(const String& text, std::u16string_view keptCharacters) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    String encoded(u"");
    for (const unsigned char byte : text.toUtf8()) {
        // The limit of 0x80 stops a byte of a longer sequence from matching a kept character of
        // the same number.
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                          (byte < 0x80 && keptCharacters.find(static_cast<char16_t>(byte)) != std::u16string_view::npos);
        if (kept) {
            encoded += static_cast<char16_t>(byte);
        } else {
            encoded += u'%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace common
