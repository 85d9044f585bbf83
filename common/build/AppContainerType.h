#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How an app holds its content: a dedicated app, a container of downloaded publications,
/// or an asset package.
class AppContainerType : public TextEnum<AppContainerType> {
    KAV_TEXT_ENUM(AppContainerType)
    static constexpr EnumEntry kEntries[] = {
        {"DEDICATED", u"dedicated"},
        {"CONTAINER", u"container"},
        {"ASSETS", u"assets"},
    };
    static const AppContainerType DEDICATED;
    static const AppContainerType CONTAINER;
    static const AppContainerType ASSETS;
};

inline constexpr AppContainerType AppContainerType::DEDICATED{0};
inline constexpr AppContainerType AppContainerType::CONTAINER{1};
inline constexpr AppContainerType AppContainerType::ASSETS{2};

} // namespace common
