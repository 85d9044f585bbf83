/*
 * Works out a book's source format in two independent ways, from a format name or from a file
 * name's ending. They treat the unknown differently: an unmatched format name gives NONE, an
 * unmatched extension gives SFM.
 */
#include "rizezivor/library/BookSourceType.h"

#include "common/text/StringUtils.h"

#include <initializer_list>

namespace rizezivor {

using common::String;
using common::StringUtils;

const String BookSourceType::ENCRYPTED_USX_EXTENSION = u".usx.enc";
const String BookSourceType::ENCRYPTED_USFM_EXTENSION = u".usfm.enc";

BookSourceType BookSourceType::fromString(const String& text) {
    // Null becomes empty first, so the later steps have a text to work on. " usx " turns into
    // "USX" and matches; "usfm" turns into "USFM" and gives NONE, because the constant is named
    // SFM.
    String name = StringUtils::nullToEmpty(text).trim().toUpperCase().replace(u'-', u'_');
    if (StringUtils::isBlank(name)) return NONE;
    std::string utf8 = name.toUtf8();
    for (const BookSourceType& type : values()) {
        if (type.name() == utf8) return type;
    }
    return NONE;
}

namespace {

bool isAnyOf(const String& extension, std::initializer_list<const char16_t*> candidates) {
    for (const char16_t* candidate : candidates) {
        if (extension.equalsIgnoreCase(String(candidate))) return true;
    }
    return false;
}

} // namespace

BookSourceType BookSourceType::getFromFilename(const String& filename) {
    if (!StringUtils::isNotBlank(filename)) return NONE;
    String extension = StringUtils::getFilenameExt(filename);
    String lowerName = filename.toLowerCase();
    // An encrypted ending spans two dots, so it is compared with the whole lower-cased name:
    // "GEN.USX.ENC" gives USX.
    if (isAnyOf(extension, {u"usx"}) || lowerName.endsWith(ENCRYPTED_USX_EXTENSION)) return USX;
    if (isAnyOf(extension, {u"usfm"}) || lowerName.endsWith(ENCRYPTED_USFM_EXTENSION)) return SFM;
    if (isAnyOf(extension, {u"docx"})) return DOCX;
    if (isAnyOf(extension, {u"htm", u"html", u"xhtml"})) return HTML;
    if (isAnyOf(extension, {u"epub"})) return EPUB;
    if (isAnyOf(extension, {u"cho", u"chordpro", u"chopro", u"crd", u"pro"})) return CHORDPRO;
    if (isAnyOf(extension, {u"yvr"})) return YOUVERSION;
    if (isAnyOf(extension, {u"md"})) return MARKDOWN;
    return SFM;
}

} // namespace rizezivor
