/*
 * Writes the head of a layout page, chiefly its style sheet. writeHead calls writeStyles, which
 * wraps writeCssElements in the style element; that lays down the fonts, the configured styles,
 * the #layout box and last the fixed rules for blocks and menus. The order matters because a later
 * CSS rule wins over an earlier one of equal weight, so the fixed rules can override configured
 * ones.
 */
#include "rizezivor/writer/LayoutDisplayWriter.h"

#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/config/Config.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String kBodyLayoutStyle{u"body.layout"};

/// A text placed inside the page's <style> element must not be able to close it.
String neutraliseForCss(const String& text) { return text.replace(u"<", u"\\3C "); }

} // namespace

void LayoutDisplayWriter::writeHead() {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<title>Layout</title>");
    writeStyles();
    endHead();
    addLine(u"");
}

void LayoutDisplayWriter::writeStyles() {
    startStyle();
    writeCssElements();
    endStyle();
}

void LayoutDisplayWriter::writeCssElements() {
    String fonts;
    writeFontsToCss(getConfig().getFonts(), getFontDir(), fonts);
    getHtmlStringBuilder() += fonts;
    writeStyleRules();

    addLine(u"#layout {");
    // An HTML export gets a width limit; the other export types instead lose the coloured flash
    // that WebKit shows on a tap.
    if (mExportType == common::ExportType::HTML) {
        addLine(u"    max-width: 500px;");
    } else {
        addLine(u"    -webkit-tap-highlight-color: rgba(0,0,0,0);");
        addLine(u"    -webkit-tap-highlight-color: transparent;");
    }
    addLine(u"}");
    writeFixedRules();
}

/// Every style of the configuration except the interface styles, colour words resolved for
/// the current theme. The layout text size goes into this page's copy of "body.layout": a page
/// writer leaves the configuration's own styles as they are.
void LayoutDisplayWriter::writeStyleRules() {
    Config& config = getConfig();
    common::Styles& styles = config.getStyles();
    // A size of 0 or less leaves this pointer null. It then matches no style in the loop, and all
    // are written unchanged.
    const common::Style* bodyLayout = config.getLayoutFontSize() > 0 ? styles.getStyle(kBodyLayoutStyle).get() : nullptr;
    const String& theme = config.getCurrentColorTheme();
    common::CssRuleStyle ruleStyle = mExportType == common::ExportType::HTML ? common::CssRuleStyle::MULTI_LINE
                                                                               : common::CssRuleStyle::SINGLE_LINE;
    String rule;
    for (const auto& style : styles) {
        const String& name = style->getName();
        if (StringUtils::isBlank(name) || name.startsWith(u"ui.")) continue;
        // Compared by address: the pointer came from the same collection that the loop walks.
        if (style.get() == bodyLayout) {
            // The change is made on a copy. With a layout size of 18, the copy's rule carries a
            // font-size of 18px while the configured style keeps its own.
            common::Style sized(*style);
            sized.addOrModifyDeclaration(u"font-size", String::number(config.getLayoutFontSize()) + u"px");
            sized.getCssRule(&config.getColorDefs(), theme, ruleStyle, rule);
        } else {
            style->getCssRule(&config.getColorDefs(), theme, ruleStyle, rule);
        }
        while (rule.endsWith(u"\n") || rule.endsWith(u"\r")) rule = rule.substring(0, rule.length() - 1);
        addLine(rule);
    }
}

void LayoutDisplayWriter::writeFixedRules() {
    const String side = isAppRtl() ? u"left" : u"right";
    // The escape ends in a space, which CSS takes as its end; without it, a following letter such
    // as "b" would be read as another hex digit.
    const String font = neutraliseForCss(getCurrentInterfaceLanguageFontFamily());
    // Overflow must stay visible for an open menu to hang below its block. The position and
    // z-index make each block a stacking context of its own.
    addLine(u".layout-item-block { overflow: visible !important; position: relative; z-index: 1; }");
    // The menu's z-index of 30 counts only inside its block. Without lifting the block from 1 to
    // 20, the blocks after it would be painted over the open menu.
    addLine(u".layout-item-menu-open { z-index: 20 !important; }");
    addLine(String(u".layout-dropdown { float: ") + side +
            u"; position: relative; display: inline-block; margin-top: 8px; margin-" + side + u": 8px; }");
    addLine(u".layout-dropbtn { color: gray; border: none; cursor: pointer; display: inline-block; background: none; "
            u"padding: 0; margin: 0; }");
    addLine(u".layout-dropbtn-image { display: block; }");
    addLine(String(u".layout-dropdown-content { display: none; position: absolute;  font-family: ") + font + u"; " +
            side + u": 0; min-width: 140px; box-shadow: 0 8px 16px rgba(0,0,0,0.2); z-index: 30; }");
    addLine(u".layout-dropdown-content a { color: inherit; padding: 12px 16px; text-decoration: none; display: block; }");
    addLine(u".layout-dropdown-content a:hover, .layout-dropdown-content a:focus { background-color: #f1f1f1; }");
    // Must stay after the .layout-dropdown-content rule: both weigh the same, so the later display
    // value wins and the menu appears.
    addLine(u".show { display: block; }");
}

String LayoutDisplayWriter::getCurrentInterfaceLanguageFontFamily() const {
    auto language = getConfig().getCurrentInterfaceLanguage();
    return language != nullptr ? language->getFontFamily() : String(u"system");
}

} // namespace rizezivor
