#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How the reading screen arranges the current chapter: one pane, two panes side by side,
/// or verse by verse. The text is the form used in the app definition, the contents file
/// and the stored settings.
class LayoutMode : public common::TextEnum<LayoutMode> {
    KAV_TEXT_ENUM(LayoutMode)
    static constexpr common::EnumEntry kEntries[] = {
        {"SINGLE_PANE", u"single"},
        {"TWO_PANE", u"two"},
        {"VERSE_BY_VERSE", u"verse-by-verse"},
    };
    static const LayoutMode SINGLE_PANE;
    static const LayoutMode TWO_PANE;
    static const LayoutMode VERSE_BY_VERSE;
};

inline constexpr LayoutMode LayoutMode::SINGLE_PANE{0};
inline constexpr LayoutMode LayoutMode::TWO_PANE{1};
inline constexpr LayoutMode LayoutMode::VERSE_BY_VERSE{2};

} // namespace rizezivor
