#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Where a file lies: in the app's packaged assets or in the app's own storage.
class FileLocation : public TextEnum<FileLocation> {
    KAV_TEXT_ENUM(FileLocation)
    static constexpr EnumEntry kEntries[] = {
        {"ASSETS", u"assets"},
        {"STORAGE", u"storage"},
    };
    static const FileLocation ASSETS;
    static const FileLocation STORAGE;
};

inline constexpr FileLocation FileLocation::ASSETS{0};
inline constexpr FileLocation FileLocation::STORAGE{1};

} // namespace common
