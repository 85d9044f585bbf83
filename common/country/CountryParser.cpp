#include "common/country/CountryParser.h"

#include "common/text/StringUtils.h"

namespace common {

void CountryParser::readFromLines(CountryList& countries, const StringList& lines, const String& language) const {
    for (const String& line : lines) {
        int comma = line.indexOf(u',');
        if (comma <= 0) continue;
        String code = line.substring(0, comma);
        String name = line.substring(comma + 1);
        if (name.endsWith(u",")) name = name.substring(0, name.length() - 1);
        name = StringUtils::removeMatchingStartAndEndSpeechMarks(name);
        countries.getOrAdd(code)->getTranslations()->addOrModify(language, name);
    }
}

} // namespace common
