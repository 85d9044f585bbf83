#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How an app is published.
class PublishingMode : public TextEnum<PublishingMode> {
    KAV_TEXT_ENUM(PublishingMode)
    static constexpr EnumEntry kEntries[] = {{"MANUAL", u"manual"}, {"SERVICE", u"service"}};
    static const PublishingMode MANUAL;
    static const PublishingMode SERVICE;
};
inline constexpr PublishingMode PublishingMode::MANUAL{0};
inline constexpr PublishingMode PublishingMode::SERVICE{1};

} // namespace common
