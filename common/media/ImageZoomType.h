#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Whether a reader may zoom into a picture.
class ImageZoomType : public TextEnum<ImageZoomType> {
    KAV_TEXT_ENUM(ImageZoomType)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"ALLOW_ZOOM", u"allow"},
        {"PREVENT_ZOOM", u"prevent"},
    };
    /// As the app's setting for zooming pictures says.
    static const ImageZoomType DEFAULT;
    static const ImageZoomType ALLOW_ZOOM;
    static const ImageZoomType PREVENT_ZOOM;

    /// DEFAULT for a null text; otherwise the constant of exactly that text, or none.
    static std::optional<ImageZoomType> fromString(const String& text) {
        if (text.isNull()) return DEFAULT;
        return TextEnum<ImageZoomType>::fromString(text);
    }
};

inline constexpr ImageZoomType ImageZoomType::DEFAULT{0};
inline constexpr ImageZoomType ImageZoomType::ALLOW_ZOOM{1};
inline constexpr ImageZoomType ImageZoomType::PREVENT_ZOOM{2};

} // namespace common
