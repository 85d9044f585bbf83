#include "rizezivor/parser/petal/PetalPageCleaner.h"

#include "common/io/ContainedPath.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/PercentDecoding.h"
#include "rizezivor/parser/petal/PetalActiveContent.h"
#include "rizezivor/parser/petal/PetalTag.h"

#include <algorithm>
#include <array>

#include <unicode/uchar.h>

namespace rizezivor {

using common::Regex;
using common::String;
using common::StringUtils;

namespace {

constexpr std::array<std::u16string_view, 35> kHiddenClassNames{
    u"petal-editable", u"petal-page", u"cke_contents_ltr", u"cke_editable_inline", u"cke_editable", u"cke_focus",
    u"marginBox", u"numberedPage", u"position-top", u"position-bottom", u"split-pane-component-inner",
    u"split-pane-component", u"split-pane-resize-shim", u"split-pane", u"horizontal-percent",
    u"petal-translationGroup", u"A5Portrait", u"A5Landscape", u"B5Portrait", u"A4Landscape", u"A4Portrait",
    u"A6Portrait", u"A6Landscape", u"QuarterLetterPortrait", u"QuarterLetterLandscape", u"HalfLetterPortrait",
    u"HalfLetterLandscape", u"LetterPortrait", u"LetterLandscape", u"HalfLegalPortrait", u"HalfLegalLandscape",
    u"LegalPortrait", u"LegalLandscape", u"Device16x9Landscape", u"Device16x9Portrait"};

constexpr std::array<std::u16string_view, 16> kHiddenAttributes{
    u"aria-label", u"aria-describedby", u"data-hasqtip", u"data-hint", u"data-default-languages",
    u"data-languagetipcontent", u"data-pagelineage", u"data-page", u"contenteditable", u"recordingmd5",
    u"spellcheck", u"min-height", u"min-width", u"role", u"style", u"tabindex"};

bool holds(const String& text, std::u16string_view part) { return text.view().find(part) != std::u16string_view::npos; }

/// The names as texts, made once, so that a comparison makes none.
template <std::size_t N>
std::vector<String> textsOf(const std::array<std::u16string_view, N>& names) {
    return std::vector<String>(names.begin(), names.end());
}

bool isOneOfIgnoringCase(const String& name, const std::vector<String>& names) {
    return std::any_of(names.begin(), names.end(), [&](const String& n) { return name.equalsIgnoreCase(n); });
}

/// White space as a pattern's "\\s" takes it (Unicode's White_Space).
bool isSpace(char16_t c) noexcept { return c < 0x80 ? (c == u' ' || (c >= u'\t' && c <= u'\r')) : u_isUWhiteSpace(c); }

/// Each hidden class name of the value with the one white space character after it, as the
/// find loop of the pattern "(\\S+)(\\s?)" gives them.
void collectClassSections(const common::Matcher& attribute, std::vector<PetalPageCleaner::Section>& sections) {
    const int valueStart = attribute.start(2);
    const String value = attribute.group(2);
    const std::u16string_view text = value.view();
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        const std::size_t end = i < text.size() ? i + 1 : i;
        if (PetalPageCleaner::isClassNameHidden(String(text.substr(start, i - start)))) {
            sections.push_back({valueStart + static_cast<int>(start), valueStart + static_cast<int>(end)});
        }
        i = end;
    }
}

} // namespace

String PetalPageCleaner::cut(const String& text, const std::vector<Section>& sections) {
    String result(u"");
    int from = 0;
    for (const Section& section : sections) {
        const int start = std::clamp(section.start, from, text.length());
        result += text.substring(from, start);
        from = std::clamp(section.end, start, text.length());
    }
    return result + text.substring(from);
}

String PetalPageCleaner::removeHiddenElements(const String& html) {
    std::vector<Section> sections;
    int divDepth = 0;
    int hiddenDepth = 0;
    int hiddenStart = 0;
    PetalTagScanner scanner(html);
    PetalTag tag;
    while (scanner.next(tag)) {
        if (tag.name != u"div") continue;
        if (!tag.closing) {
            ++divDepth;
            if (hiddenDepth == 0 && isDivHidden(tag.classText())) {
                hiddenDepth = divDepth;
                hiddenStart = tag.start;
            }
        } else if (divDepth > 0) {
            if (hiddenDepth == divDepth) {
                sections.push_back({hiddenStart, tag.end});
                hiddenDepth = 0;
            }
            --divDepth;
        }
    }
    if (hiddenDepth > 0) sections.push_back({hiddenStart, html.length()});
    static const Regex emptyLines = Regex::fromData(u"^[ \\t]*\\r?\\n", Regex::Multiline);
    return emptyLines.replaceAll(cut(html, sections), String(u""));
}

String PetalPageCleaner::removeUnwantedAttributesAndClassNames(const String& html) {
    static const Regex attributes = Regex::fromData(u"\\s(\\S+)=\"(.*?)\"");
    std::vector<Section> sections;
    PetalTagScanner scanner(html);
    PetalTag tag;
    while (scanner.next(tag)) {
        if (tag.closing || StringUtils::isBlank(tag.rest)) continue;
        const int restStart = tag.restStart;
        common::Matcher attribute = attributes.matcher(tag.rest);
        while (attribute.find()) {
            if (isAttrHidden(attribute.group(1))) {
                sections.push_back({restStart + attribute.start(), restStart + attribute.end()});
            } else if (attribute.group(1).equalsIgnoreCase(String(u"class"))) {
                std::vector<Section> names;
                collectClassSections(attribute, names);
                for (const Section& name : names) sections.push_back({restStart + name.start, restStart + name.end});
            }
        }
    }
    const String cleaned = cut(html, sections).replace(u" class=\"\"", u"");
    static const Regex emptyDiv = Regex::fromData(u"<div>\\s*</div>");
    String previous;
    String current = cleaned;
    do {
        previous = current;
        current = emptyDiv.replaceAll(previous, String(u""));
    } while (current != previous);
    return current;
}

String PetalPageCleaner::removeActiveContent(const String& html) { return PetalActiveContent::cleanBodyPart(html); }

String PetalPageCleaner::removeEscapingSources(const String& html) {
    static const Regex sources = Regex::fromData(u"(?<=\\s)src\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')", Regex::CaseInsensitive);
    std::vector<Section> sections;
    PetalTagScanner scanner(html);
    PetalTag tag;
    while (scanner.next(tag)) {
        if (tag.closing || tag.name != u"img") continue;
        const int restStart = tag.restStart;
        common::Matcher source = sources.matcher(tag.rest);
        while (source.find()) {
            const String value = source.group(1).isNull() ? source.group(2) : source.group(1);
            if (!isContainedSource(value)) sections.push_back({restStart + source.start(), restStart + source.end()});
        }
    }
    return cut(html, sections);
}

bool PetalPageCleaner::isContainedSource(const String& source) {
    const auto decoded = PercentDecoding::decode(StringUtils::nullToEmpty(source), false);
    if (!decoded || !common::ContainedPath::isInside(*decoded)) return false;
    const int colon = decoded->indexOf(u':');
    const int slash = decoded->indexOf(u'/');
    return colon < 0 || (slash >= 0 && slash < colon);
}

bool PetalPageCleaner::isDivHidden(const String& classText) {
    if (holds(classText, u"petal-editable") && !holds(classText, u"petal-visibility-code-on")) return true;
    for (std::u16string_view name :
         {u"box-header-off", u"pageLabel", u"pageDescription", u"split-pane-divider", u"petal-imageContainer"}) {
        if (holds(classText, name)) return true;
    }
    return false;
}

bool PetalPageCleaner::isClassNameHidden(const String& className) {
    static const std::vector<String> names = textsOf(kHiddenClassNames);
    return isOneOfIgnoringCase(className, names);
}

bool PetalPageCleaner::isAttrHidden(const String& attributeName) {
    static const std::vector<String> names = textsOf(kHiddenAttributes);
    return isOneOfIgnoringCase(attributeName, names);
}

} // namespace rizezivor
