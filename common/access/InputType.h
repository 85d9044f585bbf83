#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of value a registration field takes; the text is the field's "type" attribute.
class InputType : public TextEnum<InputType> {
    KAV_TEXT_ENUM(InputType)
    static constexpr EnumEntry kEntries[] = {
        {"TEXT", u"text"}, {"NUMBER", u"number"}, {"EMAIL", u"email"},
        {"TEL", u"tel"},   {"URL", u"url"},       {"LIST", u"list"},
    };
    static const InputType TEXT;
    static const InputType NUMBER;
    static const InputType EMAIL;
    static const InputType TEL;
    static const InputType URL;
    /// A choice among the field's list items.
    static const InputType LIST;
};

inline constexpr InputType InputType::TEXT{0};
inline constexpr InputType InputType::NUMBER{1};
inline constexpr InputType InputType::EMAIL{2};
inline constexpr InputType InputType::TEL{3};
inline constexpr InputType InputType::URL{4};
inline constexpr InputType InputType::LIST{5};

} // namespace common
