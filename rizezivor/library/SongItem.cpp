/*
 * Picks a song's label: a blank published character counts as none, so song 12 then gives "12".
 */
#include "rizezivor/library/SongItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool SongItem::hasPublishedCharacter() const noexcept {
    return common::StringUtils::isNotBlank(mPublishedCharacter);
}

common::String SongItem::getNumberOrPublishedCharacter() const {
    return hasPublishedCharacter() ? mPublishedCharacter : common::String::number(mNumber);
}

} // namespace rizezivor
