#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace rizezivor {

/// The kind of a user annotation; each kind has a file text and a short text.
class AnnotationType : public common::TextEnum<AnnotationType> {
    KAV_TEXT_ENUM(AnnotationType)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"HIGHLIGHT", u"highlight"},
        {"NOTE", u"note"},
        {"BOOKMARK", u"bookmark"},
    };
    static constexpr std::u16string_view kShortTexts[] = {u"0", u"H", u"N", u"B"};
    static const AnnotationType NONE;
    static const AnnotationType HIGHLIGHT;
    static const AnnotationType NOTE;
    static const AnnotationType BOOKMARK;

    common::String getShortText() const { return common::String(kShortTexts[ordinal()]); }
    /// The kind whose text or short text equals `text` exactly; none otherwise.
    static std::optional<AnnotationType> fromString(const common::String& text);
};

inline constexpr AnnotationType AnnotationType::NONE{0};
inline constexpr AnnotationType AnnotationType::HIGHLIGHT{1};
inline constexpr AnnotationType AnnotationType::NOTE{2};
inline constexpr AnnotationType AnnotationType::BOOKMARK{3};

} // namespace rizezivor
