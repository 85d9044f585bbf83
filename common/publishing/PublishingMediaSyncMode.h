#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Which media files are synchronised when an app is published; used for audio and for video.
class PublishingMediaSyncMode : public TextEnum<PublishingMediaSyncMode> {
    KAV_TEXT_ENUM(PublishingMediaSyncMode)
    static constexpr EnumEntry kEntries[] = {{"ALL", u"all"}, {"ASSET", u"asset"}, {"NONE", u"none"}};
    static const PublishingMediaSyncMode ALL;
    static const PublishingMediaSyncMode ASSET;
    static const PublishingMediaSyncMode NONE;
};
inline constexpr PublishingMediaSyncMode PublishingMediaSyncMode::ALL{0};
inline constexpr PublishingMediaSyncMode PublishingMediaSyncMode::ASSET{1};
inline constexpr PublishingMediaSyncMode PublishingMediaSyncMode::NONE{2};

} // namespace common
