#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/MediaImage.h"
#include "common/text/String.h"

#include <cstdint>

namespace common {

/// The pictures of a video made from pictures, in the order they are shown.
class MediaImages : public ObjectList<MediaImage> {
public:
    using ObjectList<MediaImage>::add;

    MediaImages() = default;

    void add(const String& filename) { add(filename, 0); }
    void add(const String& filename, std::int32_t durationMs);

    /// The lines of an ffmpeg concat list: "file '<name>'" and "duration <seconds>" per picture
    /// (seconds with at most two decimals, ".5", "0"), then the last picture's file line again.
    /// Names are quoted by the list's own rule (a ' becomes '\''), so any name reads back whole;
    /// a name with a control character (a line break would add directives) or an absent one is
    /// refused with InvalidArgumentException.
    StringList getImageListForConcatMuxer() const;

    /// A file name as one quoted concat-list value: 'O'\''Brien.jpg'.
    static String quoteForConcatList(const String& filename);
};

} // namespace common
