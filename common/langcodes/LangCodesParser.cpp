#include "common/langcodes/LangCodesParser.h"

#include "common/text/Exceptions.h"
#include "common/text/Regex.h"

namespace common {

namespace {

const Regex& tableRowPattern() {
    // Id, Part2B, Part2T, Part1, Scope, Language_Type and Ref_Name; the name runs on through
    // word characters, commas and white space, tabs included.
    static const Regex pattern =
        Regex::compile(String(u"(\\w\\w\\w)\\t(\\w*)\\t(\\w*)\\t(\\w*)\\t(\\w)\\t(\\w)\\t([\\w,\\s]+)"));
    return pattern;
}

} // namespace

void LangCodesParser::readFromLines(const StringList& lines) {
    if (!mLangCodes) throw NullPointerException("LangCodesParser::readFromLines: no list set");
    mLangCodes->clear();
    for (const String& line : lines) {
        Matcher matcher = tableRowPattern().matcher(line);
        if (!matcher.find()) continue;
        mLangCodes->addLangCode(matcher.group(1), matcher.group(4), matcher.group(7).trim());
    }
}

} // namespace common
