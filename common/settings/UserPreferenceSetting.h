#pragma once

#include "common/settings/UserPreferenceSettingType.h"
#include "common/text/String.h"

#include <optional>

namespace common {

/// One entry of the settings screen: the kind of control, the interface-string ids of its
/// section heading, title and summary, the preference key under which the reader's choice is
/// stored, the value used while nothing is stored, and for a list the texts shown and the
/// values stored, index for index. Every field is null until set; nothing checks that the
/// entries and values of a list have the same length.
class UserPreferenceSetting {
public:
    UserPreferenceSetting() = default;

    const std::optional<UserPreferenceSettingType>& getType() const noexcept { return mType; }
    void setType(std::optional<UserPreferenceSettingType> type) { mType = type; }

    const String& getCategory() const noexcept { return mCategory; }
    void setCategory(const String& category) { mCategory = category; }
    bool hasCategory() const noexcept;

    const String& getTitle() const noexcept { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }

    const String& getSummary() const noexcept { return mSummary; }
    void setSummary(const String& summary) { mSummary = summary; }
    bool hasSummary() const noexcept;

    const String& getKey() const noexcept { return mKey; }
    void setKey(const String& key) { mKey = key; }
    bool hasKey() const noexcept;

    const String& getDefaultValue() const noexcept { return mDefaultValue; }
    void setDefaultValue(const String& value) { mDefaultValue = value; }
    void setDefaultValue(const char16_t* value) { mDefaultValue = String(value); }
    /// The default becomes "true" or "false".
    void setDefaultValue(bool value);

    const std::optional<StringList>& getEntries() const noexcept { return mEntries; }
    void setEntries(std::optional<StringList> entries) { mEntries = std::move(entries); }
    /// The entries exist and there is at least one.
    bool hasEntries() const noexcept { return mEntries.has_value() && !mEntries->empty(); }

    const std::optional<StringList>& getValues() const noexcept { return mValues; }
    void setValues(std::optional<StringList> values) { mValues = std::move(values); }
    /// The values exist and there is at least one.
    bool hasValues() const noexcept { return mValues.has_value() && !mValues->empty(); }

    const String& getValue() const noexcept { return mValue; }
    void setValue(const String& value) { mValue = value; }
    void setValue(const char16_t* value) { mValue = String(value); }
    /// The value becomes "true" or "false".
    void setValue(bool value);
    /// A value has been set; an empty or blank one counts.
    bool hasValue() const noexcept { return !mValue.isNull(); }

    /// True only when the current value is "true" in any case. Unlike a feature value, "1",
    /// "on" and "yes" are false here.
    bool getBooleanValue() const;

    /// The entry shown for a stored value: the entry at the index of the first value that
    /// equals it exactly; the empty text when none does, when the entries end before that
    /// index, and for null.
    String getEntryForValue(const String& value) const;
    /// The entry shown for the current value.
    String getEntry() const { return getEntryForValue(mValue); }

private:
    std::optional<UserPreferenceSettingType> mType;
    String mCategory;
    String mTitle;
    String mSummary;
    String mKey;
    String mDefaultValue;
    std::optional<StringList> mEntries;
    std::optional<StringList> mValues;
    String mValue;
};

} // namespace common
