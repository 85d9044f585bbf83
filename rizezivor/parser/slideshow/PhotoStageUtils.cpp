/*
 * Turns one project line into name and value pairs and back. Reading splits at "&" and "=" before
 * decoding, and writing encodes before joining, so these characters inside a value survive the
 * round trip.
 */
#include "rizezivor/parser/slideshow/PhotoStageUtils.h"

#include "common/features/Feature.h"
#include "common/features/Features.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/PercentDecoding.h"

#include <string>
#include <utility>
#include <vector>

namespace rizezivor {

using common::String;

void PhotoStageUtils::addFeaturesFromQueryString(common::Features& features, const String& line) {
    // Pairs are collected first because decode may throw; features is touched only once the whole
    // line has decoded.
    std::vector<std::pair<String, String>> pairs;
    for (const String& piece : common::StringUtils::split(line, u'&')) {
        const int equals = piece.indexOf(u'=');
        // The split is at the first "=": "a=b=c" is a with the value "b=c", while "x" and "=x" are
        // dropped.
        if (equals <= 0) continue;
        pairs.emplace_back(decode(piece.substring(0, equals)), decode(piece.substring(equals + 1)));
    }
    for (const auto& [name, value] : pairs) features.add(name, value);
}

String PhotoStageUtils::getAsQueryString(const common::Features& features) {
    String line(u"");
    bool first = true;
    for (const auto& feature : features) {
        if (!first) line += u"&";
        line += encode(feature->getName()) + u"=" + encode(feature->getValue());
        first = false;
    }
    return line;
}

String PhotoStageUtils::encode(const String& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : common::StringUtils::nullToEmpty(text).toUtf8()) {
        // Unsigned, since a byte above 127 in a signed char would be negative and give no valid
        // index into kHex. The letter é is C3 A9 and becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '.' || byte == '-' || byte == '*' || byte == '_') {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return String::fromUtf8(out);
}

String PhotoStageUtils::decode(const String& text) {
    const auto decoded = PercentDecoding::decode(common::StringUtils::nullToEmpty(text), true);
    // readFromStringList catches this type to add the line number.
    if (!decoded) throw common::InvalidArgumentException("malformed escape in \"" + text.toUtf8() + "\"");
    return *decoded;
}

} // namespace rizezivor
