#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The source language of a biblical term; the texts are the names the term lists write.
class BiblicalLanguage : public common::TextEnum<BiblicalLanguage> {
    KAV_TEXT_ENUM(BiblicalLanguage)
    static constexpr common::EnumEntry kEntries[] = {
        {"HEBREW", u"Hebrew"},
        {"GREEK", u"Greek"},
        {"ARAMAIC", u"Aramaic"},
    };
    static const BiblicalLanguage HEBREW;
    static const BiblicalLanguage GREEK;
    static const BiblicalLanguage ARAMAIC;
};

inline constexpr BiblicalLanguage BiblicalLanguage::HEBREW{0};
inline constexpr BiblicalLanguage BiblicalLanguage::GREEK{1};
inline constexpr BiblicalLanguage BiblicalLanguage::ARAMAIC{2};

} // namespace rizezivor
