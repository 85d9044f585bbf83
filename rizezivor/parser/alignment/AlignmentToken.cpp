#include "rizezivor/parser/alignment/AlignmentToken.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

AlignmentToken AlignmentToken::parse(const common::String& text) {
    AlignmentToken token;
    if (text.isNull()) return token;
    const int bar = text.indexOf(u'|');
    if (bar < 0) {
        token.setId(text);
    } else {
        token.setId(text.substring(0, bar));
        token.setWord(text.substring(bar + 1));
    }
    return token;
}

bool AlignmentToken::hasId() const { return common::StringUtils::isNotBlank(mId); }
bool AlignmentToken::hasWord() const { return common::StringUtils::isNotBlank(mWord); }

} // namespace rizezivor
