#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace common {

/// The level at which a style may be set: the whole app, a book collection or one book.
class StyleLevel : public TextEnum<StyleLevel> {
    KAV_TEXT_ENUM(StyleLevel)
    static constexpr EnumEntry kEntries[] = {
        {"APP_LEVEL", u""},
        {"BOOK_COLLECTION_LEVEL", u""},
        {"BOOK_LEVEL", u""},
    };
    static const StyleLevel APP_LEVEL;
    static const StyleLevel BOOK_COLLECTION_LEVEL;
    static const StyleLevel BOOK_LEVEL;

    const String& getText() const = delete;
    static std::optional<StyleLevel> fromString(const String& text) = delete;
};

inline constexpr StyleLevel StyleLevel::APP_LEVEL{0};
inline constexpr StyleLevel StyleLevel::BOOK_COLLECTION_LEVEL{1};
inline constexpr StyleLevel StyleLevel::BOOK_LEVEL{2};

} // namespace common
