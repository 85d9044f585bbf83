// The default styles' operations on a whole configuration: they reach AppConfig, which stands
// above the style model, so they are compiled here rather than beside the table.

#include "common/config/CommonDefaultStyles.h"

#include "common/appdef/AppConfig.h"

namespace common {

void CommonDefaultStyles::addDefaultSettingsStyles(AppConfig& config) { addDefaultSettingsStyles(config.getStyles()); }

void CommonDefaultStyles::restoreToDefaults(AppConfig& config, const Style& style) {
    restoreToDefaults(config.getStyles(), style);
}

} // namespace common
