#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Where downloaded media are stored.
class StorageLocation : public TextEnum<StorageLocation> {
    KAV_TEXT_ENUM(StorageLocation)
    static constexpr EnumEntry kEntries[] = {
        {"MEDIA_STORE", u"media-store"},
        {"APP_SPECIFIC", u"app-specific"},
    };
    /// The device's shared media store.
    static const StorageLocation MEDIA_STORE;
    /// The app's own storage.
    static const StorageLocation APP_SPECIFIC;

    constexpr bool isMediaStore() const noexcept { return ordinal() == 0; }
    constexpr bool isAppSpecific() const noexcept { return ordinal() == 1; }
};

inline constexpr StorageLocation StorageLocation::MEDIA_STORE{0};
inline constexpr StorageLocation StorageLocation::APP_SPECIFIC{1};

} // namespace common
