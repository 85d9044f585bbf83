/*
 * Builds the page on which resource collections are switched on and off. getHtmlForResourceConfig
 * writes the head with fonts and styles, then the entries, then a script, which must come last
 * because it attaches its click handlers to entries already in the document. A running number ties
 * the parts together: "R-" and the number names an entry, "I-" and the number its picture. A tap
 * leads to the address "R-n", and changeCheckbox(n, value) swaps the picture. Markup and script
 * take their picture names from the same theme-dependent method.
 */
#include "rizezivor/writer/ResourceDisplayWriter.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

// The base class is initialised before the member, so it receives the pointer while it still holds
// the library; only then is it moved.
ResourceDisplayWriter::ResourceDisplayWriter(std::shared_ptr<AppLibrary> library)
    : common::BaseWriter(library, common::ExportType::APP), mLibrary(std::move(library)) {}

ResourceDisplayWriter::~ResourceDisplayWriter() = default;

Config& ResourceDisplayWriter::getConfig() const { return mLibrary->getConfig(); }

String ResourceDisplayWriter::getCheckboxImageFilename(bool checked) {
    // A dark theme needs the white pictures, a light one the black.
    const bool dark = getConfig().isDarkColorTheme();
    if (checked) return dark ? u"ic_checkbox_24_white.png" : u"ic_checkbox_24_black.png";
    return dark ? u"ic_checkbox_outline_24_white.png" : u"ic_checkbox_outline_24_black.png";
}

// With no interface language set, the page is laid out left to right.
bool ResourceDisplayWriter::isRTL() const {
    auto language = getConfig().getCurrentInterfaceLanguage();
    return language && language->getTextDirection().isRTL();
}

String ResourceDisplayWriter::getHtmlForResourceConfig(BookCollection& collection) {
    startHtml();
    writeHead();
    startBody(u"resource-config");
    // A "~" in the translated heading marks a place where the line must not break.
    addLine(div(u"resource-config-heading", getString(u"Resources_Config_Heading").replace(u"~", u"&nbsp;")));
    addLine(startDiv(u"resource-config-items"));
    const ResourceConfig& settings = collection.getResourceConfig();
    // Counts listed entries, not positions in the library. If the second of three collections is
    // unavailable, the others are 0 and 1, so whoever turns a number back into a collection must
    // apply the same filter in the same order.
    int entry = 0;
    for (const auto& resources : mLibrary->getResourceCollections()) {
        auto setting = settings.getResourceCollectionConfigFromId(resources->getId());
        // A collection that the settings don't mention is treated like an unavailable one.
        if (!setting || !setting->isAvailable()) continue;
        const String number = String(u"").appendNumber(entry);
        addLine(startDiv(u"resource-config-item", u"R-" + number));
        addLine(startDiv(isRTL() ? u"resource-config-checkbox-right" : u"resource-config-checkbox-left"));
        addLine(String(u"<span><img id=\"I-") + number + u"\" src=\"" +
                HtmlUtils::escapeHtml(getCheckboxImageFilename(setting->isDisplayed())) + u"\"></span>");
        addLine(endDiv());
        addLine(div(u"resource-config-title", HtmlUtils::escapeHtml(StringUtils::nullToEmpty(resources->getTitle()))));
        addLine(endDiv());
        ++entry;
    }
    addLine(endDiv());
    addLine(u"");
    addLine(u"");
    addLine(u"<script>");
    writeJavaScriptAtEndOfSetupQuestion();
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

void ResourceDisplayWriter::writeHead() {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<title>Resources</title>");
    writeStyles();
    endHead();
    addLine(u"");
}

void ResourceDisplayWriter::writeStyles() {
    startStyle();
    writeCssElements();
    endStyle();
}

void ResourceDisplayWriter::writeCssElements() {
    Config& config = getConfig();
    String fonts;
    writeFontsToCss(config.getFonts(), getFontDir(), fonts);
    getHtmlStringBuilder() += fonts;
    const String& theme = config.getCurrentColorTheme();
    String rule;
    for (const auto& style : config.getStyles()) {
        const String& name = style->getName();
        // Styles without a name and those whose name starts with "ui." are left out of the page.
        if (StringUtils::isBlank(name) || name.startsWith(u"ui.")) continue;
        // The rule comes back through the last argument; line ends at its tail are trimmed before
        // it is added as a line.
        style->getCssRule(&config.getColorDefs(), theme, common::CssRuleStyle::SINGLE_LINE, rule);
        while (rule.endsWith(u"\n") || rule.endsWith(u"\r")) rule = rule.substring(0, rule.length() - 1);
        addLine(rule);
    }
    addLine(u".resource-config-item { -webkit-tap-highlight-color: transparent; }");
}

void ResourceDisplayWriter::writeJavaScriptAtEndOfSetupQuestion() {
    const String ticked = getCheckboxImageFilename(true);
    const String empty = getCheckboxImageFilename(false);
    addLine(u"function onClickItem(event) {");
    // The class test in the setup loop below also matches the surrounding "resource-config-items"
    // div. Stopping the event at the entry keeps the same tap from being handled a second time
    // there.
    addLine(u"    event.stopPropagation();");
    addLine(u"    var element = event.target;");
    // A tap on the title climbs to the entry "R-3", while one on the picture stops at "I-3". Both
    // prefixes are two characters long, so substring(2) yields "3" either way. Outside the entries
    // the climb can end at the document, which has no id, and nothing happens.
    addLine(u"    while (element && element.id === '') { element = element.parentNode; }");
    addLine(u"    if (!element || !element.id) { return; }");
    addLine(u"    var index = element.id.substring(2);");
    addLine(u"    window.location = 'R-' + index;");
    addLine(u"}");
    addLine(u"function changeCheckbox(index, value) {");
    addLine(u"    var image = document.getElementById('I-' + index);");
    addLine(u"    if (!image) { return; }");
    // The names are fixed when the page is written, so after a change of theme the page has to be
    // built again.
    addLine(String(u"    image.src = value ? '") + ticked + u"' : '" + empty + u"';");
    addLine(u"}");
    addLine(u"(function () {");
    addLine(u"    var divs = document.getElementsByTagName('div');");
    addLine(u"    for (var i = 0; i < divs.length; i++) {");
    addLine(u"        if (divs[i].className.indexOf('resource-config-item') >= 0) {");
    addLine(u"            divs[i].addEventListener('click', onClickItem, false);");
    addLine(u"        }");
    addLine(u"    }");
    addLine(u"})();");
}

} // namespace rizezivor
