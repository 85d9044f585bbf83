#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The source format of a book's text. The constants have no text of their own: the form
/// written in the app definition is the constant's name (in lower case).
class BookSourceType : public common::TextEnum<BookSourceType> {
    KAV_TEXT_ENUM(BookSourceType)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u""},  {"SFM", u""},      {"USX", u""},      {"DOCX", u""},       {"HTML", u""},
        {"EPUB", u""},  {"MARKDOWN", u""}, {"CHORDPRO", u""}, {"YOUVERSION", u""},
    };
    static const BookSourceType NONE;
    static const BookSourceType SFM;
    static const BookSourceType USX;
    static const BookSourceType DOCX;
    static const BookSourceType HTML;
    static const BookSourceType EPUB;
    static const BookSourceType MARKDOWN;
    static const BookSourceType CHORDPRO;
    static const BookSourceType YOUVERSION;

    /// The endings of encrypted USX and USFM book files.
    static const common::String ENCRYPTED_USX_EXTENSION;
    static const common::String ENCRYPTED_USFM_EXTENSION;

    const common::String& getText() const = delete;

    /// The constant named by the text once trimmed, upper-cased and with "-" turned into "_";
    /// NONE for a null or blank text and for a name that matches no constant.
    static BookSourceType fromString(const common::String& text);

    /// The source format given by a file name's extension: NONE for a null or blank name,
    /// SFM for an extension that names no other format (an empty one included).
    static BookSourceType getFromFilename(const common::String& filename);
};

inline constexpr BookSourceType BookSourceType::NONE{0};
inline constexpr BookSourceType BookSourceType::SFM{1};
inline constexpr BookSourceType BookSourceType::USX{2};
inline constexpr BookSourceType BookSourceType::DOCX{3};
inline constexpr BookSourceType BookSourceType::HTML{4};
inline constexpr BookSourceType BookSourceType::EPUB{5};
inline constexpr BookSourceType BookSourceType::MARKDOWN{6};
inline constexpr BookSourceType BookSourceType::CHORDPRO{7};
inline constexpr BookSourceType BookSourceType::YOUVERSION{8};

} // namespace rizezivor
