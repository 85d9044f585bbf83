#include "common/espeak/EspeakParser.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

const Regex& keywordLinePattern() {
    // The search is not anchored: a keyword counts wherever it stands in the line.
    static const Regex pattern = Regex::compile(String(u"(name|language|gender|phonemes|replace)(?:\\s)+(.*)"));
    return pattern;
}

} // namespace

std::shared_ptr<EspeakVoice> EspeakParser::readVoiceFromLines(const String& path, const StringList& lines) const {
    String name(u"");
    for (const String& line : lines) {
        Matcher matcher = keywordLinePattern().matcher(line);
        if (matcher.find() && matcher.group(1) == u"name") name = matcher.group(2);
    }
    if (StringUtils::isBlank(name)) return nullptr;
    return std::make_shared<EspeakVoice>(name, StringUtils::filenameWithoutPathAndExt(path));
}

} // namespace common
