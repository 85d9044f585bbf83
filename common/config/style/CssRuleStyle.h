#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace common {

/// The written forms of CSS declarations and rules:
/// SINGLE_LINE  "property: value; " for each declaration, all on one line;
/// MULTI_LINE   four spaces, "property: value;" and CR LF for each declaration;
/// CSS_VARS     the single-line form with colour names turned into var(--Name) references.
class CssRuleStyle : public TextEnum<CssRuleStyle> {
    KAV_TEXT_ENUM(CssRuleStyle)
    static constexpr EnumEntry kEntries[] = {
        {"SINGLE_LINE", u""},
        {"MULTI_LINE", u""},
        {"CSS_VARS", u""},
    };
    static const CssRuleStyle SINGLE_LINE;
    static const CssRuleStyle MULTI_LINE;
    static const CssRuleStyle CSS_VARS;

    const String& getText() const = delete;
    static std::optional<CssRuleStyle> fromString(const String& text) = delete;
};

inline constexpr CssRuleStyle CssRuleStyle::SINGLE_LINE{0};
inline constexpr CssRuleStyle CssRuleStyle::MULTI_LINE{1};
inline constexpr CssRuleStyle CssRuleStyle::CSS_VARS{2};

} // namespace common
