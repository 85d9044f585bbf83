#pragma once

#include "common/lang/TextEnum.h"

#include <set>

namespace common {

/// The roles of a writing system in an app; the text is the form used in app definition files.
class WritingSystemType : public TextEnum<WritingSystemType> {
    KAV_TEXT_ENUM(WritingSystemType)
    static constexpr EnumEntry kEntries[] = {
        {"VERNACULAR", u"main"},
        {"GLOSS", u"gloss"},
        {"FORMATTING", u"formatting"},
        {"INTERFACE", u"interface"},
    };
    /// A main (vernacular) language of the app's texts.
    static const WritingSystemType VERNACULAR;
    /// A language of glosses and translations.
    static const WritingSystemType GLOSS;
    /// A language used for formatting.
    static const WritingSystemType FORMATTING;
    /// An interface language.
    static const WritingSystemType INTERFACE;

    /// Orders roles by ordinal, so that a set of roles iterates in declaration order.
    struct OrdinalLess {
        bool operator()(const WritingSystemType& a, const WritingSystemType& b) const noexcept {
            return a.ordinal() < b.ordinal();
        }
    };
};

inline constexpr WritingSystemType WritingSystemType::VERNACULAR{0};
inline constexpr WritingSystemType WritingSystemType::GLOSS{1};
inline constexpr WritingSystemType WritingSystemType::FORMATTING{2};
inline constexpr WritingSystemType WritingSystemType::INTERFACE{3};

/// A set of roles, iterated in ordinal order.
using WritingSystemTypes = std::set<WritingSystemType, WritingSystemType::OrdinalLess>;

} // namespace common
