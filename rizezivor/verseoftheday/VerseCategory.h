#pragma once

#include "common/lang/TextEnum.h"

#include <set>

namespace rizezivor {

class VerseCategory;

/// A set of verse categories, iterated in ordinal order.
struct VerseCategoryOrder {
    bool operator()(const VerseCategory& a, const VerseCategory& b) const noexcept;
};
using VerseCategorySet = std::set<VerseCategory, VerseCategoryOrder>;

/// Whether a verse of the day is meant for any day or for a feast. The text is one letter.
class VerseCategory : public common::TextEnum<VerseCategory> {
    KAV_TEXT_ENUM(VerseCategory)
    static constexpr common::EnumEntry kEntries[] = {
        {"ANY_DAY", u"+"},
        {"CHRISTMAS_DAY", u"C"},
        {"EASTER_SUNDAY", u"E"},
        {"GOOD_FRIDAY", u"F"},
        {"PENTECOST_SUNDAY", u"P"},
    };
    static const VerseCategory ANY_DAY;
    static const VerseCategory CHRISTMAS_DAY;
    static const VerseCategory EASTER_SUNDAY;
    static const VerseCategory GOOD_FRIDAY;
    static const VerseCategory PENTECOST_SUNDAY;

    /// The categories of the letters of the text; {ANY_DAY} for a null or blank text. Other
    /// characters are skipped, so the set may be empty.
    static VerseCategorySet getSetFromString(const common::String& letters);
    /// True when the set is {ANY_DAY} alone.
    static bool isAnyDayCategory(const VerseCategorySet& categories);
};

inline constexpr VerseCategory VerseCategory::ANY_DAY{0};
inline constexpr VerseCategory VerseCategory::CHRISTMAS_DAY{1};
inline constexpr VerseCategory VerseCategory::EASTER_SUNDAY{2};
inline constexpr VerseCategory VerseCategory::GOOD_FRIDAY{3};
inline constexpr VerseCategory VerseCategory::PENTECOST_SUNDAY{4};

inline bool VerseCategoryOrder::operator()(const VerseCategory& a, const VerseCategory& b) const noexcept {
    return a.ordinal() < b.ordinal();
}

} // namespace rizezivor
