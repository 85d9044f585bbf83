#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The type of a style, with its text as written in a styles part.
class DocxStyleType : public TextEnum<DocxStyleType> {
    KAV_TEXT_ENUM(DocxStyleType)
    static constexpr EnumEntry kEntries[] = {
        {"PARAGRAPH", u"paragraph"}, {"CHARACTER", u"character"}, {"TABLE", u"table"}};
    static const DocxStyleType PARAGRAPH;
    static const DocxStyleType CHARACTER;
    static const DocxStyleType TABLE;
};
inline constexpr DocxStyleType DocxStyleType::PARAGRAPH{0};
inline constexpr DocxStyleType DocxStyleType::CHARACTER{1};
inline constexpr DocxStyleType DocxStyleType::TABLE{2};

} // namespace common
