/*
 * Turns fromString's empty result into an exception for callers that need a constant.
 */
#include "rizezivor/parser/sfm/SfmMarkerType.h"

namespace rizezivor {

SfmMarkerType SfmMarkerType::valueOf(const common::String& text) {
    auto type = fromString(text);
    if (!type) throw common::InvalidArgumentException(text.toUtf8());
    return *type;
}

} // namespace rizezivor
