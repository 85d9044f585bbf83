/*
 * Builds the CSS of a page: fixed rules for videos, collapsible blocks and exported pages, and
 * computed rules for resource collections and verse-by-verse columns. The methods append to the
 * buffer they are given, either line by line or through CssBlockWriter, while writeStyles puts the
 * output of writeCssElements into a style element. Values come from the configuration, the library
 * and the collections, with fallbacks where a font, size or direction is not set. The order of the
 * rules matters wherever two selectors of equal weight set the same property, because the later
 * rule wins.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/config/CommonStyleName.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/writer/display/CssBlockWriter.h"

#include <cmath>
#include <limits>

namespace rizezivor {

using common::String;
using common::StringUtils;

// addStylesForHtmlExport builds its selectors from this value, such as ".txs:hover", so the rules
// follow a change of the name.
const String DisplayWriter::CLASSNAME_TEXT_SECTION{u"txs"};
const String DisplayWriter::CLASSNAME_SELECTABLE_TEXT{u"seltxt"};
// The export rules spell ".selected" out instead of using this constant, so the two have to be
// changed together.
const String DisplayWriter::CLASSNAME_SELECTED_TEXT{u"selected"};
const String DisplayWriter::HLS_SCRIPT_FILENAME{u"js/hls.min.js"};

namespace {

const String kFontFamily{u"font-family"};
const String kBackgroundColor{u"background-color"};
// This style and the next are looked up in each resource collection's own styles, not in those of
// the page.
const String kResourceTitleStyle{u".title"};
const String kResourceContentStyle{u".content"};

// The container has no height of its own; its bottom padding makes the space, because a percentage
// padding is measured against the width. 56.25% is 9/16, so a block 480px wide gets 270px of
// height. The frame, video or image is positioned absolutely to lie over that padding.
constexpr const char16_t* kVideoRules[] = {
    u"",
    u".video-container { position:relative; height:0; overflow:hidden; background-size:contain; "
    u"background-repeat:no-repeat; background-position:center; }",
    u".video-16-9 { padding-bottom:56.25%; }",
    u".video-youtube { padding-top:0px; }",
    u".video-vimeo { padding-top:0px; }",
    u".video-jesus { padding-top:0px; padding-bottom: calc(56.25% + 16px); background-position: 8px 8px; "
    u"background-size: calc(100% - 16px);}",
    u".video-container iframe, .video-container object, .video-container embed { position:absolute; top:0; "
    u"left:0; width:100%; height:100%; }",
    u".video-container video { position:absolute; top:0; left:0; width:100%; height:100%; }",
    u".video-container img { max-height:100%; max-width:100%; width:18%; height:auto; position:absolute; top:0; "
    u"bottom:0; left:0; right:0; margin:auto; opacity:0.8; }",
    u"",
    u"@media (min-width: 500px) {",
    u"    div.video-block {",
    u"        max-width: 480px;",
    u"        margin-left: auto;",
    u"        margin-right: auto;",
    u"    }",
    u"}",
};

// A closed element has a max-height of 0, and opening it means raising max-height, the one
// property the transition animates. The doubled backslashes leave a CSS escape in the output:
// \002B is a plus sign, \2212 a minus sign. ".active:after" weighs the same as
// ".collapsible-button:after", so it must come later for an open block to show the minus.
constexpr const char16_t* kCollapsibleRules[] = {
    u".collapsible-button { cursor: pointer; padding: 10px; width: 100%; border: none; text-align: left; "
    u"outline: none; }",
    u".collapsible-button:after { content: '\\002B'; color: white; font-weight: bold; float: right; "
    u"margin-left: 5px; }",
    u".active:after { content: '\\2212'; }",
    u".collapsible-element { padding: 0; max-height: 0; overflow: hidden; transition: max-height 0.2s ease-out; }",
};

/// The toolbar values of an exported page; a progressive web app takes its colours and
/// tighter spacing from the configuration.
struct ExportToolbarSettings {
    String topBarColor{u"#FAFAFA"};
    String bottomBarColor{u"#FAFAFA"};
    // There is no default because the page background is written for a progressive web app alone.
    String pageBackground;
    String buttonPadding{u"2px"};
    String buttonSideMargin{u"2px"};
    String selectorOuterGap{u"12px"};
};

// An ordinary export returns early with the defaults, so the configured bar colours do not reach
// it. In a progressive web app the outer gap of the selectors falls from 12px to 4px and the
// button padding and margins from 2px to 0.
ExportToolbarSettings exportToolbarSettings(bool pwa, Config& config) {
    ExportToolbarSettings settings;
    if (!pwa) return settings;
    settings.topBarColor = config.getStylePropertyColorValue(common::CommonStyleName::UI_ACTION_BAR, kBackgroundColor);
    settings.bottomBarColor = config.getStylePropertyColorValue(StyleName::UI_AUDIO_BAR, kBackgroundColor);
    settings.pageBackground = config.getStylePropertyColorValue(common::CommonStyleName::UI_BACKGROUND, kBackgroundColor);
    settings.buttonPadding = u"0px";
    settings.buttonSideMargin = u"0px";
    settings.selectorOuterGap = u"4px";
    return settings;
}

/// A selector's declarations: the ".button" frame, the selector's own margins, the text.
CssBlockWriter::Declarations selectorDeclarations(const String& marginLeft, const String& marginRight) {
    // These declarations are written under id selectors, which outrank the ".button" class. An
    // element that has both keeps the 2px padding given here even when the button padding is 0.
    return {u"-webkit-border-radius: 4px",
            u"-moz-border-radius: 4px",
            u"border-radius: 4px",
            u"border: solid 1px #CCCCCC",
            u"background: #F0F0F0",
            u"padding: 2px",
            u"margin-left: " + CssBlockWriter::cssValue(marginLeft),
            u"margin-right: " + CssBlockWriter::cssValue(marginRight),
            u"text-decoration: none",
            u"color: #808080",
            u"font-weight: bold",
            u"cursor: pointer"};
}

/// The font-size percentage of a column against the main text, truncated toward zero;
/// none when the main size is not positive (no division by zero) or the result is out of range.
std::optional<long long> fontSizePercent(std::int32_t size, std::int32_t baseSize) {
    if (baseSize <= 0) return std::nullopt;
    // The product is formed in double, so size * 100 cannot overflow a 32-bit integer. A size of
    // 14 against 18 gives 77.78, which becomes 77.
    const double percent = std::trunc(static_cast<double>(size) * 100.0 / static_cast<double>(baseSize));
    // The check has to come before the cast, since converting a double that does not fit the
    // integer type is undefined. With a base of 1, a size of 21474837 already exceeds the limit
    // and gives none.
    if (!std::isfinite(percent) || std::fabs(percent) > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<long long>(percent);
}

} // namespace

void DisplayWriter::writeStyles(const BookCollectionPtr& collection, const BookPtr& book) {
    addLine(u"<style type=\"text/css\">");
    writeCssElements(mHtml, collection, book);
    addLine(u"</style>");
}

void DisplayWriter::addVideoStylesToCss(String& sb) {
    // The entries are written in table order, and the media query at the end spans several of
    // them, so they must stay in sequence.
    for (const char16_t* line : kVideoRules) addLine(sb, line);
}

void DisplayWriter::addCollapsibleStylesToCss(String& sb) {
    for (const char16_t* line : kCollapsibleRules) addLine(sb, line);
}

void DisplayWriter::addResourceCollectionStylesToCss(String& sb, common::Styles* styles) {
    if (!mLibrary->hasResourceCollections()) return;
    common::ColorDefs& colorDefs = mConfig->getColorDefs();
    const String colorTheme = mConfig->getCurrentColorTheme();
    for (const auto& resource : mLibrary->getResourceCollections()) {
        // The same class-safe id as the class names of the resource blocks.
        const String prefix = u".resource-" + toSafeClassName(resource->getId());
        common::Styles& own = resource->getStyles();
        // The font of the collection's title style comes first, then the font of the page's body
        // style. When both are blank no font rule is written and the title inherits its font. The
        // styles pointer may be null, which merely skips the second step.
        String font = own.getOrAddStyle(kResourceTitleStyle)->getPropertyValue(kFontFamily);
        if (StringUtils::isBlank(font) && styles != nullptr) {
            auto body = styles->getStyle(u"body");
            font = body ? body->getPropertyValue(kFontFamily) : String();
        }
        if (StringUtils::isNotBlank(font)) {
            const String declaration = u"font-family: " + CssBlockWriter::cssValue(font);
            addLine(sb, prefix + u"-title { " + declaration + u" }");
            // startCollapsibleBlock shows a title either in a title div or on the button, so both
            // class names get the same font.
            addLine(sb, prefix + u"-collapsible-button { " + declaration + u" }");
        }
        const String declarations = own.getOrAddStyle(kResourceContentStyle)
                                        ->getDeclarationsString(&colorDefs, colorTheme, common::CssRuleStyle::SINGLE_LINE);
        // Unlike the font rules, the content rule is written for each resource collection, even
        // when there are no declarations to put in it.
        addLine(sb, prefix + u"-content { " + CssBlockWriter::styleElementText(declarations) + u" }");
    }
}

void DisplayWriter::addVerseByVerseStylesToCss(String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                                               common::ColorDefs* colorDefs, const String& colorTheme,
                                               const common::CssRuleStyle& ruleStyle) {
    // The main collection is needed because its default text size is the 100% against which the
    // columns are measured.
    if (!(mConfig->getLayoutMode() == LayoutMode::VERSE_BY_VERSE) || !collection) return;
    const auto& current = mLibrary->getCurrentBookCollections();
    const std::int32_t baseSize = collection->getStylesInfo().getDefaultTextSize();
    String buffer;
    // The first collection gets no rule, so numbering starts at 1. The index becomes part of the
    // class name and must agree with the position that writeVerseByVerseContentForVerse counts:
    // the second collection is "verse-by-verse-1" in both. An empty column is skipped but keeps
    // its number.
    for (int i = 1; i < current.size(); ++i) {
        const auto& column = current.get(i);
        if (!column) continue;
        // The rule is made from a copy: a page leaves the configuration's styles as they are.
        const String selector = u"div.verse-by-verse-" + String::number(i);
        auto configured = mConfig->getStyles().getStyle(selector);
        common::Style style = configured ? common::Style(*configured) : common::Style(selector);

        // The column's font may depend on its own edition of the book, which can be missing. A
        // blank font falls back to the first configured one; if that is blank too, a font-family
        // from the configured style stays in force.
        const BookPtr columnBook = book ? column->getBook(book->getBookId()) : nullptr;
        String font = column->getSelectedTextFontFamily(columnBook.get());
        if (StringUtils::isBlank(font) && mConfig->hasFonts()) font = mConfig->getFonts().getFirst()->getFamily();
        if (StringUtils::isNotBlank(font)) style.addOrModifyDeclaration(kFontFamily, CssBlockWriter::cssValue(font));

        // A column default of 16 against a main default of 20 gives "80%". Without a usable
        // percentage, any font-size of the configured style is left as it is.
        if (auto percent = fontSizePercent(column->getStylesInfo().getDefaultTextSize(), baseSize)) {
            style.addOrModifyDeclaration(u"font-size", String::number(*percent) + u"%");
        }
        const auto& direction = column->getStylesInfo().getTextDirection();
        // The direction is written even when the column sets none. CSS direction is inherited, so
        // a left-to-right column under a right-to-left main text would otherwise run the wrong
        // way.
        style.addOrModifyDeclaration(u"direction", direction.value_or(common::TextDirection::LEFT_TO_RIGHT).getText());
        addLine(sb, style.getCssRule(colorDefs, colorTheme, ruleStyle, buffer));
    }
}

void DisplayWriter::addStylesForHtmlExport(String& sb, const BookCollectionPtr& collection) {
    const bool rtl = collection && collection->isTextDirectionRTL();
    const ExportToolbarSettings settings = exportToolbarSettings(isPwa(), *mConfig);
    CssBlockWriter css(sb);
    if (isPwa()) {
        addLine(sb, u"");
        addLine(sb, u"@media(max-width: 368px) {");
        addLine(sb, u"    .navigation-top span {");
        addLine(sb, u"        font-size: 14px;");
        addLine(sb, u"    }");
        addLine(sb, u"}");
        // The second body rule below sets just the side margins, so this background remains in
        // force beside it.
        css.rule(u"body", {u"background-color: " + CssBlockWriter::cssValue(settings.pageBackground)});
    }
    addLine(sb, u"");
    css.rule(u"body", {u"margin-left: 0", u"margin-right: 0"});
    // The bar's z-index of 2000 keeps it above the book and chapter menus, which have 999.
    css.rule(u"#toolbar-top", {u"background: " + CssBlockWriter::cssValue(settings.topBarColor),
                               u"border-bottom: 1px solid #DDD", u"-moz-box-shadow: 0 5px 5px -5px #CCC",
                               u"-webkit-box-shadow: 0 5px 5px -5px #CCC", u"box-shadow: 0 5px 5px -5px #CCC",
                               u"top: 0px", u"width: 100%", u"position: fixed", u"z-index: 2000",
                               u"text-align: center"});
    // Both toolbars have a fixed position and take no room in the page flow, so the margins keep
    // the text clear of them: 150px below, and 80px above when the top toolbar is shown, otherwise
    // 20px.
    css.rule(u"#content", {u"max-width: 800px", u"height: auto", u"padding-left: 5%", u"padding-right: 5%",
                           isTopHtmlToolbarDisplayed() ? u"margin: 80px auto 150px" : u"margin: 20px auto 150px"});
    css.rule(u"#toolbar-bottom", {u"background: " + CssBlockWriter::cssValue(settings.bottomBarColor),
                                  u"border-top: 1px solid #DDD", u"-moz-box-shadow: 0 -5px 5px -5px #CCC",
                                  u"-webkit-box-shadow: 0 -5px 5px -5px #CCC", u"box-shadow: 0 -5px 5px -5px #CCC",
                                  u"bottom: 0px", u"width: 100%", u"position: fixed", u"text-align: center"});
    css.rule(u".audio-player", {u"padding-top: 20px", u"padding-bottom: 12px"});
    css.rule(u".navigation-top", {u"text-align: center", u"padding-top: 16px", u"padding-bottom: 10px"});
    css.rule(u".button", {u"-webkit-border-radius: 4px", u"-moz-border-radius: 4px", u"border-radius: 4px",
                          u"border: solid 1px #CCCCCC", u"background: #F0F0F0",
                          u"padding: " + settings.buttonPadding, u"margin-left: " + settings.buttonSideMargin,
                          u"margin-right: " + settings.buttonSideMargin, u"text-decoration: none",
                          u"color: #808080", u"font-family: Arial, Helvetica, sans-serif", u"font-weight: bold",
                          u"cursor: pointer"});
    css.rule(u".button:hover", {u"background: #DDDDDD"});
    css.rule(u".button a:link, .button a:visited", {u"text-decoration: none", u"color: #808080", u"font-weight: bold"});
    css.rule(u".selectable", {u"cursor: pointer"});
    const String textSection = u"." + CLASSNAME_TEXT_SECTION;
    // With two classes and a pseudo-class this selector outweighs the next two, so a selected
    // section under the pointer turns #FFFF20 although ".txs:hover" comes later. Those two weigh
    // the same as each other.
    css.rule(textSection + u".selected:hover", {u"background-color: #FFFF20", u"cursor: pointer"});
    css.rule(textSection + u".selected", {u"background-color: #FFFF99"});
    css.rule(textSection + u":hover", {u"background-color: #EEEEEE", u"cursor: pointer"});
    css.rule(u".tooltipster-theme", {u"border-radius: 5px", u"background: #fff",
                                     u"box-shadow: 0px 0px 14px rgba(0,0,0,0.3)", u"color: #2c2c2c"});
    css.rule(u".tooltipster-theme .tooltipster-content", {u"font-family: font1, 'Arial', sans-serif",
                                                          u"font-size: 15px", u"line-height: 16px",
                                                          u"padding: 8px 10px"});
    // The two selectors stand together, with the wide gap on their outer sides.
    const String& gap = settings.selectorOuterGap;
    // From left to right, the book selector comes first and has the gap on its left, for example
    // 12px left and 2px right, while the chapter selector has 2px left and 12px right. For a
    // right-to-left collection the pairs are exchanged, which keeps the wide gaps on the outside.
    css.rule(u"#book-selector", rtl ? selectorDeclarations(u"2px", gap) : selectorDeclarations(gap, u"2px"));
    css.rule(u"#book-selector a", {u"text-decoration:none", u"color: inherit"});
    css.rule(u"#book-selector:hover", {u"background-color: #DDDDDD", u"cursor: pointer"});
    css.rule(u"#chapter-selector", rtl ? selectorDeclarations(gap, u"2px") : selectorDeclarations(u"2px", gap));
    css.rule(u"#chapter-selector a", {u"text-decoration:none", u"color: inherit"});
    css.rule(u"#chapter-selector:hover", {u"background-color: #DDDDDD", u"cursor: pointer"});
    addCssForHtmlBookAndChapterMenus(sb);
}

void DisplayWriter::addCssForHtmlBookAndChapterMenus(String& sb) {
    // A menu starts hidden but keeps its layout, since visibility, unlike display: none, leaves
    // the box its size. Whatever opens it has to set the visibility and the position.
    const CssBlockWriter::Declarations menu{u"position: absolute",
                                            u"visibility: hidden",
                                            u"overflow: auto",
                                            u"border: 1px solid #D0D0D0",
                                            u"background-color: #F9F9F9",
                                            u"padding: 5px",
                                            u"-webkit-box-shadow: 2px 2px 5px 0px #e0e0e0",
                                            u"-moz-box-shadow: 2px 2px 5px 0px #e0e0e0",
                                            u"box-shadow: 2px 2px 5px 0px #e0e0e0",
                                            u"z-index: 999"};
    // As a block of full width the link fills the content width of its item, so a click beside the
    // words still follows it.
    const CssBlockWriter::Declarations linkInItem{u"text-decoration:none", u"color: inherit", u"width: 100%",
                                                  u"display: block"};
    const CssBlockWriter::Declarations hover{u"background-color: #DDDDDD", u"cursor: pointer"};
    CssBlockWriter css(sb);
    css.rule(u"#book-menu", menu);
    css.rule(u"#chapter-menu", menu);
    css.rule(u".book-menu-item", {u"color: black", u"padding-left: 6px", u"padding-right: 6px", u"padding-top: 4px",
                                  u"padding-bottom: 4px"});
    css.rule(u".book-menu-item a", linkInItem);
    css.rule(u".book-menu-item:hover", {u"background-color: #EEEEEE", u"cursor: pointer"});
    css.rule(u".chapter-table", {u"table-layout: fixed", u"width: 100%", u"border: none"});
    css.rule(u".chapter-menu-cell", {u"padding-left: 2px", u"padding-right: 2px"});
    css.rule(u".chapter-menu-item", {u"text-align: center", u"color: black", u"background-color: #EEEEEE",
                                     u"width: 100%", u"display: block", u"border: 1px solid #E0E0E0",
                                     u"padding: 6px 0px 6px 0px"});
    css.rule(u".chapter-menu-item a", linkInItem);
    // Chapter items already have the background #EEEEEE, which is the hover colour of book items;
    // they need the darker shade for hovering to show.
    css.rule(u".chapter-menu-item:hover", hover);
    css.rule(u".intro-menu-item", {u"color: black", u"background-color: #EEEEEE", u"text-align: center",
                                   u"border: 1px solid #E0E0E0", u"padding: 4px 6px 4px 6px",
                                   u"margin: 2px 2px 2px 4px"});
    css.rule(u".intro-menu-item a", linkInItem);
    css.rule(u".intro-menu-item:hover", hover);
}

// The answer is the same for whichever file is asked about.
bool DisplayWriter::isCssFileIncluded(const String&) { return true; }

} // namespace rizezivor
