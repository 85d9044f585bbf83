#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of order a writing system's alphabet follows; the text is the form used in app
/// definition files.
class SortMethodType : public TextEnum<SortMethodType> {
    KAV_TEXT_ENUM(SortMethodType)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"SIMPLE", u"simple"},
        {"ICU_RULES", u"icu-rules"},
        {"SAME_AS", u"same-as"},
        {"NONE", u"none"},
    };
    /// The platform's default order for the language.
    static const SortMethodType DEFAULT;
    /// The order of the simple lines.
    static const SortMethodType SIMPLE;
    /// Collation rules in ICU syntax.
    static const SortMethodType ICU_RULES;
    /// The order of another language.
    static const SortMethodType SAME_AS;
    /// No sorting.
    static const SortMethodType NONE;
};

inline constexpr SortMethodType SortMethodType::DEFAULT{0};
inline constexpr SortMethodType SortMethodType::SIMPLE{1};
inline constexpr SortMethodType SortMethodType::ICU_RULES{2};
inline constexpr SortMethodType SortMethodType::SAME_AS{3};
inline constexpr SortMethodType SortMethodType::NONE{4};

} // namespace common
