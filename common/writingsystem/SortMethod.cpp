#include "common/writingsystem/SortMethod.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

const char16_t kLineEnd[] = u"\r\n";

/// Characters that ICU collation rules read as syntax: white space and the ASCII characters
/// other than letters and digits.
bool isRuleSyntaxChar(char16_t c) {
    if (c <= 0x20 || c == 0x85 || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029) return true;
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

/// Appends a letter so that the rule reader takes it literally: each syntax character between
/// apostrophes, an apostrophe itself doubled.
void appendQuoted(String& rules, const String& letter) {
    for (char16_t c : letter) {
        if (c == u'\'') {
            rules.append(u"''");
        } else if (isRuleSyntaxChar(c)) {
            rules.append(u'\'').append(c).append(u'\'');
        } else {
            rules.append(c);
        }
    }
}

} // namespace

void SortMethod::setSimpleLines(const String& text) { mSimpleLines = StringUtils::splitByNewLine(text); }

String SortMethod::getSimpleLinesAsString() const {
    String text(u"");
    for (const String& line : mSimpleLines) text.append(line).append(kLineEnd);
    return text;
}

String SortMethod::getDefaultSimpleLinesAsString() {
    String text(u"");
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        text.append(letter).append(u' ').append(static_cast<char16_t>(letter - u'A' + u'a')).append(kLineEnd);
    }
    return text;
}

String SortMethod::buildRulesFromCustomSimpleLines() const {
    String rules(u"");
    int letters = 0;
    for (const String& line : mSimpleLines) {
        bool lineStarted = false;
        for (const String& letter : StringUtils::split(line, u' ')) {
            if (StringUtils::isBlank(letter)) continue;
            if (lineStarted) {
                rules.append(u" , ");
            } else {
                rules.append(rules.isEmpty() ? u"& " : u" < ");
                lineStarted = true;
            }
            appendQuoted(rules, letter);
            ++letters;
        }
    }
    // A reset alone, without a letter to place after it, is no valid rule.
    return letters < 2 ? String(u"") : rules;
}

} // namespace common
