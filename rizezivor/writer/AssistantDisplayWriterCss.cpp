// The assistant pages' styles: the publication's fonts and styles, then the pages' own rules.
#include "rizezivor/writer/AssistantDisplayWriter.h"

#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"

namespace rizezivor {

using common::String;

namespace {

const char16_t* const kBodies[] = {u"body.assistant-tasks", u"body.assistant-response", u"body.assistant-chat"};

// The whole name must match, so a longer selector that merely begins with one of these bodies
// keeps its own size.
bool isBodyRule(const String& name) {
    for (const char16_t* body : kBodies) {
        if (name == body) return true;
    }
    return false;
}

} // namespace

// Writes bare rules and must run between startStyle and endStyle. The pages' own rules come after
// the configured styles, so at equal specificity they win.
void AssistantDisplayWriter::writeCssElements() {
    Config& config = getConfig();
    String fonts;
    writeFontsToCss(config.getFonts(), getFontDir(), fonts);
    getHtmlStringBuilder() += fonts;
    const String& theme = config.getCurrentColorTheme();
    const int size = config.getContentsFontSize();
    String rule;
    // The contents text size goes into this page's copies of the body rules only.
    for (const auto& style : config.getStyles()) {
        const String& name = style->getName();
        // Styles without a name have no selector to write, and names starting with "ui." are kept
        // out of these pages.
        if (common::StringUtils::isBlank(name) || name.startsWith(u"ui.")) continue;
        if (size > 0 && isBodyRule(name)) {
            // The style belongs to the shared configuration, so the size is set on a copy.
            // Changing the original would carry this page's size over to other users of the style.
            // A size of 18 gives "18px"; zero or less leaves the configured size alone.
            common::Style sized(*style);
            sized.addOrModifyDeclaration(u"font-size", String::number(size) + u"px");
            sized.getCssRule(&config.getColorDefs(), theme, common::CssRuleStyle::SINGLE_LINE, rule);
        } else {
            style->getCssRule(&config.getColorDefs(), theme, common::CssRuleStyle::SINGLE_LINE, rule);
        }
        while (rule.endsWith(u"\n") || rule.endsWith(u"\r")) rule = rule.substring(0, rule.length() - 1);
        // A rule placed inside the style element must not be able to close it.
        addLine(rule.replace(u"<", u"\\3C "));
    }
    // Colours are given by name, such as DividerColor, which CSS does not know, so these rules
    // also go through getCssRule with the colour definitions and theme. The separate rule for
    // hidden chat controls is needed because "div.assistant-chat-controls" is more specific than
    // ".hidden" and its display:flex would win. The controls are fixed and take up no room in the
    // page, hence the 90px of bottom padding while the task chat is active. The input's 44px of
    // right padding clears the send button, which covers 8 + 32 = 40px.
    const std::pair<const char16_t*, const char16_t*> own[] = {
        {u".visible", u"display: block;"},
        {u".hidden", u"display: none;"},
        {u"div.assistant-chat-controls", u"position:fixed; left:0; right:0; bottom:0; display:flex; flex-direction:column; background-color:AssistantBackgroundColor; box-shadow:0 -2px 6px ToolbarShadowColor;"},
        {u"div.assistant-chat-controls.hidden", u"display:none;"},
        {u"body.assistant-response.task-chat-active", u"padding-bottom:90px;"},
        {u"div.assistant-input-bar", u"padding:12px 4%; display:flex; align-items:center;"},
        {u"div.assistant-input-wrapper", u"flex:1; position:relative; display:flex; align-items:center;"},
        {u"input.assistant-input", u"width:100%; font-size:90%; padding:10px 44px 10px 12px; border-radius:16px; border:1px solid; border-color:DividerColor; box-sizing:border-box;"},
        {u"input.assistant-input:focus", u"outline:none; border-color:HintColor; box-shadow:none;"},
        {u"div.assistant-send-button", u"position:absolute; right:8px; top:50%; transform:translateY(-50%); width:32px; height:32px; border-radius:16px; display:flex; align-items:center; justify-content:center; cursor:pointer; user-select:none; color:AssistantButtonTextColor; background-color:AssistantButtonColor; box-shadow:0 0 5px -1px ToolbarShadowColor;"},
        {u".assistant-send-button .assistant-send-icon", u"width: 18px; height: 18px; fill: currentColor;"},
        {u".assistant-send-button .assistant-send-icon-stop", u"display: none;"},
        {u".assistant-send-button.busy .assistant-send-icon-send", u"display: none;"},
        {u".assistant-send-button.busy .assistant-send-icon-stop", u"display: inline;"},
        {u"hr.assistant-response-hr", u"border:none; border-top:1px solid; border-color:DividerColor; margin:0.8em 0;"},
        {u".assistant-cursor", u"display:inline-block; width:0.7em; height:0.7em; font-weight:bold; background-color:TextColor; margin-left:0.2em; margin-right:0.2em; animation:blink 1.5s infinite;"},
    };
    for (const auto& [selector, declarations] : own) {
        const common::Style style{String(selector), String(declarations)};
        style.getCssRule(&config.getColorDefs(), theme, common::CssRuleStyle::SINGLE_LINE, rule);
        while (rule.endsWith(u"\n") || rule.endsWith(u"\r")) rule = rule.substring(0, rule.length() - 1);
        addLine(rule);
    }
    // Written directly because keyframes are not a selector with declarations. The name must match
    // the animation in the ".assistant-cursor" rule, or the cursor stands still.
    addLine(u"@keyframes blink { 0% { opacity: 1; } 50% { opacity: 0; } 100% { opacity: 1; } }");
}

} // namespace rizezivor
