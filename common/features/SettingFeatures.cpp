/*
 * Builds a switch entry from the given ids and flag and appends it through the inherited add();
 * the enabled flag keeps its default, off.
 */
#include "common/features/SettingFeatures.h"

#include <memory>

namespace common {

void SettingFeatures::add(const String& featureName, const String& nameStringId,
                          const String& descriptionStringId, bool canDisable) {
    auto feature = std::make_shared<SettingFeature>();
    feature->setFeatureName(featureName);
    feature->setNameStringId(nameStringId);
    feature->setDescriptionStringId(descriptionStringId);
    feature->setCanDisable(canDisable);
    add(std::move(feature));
}

} // namespace common
