#include "rizezivor/parser/alignment/AlignmentToken.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

AlignmentToken AlignmentToken::parse(const common::String& text) {
    return text.isNull() ? AlignmentToken() : parse(text.view());
}

AlignmentToken AlignmentToken::parse(std::u16string_view text) {
    AlignmentToken token;
    const std::size_t bar = text.find(u'|');
    token.mId = common::String(text.substr(0, bar));
    if (bar != std::u16string_view::npos) token.mWord = common::String(text.substr(bar + 1));
    return token;
}

bool AlignmentToken::hasId() const { return common::StringUtils::isNotBlank(mId); }
bool AlignmentToken::hasWord() const { return common::StringUtils::isNotBlank(mWord); }

} // namespace rizezivor
