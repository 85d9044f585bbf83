#pragma once

#include "common/lang/TextEnum.h"
#include "common/text/String.h"

#include <vector>

namespace rizezivor {

/// The buttons of the selected-text toolbar, in their default order.
class SelectedTextToolbarButton : public common::TextEnum<SelectedTextToolbarButton> {
    KAV_TEXT_ENUM(SelectedTextToolbarButton)
    static constexpr common::EnumEntry kEntries[] = {
        {"PLAY_AUDIO", u"play-audio"},
        {"REPEAT_AUDIO", u"repeat-audio"},
        {"IMAGE", u"image"},
        {"SHARE", u"share"},
        {"HIGHLIGHT", u"highlight"},
        {"NOTE", u"note"},
        {"BOOKMARK", u"bookmark"},
        {"COPY", u"copy"},
        {"COMPARE_VERSIONS", u"compare-versions"},
        {"ASK_ASSISTANT", u"ask-assistant"},
    };
    static const SelectedTextToolbarButton PLAY_AUDIO;
    static const SelectedTextToolbarButton REPEAT_AUDIO;
    static const SelectedTextToolbarButton IMAGE;
    static const SelectedTextToolbarButton SHARE;
    static const SelectedTextToolbarButton HIGHLIGHT;
    static const SelectedTextToolbarButton NOTE;
    static const SelectedTextToolbarButton BOOKMARK;
    static const SelectedTextToolbarButton COPY;
    static const SelectedTextToolbarButton COMPARE_VERSIONS;
    static const SelectedTextToolbarButton ASK_ASSISTANT;

    /// Every button exactly once: those named in the comma list first, in the order of their
    /// first mention, then the rest in declaration order. Unknown names, empty pieces and
    /// repeats are skipped; a blank or null text gives the declaration order.
    static std::vector<SelectedTextToolbarButton> parseOrder(const common::String& text);
    /// The texts of the buttons in list order, joined by "," without spaces.
    static common::String toCsv(const std::vector<SelectedTextToolbarButton>& buttons);
};

inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::PLAY_AUDIO{0};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::REPEAT_AUDIO{1};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::IMAGE{2};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::SHARE{3};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::HIGHLIGHT{4};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::NOTE{5};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::BOOKMARK{6};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::COPY{7};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::COMPARE_VERSIONS{8};
inline constexpr SelectedTextToolbarButton SelectedTextToolbarButton::ASK_ASSISTANT{9};

} // namespace rizezivor
