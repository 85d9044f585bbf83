#include "common/config/style/StyleDeclarations.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/style/StyleGeneration.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <string>
#include <type_traits>

namespace common {

static_assert(std::is_same_v<StyleDeclarations::ColorMap, ColorDefs::ColorMap>);

const Regex StyleDeclarations::COLOR_TOKEN_PATTERN = Regex::compile(u"\\b([A-Za-z][A-Za-z0-9]*)\\b");
const String StyleDeclarations::REPLACE_SEMI_COLON{u"\u00A3\u00A3\u00A3"};

namespace {

const String kImportant{u"!important"};

/// The run of ASCII letters that ends a value, wrapped as a CSS variable in CSS_VARS form.
const Regex& trailingWordPattern() {
    static const Regex pattern = Regex::compile(u"([a-zA-Z]+)$");
    return pattern;
}

/// The number of pieces a split at single spaces gives, counting empty pieces between
/// adjacent spaces but not the empty pieces at the end.
int countSpaceSeparatedPieces(const String& text) {
    int pieces = 0;
    int nonEmptyUpTo = 0; // pieces up to and including the last non-empty one
    int start = 0;
    const int length = text.length();
    for (int i = 0; i <= length; ++i) {
        if (i == length || text[static_cast<std::size_t>(i)] == u' ') {
            ++pieces;
            if (i > start) nonEmptyUpTo = pieces;
            start = i + 1;
        }
    }
    return nonEmptyUpTo;
}

bool isColourExpression(const String& value) {
    return !value.startsWith(u"#") && value.toLowerCase() != value;
}

/// Removes each backslash that directly precedes a single quote, in one pass.
String undoQuoteEscapes(const String& value) {
    String out(u"");
    out.reserve(value.size());
    const std::size_t length = value.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (value[i] == u'\\' && i + 1 < length && value[i + 1] == u'\'') continue;
        out.append(value[i]);
    }
    return out;
}

/// Outside data lands inside a page's <style> element: writing "<" as the CSS escape
/// "\3C " keeps "</style>" from ever appearing there, and CSS reads the escape as "<".
void appendNeutralised(String& out, const String& text) {
    if (!text.contains(u'<')) {
        out.append(text);
        return;
    }
    for (char16_t c : text) {
        if (c == u'<') {
            out.append(u"\\3C ");
        } else {
            out.append(c);
        }
    }
}

} // namespace

StyleDeclarations::StyleDeclarations(const StyleDeclarations& other) {
    for (const auto& declaration : other) add(declaration->getProperty(), declaration->getValue());
}

StyleDeclarations& StyleDeclarations::operator=(const StyleDeclarations& other) {
    if (this != &other) {
        StyleDeclarations copy(other);
        *this = std::move(copy);
    }
    return *this;
}

StyleDeclarations& StyleDeclarations::operator=(StyleDeclarations&& other) noexcept {
    mDeclarations = std::move(other.mDeclarations);
    mLookup = std::move(other.mLookup);
    StyleGeneration::advance();
    return *this;
}

StyleDeclarations::StyleDeclarations(const String& text) { addOrModifyDeclarations(text); }

void StyleDeclarations::add(const String& property, const String& value) {
    auto declaration = std::make_shared<StyleDeclaration>(property, value);
    mLookup[property] = declaration.get();
    mDeclarations.push_back(std::move(declaration));
    StyleGeneration::advance();
}

void StyleDeclarations::addOrModify(const String& property, const String& value) {
    if (StyleDeclaration* existing = getFromProperty(property)) {
        existing->setValue(value);
    } else {
        add(property, value);
    }
}

void StyleDeclarations::clear() {
    mDeclarations.clear();
    mLookup.clear();
    StyleGeneration::advance();
}

void StyleDeclarations::removeDeclaration(const String& property) {
    StyleDeclaration* declaration = getFromProperty(property);
    if (declaration == nullptr) return;
    dropLookupEntriesOf(declaration);
    std::erase_if(mDeclarations, [declaration](const Ptr& p) { return p.get() == declaration; });
    StyleGeneration::advance();
}

void StyleDeclarations::dropLookupEntriesOf(const StyleDeclaration* declaration) {
    // The entry normally sits under the declaration's own property text, but a property
    // renamed after it was added leaves it under the old text: look at every entry.
    std::erase_if(mLookup, [declaration](const auto& entry) { return entry.second == declaration; });
}

StyleDeclaration* StyleDeclarations::getFromProperty(const String& property) const {
    auto found = mLookup.find(property);
    if (found != mLookup.end()) return found->second;
    for (const auto& declaration : mDeclarations) {
        if (declaration->getProperty().equalsIgnoreCase(property)) return declaration.get();
    }
    return nullptr;
}

String StyleDeclarations::getPropertyValue(const String& property) const {
    const StyleDeclaration* declaration = getFromProperty(property);
    return declaration ? declaration->getValue() : String();
}

const StyleDeclarations::Ptr& StyleDeclarations::get(int index) const {
    if (index < 0 || index >= size()) {
        throw IndexOutOfBoundsException("index " + std::to_string(index) + " outside list of size " +
                                        std::to_string(size()));
    }
    return mDeclarations[static_cast<std::size_t>(index)];
}

String StyleDeclarations::getDeclarationsString(CssRuleStyle ruleStyle) const {
    return getDeclarationsString(nullptr, String(u""), ruleStyle);
}

String StyleDeclarations::getDeclarationsString(const ColorDefs* colorDefs, const String& colorTheme,
                                                CssRuleStyle ruleStyle) const {
    String out(u"");
    appendDeclarationsString(out, colorDefs, colorTheme, ruleStyle);
    return out;
}

void StyleDeclarations::appendDeclarationsString(String& out, const ColorDefs* colorDefs, const String& colorTheme,
                                                 CssRuleStyle ruleStyle) const {
    // The theme's colour map is asked for once per call, not once per declaration.
    const std::shared_ptr<const ColorMap> colorMap =
        colorDefs ? colorDefs->getResolvedColorMap(colorTheme) : std::shared_ptr<const ColorMap>();
    for (const auto& declaration : mDeclarations) {
        const String& property = declaration->getProperty();
        String value =
            writtenValue(property, declaration->getValue(), colorDefs, colorTheme, colorMap.get(), ruleStyle);
        if (StringUtils::isBlank(value)) continue;
        if (ruleStyle == CssRuleStyle::MULTI_LINE) out.append(u"    ");
        appendNeutralised(out, property);
        out.append(u": ");
        appendNeutralised(out, value);
        out.append(ruleStyle == CssRuleStyle::MULTI_LINE ? u";\r\n" : u"; ");
    }
}

String StyleDeclarations::writtenValue(const String& property, const String& value, const ColorDefs* colorDefs,
                                       const String& colorTheme, const ColorMap* colorMap, CssRuleStyle ruleStyle) {
    String written = value;
    if (colorDefs != nullptr) {
        if (property.contains(u"color")) {
            const bool important = written.contains(kImportant.view());
            String name = written.replace(kImportant.view(), u"").trim();
            if (auto definition = colorDefs->getFromNameForResolving(name)) {
                written = definition->getColorString(colorTheme);
                // A colour that names another definition ("ActionBarColor" is "PrimaryColor")
                // is followed to its colour: a bare name is no CSS value.
                if (colorDefs->getFromNameForResolving(written)) {
                    written = colorDefs->resolveColorToHex(written, colorTheme);
                }
                if (important) written.append(u" !important");
            }
        } else if (property == u"box-shadow" || property == u"background" || property == u"border-top" ||
                   property == u"border-bottom" || property == u"border-left" || property == u"border-right") {
            written = replaceColorTokens(written, colorMap);
        }
    } else if (ruleStyle == CssRuleStyle::CSS_VARS && isColourExpression(written)) {
        if (property.contains(u"color")) {
            // "!important" belongs after the variable reference; inside it the CSS is void.
            const bool important = written.contains(kImportant.view());
            if (important) written = written.replace(kImportant.view(), u"").trim();
            written = String(u"var(--") + written + u")";
            if (important) written.append(u" !important");
        } else if ((property == u"box-shadow" && countSpaceSeparatedPieces(written) == 4) ||
                   ((property == u"border-top" || property == u"border-bottom") &&
                    countSpaceSeparatedPieces(written) == 3)) {
            written = trailingWordPattern().replaceFirst(written, u"var(--$1)");
        }
    }
    if (property == u"content" && written.contains(u"\\\\'")) written = undoQuoteEscapes(written);
    return written;
}

String StyleDeclarations::replaceColorTokens(const String& text, const ColorMap* colorMap) {
    if (colorMap == nullptr || colorMap->empty() || StringUtils::isBlank(text)) return text;
    Matcher matcher = COLOR_TOKEN_PATTERN.matcher(text);
    String out(u"");
    bool replaced = false;
    int copiedUpTo = 0;
    while (matcher.find()) {
        auto colour = colorMap->find(matcher.group(1));
        if (colour == colorMap->end()) continue;
        out.append(text.view().substr(static_cast<std::size_t>(copiedUpTo),
                                      static_cast<std::size_t>(matcher.start() - copiedUpTo)));
        out.append(colour->second);
        copiedUpTo = matcher.end();
        replaced = true;
    }
    if (!replaced) return text;
    out.append(text.view().substr(static_cast<std::size_t>(copiedUpTo)));
    return out;
}

// Both patterns are compiled once and shared: every style list holds them, and a publication's
// books make some two hundred lists at its start. A compiled pattern is immutable; each use makes
// a matcher of its own. They are never destroyed, so that a thread still styling at exit finds them.
Regex StyleDeclarations::getPropertyDefPattern() {
    // "$" matches at every line end: a declaration that ends its line without a semicolon
    // is still read, instead of being skipped for want of a semicolon before the break.
    static const Regex& pattern = *new Regex(Regex::compile(u"((?:[a-zA-Z]|-)+):(.*?)(?:;|$)", Regex::Multiline));
    return pattern;
}

Regex StyleDeclarations::getContentSingleQuotePattern() {
    static const Regex& pattern = *new Regex(Regex::compile(u"content\\s*:\\s*'(\\\\'|[^'])*?'"));
    return pattern;
}

void StyleDeclarations::addOrModifyDeclarations(const String& text) {
    addOrModifyDeclarations(text, getPropertyDefPattern(), getContentSingleQuotePattern());
}

void StyleDeclarations::addOrModifyDeclarations(const String& text, const Regex& propertyDefPattern,
                                                const Regex& contentSingleQuotePattern) {
    if (StringUtils::isBlank(text)) return;

    // Semicolons inside quoted "content" values would end the value early: hide them
    // behind a placeholder while the text is split into declarations.
    String protectedText(u"");
    bool protectedAny = false;
    int copiedUpTo = 0;
    Matcher contentMatcher = contentSingleQuotePattern.matcher(text);
    while (contentMatcher.find()) {
        String match = contentMatcher.group();
        if (!match.contains(u';')) continue;
        protectedText.append(text.view().substr(static_cast<std::size_t>(copiedUpTo),
                                                static_cast<std::size_t>(contentMatcher.start() - copiedUpTo)));
        protectedText.append(match.replace(u";", REPLACE_SEMI_COLON.view()));
        copiedUpTo = contentMatcher.end();
        protectedAny = true;
    }
    if (protectedAny) {
        protectedText.append(text.view().substr(static_cast<std::size_t>(copiedUpTo)));
    } else {
        protectedText = text;
    }

    Matcher matcher = propertyDefPattern.matcher(protectedText);
    while (matcher.find()) {
        String property = matcher.group(1);
        String value = matcher.group(2);
        if (property.isNull() || value.isNull()) continue;
        if (protectedAny) value = value.replace(REPLACE_SEMI_COLON.view(), u";");
        addOrModify(property, value);
    }
}

} // namespace common
