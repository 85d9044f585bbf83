/*
 * Defines a closed set of media types as a table of names and MIME texts, with one constant per
 * row. Constants refer to rows by number, so the table, the declarations and the definitions below
 * the class have to stay in step. Parsing keeps a missing text apart from an unknown one.
 */
#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace common {

/// The media type of one file of an EPUB package, with its MIME text.
class EpubMediaType : public TextEnum<EpubMediaType> {
    KAV_TEXT_ENUM(EpubMediaType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u""},
        {"AUDIO_MP3", u"audio/mpeg"},
        {"FONT_TTF", u"application/vnd.ms-opentype"},
        {"FONT_WOFF", u"application/font-woff"},
        {"IMAGE_JPG", u"image/jpeg"},
        {"IMAGE_PNG", u"image/png"},
        {"XHTML", u"application/xhtml+xml"},
        {"SMIL_AUDIO_TIMINGS", u"application/smil+xml"},
        {"STYLESHEET_CSS", u"text/css"},
        {"TABLE_OF_CONTENTS", u"application/x-dtbncx+xml"},
        // The other picture types a cover may have.
        {"IMAGE_GIF", u"image/gif"},
        {"IMAGE_SVG", u"image/svg+xml"},
        {"IMAGE_WEBP", u"image/webp"},
    };
    // Only declared here: a constant of the class's own type cannot be initialised until the class
    // is complete.
    static const EpubMediaType NONE;
    static const EpubMediaType AUDIO_MP3;
    static const EpubMediaType FONT_TTF;
    static const EpubMediaType FONT_WOFF;
    static const EpubMediaType IMAGE_JPG;
    static const EpubMediaType IMAGE_PNG;
    static const EpubMediaType XHTML;
    static const EpubMediaType SMIL_AUDIO_TIMINGS;
    static const EpubMediaType STYLESHEET_CSS;
    static const EpubMediaType TABLE_OF_CONTENTS;
    static const EpubMediaType IMAGE_GIF;
    static const EpubMediaType IMAGE_SVG;
    static const EpubMediaType IMAGE_WEBP;

    const String& getMimeType() const { return getText(); }

    /// NONE for a missing text; otherwise the value with exactly that MIME text, else none.
    static std::optional<EpubMediaType> fromString(const String& text) {
        // A manifest item without a media type so gets NONE, while an unlisted one such as
        // text/html gives an empty optional.
        if (text.isNull()) return NONE;
        // The qualified name reaches the base lookup; unqualified, the call would find this
        // function again and recurse.
        return TextEnum<EpubMediaType>::fromString(text);
    }
};
// Each number is a position in kEntries counted from 0: XHTML is 6 because six rows precede it. A
// row inserted in the middle would shift the texts of the constants after it; one appended at the
// end takes 13 and disturbs none.
inline constexpr EpubMediaType EpubMediaType::NONE{0};
inline constexpr EpubMediaType EpubMediaType::AUDIO_MP3{1};
inline constexpr EpubMediaType EpubMediaType::FONT_TTF{2};
inline constexpr EpubMediaType EpubMediaType::FONT_WOFF{3};
inline constexpr EpubMediaType EpubMediaType::IMAGE_JPG{4};
inline constexpr EpubMediaType EpubMediaType::IMAGE_PNG{5};
inline constexpr EpubMediaType EpubMediaType::XHTML{6};
inline constexpr EpubMediaType EpubMediaType::SMIL_AUDIO_TIMINGS{7};
inline constexpr EpubMediaType EpubMediaType::STYLESHEET_CSS{8};
inline constexpr EpubMediaType EpubMediaType::TABLE_OF_CONTENTS{9};
inline constexpr EpubMediaType EpubMediaType::IMAGE_GIF{10};
inline constexpr EpubMediaType EpubMediaType::IMAGE_SVG{11};
inline constexpr EpubMediaType EpubMediaType::IMAGE_WEBP{12};

} // namespace common
