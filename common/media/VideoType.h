/*
 * Lists the kinds of online video as constants whose number is their position in kEntries, the
 * table that gives each its name and text.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of an online video address; its text is used as a style-class suffix in pages.
class VideoType : public TextEnum<VideoType> {
    KAV_TEXT_ENUM(VideoType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},         {"MP4", u"mp4"},          {"YOUTUBE", u"youtube"},
        {"VIMEO", u"vimeo"},       {"JESUS", u"jesus"},      {"GOSPEL_FILM", u"gospel"},
        {"DAILY_MOTION", u"daily"}, {"HLS_PLAYLIST", u"hls"}, {"OTHER", u"other"},
    };
    // Only declared here because the class is still incomplete inside its own body; the
    // definitions follow it.
    static const VideoType NONE;
    static const VideoType MP4;
    static const VideoType YOUTUBE;
    static const VideoType VIMEO;
    static const VideoType JESUS;
    static const VideoType GOSPEL_FILM;
    static const VideoType DAILY_MOTION;
    static const VideoType HLS_PLAYLIST;
    static const VideoType OTHER;
};

// The number must match the entry's place in the table: HLS_PLAYLIST is 7, the eighth entry.
// Inserting a kind in the middle shifts those after it.
inline constexpr VideoType VideoType::NONE{0};
inline constexpr VideoType VideoType::MP4{1};
inline constexpr VideoType VideoType::YOUTUBE{2};
inline constexpr VideoType VideoType::VIMEO{3};
inline constexpr VideoType VideoType::JESUS{4};
inline constexpr VideoType VideoType::GOSPEL_FILM{5};
inline constexpr VideoType VideoType::DAILY_MOTION{6};
inline constexpr VideoType VideoType::HLS_PLAYLIST{7};
inline constexpr VideoType VideoType::OTHER{8};

} // namespace common
