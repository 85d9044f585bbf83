#pragma once

#include "common/text/String.h"

namespace common {

/// One app feature offered as a switch among the settings: the feature's name, the ids of
/// the interface strings that name and describe the switch, whether it is on and whether
/// the reader may switch it off.
class SettingFeature {
public:
    SettingFeature() = default;

    const String& getFeatureName() const noexcept { return mFeatureName; }
    void setFeatureName(const String& featureName) { mFeatureName = featureName; }
    const String& getNameStringId() const noexcept { return mNameStringId; }
    void setNameStringId(const String& stringId) { mNameStringId = stringId; }
    const String& getDescriptionStringId() const noexcept { return mDescriptionStringId; }
    void setDescriptionStringId(const String& stringId) { mDescriptionStringId = stringId; }
    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool canDisable() const noexcept { return mCanDisable; }
    void setCanDisable(bool canDisable) { mCanDisable = canDisable; }

private:
    String mFeatureName;
    String mNameStringId;
    String mDescriptionStringId;
    bool mEnabled = false;
    bool mCanDisable = true;
};

} // namespace common
