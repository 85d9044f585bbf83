/*
 * Works out a file's type from its name's extension and sorts types into audio, image and font.
 * Lookup goes through one fixed table, and a blank name, a missing extension or an unlisted one
 * all end as NONE.
 */
#include "common/files/FileType.h"

#include "common/text/StringUtils.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace common {

namespace {

// Built once, on the first call, and shared afterwards. Several extensions may map to one type, as
// "htm", "html" and "xhtml" do.
const std::vector<std::pair<String, FileType>>& extensionTable() {
    static const std::vector<std::pair<String, FileType>> table = {
        {u"png", FileType::IMAGE_PNG},   {u"jpg", FileType::IMAGE_JPEG}, {u"jpeg", FileType::IMAGE_JPEG},
        {u"svg", FileType::IMAGE_SVG},   {u"gif", FileType::IMAGE_GIF},  {u"css", FileType::CSS},
        {u"js", FileType::JAVASCRIPT},   {u"html", FileType::HTML},      {u"htm", FileType::HTML},
        {u"xhtml", FileType::HTML},      {u"tif", FileType::IMAGE_TIFF}, {u"ttf", FileType::FONT_TTF},
        {u"mp3", FileType::MEDIA_MP3},   {u"mp4", FileType::MEDIA_MP4},  {u"m4a", FileType::MEDIA_M4A},
        {u"3gp", FileType::MEDIA_3GP},   {u"webm", FileType::MEDIA_WEBM}, {u"wav", FileType::MEDIA_WAV},
    };
    return table;
}

// An absent type belongs to no group; it is tested first because the comparison dereferences it.
bool isOneOf(const std::optional<FileType>& type, std::initializer_list<FileType> types) noexcept {
    return type && std::find(types.begin(), types.end(), *type) != types.end();
}

} // namespace

FileType FileType::getFromFileExt(const String& filename) {
    if (StringUtils::isBlank(filename)) return NONE;
    const String extension = StringUtils::getFilenameExt(filename);
    if (extension.isEmpty()) return NONE;
    for (const auto& [text, type] : extensionTable()) {
        // Ignoring case makes "photo.JPG" an IMAGE_JPEG just like "photo.jpg".
        if (extension.equalsIgnoreCase(text)) return type;
    }
    return NONE;
}

bool FileType::isAudio(const std::optional<FileType>& type) noexcept {
    // 3gp and webm count as audio here although both can carry video; mp4 does not.
    return isOneOf(type, {MEDIA_MP3, MEDIA_M4A, MEDIA_WAV, MEDIA_3GP, MEDIA_WEBM});
}

bool FileType::isImage(const std::optional<FileType>& type) noexcept {
    return isOneOf(type, {IMAGE_PNG, IMAGE_JPEG, IMAGE_TIFF, IMAGE_SVG, IMAGE_GIF});
}

bool FileType::isFont(const std::optional<FileType>& type) noexcept {
    return isOneOf(type, {FONT_TTF});
}

} // namespace common
