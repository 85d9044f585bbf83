/*
 * Turns percent escapes back into text in two ways. The strict form collects the whole text as
 * bytes and refuses it on the first bad escape or ill-formed sequence, while the lenient form
 * keeps what it cannot decode. Both gather neighbouring escapes before decoding, since one
 * character may span several of them.
 */
#include "common/text/PercentEncoding.h"

#include "common/text/AsciiChars.h"

#include <unicode/ustring.h>

#include <string>

namespace common {

namespace {

// Well-formed UTF-8 decoded, or null.
String fromWellFormedUtf8(const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // The first call only measures. With no room to write, ICU reports a buffer overflow even for
    // good input, so that status is not a failure here, while ill-formed bytes give another error.
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return String();
    std::u16string decoded(static_cast<std::size_t>(length), u'\0');
    // ICU functions return at once when the status already holds an error, so it has to be cleared
    // before the second call.
    status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(decoded.data()), length, nullptr, bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return String();
    return String(std::move(decoded));
}

}  // namespace

String PercentEncoding::decodeStrict(const String& text) {
    if (text.isNull()) return String();
    const std::u16string_view view = text.view();
    // The whole text as UTF-8 bytes, escapes replaced by their byte, then decoded at once.
    std::string bytes;
    bytes.reserve(view.size());
    for (std::size_t i = 0; i < view.size(); ++i) {
        if (view[i] != u'%') {
            std::size_t end = view.find(u'%', i);
            if (end == std::u16string_view::npos) end = view.size();
            bytes += String(view.substr(i, end - i)).toUtf8();
            // The loop adds one, which lands on the '%' or on the end of the text.
            i = end - 1;
            continue;
        }
        // Both digits must lie inside the text, so "%4" at the very end gives null.
        const int high = i + 2 < view.size() ? AsciiChars::hexDigitValue(view[i + 1]) : -1;
        const int low = i + 2 < view.size() ? AsciiChars::hexDigitValue(view[i + 2]) : -1;
        if (high < 0 || low < 0) return String();
        bytes.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return fromWellFormedUtf8(bytes);
}

String PercentEncoding::decode(const String& text) {
    if (text.isNull()) return String();
    if (text.indexOf(u'%') < 0) return text;
    const std::u16string_view view = text.view();
    // Runs without escapes keep their UTF-16 form; escaped bytes are gathered and decoded as
    // UTF-8 together, so a character written as several escapes comes back whole.
    std::u16string out;
    std::string bytes;
    // Has to run before a literal character is added, or the decoded bytes would land behind it.
    // "%C3%A9t" gathers C3 A9, flushes them as U+00E9 at the 't', then appends the 't'.
    auto flushBytes = [&] {
        if (bytes.empty()) return;
        out.append(String::fromUtf8(bytes).view());
        bytes.clear();
    };
    for (std::size_t i = 0; i < view.size(); ++i) {
        if (view[i] == u'%' && i + 2 < view.size()) {
            const int high = AsciiChars::hexDigitValue(view[i + 1]);
            const int low = AsciiChars::hexDigitValue(view[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        flushBytes();
        out.push_back(view[i]);
    }
    // Bytes of an escape at the very end have no literal after them to trigger the flush.
    flushBytes();
    return String(out);
}

}  // namespace common
