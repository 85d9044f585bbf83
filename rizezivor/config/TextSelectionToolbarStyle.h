#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// Look of the selected-text toolbar: icons alone or icons with their labels.
class TextSelectionToolbarStyle : public common::TextEnum<TextSelectionToolbarStyle> {
    KAV_TEXT_ENUM(TextSelectionToolbarStyle)
    static constexpr common::EnumEntry kEntries[] = {
        {"ICONS_ONLY", u"icons-only"},
        {"ICONS_WITH_LABELS", u"icons-with-labels"},
    };
    static const TextSelectionToolbarStyle ICONS_ONLY;
    static const TextSelectionToolbarStyle ICONS_WITH_LABELS;
};

inline constexpr TextSelectionToolbarStyle TextSelectionToolbarStyle::ICONS_ONLY{0};
inline constexpr TextSelectionToolbarStyle TextSelectionToolbarStyle::ICONS_WITH_LABELS{1};

} // namespace rizezivor
