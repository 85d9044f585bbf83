// The fixed rules of the contents page's style sheet.
#include "rizezivor/writer/ContentsDisplayWriter.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/StyleGeneration.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "common/writer/BaseWriter.h"

#include <map>
#include <mutex>

namespace rizezivor {

using common::String;

namespace {

// One row of the table below. Both members point to string literals, so a row owns nothing and the
// table can be built at compile time. ContentsItemTouchColor stands in some declarations as a
// colour name, not as a CSS value; it needs a set of colour definitions when the rule is written
// out.
struct Rule {
    const char16_t* selector;
    const char16_t* declarations;
};

// The second rule for the horizontal image block adds its right margin to the first.
constexpr Rule kRules[] = {
        {u"div.contents-item-block-base", u"position: relative; cursor: pointer;"},
        {u"div.contents-item-block-base:hover", u"background-color: ContentsItemTouchColor;"},
        {u"div.contents-heading-block-base", u"position: relative;"},
        {u"div.contents-text-block-base", u"text-align: left;"},
        {u"div.contents-layout-horizontal", u"display: flex; flex-direction: row; align-items: center;"},
        {u"div.contents-layout-vertical", u"display: flex; flex-direction: column;"},
        {u"div.contents-layout-reverse", u"flex-direction: row-reverse"},
        {u"div.contents-layout-horizontal .contents-text-block", u"flex: 1 1 auto;"},
        {u"div.contents-layout-horizontal .contents-image-block", u"float:none; margin:0; flex:0 0 auto;"},
        {u"div.contents-layout-vertical .contents-image-block", u"float:none; margin:0; margin-bottom: 6px;"},
        {u"div.contents-layout-horizontal .contents-image-block", u"margin-right:12px;"},
        {u"div.contents-layout-horizontal.contents-layout-reverse .contents-image-block", u"margin-left:12px; margin-right:0;"},
        {u"img.contents-image", u"width:100%; height:auto; display:block;"},
        {u"div.contents-item-locked", u"position: relative; overflow: hidden;"},
        {u"div.contents-item-locked::after", u"content: ''; position: absolute; top: 0; right: 0; width: 0; height: 0; border-left: 50px solid transparent; border-top: 50px solid yellow; background-size: cover; border-width: 70px;"},
        {u"div.contents-item-locked-image", u"position:absolute; top:8px; right:8px; z-index:10;"},
        {u"div.contents-item-audio-image", u"position:absolute; bottom:8px; right:8px; width:24px; height:24px; z-index:10;"},
        {u"div.contents-verse-of-the-day-block", u"padding:0; overflow:hidden; position:relative; margin-bottom:10px;"},
        {u"img.contents-verse-of-the-day-image", u"width:100%; height:auto; display:block;"},
        {u"div.contents-verse-of-the-day-edit, div.contents-verse-of-the-day-share", u"position:absolute; bottom:10px; width:40px; height:40px; display:flex; align-items:center; justify-content:center; border:none; border-radius:50%; box-shadow:none; z-index:20;"},
        {u"div.contents-verse-of-the-day-edit", u"right:60px;"},
        {u"div.contents-verse-of-the-day-share", u"right:10px;"},
        {u"div.contents-verse-of-the-day-edit svg, div.contents-verse-of-the-day-share svg", u"width:24px; height:24px; display:block;"},
        {u"div.contents-carousel-row", u"overflow-x: auto; overflow-y: hidden; -webkit-overflow-scrolling: touch; white-space: nowrap; padding: 8px 0;"},
        {u"div.contents-carousel-inner", u"display: -webkit-flex; display: flex; -webkit-flex-direction: row; flex-direction: row; -webkit-flex-wrap: nowrap; flex-wrap: nowrap; -webkit-align-items: stretch; align-items: stretch; padding-right: 1px;"},
        {u"div.contents-carousel-item-block-base", u"flex: 0 0 auto; margin-right:10px; vertical-align: top; box-sizing: border-box; white-space: normal; cursor: pointer;"},
        {u"div.contents-carousel-item-block-base:hover", u"background-color: ContentsItemTouchColor;"},
        {u"div.contents-carousel-inner > .contents-carousel-item-block-base:last-child", u"margin-right: 0;"},
        {u".contents-carousel-inner.n1 .contents-carousel-item-block-base", u"width: calc((100% - (0 * 10px)) / 1.20);"},
        {u".contents-carousel-inner.n2 .contents-carousel-item-block-base", u"width: calc((100% - (1 * 10px)) / 2.20);"},
        {u".contents-carousel-inner.n3 .contents-carousel-item-block-base", u"width: calc((100% - (2 * 10px)) / 3.25);"},
        {u".contents-carousel-inner.n4 .contents-carousel-item-block-base", u"width: calc((100% - (3 * 10px)) / 4.30);"},
        {u".contents-carousel-inner.n5 .contents-carousel-item-block-base", u"width: calc((100% - (4 * 10px)) / 5.30);"},
        {u"div.contents-carousel-item-block img", u"width: 100%;"},
        {u"div.contents-carousel-item-text-block", u"padding-top: 6px; padding-bottom: 6px;"},
        {u"div.contents-carousel-item-title-block", u"display: block; width: 100%; white-space: normal; overflow-wrap: break-word; word-wrap: break-word;"},
        {u"div.contents-carousel-item-subtitle-block", u"padding-top: 4px; display: block; width: 100%; white-space: normal; overflow-wrap: break-word; word-wrap: break-word;"},
        {u"div.contents-grid-row", u"display: -webkit-box; display: -webkit-flex; display: flex; -webkit-flex-wrap: wrap; flex-wrap: wrap; justify-content: space-between; padding: 8px 0;"},
        {u"div.contents-grid-cols-1 .contents-grid-item-block", u"width: 100%;"},
        {u"div.contents-grid-cols-2 .contents-grid-item-block", u"width: calc((100% - 10px) / 2);"},
        {u"div.contents-grid-cols-3 .contents-grid-item-block", u"width: calc((100% - (2 * 10px)) / 3);"},
        {u"div.contents-grid-item-block-base", u"flex: 0 0 auto; box-sizing: border-box; cursor: pointer;"},
        {u"div.contents-grid-item-block-base:hover", u"background-color: ContentsItemTouchColor;"},
        {u"div.contents-grid-item-block-base img", u"width: 100%;"},
        {u"div.contents-grid-item-text-block", u"padding-top: 6px; padding-bottom: 6px;"},
        {u"div.contents-grid-item-title-block", u"display: block; width: 100%; white-space: normal; overflow-wrap: break-word; word-wrap: break-word;"},
        {u"div.contents-grid-item-subtitle-block", u"padding-top: 4px; display: block; width: 100%; white-space: normal; overflow-wrap: break-word; word-wrap: break-word;"},
        {u"div.contents-feed-heading", u"position: relative; cursor: pointer;"},
        {u"div.contents-feed-heading:hover", u"background-color: ContentsItemTouchColor;"},};

} // namespace

// Turns the table into styles in table order, and that order carries meaning: for the horizontal
// image block margin:0 has to come before margin-right:12px, since the shorthand coming later
// would reset the right margin to 0. The reversed layout's selector names one class more, so its
// margins win in the browser over both.
common::Styles ContentsDisplayWriter::getContentsSpecificStyles() {
    common::Styles styles;
    for (const Rule& rule : kRules) styles.addStyle(String(rule.selector), String(rule.declarations));
    return styles;
}

// Both fixedCss and getContentsCss read this one set. C++ runs the initialiser of a local static
// once even when several threads arrive together, and the reference stays good until the program
// ends.
const common::Styles& ContentsDisplayWriter::fixedStyles() {
    // Built once: reading the declarations runs the style patterns, which each page need not repeat.
    static const common::Styles styles = getContentsSpecificStyles();
    return styles;
}

// Returns a reference into the map, which callers may go on reading after the lock is released: a
// std::map does not move its entries when others are added, and nothing here erases or changes
// one. An erase added later would leave such callers with a dangling reference. The map grows by
// one text for each new pair of colour and form.
const String& ContentsDisplayWriter::fixedCss(const String& touchColor, common::CssRuleStyle ruleStyle) {
    // The fixed rules name one colour only, the touch colour: their text is made once for each
    // colour and form and put in every page.
    static std::mutex lock;
    static std::map<String, String> texts;
    // The form is part of the key because the same rules come out as different text in each:
    // #EEEEEE gives #EEEEEE|m for MULTI_LINE and #EEEEEE|s otherwise.
    const String key = touchColor + (ruleStyle == common::CssRuleStyle::MULTI_LINE ? u"|m" : u"|s");
    // Held while a missing text is built, so two threads asking for the same new colour do not
    // both build it, and no thread searches the map while another inserts.
    std::lock_guard<std::mutex> guard(lock);
    auto found = texts.find(key);
    if (found != texts.end()) return found->second;
    // A set made for this one text, with the touch colour as its only entry. The colour is entered
    // under Normal and the rules below are written for Normal too, so the two names have to agree.
    // The theme of the page plays no part, as the colour comes in ready as an argument.
    common::ColorDefs colors{String(u"contents")};
    auto touch = std::make_shared<common::ColorDef>(String(u"ContentsItemTouchColor"));
    touch->addColorMapping(String(u"Normal"), touchColor);
    colors.add(touch);
    String text(u"");
    String buffer;
    for (const auto& style : fixedStyles()) {
        text += style->getCssRule(&colors, String(u"Normal"), ruleStyle, buffer);
        text += common::BaseWriter::NEWLINE;
    }
    return texts.emplace(key, text).first->second;
}

namespace {

/// The configuration's rules as last written, and for what.
struct WrittenConfigurationCss {
    // These two addresses are compared and not followed, so the kept text does not need the
    // objects to live on. They start as null, which equals the address of no object: the first
    // call for a form therefore writes the text whatever the generation is.
    const common::Styles* styles = nullptr;
    const common::ColorDefs* colorDefs = nullptr;
    String theme;
    // Catches a style changed in place, where both addresses stay the same.
    std::uint64_t generation = 0;
    String text;
};

// Chooses the configuration styles that go into a contents page: body in any letter case, and
// names holding contents or feed. BODY and div.contents-title pass, while p.heading is turned away
// at the first test. Styles marked for the user interface stay out even when their name fits.
bool isContentsPageStyle(const common::Style& style) {
    const String& name = style.getName();
    // The name test first: it turns away most of the styles.
    const bool body = name.length() == 4 && name.equalsIgnoreCase(u"body");
    if (!body && name.indexOf(u"contents") < 0 && name.indexOf(u"feed") < 0) return false;
    return !common::StringUtils::isBlank(name) && !style.isUserInterfaceStyle();
}

} // namespace

// Appends the configuration's rules to out, from a kept text when nothing they depend on has
// changed. There is one slot for each form, so a SINGLE_LINE page does not push out the text kept
// for MULTI_LINE. A slot remembers just its last theme: pages that switch between two themes make
// it write anew at each switch.
void ContentsDisplayWriter::appendConfigurationCss(const common::Styles& styles, const common::ColorDefs& colorDefs,
                                                   const String& theme, common::CssRuleStyle ruleStyle, String& out) {
    static std::mutex lock;
    static WrittenConfigurationCss written[2];
    WrittenConfigurationCss& kept = written[ruleStyle == common::CssRuleStyle::MULTI_LINE ? 1 : 0];
    std::lock_guard<std::mutex> guard(lock);
    // Read after the page's own change (the font size), so that it counts.
    const std::uint64_t generation = common::StyleGeneration::current();
    if (kept.generation != generation || kept.styles != &styles || kept.colorDefs != &colorDefs || kept.theme != theme) {
        String text(u"");
        String buffer;
        for (const auto& style : styles) {
            if (!isContentsPageStyle(*style)) continue;
            text += style->getCssRule(&colorDefs, theme, ruleStyle, buffer);
            text += common::BaseWriter::NEWLINE;
        }
        // Writing resolves colours, which changes nothing, so the count read above still holds.
        kept = {&styles, &colorDefs, theme, generation, std::move(text)};
    }
    // Still under the lock: another thread could otherwise replace the text while it is copied
    // into out.
    out += kept.text;
}

// Writes the same fixed rules as fixedCss, but with the colours and theme the caller gives.
// Nothing is kept between calls, so the whole text is put together anew each time and belongs to
// the caller.
String ContentsDisplayWriter::getContentsCss(const common::ColorDefs* colorDefs, const String& theme) {
    String css(u"");
    String buffer;
    for (const auto& style : fixedStyles()) {
        css += style->getCssRule(colorDefs, theme, common::CssRuleStyle::SINGLE_LINE, buffer);
        css += common::BaseWriter::NEWLINE;
    }
    return css;
}

}  // namespace rizezivor
