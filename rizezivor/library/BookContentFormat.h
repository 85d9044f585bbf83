#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace rizezivor {

/// The form in which a book's text is stored; SFM unless the app definition says HTML.
/// The constants have no text form.
class BookContentFormat : public common::TextEnum<BookContentFormat> {
    KAV_TEXT_ENUM(BookContentFormat)
    static constexpr common::EnumEntry kEntries[] = {
        {"SFM", u""},
        {"HTML", u""},
    };
    static const BookContentFormat SFM;
    static const BookContentFormat HTML;

    const common::String& getText() const = delete;
    static std::optional<BookContentFormat> fromString(const common::String& text) = delete;
};

inline constexpr BookContentFormat BookContentFormat::SFM{0};
inline constexpr BookContentFormat BookContentFormat::HTML{1};

} // namespace rizezivor
