/*
 * Answers tag lookups in both directions from one ConfigTagTable: ordinal to short form, and
 * element name to constant.
 */
#include "common/parser/ConfigTag.h"

#include "common/text/StringUtils.h"

namespace common {

const String& ConfigTag::getShortTag() const {
    return ConfigTagTable<ConfigTag>::get().shortTag(ordinal());
}

bool ConfigTag::hasShortTag() const {
    return StringUtils::isNotBlank(getShortTag());
}

ConfigTag ConfigTag::fromString(const String& name) {
    return ConfigTag(ConfigTagTable<ConfigTag>::get().find(name));
}

void ConfigTag::addAliases(ConfigTagTable<ConfigTag>& table) {
    // Older files spell this element with an underscore.
    table.alias(u"sync_options", SYNC_OPTIONS.ordinal());
}

} // namespace common
