#pragma once

#include "common/lang/TextEnum.h"

#include <set>

namespace common {

/// How audio or video of a source is reached.
class MediaAccessMethod : public TextEnum<MediaAccessMethod> {
    KAV_TEXT_ENUM(MediaAccessMethod)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"DOWNLOAD", u"download"},
        {"STREAM", u"stream"},
    };
    static const MediaAccessMethod NONE;
    static const MediaAccessMethod DOWNLOAD;
    static const MediaAccessMethod STREAM;

    /// Orders constants by ordinal, so that they can be kept in a set.
    struct Less {
        constexpr bool operator()(const MediaAccessMethod& a, const MediaAccessMethod& b) const noexcept {
            return a.ordinal() < b.ordinal();
        }
    };
};

inline constexpr MediaAccessMethod MediaAccessMethod::NONE{0};
inline constexpr MediaAccessMethod MediaAccessMethod::DOWNLOAD{1};
inline constexpr MediaAccessMethod MediaAccessMethod::STREAM{2};

/// The access methods a media source offers.
using MediaAccessMethods = std::set<MediaAccessMethod, MediaAccessMethod::Less>;

} // namespace common
