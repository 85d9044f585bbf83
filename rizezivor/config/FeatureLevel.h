#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace rizezivor {

/// The levels at which a feature value can be set. A book's own features override its
/// collection's, which override the app's. The levels have no file text: only their constant
/// names (valueOf, exact) and ordinals (fromOrdinal) identify them.
class FeatureLevel : public common::TextEnum<FeatureLevel> {
    KAV_TEXT_ENUM(FeatureLevel)
    static constexpr common::EnumEntry kEntries[] = {
        {"APP_LEVEL", u"APP_LEVEL"},
        {"BOOK_COLLECTION_LEVEL", u"BOOK_COLLECTION_LEVEL"},
        {"BOOK_LEVEL", u"BOOK_LEVEL"},
    };
    static const FeatureLevel APP_LEVEL;
    static const FeatureLevel BOOK_COLLECTION_LEVEL;
    static const FeatureLevel BOOK_LEVEL;

    const common::String& getText() const = delete;
    static std::optional<FeatureLevel> fromString(const common::String& text) = delete;
};

inline constexpr FeatureLevel FeatureLevel::APP_LEVEL{0};
inline constexpr FeatureLevel FeatureLevel::BOOK_COLLECTION_LEVEL{1};
inline constexpr FeatureLevel FeatureLevel::BOOK_LEVEL{2};

} // namespace rizezivor
