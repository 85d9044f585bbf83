#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// What the app shows when it starts. The text is the form used in the contents file's
/// "launch-action" feature.
class ContentsLaunchAction : public common::TextEnum<ContentsLaunchAction> {
    KAV_TEXT_ENUM(ContentsLaunchAction)
    static constexpr common::EnumEntry kEntries[] = {
        {"ALWAYS_SHOW_CONTENTS", u"contents"},
        {"GO_TO_PREVIOUS_REFERENCE", u"previous"},
    };
    static const ContentsLaunchAction ALWAYS_SHOW_CONTENTS;
    static const ContentsLaunchAction GO_TO_PREVIOUS_REFERENCE;
};

inline constexpr ContentsLaunchAction ContentsLaunchAction::ALWAYS_SHOW_CONTENTS{0};
inline constexpr ContentsLaunchAction ContentsLaunchAction::GO_TO_PREVIOUS_REFERENCE{1};

} // namespace rizezivor
