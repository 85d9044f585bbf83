/*
 * Holds the checks by which a blank name, plain picture name or stream address counts as not set.
 */
#include "rizezivor/audio/RadioStation.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

bool RadioStation::hasName() const noexcept { return StringUtils::isNotBlank(mName); }

// Writes just one of the two names; setting the flagged one does not affect hasImageFilename.
void RadioStation::setImageFilename(const String& filename, bool obfuscated) {
    (obfuscated ? mObfImageFilename : mImageFilename) = filename;
}

bool RadioStation::hasImageFilename() const noexcept { return StringUtils::isNotBlank(mImageFilename); }

bool RadioStation::hasStreamUrl() const noexcept { return StringUtils::isNotBlank(mStreamUrl); }

} // namespace rizezivor
