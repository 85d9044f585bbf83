#include "rizezivor/parser/petal/PetalPageCleaner.h"

#include "common/io/ContainedPath.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/PercentDecoding.h"
#include "rizezivor/parser/petal/PetalActiveContent.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <unicode/uchar.h>

namespace rizezivor {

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

} // namespace

String PetalPageCleaner::cleanPage(const String& html, const PetalBookFiles& files,
                                   common::HtmlParsedTree::Outcome* outcome) {
    return PetalActiveContent::cleanStoryPage(html, files, outcome);
}

String PetalPageCleaner::removeActiveContent(const String& html) { return PetalActiveContent::cleanBodyPart(html); }

bool PetalPageCleaner::isContainedSource(const String& source) {
    const auto decoded = PercentDecoding::decode(StringUtils::nullToEmpty(source), false);
    if (!decoded || !common::ContainedPath::isInside(*decoded)) return false;
    const int colon = decoded->indexOf(u':');
    const int slash = decoded->indexOf(u'/');
    return colon < 0 || (slash >= 0 && slash < colon);
}

bool PetalPageCleaner::isDivHidden(const String& classText) {
    // The editor's names in any letter case, as its class names are cut.
    const String lower = StringUtils::nullToEmpty(classText).toLowerCase();
    if (holds(lower, u"petal-editable") && !holds(lower, u"petal-visibility-code-on")) return true;
    for (std::u16string_view name :
         {u"box-header-off", u"pagelabel", u"pagedescription", u"split-pane-divider", u"petal-imagecontainer"}) {
        if (holds(lower, name)) return true;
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

String PetalPageCleaner::withoutHiddenClassNames(const String& value) {
    const std::u16string_view text = value.view();
    std::u16string kept;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            kept.push_back(text[i++]);
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        const std::u16string_view name = text.substr(start, i - start);
        if (isClassNameHidden(String(name))) {
            if (i < text.size()) ++i;
        } else {
            kept.append(name);
        }
    }
    return String(std::move(kept));
}

} // namespace rizezivor
