/*
 * Resolves names to tags and tags to short forms through the ConfigTagTable for this type, with
 * the ordinal as the key between them.
 */
#include "rizezivor/parser/config/RizezivorConfigTag.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::ConfigTagTable;
using common::String;

const String& RizezivorConfigTag::getShortTag() const {
    return ConfigTagTable<RizezivorConfigTag>::get().shortTag(ordinal());
}

bool RizezivorConfigTag::hasShortTag() const {
    return common::StringUtils::isNotBlank(getShortTag());
}

bool RizezivorConfigTag::matchesTag(const String& name) const {
    if (name.isNull()) return false;
    // The hasShortTag check keeps a blank name from matching a tag whose short form is blank.
    return name == getTag() || (hasShortTag() && name == getShortTag());
}

RizezivorConfigTag RizezivorConfigTag::fromString(const String& name) {
    return RizezivorConfigTag(ConfigTagTable<RizezivorConfigTag>::get().find(name));
}

void RizezivorConfigTag::addAliases(ConfigTagTable<RizezivorConfigTag>&) {}

} // namespace rizezivor
