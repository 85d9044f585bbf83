#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How a picture is to be resized when the publication is built.
class ImageResizingType : public TextEnum<ImageResizingType> {
    KAV_TEXT_ENUM(ImageResizingType)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"CUSTOM_RESIZING", u"custom"},
        {"PREVENT_RESIZING", u"prevent"},
    };
    static const ImageResizingType DEFAULT;
    /// Resized to the picture's resizing width.
    static const ImageResizingType CUSTOM_RESIZING;
    static const ImageResizingType PREVENT_RESIZING;

    /// DEFAULT for a null text; otherwise the constant of exactly that text, or none.
    static std::optional<ImageResizingType> fromString(const String& text) {
        if (text.isNull()) return DEFAULT;
        return TextEnum<ImageResizingType>::fromString(text);
    }
};

inline constexpr ImageResizingType ImageResizingType::DEFAULT{0};
inline constexpr ImageResizingType ImageResizingType::CUSTOM_RESIZING{1};
inline constexpr ImageResizingType ImageResizingType::PREVENT_RESIZING{2};

} // namespace common
