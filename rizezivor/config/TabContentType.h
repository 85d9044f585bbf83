#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace rizezivor {

/// What a book tab holds: the book's own text, a further tab that the collection defines for
/// the book, or the assistant. Set at run time only; it has no file text.
class TabContentType : public common::TextEnum<TabContentType> {
    KAV_TEXT_ENUM(TabContentType)
    static constexpr common::EnumEntry kEntries[] = {
        {"MAIN", u""},
        {"OTHER", u""},
        {"ASSISTANT", u""},
    };
    static const TabContentType MAIN;
    static const TabContentType OTHER;
    static const TabContentType ASSISTANT;

    const common::String& getText() const = delete;
    static std::optional<TabContentType> fromString(const common::String& text) = delete;
};

inline constexpr TabContentType TabContentType::MAIN{0};
inline constexpr TabContentType TabContentType::OTHER{1};
inline constexpr TabContentType TabContentType::ASSISTANT{2};

} // namespace rizezivor
