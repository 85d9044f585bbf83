// Feeds arbitrary bytes to the registration form's link decoder as a submitted link code. The
// decoder never fails on it; every value it gives is trimmed, holds no lone surrogate and is no
// longer than its field allows; and the pairs it gives, encoded again as the form encodes
// them, decode to the same pairs.
#include "accounts/RegistrationFormDecoder.h"

#include "common/access/UserDetailFields.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

/// The form encoding of a text: unreserved ASCII kept, a space as "+", every other byte "%XX".
std::string encoded(const common::String& text) {
    const std::string bytes = text.toUtf8();
    std::string out;
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : bytes) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool wellFormed(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String link = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    static const common::UserDetailFields fields = [] {
        common::UserDetailFields made;
        made.add(u"Name", u"name")->setMaxLength(8);
        made.add(u"Town", u"town");
        return made;
    }();
    for (const common::UserDetailFields* form : {static_cast<const common::UserDetailFields*>(nullptr), &fields}) {
        auto pairs = app::RegistrationFormDecoder::decode(link, form);
        if (!pairs) {
            require(link.size() > app::RegistrationFormDecoder::MaxLinkLength);
            continue;
        }
        std::string again = "?";
        for (const auto& pair : *pairs) {
            const std::u16string_view value = pair.value.view();
            require(value.empty() || (value.front() > u' ' && value.back() > u' '));
            require(wellFormed(value));
            require(static_cast<int>(value.size()) <= (form && pair.code == u"name" ? 8 : 1000));
            if (form) require(pair.code == u"name" || pair.code == u"town");
            if (value.empty()) continue;  // an empty value is no pair once encoded
            if (again.size() > 1) again += '&';
            again += "input-" + encoded(pair.code) + "=" + encoded(pair.value);
        }
        auto decodedAgain = app::RegistrationFormDecoder::decode(common::String::fromUtf8(again), form);
        require(decodedAgain.has_value());
        std::size_t at = 0;
        for (const auto& pair : *pairs) {
            if (pair.value.isEmpty()) continue;
            require(at < decodedAgain->size());
            require((*decodedAgain)[at].code == pair.code && (*decodedAgain)[at].value == pair.value);
            ++at;
        }
        require(at == decodedAgain->size());
    }
    return 0;
}
