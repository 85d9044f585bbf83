/*
 * Resolves settings strings through the static AppDefinition lookup, which a blank id never
 * reaches.
 */
#include "context/RizezivorSettings.h"

#include "common/appdef/AppDefinition.h"
#include "common/text/StringUtils.h"

namespace app {

common::String RizezivorSettings::getString(const common::String& id) const {
    if (common::StringUtils::isBlank(id)) return u"";
    return common::AppDefinition::getString(id);
}

}  // namespace app
