#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The kind of folder that receives written timing files.
class TimingFolderType : public common::TextEnum<TimingFolderType> {
    KAV_TEXT_ENUM(TimingFolderType)
    static constexpr common::EnumEntry kEntries[] = {
        {"APP_DATA", u"app-data"},
        {"OTHER", u"other"},
    };
    static const TimingFolderType APP_DATA;
    static const TimingFolderType OTHER;
};

inline constexpr TimingFolderType TimingFolderType::APP_DATA{0};
inline constexpr TimingFolderType TimingFolderType::OTHER{1};

} // namespace rizezivor
