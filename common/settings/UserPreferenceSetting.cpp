#include "common/settings/UserPreferenceSetting.h"

#include "common/text/StringUtils.h"

namespace common {

bool UserPreferenceSetting::hasCategory() const noexcept {
    return StringUtils::isNotBlank(mCategory);
}

bool UserPreferenceSetting::hasSummary() const noexcept {
    return StringUtils::isNotBlank(mSummary);
}

bool UserPreferenceSetting::hasKey() const noexcept {
    return StringUtils::isNotBlank(mKey);
}

void UserPreferenceSetting::setDefaultValue(bool value) {
    mDefaultValue = StringUtils::booleanToString(value);
}

void UserPreferenceSetting::setValue(bool value) {
    mValue = StringUtils::booleanToString(value);
}

bool UserPreferenceSetting::getBooleanValue() const {
    return !mValue.isNull() && mValue.equalsIgnoreCase(String(u"true"));
}

String UserPreferenceSetting::getEntryForValue(const String& value) const {
    String entry(u"");
    if (value.isNull() || !mValues.has_value()) return entry;
    for (std::size_t i = 0; i < mValues->size(); ++i) {
        if ((*mValues)[i] == value) {
            if (mEntries.has_value() && i < mEntries->size()) entry = (*mEntries)[i];
            break;
        }
    }
    return entry;
}

} // namespace common
