#pragma once

#include "common/features/SettingFeature.h"
#include "common/lang/ObjectList.h"

namespace common {

/// The features that a settings page can switch, in display order.
class SettingFeatures : public ObjectList<SettingFeature> {
public:
    using ObjectList<SettingFeature>::add;

    /// Appends a feature that the reader may switch off; it starts switched off.
    void add(const String& featureName, const String& nameStringId, const String& descriptionStringId) {
        add(featureName, nameStringId, descriptionStringId, true);
    }
    /// Appends a feature with the given may-switch-off flag; it starts switched off.
    void add(const String& featureName, const String& nameStringId, const String& descriptionStringId,
             bool canDisable);
};

} // namespace common
