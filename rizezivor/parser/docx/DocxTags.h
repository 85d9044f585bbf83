#pragma once

#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"

#include <string_view>

namespace rizezivor::docx {

/// True when the qualified tag equals the ASCII name ignoring letter case.
inline bool tagIs(const common::String& tag, std::u16string_view name) noexcept {
    if (tag.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char16_t a = tag[i];
        char16_t b = name[i];
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
        if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
        if (a != b) return false;
    }
    return true;
}

/// The attribute under its qualified name as written; null when absent.
inline common::String attr(const common::XmlAttributes& attributes, const char16_t* name) {
    return attributes.getValue(common::String(name));
}

} // namespace rizezivor::docx
