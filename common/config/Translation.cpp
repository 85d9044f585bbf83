#include "common/config/Translation.h"

#include "common/text/StringUtils.h"

namespace common {

void Translation::append(const String& text) {
    String joined = StringUtils::nullToEmpty(mText);
    joined.append(text);
    mText = std::move(joined);
}

bool Translation::isDefault() const {
    // No case folding turns a text of another length into "default": that test comes first.
    static const String kDefault(u"default");
    if (mLanguage.length() == kDefault.length() && mLanguage.equalsIgnoreCase(kDefault)) return true;
    return StringUtils::isBlank(mLanguage);
}

} // namespace common
