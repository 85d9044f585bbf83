#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// Which fonts the reader may choose from for a collection or a book.
class FontChoiceType : public common::TextEnum<FontChoiceType> {
    KAV_TEXT_ENUM(FontChoiceType)
    static constexpr common::EnumEntry kEntries[] = {
        {"ALL_FONTS", u"all"},
        {"SELECTED_FONTS", u"selected"},
        {"BOOK_COLLECTION_FONTS", u"book-collection"},
    };
    static const FontChoiceType ALL_FONTS;
    static const FontChoiceType SELECTED_FONTS;
    static const FontChoiceType BOOK_COLLECTION_FONTS;
};

inline constexpr FontChoiceType FontChoiceType::ALL_FONTS{0};
inline constexpr FontChoiceType FontChoiceType::SELECTED_FONTS{1};
inline constexpr FontChoiceType FontChoiceType::BOOK_COLLECTION_FONTS{2};

} // namespace rizezivor
