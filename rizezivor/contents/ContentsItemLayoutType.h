/*
 * Lists the image and text arrangements and tells which parts each one shows. A constant's number
 * is its ordinal and follows its row in kEntries, so the rows, the constants and the numbers
 * tested below must change together.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How a contents item arranges its image and its text. The text is the feature value.
class ContentsItemLayoutType : public common::TextEnum<ContentsItemLayoutType> {
    KAV_TEXT_ENUM(ContentsItemLayoutType)
    static constexpr common::EnumEntry kEntries[] = {
        {"IMAGE_LEFT_TEXT_RIGHT", u"image-left-text-right"},
        {"IMAGE_RIGHT_TEXT_LEFT", u"image-right-text-left"},
        {"IMAGE_TOP_TEXT_BOTTOM", u"image-top-text-bottom"},
        {"TEXT_ONLY", u"text-only"},
        {"IMAGE_ONLY", u"image-only"},
    };
    // Only declared here, because the class is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const ContentsItemLayoutType IMAGE_LEFT_TEXT_RIGHT;
    static const ContentsItemLayoutType IMAGE_RIGHT_TEXT_LEFT;
    static const ContentsItemLayoutType IMAGE_TOP_TEXT_BOTTOM;
    static const ContentsItemLayoutType TEXT_ONLY;
    static const ContentsItemLayoutType IMAGE_ONLY;

    // Ordinal 3 is TEXT_ONLY and 4, tested next, is IMAGE_ONLY; the other layouts have both parts.
    bool hasImage() const noexcept { return ordinal() != 3; }
    bool hasText() const noexcept { return ordinal() != 4; }
};

inline constexpr ContentsItemLayoutType ContentsItemLayoutType::IMAGE_LEFT_TEXT_RIGHT{0};
inline constexpr ContentsItemLayoutType ContentsItemLayoutType::IMAGE_RIGHT_TEXT_LEFT{1};
inline constexpr ContentsItemLayoutType ContentsItemLayoutType::IMAGE_TOP_TEXT_BOTTOM{2};
inline constexpr ContentsItemLayoutType ContentsItemLayoutType::TEXT_ONLY{3};
inline constexpr ContentsItemLayoutType ContentsItemLayoutType::IMAGE_ONLY{4};

} // namespace rizezivor
