#pragma once

#include "common/text/String.h"

#include <vector>

namespace reelwright::slideshow {

/// The part of a slideshow template that the tool reads; every text as written (null when the
/// element or attribute is missing).
struct TemplateSlide {
    common::String audioBackground;         // audio@background (read, not used)
    common::String backgroundFilename;      // audio/background-filename
    common::String backgroundVolume;        // audio/background-filename@volume (read, not used)
    common::String narrationFilename;       // audio/filename
    common::String image;                   // image (the one without "lang" when several)
    common::String motionStart;             // motion@start
    common::String motionEnd;               // motion@end
    common::String timingStart;             // timing@start (read, not used)
    common::String timingEnd;               // timing@end (read, not used)
    common::String timingDuration;          // timing@duration
    common::String transitionDuration;      // transition@duration
    common::String transitionType;          // transition@type (what the writer puts there)
    common::String transitionText;          // transition text
};

struct SlideshowTemplate {
    std::vector<TemplateSlide> slides;
};

} // namespace reelwright::slideshow
