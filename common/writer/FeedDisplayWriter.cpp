/*
 * Builds the HTML pages for a news feed: one page listing the items as tappable blocks, or one
 * page showing a single item with its content and a website button. Both page methods run the same
 * sequence on the inherited page buffer: head with styles, body, then a script at the end that
 * wires the taps. Publisher text passes through escaping or safeFragment before it reaches the
 * page, and pictures come from the list of image file names held by the writer. The export type
 * decides the CSS layout and where a tapped item leads.
 */
#include "common/writer/FeedDisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/font/FontHandling.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/media/Feed.h"
#include "common/media/FeedImageFilenameHelper.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"

namespace common {

namespace {

const String kAndroidAssets{u"file:///android_asset"};

/// The handlers read the element they are registered on (e.currentTarget), never the element
/// tapped, so an id inside a publisher's fragment cannot choose the code that is sent.
const char16_t* const kButtonScript[] = {
    u"function onClickButton(e) {",
    u"    var target = e.currentTarget;",
    u"    target.dataset.navigating = 'true';",
};

// Matches by substring of the class name, so a block with "feed-item feed-item-base" gets the item
// handler and "feed-button" the button handler. The class names written by addFeedItem and
// getHtmlForFeedItem must keep these parts, or taps do nothing.
const char16_t* const kOnLoadScript[] = {
    u"window.onload = function() {",
    u"    els = document.getElementsByTagName('div');",
    u"",
    u"    for (var i = 0; i < els.length; i++) {",
    u"        if (els[i].className.indexOf('feed-item-base') >= 0) {",
    u"            els[i].addEventListener('click', onClickItem, false);",
    u"        }",
    u"        else if (els[i].className.indexOf('feed-button') >= 0) {",
    u"            els[i].addEventListener('click', onClickButton, false);",
    u"        }",
    u"    }",
    u"",
    u"    setupHoverBlocks('.feed-item-base');",
    u"    setupHoverBlocks('.feed-button');",
    u"",
    u"}",
};

// Allow-list for text placed between single quotes in the script. "#FFCC00" and "rgba(0, 0, 0,
// 0.5)" pass, while a quote, backslash, semicolon or angle bracket fails, so the text cannot end
// the string literal. Empty text passes.
bool isPlainColorText(const String& color) {
    for (char16_t c : color.view()) {
        bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!letter && c != u'#' && c != u'(' && c != u')' && c != u',' && c != u'.' && c != u' ' && c != u'%') {
            return false;
        }
    }
    return true;
}

// Cuts at whichever of the two marks comes first: for "a.jpg?w=300#top" the marks are at 5 and 11,
// so the result is "a.jpg". Without a mark the whole address is returned.
String addressPath(const String& url) {
    int end = url.length();
    for (char16_t stop : {u'?', u'#'}) {
        int at = url.indexOf(stop);
        if (at >= 0 && at < end) end = at;
    }
    return url.substring(0, end);
}

}  // namespace

FeedDisplayWriter::FeedDisplayWriter(std::shared_ptr<AppDefinition> appDefinition, ExportType exportType)
    : BaseWriter(std::move(appDefinition), exportType) {}

// With no list set, a shared empty list is returned, so callers can loop without a check and the
// reference stays valid after the call.
const StringList& FeedDisplayWriter::getImageFilenames() const {
    static const StringList kNone;
    return mImageFilenames ? *mImageFilenames : kNone;
}

String FeedDisplayWriter::getHtmlForFeed(const Feed& feed) {
    startHtml();
    addHeadForFeedHtml(feed);
    startBody(u"feed");
    addLine(u"<div id=\"feed-container\">");
    int n = 1;
    for (const auto& item : feed.getItems()) {
        // A null item takes no number: for an item, a null and another item the ids are F-1 and
        // F-2. Code that maps an id back to an item has to skip nulls in the same way.
        if (!item) continue;
        addLine(u"");
        addFeedItem(getHtmlStringBuilder(), *item, u"F-" + String::number(n++));
    }
    addLine(u"</div>");
    addLine(u"<script>");
    writeJavaScriptAtEnd(feed);
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

String FeedDisplayWriter::getHtmlForFeedItem(const Feed& feed, const FeedItem& item) {
    startHtml();
    addHeadForFeedHtml(feed);
    startBody(u"feed");
    addLine(u"<div id=\"feed-container\">");
    addLine(u"");
    addPictureAndTitle(getHtmlStringBuilder(), item);
    if (item.hasContentEncoded()) {
        String content = safeFragment(item.getContentEncoded());
        if (item.hasImageUrl()) {
            // The picture's name without its query, so that a sized copy in the content goes too.
            content = HtmlUtils::removeImgByFilename(content, StringUtils::filenameWithoutPath(addressPath(item.getImageUrl())));
        }
        // Sizes fixed by the publisher are dropped, leaving the dimensions of frames and pictures
        // to the style sheet.
        content = HtmlUtils::removeWidthHeightAttributes(content, u"iframe");
        content = HtmlUtils::removeWidthHeightAttributes(content, u"img");
        addLine(u"  <div class=\"feed-content\">" + content + u"</div>");
    }
    // The interface string is publisher text too: entities it holds still show as intended.
    // Its English default belongs to the scripture tables, so a common app falls back here.
    String text = getAppString(CommonStringId::BUTTON_VISIT_WEBSITE);
    // A result equal to the string's own id counts as no text, just like a blank one.
    if (StringUtils::isBlank(text) || text == CommonStringId::BUTTON_VISIT_WEBSITE) text = String(u"Visit Website");
    String button = HtmlUtils::escapePlainTextForHtml(text);
    addLine(div(u"feed-button", u"FEED-website", button));
    addLine(u"</div>");
    addLine(u"<script>");
    writeJavaScriptAtEnd(feed);
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

// The description is kept as markup after cleaning, whereas the title is escaped as plain text.
// The id on the outer block is what the tap handler reads.
void FeedDisplayWriter::addFeedItem(String& builder, const FeedItem& item, const String& id) {
    addLine(builder, u"<div class=\"feed-item feed-item-base\" id=\"" + HtmlUtils::escapeHtml(id) + u"\">");
    addPictureAndTitle(builder, item);
    if (item.hasDescription()) {
        addLine(builder, u"  <div class=\"feed-description\">" + safeFragment(item.getDescription()) + u"</div>");
    }
    addLine(builder, u"</div>");
}

void FeedDisplayWriter::addPictureAndTitle(String& builder, const FeedItem& item) {
    String source = getRenderableImageSource(item);
    if (StringUtils::isNotBlank(source)) {
        addLine(builder, u"  <div class=\"feed-image-block\">");
        addLine(builder, u"     <img class=\"feed-image\" src=\"" + HtmlUtils::escapeHtml(source) + u"\">");
        addLine(builder, u"  </div>");
    }
    if (item.hasTitle()) {
        addLine(builder, u"  <div class=\"feed-title\">" + HtmlUtils::escapePlainTextForHtml(item.getTitle()) + u"</div>");
    }
}

String FeedDisplayWriter::safeFragment(const String& html) {
    // The item's own code is the only id a tap may send.
    String safe = HtmlUtils::sanitizeHtmlFragmentWithoutIds(html);
    // A null result becomes empty text, so callers can join it into a line directly.
    return safe.isNull() ? String(u"") : safe;
}

void FeedDisplayWriter::writeFeedCssElements(Styles& styles) {
    styles.addStyle(u"img.feed-image", u"width: 100%;");
    styles.addStyle(u"div.feed-item-base", u"position: relative; cursor: pointer;");
}

void FeedDisplayWriter::addHeadForFeedHtml(const Feed& feed) {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<title>" + HtmlUtils::escapeHtml(StringUtils::nullToEmpty(feed.getTitle())) + u"</title>");
    startStyle();
    writeCssElements();
    endStyle();
    endHead();
}

// The app's feed styles are written last, so at equal specificity they override the built-in rules
// written before them.
void FeedDisplayWriter::writeCssElements() {
    AppConfig& config = getAppDefinition()->getAppConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    Styles own;
    // Registered empty because the HTML branch below looks it up and uses the result without a
    // null check.
    own.addStyle(u"#feed-container", u"");
    own.addStyle(u"p", u"margin: 0 0 0.75em 0;");
    writeFeedCssElements(own);
    own.addStyle(u"*", u"-webkit-tap-highlight-color: transparent;");
    bool html = getExportType() == ExportType::HTML;
    if (html) {
        auto container = own.getStyle(u"#feed-container");
        container->addOrModifyDeclaration(u"width", u"100%");
        container->addOrModifyDeclaration(u"max-width", u"300px");
        container->addOrModifyDeclaration(u"margin", u"0 auto");
    }
    CssRuleStyle form = html ? CssRuleStyle::MULTI_LINE : CssRuleStyle::SINGLE_LINE;
    const ColorDefs& colors = config.getColorDefs();
    const String& theme = config.getCurrentColorTheme();
    String buffer;
    for (const auto& style : own) addLine(style->getCssRule(&colors, theme, form, buffer));
    writeAppFeedStyles();
}

// Writes each app style whose name contains "feed". A feed font size above zero replaces the size
// in body.feed; zero or less leaves the styles untouched.
void FeedDisplayWriter::writeAppFeedStyles() {
    AppConfig& config = getAppDefinition()->getAppConfig();
    bool html = getExportType() == ExportType::HTML;
    CssRuleStyle form = html ? CssRuleStyle::MULTI_LINE : CssRuleStyle::SINGLE_LINE;
    const ColorDefs& colors = config.getColorDefs();
    const String& theme = config.getCurrentColorTheme();
    int fontSize = config.getFeedFontSize();
    bool bodyWritten = false;
    String buffer;
    for (const auto& style : config.getStyles()) {
        if (!style || !style->getName().contains(u"feed")) continue;
        if (fontSize > 0 && style->getName() == u"body.feed") {
            // The page's own copy gets the size; the app's style stays as it is.
            Style sized(*style);
            sized.addOrModifyDeclaration(u"font-size", String::number(fontSize) + u"px");
            addLine(sized.getCssRule(&colors, theme, form, buffer));
            bodyWritten = true;
            continue;
        }
        addLine(style->getCssRule(&colors, theme, form, buffer));
    }
    // The app has no body.feed style to carry the size, so a rule holding just the size is
    // written: 18 gives a font-size of 18px.
    if (fontSize > 0 && !bodyWritten) {
        Style sized(String(u"body.feed"));
        sized.addOrModifyDeclaration(u"font-size", String::number(fontSize) + u"px");
        addLine(sized.getCssRule(&colors, theme, form, buffer));
    }
}

String FeedDisplayWriter::getRenderableImageSource(const FeedItem& item) const {
    if (!item.hasImageUrl()) return String(u"");
    return getFullImageFilename(item);
}

// Returns the first entry of the list that matches the name derived from the item's image address,
// so list order decides between several matches. Without a match the result is empty and the
// picture block is left out; the item's own address is not used instead.
String FeedDisplayWriter::getFullImageFilename(const FeedItem& item) const {
    // The address is digested once per item, not once per cached file.
    String name = FeedImageFilenameHelper::getImageFilename(item.getImageUrl());
    for (const String& entry : getImageFilenames()) {
        if (!FeedImageFilenameHelper::matchesCachedName(entry, name)) continue;
        if (getAppDefinition()->getAppConfig().getFonts().getFontHandling().isGeckoViewUsed() &&
            entry.startsWith(kAndroidAssets)) {
            return entry.replace(u"file:///android_asset/", u"");
        }
        return isAbsoluteUrl(entry) ? entry : addBaseUrl(entry);
    }
    return String(u"");
}

bool FeedDisplayWriter::isAbsoluteUrl(const String& text) {
    if (StringUtils::isBlank(text)) return false;
    String lower = text.toLowerCase();
    for (const char16_t* scheme : {u"file://", u"http://", u"https://", u"content://", u"data:"}) {
        if (lower.startsWith(scheme)) return true;
    }
    return false;
}

// A colour that fails the check becomes empty text; the script then assigns an empty background,
// which sets no touch colour.
String FeedDisplayWriter::touchColor() const {
    AppConfig& config = getAppDefinition()->getAppConfig();
    String color = config.getColorDefs().getColorStringFromName(u"FeedItemTouchColor", config.getCurrentColorTheme());
    return isPlainColorText(color) ? color : String(u"");
}

void FeedDisplayWriter::writeJavaScriptAtEnd(const Feed& feed) {
    String color = touchColor();
    bool html = getExportType() == ExportType::HTML;
    addLine(u"function onClickItem(e) {");
    addLine(u"    e.stopPropagation();");
    addLine(u"    var target = e.currentTarget;");
    addLine(u"    target.dataset.navigating = 'true';");
    addLine(u"    target.style.backgroundColor = '" + color + u"';");
    // Drops the two characters "F-" and pads to three digits: "F-7" gives "007" and "F-12" gives
    // "012". The prefix set in getHtmlForFeed must stay two characters long, and the exported item
    // pages need the same numbering.
    if (html) addLine(u"    var itemId = target.id.slice(2).padStart(3, \"0\");");
    addLine(u"    setTimeout(function() {");
    if (html) {
        // The feed id goes inside a script string, so one that fails the check is replaced by
        // empty text.
        String id = Feed::isSafeId(feed.getId()) ? feed.getId() : String(u"");
        addLine(u"        window.location.href = \"feed-" + id + u"-\" + itemId + \".html\";");
    } else {
        addLine(u"        window.location.href = target.id;");
    }
    addLine(u"    }, 100);");
    addLine(u"    return false;");
    addLine(u"}");
    addLine(u"");
    // These lines open onClickButton without closing it; the colour, the delayed navigation and
    // the brace written next complete the function, so they must follow directly.
    addLines(kButtonScript);
    addLine(u"    target.style.backgroundColor = '" + color + u"';");
    addLine(u"    setTimeout(function() {");
    addLine(u"        window.location.href = target.id;");
    addLine(u"    }, 100);");
    addLine(u"}");
    addLine(u"");
    addDarkenColorForHoverFunction();
    addLines(kOnLoadScript);
}

} // namespace common
