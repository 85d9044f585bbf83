#include "common/config/Translation.h"

#include "common/text/StringUtils.h"

namespace common {

void Translation::append(const String& text) {
    String joined = StringUtils::nullToEmpty(mText);
    joined.append(text);
    mText = std::move(joined);
}

bool Translation::isDefault() const {
    return StringUtils::isBlank(mLanguage) || mLanguage.equalsIgnoreCase(String(u"default"));
}

} // namespace common
