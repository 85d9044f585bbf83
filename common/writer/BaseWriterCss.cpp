// The page CSS that many page writers share: font faces, colour themes, font-size
// scaling and the hover script.
#include "common/writer/BaseWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/config/PropertyName.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/font/FontSizeUnits.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/StyleDeclarations.h"
#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>

#include <cmath>
#include <charconv>
#include <string>

namespace common {

namespace {

/// A family name as CSS text: bare when it is a plain identifier, else quoted in apostrophes.
String cssFamilyName(const String& family) {
    bool plain = !family.isEmpty();
    for (char16_t c : family) {
        bool safe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
                    c == u'_' || c > 0x7F;
        if (!safe) plain = false;
    }
    return plain ? family : String(u"'") + PageEscapes::escapeCssString(family) + u"'";
}

/// The size text "#.##" (at most two fraction digits, no grouping, "." as separator).
String formatFractional(float value) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu::Locale::getRoot(), status);
    icu::DecimalFormat format(icu::UnicodeString(u"#.##"), symbols, status);
    if (U_FAILURE(status)) return String::fromUtf8(std::to_string(value));
    icu::UnicodeString text;
    format.format(static_cast<double>(value), text);
    return String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

bool isWholeNumberUnit(FontSizeUnits unit) {
    return unit == FontSizeUnits::PIXELS || unit == FontSizeUnits::POINTS || unit == FontSizeUnits::PERCENT;
}

const char16_t* const kHoverScript[] = {
    u"function darkenColor(hex, factor) {",
    u"    hex = hex.replace('#', '');",
    u"    if (hex.length === 3) {",
    u"        hex = hex[0] + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];",
    u"    }",
    u"",
    u"    var r = parseInt(hex.substring(0, 2), 16);",
    u"    var g = parseInt(hex.substring(2, 4), 16);",
    u"    var b = parseInt(hex.substring(4, 6), 16);",
    u"",
    u"    r = Math.min(255, Math.max(0, Math.round(r * factor)));",
    u"    g = Math.min(255, Math.max(0, Math.round(g * factor)));",
    u"    b = Math.min(255, Math.max(0, Math.round(b * factor)));",
    u"",
    u"    var toHex = function(c) {",
    u"        var h = c.toString(16);",
    u"        return h.length === 1 ? '0' + h : h;",
    u"    };",
    u"    return '#' + toHex(r) + toHex(g) + toHex(b);",
    u"}",
    u"",
    u"function setupHoverBlocks(selector) {",
    u"    var blocks = document.querySelectorAll(selector);",
    u"    for (var i = 0; i < blocks.length; i++) {",
    u"        var block = blocks[i];",
    u"        var bg = window.getComputedStyle(block).backgroundColor;",
    u"        var match = bg.match(/rgb\\((\\d+),\\s*(\\d+),\\s*(\\d+)\\)/);",
    u"",
    u"        var baseColor = 'transparent';",
    u"        var hoverColor = '#EEEEEE';",
    u"        var black = match && match[1] === '0' && match[2] === '0' && match[3] === '0' && bg.indexOf('rgba') === -1;",
    u"        if (match && !black) {",
    u"            var toHex = function(c) {",
    u"                var h = parseInt(c, 10).toString(16);",
    u"                return h.length === 1 ? '0' + h : h;",
    u"            };",
    u"            baseColor = '#' + toHex(match[1]) + toHex(match[2]) + toHex(match[3]);",
    u"            hoverColor = darkenColor(baseColor, 0.92);",
    u"        }",
    u"",
    u"        block.dataset.baseBg = baseColor;",
    u"        block.dataset.hoverBg = hoverColor;",
    u"        block.addEventListener('mouseenter', function() {",
    u"            this.style.backgroundColor = this.dataset.hoverBg;",
    u"        });",
    u"        block.addEventListener('mouseleave', function() {",
    u"            this.style.backgroundColor = this.dataset.baseBg === 'transparent' ? 'transparent' : this.dataset.baseBg;",
    u"        });",
    u"    }",
    u"}",
};

} // namespace

void BaseWriter::writeFontsToCss(const Fonts& fonts, const String& fontFolder, String& builder) {
    writeFontsToCss(fonts, fontFolder, builder, false);
}

void BaseWriter::writeFontsToCss(const Fonts& fonts, const String& fontFolder, String& builder,
                                 bool obfuscatedNames) {
    for (const auto& font : fonts) {
        addLine(builder, u"@font-face {");
        addLine(builder, String(u"    font-family: ") + cssFamilyName(font->getFamily()) + u";");
        String file = obfuscatedNames ? font->getFilename(true) : String();
        if (StringUtils::isBlank(file)) file = font->getFilename();
        if (StringUtils::isNotBlank(fontFolder)) file = fontFolder + u"/" + file;
        String format = font->hasFormat() ? String(u"  format('") + PageEscapes::escapeCssString(font->getFormat()) + u"')"
                                          : String(u"");
        addLine(builder, String(u"    src: url('") + PageEscapes::escapeCssString(fontFileReference(file)) + u"')" +
                             format + u";");
        StyleDeclarations declarations(font->getDeclarations());
        declarations.removeDeclaration(PropertyName::FONT_LANGUAGE);
        declarations.removeDeclaration(PropertyName::FONT_FEATURES);
        String text = declarations.getDeclarationsString(CssRuleStyle::SINGLE_LINE);
        if (StringUtils::isNotBlank(text)) addLine(builder, String(u"    ") + text);
        addLine(builder, u"}");
    }
    addLine(builder, u"");
}

String BaseWriter::fontFileReference(const String& file) const {
    // A reference that already carries the base URL, or one that does not depend on it,
    // must not get the base URL a second time.
    if (mBaseUrl.isEmpty() || PageEscapes::isAbsoluteUrl(file) || file.startsWith(mBaseUrl)) return file;
    return mBaseUrl + file;
}

void BaseWriter::writeThemesToCss(AppConfig& appConfig, String& builder) {
    std::vector<String> enabled;
    for (const auto& theme : appConfig.getColorThemes()) {
        if (theme->isEnabled()) enabled.push_back(theme->getName());
    }
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {
        addLine(builder, String(u"body[data-color-theme=\"") + PageEscapes::escapeCssString(*it) + u"\"] {");
        for (const auto& colorDef : appConfig.getColorDefs()) {
            addLine(builder, String(u"--") + colorDef->getName() + u": " + colorDef->getColorString(*it) + u";");
        }
        addLine(builder, u"}");
    }
}

void BaseWriter::adjustFontSize(Style& style, int percent) const {
    if (percent == 100) return;
    String value = style.getPropertyValue(PropertyName::FONT_SIZE);
    if (StringUtils::isBlank(value)) return;
    style.addOrModifyDeclaration(PropertyName::FONT_SIZE, getModifiedFontSize(value, percent));
}

String BaseWriter::getModifiedFontSize(const String& value, int percent) {
    if (StringUtils::isBlank(value)) return value;
    float size = getFloatFromString(value);
    String unitText = StringUtils::removeDigits(value).replace(u".", u"").trim();
    auto unit = FontSizeUnits::fromString(unitText);
    // A size without one of the known units cannot be scaled; it is kept as it is.
    if (!unit) return value;
    float newSize = size * static_cast<float>(percent) / 100.0f;
    if (isWholeNumberUnit(*unit)) {
        return String::number(static_cast<long long>(std::floor(newSize + 0.5f))) + unit->getText();
    }
    return formatFractional(newSize) + unit->getText();
}

float BaseWriter::getFloatFromString(const String& text) {
    if (text.isNull()) return 0.0f;
    std::string kept;
    for (char16_t c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.') kept += static_cast<char>(c);
    }
    if (kept.empty()) return 0.0f;
    float result = 0.0f;
    const char* end = kept.data() + kept.size();
    auto [ptr, error] = std::from_chars(kept.data(), end, result);
    return (error == std::errc() && ptr == end) ? result : 0.0f;
}

void BaseWriter::addDarkenColorForHoverFunction() {
    addLines(kHoverScript);
}

} // namespace common
