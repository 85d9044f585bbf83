// The timing list side of a chapter's audio info.
#include "rizezivor/library/AudioInfo.h"

#include "rizezivor/library/Timings.h"

namespace rizezivor {

std::shared_ptr<Timing> AudioInfo::addTiming(const common::String& start, const common::String& end) {
    return getTimings()->add(start, end);
}

} // namespace rizezivor
