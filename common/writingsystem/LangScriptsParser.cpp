/*
 * Fills a LangScripts list from semicolon-separated lines, replacing what it held; comment lines
 * and lines that do not fit the pattern are skipped.
 */
#include "common/writingsystem/LangScriptsParser.h"

#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

const Regex& codeLinePattern() {
    // The lazy groups end at the next semicolon, so "Latn;215;Latin;latin;" gives code Latn,
    // number 215 and the two names. The fourth semicolon is required.
    static const Regex pattern = Regex::compile(String(u"^(\\w\\w\\w\\w);(\\d\\d\\d);(.*?);(.*?);"));
    return pattern;
}

} // namespace

void LangScriptsParser::readFromLines(const StringList& lines) {
    if (!mLangScripts) throw NullPointerException("LangScriptsParser::readFromLines: no list set");
    mLangScripts->clear();
    for (const String& line : lines) {
        if (line.startsWith(u"#")) continue;
        Matcher matcher = codeLinePattern().matcher(line);
        if (!matcher.find()) continue;
        auto script = mLangScripts->add(matcher.group(1), StringUtils::getIntFromString(matcher.group(2)));
        script->getTranslations().add(String(u"en"), matcher.group(3).trim());
        script->getTranslations().add(String(u"fr"), matcher.group(4).trim());
    }
}

} // namespace common
