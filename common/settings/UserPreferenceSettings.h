#pragma once

#include "common/lang/ObjectList.h"
#include "common/settings/UserPreferenceSetting.h"

#include <memory>

namespace common {

/// The entries of the settings screen, in screen order. The builders add an entry and then
/// fill it; the settings screen looks the stored value up under each entry's key.
class UserPreferenceSettings : public ObjectList<UserPreferenceSetting> {
public:
    using ObjectList<UserPreferenceSetting>::add;

    /// Appends a new entry of that type, every other field null, for the caller to fill.
    std::shared_ptr<UserPreferenceSetting> add(UserPreferenceSettingType type);

    /// The last entry whose key equals the given one exactly; an entry with a blank key
    /// counts as having the empty key. Null when none matches.
    std::shared_ptr<UserPreferenceSetting> getFromKey(const String& key) const;
    /// Removes the entry that getFromKey finds; earlier entries with the same key stay.
    void removeByKey(const String& key);
};

} // namespace common
