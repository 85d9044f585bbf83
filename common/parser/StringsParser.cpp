#include "common/parser/StringsParser.h"

#include "common/text/AsciiChars.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

const std::u16string_view kBulletRowStart =
    u"<table style='padding:0; border-spacing:0;'><tr><td valign='top'>&nbsp;&nbsp;&bull;&nbsp;</td><td>";
const std::u16string_view kBulletRowEnd = u"</td></tr></table>";

/// Replaces each marker followed by hex digits with the one code unit of their value (taken
/// modulo 65536, all digits read: the strings file's own rule, unlike
/// StringUtils::convertCharCodesToString, which stops after four digits). With skipEscaped, a marker whose first character follows
/// a backslash is left as it is. Inserted characters are not looked at again.
String replaceCharCodes(const String& text, std::u16string_view marker, bool skipEscaped) {
    const std::u16string_view source = text.view();
    String result(u"");
    result.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        const bool markerHere = source.substr(i, marker.size()) == marker;
        const bool escaped = skipEscaped && i > 0 && source[i - 1] == u'\\';
        std::size_t end = i + marker.size();
        unsigned value = 0;
        while (markerHere && end < source.size() && AsciiChars::isHexDigit(source[end])) {
            value = (value * 16 + static_cast<unsigned>(AsciiChars::hexDigitValue(source[end]))) & 0xFFFF;
            ++end;
        }
        if (markerHere && !escaped && end > i + marker.size()) {
            result.append(static_cast<char16_t>(value));
            i = end;
        } else {
            result.append(source[i]);
            ++i;
        }
    }
    return result;
}

/// Decodes a name or text of the file: character codes written as backslash-u (not after
/// another backslash) and then "U+" with hex digits become the characters; a backslash left
/// before "u" is dropped, which turns an escaped backslash-u into a literal one.
String decode(const String& text) {
    String decoded = replaceCharCodes(text, u"\\u", true);
    if (decoded.contains(u"U+")) decoded = replaceCharCodes(decoded, u"U+", false);
    return decoded.replace(u"\\u", u"u");
}

/// The position of the ":" that makes the line a translation line, or -1: the first ":" must
/// stand at position 2 or later, after a language with no space.
int translationColon(const String& line) {
    const int colon = line.indexOf(u':');
    if (colon < 2) return -1;
    const String language = line.substring(0, colon);
    if (StringUtils::isBlank(language) || language.contains(u' ')) return -1;
    return colon;
}

} // namespace

void StringsParser::parseLines(const StringList& lines, bool readTranslations) {
    if (!mMappings) return;
    Section section = Section::Languages;
    mCurrentMapping.reset();
    mCurrentEntry.reset();
    for (const String& line : lines) {
        if (line.startsWith(u"#")) continue;
        if (line.startsWith(u"[Languages]")) {
            section = Section::Languages;
        } else if (line.startsWith(u"[Translations]")) {
            if (!readTranslations) break;
            section = Section::Translations;
        } else if (line.startsWith(u"$")) {
            mCurrentMapping = mMappings->getOrAdd(line.substring(1).trim());
            // Continuation lines belong to the new id only, never to the previous id's text.
            mCurrentEntry.reset();
        } else if (section == Section::Languages) {
            readLanguageLine(line);
        } else if (StringUtils::isNotBlank(line)) {
            const int colon = translationColon(line);
            if (colon >= 0) {
                readTranslationLine(line, colon);
            } else {
                readContinuationLine(line);
            }
        }
    }
    mCurrentMapping.reset();
    mCurrentEntry.reset();
}

void StringsParser::readLanguageLine(const String& line) {
    const int colon = line.indexOf(u':');
    if (colon < 0) return;
    mMappings->addLanguage(line.substring(0, colon), decode(line.substring(colon + 1).trim()));
}

void StringsParser::readTranslationLine(const String& line, int colon) {
    if (!mCurrentMapping) return;
    mCurrentEntry = mCurrentMapping->addTranslation(line.substring(0, colon), decode(line.substring(colon + 1).trim()));
}

void StringsParser::readContinuationLine(const String& line) {
    if (!mCurrentEntry) return;
    if (line.startsWith(u"* ")) {
        mCurrentEntry->append(line.replace(u"* ", kBulletRowStart));
        mCurrentEntry->append(String(kBulletRowEnd));
    } else {
        mCurrentEntry->append(line);
    }
}

} // namespace common
