#include "common/text/PercentEncoding.h"

#include <string>

namespace common {

namespace {

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

String PercentEncoding::decode(const String& text) {
    if (text.isNull()) return String();
    if (text.indexOf(u'%') < 0) return text;
    const std::u16string_view view = text.view();
    // Runs without escapes keep their UTF-16 form; escaped bytes are gathered and decoded as
    // UTF-8 together, so a character written as several escapes comes back whole.
    std::u16string out;
    std::string bytes;
    auto flushBytes = [&] {
        if (bytes.empty()) return;
        out.append(String::fromUtf8(bytes).view());
        bytes.clear();
    };
    for (std::size_t i = 0; i < view.size(); ++i) {
        if (view[i] == u'%' && i + 2 < view.size()) {
            const int high = hexValue(view[i + 1]);
            const int low = hexValue(view[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        flushBytes();
        out.push_back(view[i]);
    }
    flushBytes();
    return String(out);
}

}  // namespace common
