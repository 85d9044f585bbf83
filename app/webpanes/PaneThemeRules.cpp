/*
 * Turns the configuration's styles into colour rules and then into one script call that carries
 * them as data. The build step sends each candidate through a single gate, which drops empty
 * colours silently and logs those whose selector or colour fails the character checks. The script
 * step does no checking of its own, so rules given to it should come from the build step.
 */
#include "webpanes/PaneThemeRules.h"

#include "app/pagescripts/paneThemeRules.h"
#include "common/config/CommonStyleName.h"
#include "common/config/style/Styles.h"
#include "common/lang/Log.h"
#include "platform/web/ScriptArguments.h"

namespace app {

using common::String;

namespace {

bool isAsciiAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Tests the half-open range from..to; an empty range passes, so callers check lengths themselves.
bool allOf(const String& text, int from, int to, bool (*accept)(char16_t)) {
    for (int i = from; i < to; ++i) {
        if (!accept(text[i])) return false;
    }
    return true;
}

// Letters and signs are not accepted, so "hsl(120deg, 50%, 50%)" is refused while "hsl(120, 50%,
// 50%)" passes.
bool isFunctionArgument(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u' ' || c == u'%' || c == u'/';
}

bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Braces, semicolons, quotes, "@", "<" and backslashes are absent from the list; adding a brace
// would let a selector end its rule and begin another.
bool isSelectorCharacter(char16_t c) {
    static constexpr char16_t kSigns[] = u" ._-#:+>~,*()=[]";
    if (isAsciiAlnum(c)) return true;
    for (char16_t sign : kSigns) {
        // The array includes the literal's closing zero; without the test for it, a NUL character
        // in a selector would match.
        if (sign != 0 && c == sign) return true;
    }
    return false;
}

void addThemeRule(std::vector<PaneThemeRules::Rule>& rules, const String& selector, const char16_t* property,
                  const String& value) {
    // An empty colour sets nothing; a rule that could leave its declaration is never sent.
    if (value.isEmpty()) return;
    if (!PaneThemeRules::isSafeSelector(selector) || !PaneThemeRules::isColourValue(value)) {
        KAV_LOG_WARNING(u"PaneThemeRules: left out a rule whose selector or colour is not one");
        return;
    }
    rules.push_back({selector, String(property), value});
}

}  // namespace

bool PaneThemeRules::isSafeSelector(const String& selector) {
    return !selector.isEmpty() && selector.length() <= 200 && allOf(selector, 0, selector.length(), isSelectorCharacter);
}

bool PaneThemeRules::isColourValue(const String& value) {
    const int length = value.length();
    if (length == 0 || length > 64) return false;
    // The length counts the "#": "#1a2b3c" has length 7 and its characters 1 to 6 are tested as
    // hex digits.
    if (value[0] == u'#') return length >= 4 && length <= 9 && allOf(value, 1, length, isHexDigit);
    const int open = value.indexOf(u'(');
    // Without a parenthesis any word of letters passes, such as "red"; it is not looked up in a
    // list of colour names.
    if (open < 0) return allOf(value, 0, length, isLetter);
    const String name = value.substring(0, open);
    const bool known = name == u"rgb" || name == u"rgba" || name == u"hsl" || name == u"hsla";
    // For "rgb(1, 2, 3)" the length is 12 and open is 3, so character 11 must be ")" and
    // characters 4 to 10 are tested. A bare "rgb(" fails at the ")" test, before the range is
    // looked at.
    return known && value[length - 1] == u')' && allOf(value, open + 1, length - 1, isFunctionArgument);
}

std::vector<PaneThemeRules::Rule> PaneThemeRules::build(const common::Styles& styles, bool redLetters,
                                                         bool hasCollection, const StyleColour& colourOf,
                                                         const String& background,
                                                         const String& verseByVerseBackground) {
    std::vector<Rule> rules;
    for (int i = 0; hasCollection && i < styles.size(); ++i) {
        const auto& style = styles.get(i);
        if (!style) continue;
        const String& name = style->getName();
        if (name == u"span.wj" && !redLetters) continue;
        if (name.isEmpty() || common::CommonStyleName::isUserInterfaceStyle(name)) continue;
        // The style only decides whether a rule is made; the value comes from colourOf, which may
        // answer with empty text and so yield no rule.
        if (style->hasProperty(u"color")) addThemeRule(rules, name, u"color", colourOf(name, false));
        if (style->hasProperty(u"background-color")) {
            addThemeRule(rules, name, u"background-color", colourOf(name, true));
        }
    }
    // Added after the styles because, at equal specificity, the later rule wins in CSS.
    addThemeRule(rules, String(u"body.single"), u"background-color", background);
    addThemeRule(rules, String(u"body.verse-by-verse"), u"background-color",
                 verseByVerseBackground.isEmpty() ? background : verseByVerseBackground);
    return rules;
}

// A selector the engine cannot read costs its own rule only.
String PaneThemeRules::script(const std::vector<Rule>& rules) {
    String data(u"[");
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i > 0) data += u",";
        // Each rule becomes two arguments, the selector and a declaration such as "color: red".
        // With no rules the list stays "[]" and the function is still called.
        data += platform::ScriptArguments().add(rules[i].selector).add(rules[i].property + u": " + rules[i].value).json();
    }
    data += u"]";
    // The function (scripts/paneThemeRules.js) is called with the rules as its argument.
    return String::fromUtf8(pagescripts::paneThemeRules()) + u"(" + data + u")";
}

}  // namespace app
