#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace common {

/// The kind of a file, told by the extension of its name (compared ignoring case). The
/// types have no text form; the ordinals are stable.
class FileType : public TextEnum<FileType> {
    KAV_TEXT_ENUM(FileType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u""},       {"HTML", u""},       {"JAVASCRIPT", u""}, {"CSS", u""},
        {"IMAGE_GIF", u""},  {"IMAGE_PNG", u""},  {"IMAGE_JPEG", u""}, {"IMAGE_TIFF", u""},
        {"IMAGE_SVG", u""},  {"FONT_TTF", u""},   {"MEDIA_MP3", u""},  {"MEDIA_MP4", u""},
        {"MEDIA_M4A", u""},  {"MEDIA_3GP", u""},  {"MEDIA_WEBM", u""}, {"MEDIA_WAV", u""},
    };
    static const FileType NONE;
    static const FileType HTML;
    static const FileType JAVASCRIPT;
    static const FileType CSS;
    static const FileType IMAGE_GIF;
    static const FileType IMAGE_PNG;
    static const FileType IMAGE_JPEG;
    static const FileType IMAGE_TIFF;
    static const FileType IMAGE_SVG;
    static const FileType FONT_TTF;
    static const FileType MEDIA_MP3;
    static const FileType MEDIA_MP4;
    static const FileType MEDIA_M4A;
    static const FileType MEDIA_3GP;
    static const FileType MEDIA_WEBM;
    static const FileType MEDIA_WAV;

    const String& getText() const = delete;
    static std::optional<FileType> fromString(const String& text) = delete;

    /// The type of a file name's extension; NONE for a blank name, a name without an
    /// extension and an unknown extension. Never fails.
    static FileType getFromFileExt(const String& filename);

    /// MP3, M4A, WAV, 3GP and WebM; false for no type.
    static bool isAudio(const std::optional<FileType>& type) noexcept;
    static bool isAudio(const String& filename) { return isAudio(getFromFileExt(filename)); }
    /// PNG, JPEG, TIFF, SVG and GIF; false for no type.
    static bool isImage(const std::optional<FileType>& type) noexcept;
    static bool isImage(const String& filename) { return isImage(getFromFileExt(filename)); }
    /// TTF only; false for no type.
    static bool isFont(const std::optional<FileType>& type) noexcept;
};

inline constexpr FileType FileType::NONE{0};
inline constexpr FileType FileType::HTML{1};
inline constexpr FileType FileType::JAVASCRIPT{2};
inline constexpr FileType FileType::CSS{3};
inline constexpr FileType FileType::IMAGE_GIF{4};
inline constexpr FileType FileType::IMAGE_PNG{5};
inline constexpr FileType FileType::IMAGE_JPEG{6};
inline constexpr FileType FileType::IMAGE_TIFF{7};
inline constexpr FileType FileType::IMAGE_SVG{8};
inline constexpr FileType FileType::FONT_TTF{9};
inline constexpr FileType FileType::MEDIA_MP3{10};
inline constexpr FileType FileType::MEDIA_MP4{11};
inline constexpr FileType FileType::MEDIA_M4A{12};
inline constexpr FileType FileType::MEDIA_3GP{13};
inline constexpr FileType FileType::MEDIA_WEBM{14};
inline constexpr FileType FileType::MEDIA_WAV{15};

} // namespace common
