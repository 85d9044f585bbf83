#include "rizezivor/writer/DisplayWriter.h"

#include "common/writingsystem/TextDirection.h"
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
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/writer/display/PageCssCache.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using StylePtr = std::shared_ptr<common::Style>;

namespace {

/// The colour definition of the app's main background, resolved for the current theme.
const String kPageBackgroundColorName(u"BackgroundColor");

/// A rule of publication styles cannot end the style element it stands in: "<" is written
/// as a CSS escape (no valid declaration needs it).
String safeCssRuleText(const String& rule) {
    return rule.contains(u'<') ? rule.replace(u"<", u"\\3c ") : rule;
}

/// The font-feature declarations of step "font features", set on every style of the list
/// whose font family has a font with a language or Graphite features.
void addFontFeatures(common::Styles& styles, const common::Fonts& fonts) {
    for (const StylePtr& style : styles) {
        if (!style) continue;
        String family = style->getPropertyValue(u"font-family");
        if (StringUtils::isBlank(family)) continue;
        auto font = fonts.getFirstFontVariantForFamily(family);
        if (!font) continue;
        if (font->hasLanguage()) style->addOrModifyDeclaration(u"font-language-override", font->getLanguage());
        if (font->hasGraphiteFeatures()) style->addOrModifyDeclaration(u"font-feature-settings", font->getFeaturesInCssFormat());
    }
}

} // namespace

void DisplayWriter::writeCssElements(String& sb, const BookCollectionPtr& collection, const BookPtr& book) {
    writeCssElements(sb, collection, book, true, true);
}

void DisplayWriter::writeCssElements(String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                                     bool complete, bool resolveColors) {
    if (complete) writeFontsToCss(mConfig->getFonts(), getFontDir(), sb);

    // Every page of a book shares its style rules: they are written once per distinct input.
    const String key = (complete && resolveColors) ? pageStyleRulesKey(collection, book) : String();
    if (key.isNull()) {
        writePageStyleRules(sb, collection, book, complete, resolveColors);
        return;
    }
    if (const String* cached = mPageCssCache.find(key)) {
        sb += *cached;
        return;
    }
    const std::size_t start = sb.view().size();
    writePageStyleRules(sb, collection, book, complete, resolveColors);
    mPageCssCache.store(key, String(sb.view().substr(start)));
}

String DisplayWriter::pageStyleRulesKey(const BookCollectionPtr& collection, const BookPtr& book) {
    // Rules that read the library's resource collections, the other open collections or the
    // export's own settings are written afresh each time. The font faces, which read the font
    // folder and base URL, are written before the kept rules and need no part of the key.
    if (mLibrary->hasResourceCollections() || mConfig->getLayoutMode() == LayoutMode::VERSE_BY_VERSE ||
        mExportType == common::ExportType::HTML) {
        return String();
    }
    StylesInfo* collectionInfo = collection ? &collection->getStylesInfo() : nullptr;
    StylesInfo* bookInfo = (book && !book->getStylesInfo().isUseDefaults()) ? &book->getStylesInfo() : nullptr;
    const String colorTheme = mConfig->getCurrentColorTheme();

    CssInputDigest digest;
    digest.addStyles(mConfig->getStyles());
    digest.addColorDefs(mConfig->getColorDefs(), colorTheme);
    digest.addFonts(mConfig->getFonts());
    for (StylesInfo* info : {collectionInfo, bookInfo}) {
        digest.add(std::uint64_t{info ? 1U : 0U});
        if (!info) continue;
        const auto& direction = info->getTextDirection();
        digest.add(direction ? direction->getText() : String());
        digest.add(std::uint64_t{info->hasStyles() ? 1U : 0U});
        if (info->hasStyles()) digest.addStyles(info->getStyles());
    }

    const String separator(u"\x1f");
    String key(u"");
    auto part = [&](const String& text) {
        key += text.isNull() ? String(u"\x01null") : text;
        key += separator;
    };
    auto flag = [&](bool value) { part(value ? String(u"1") : String(u"0")); };
    part(String::number(static_cast<long long>(mExportType.ordinal())));
    flag(isApp());
    flag(isPwa());
    flag(isEpub());
    flag(mShowRedLetters);
    part(mBackgroundColor);
    flag(hasFeature(u"audio-highlight-phrase"));
    flag(hasFeature(u"video-full-screen-width"));
    flag(hasFeature(u"show-chapter-next-previous-buttons"));
    part(String::number(static_cast<long long>(mConfig->getLayoutMode().ordinal())));
    flag(collection != nullptr);
    flag(book != nullptr);
    if (book) {
        flag(book->isBibleBook());
        flag(book->isQuizBook());
    }
    part(getBodyStyle(book));
    if (collection) {
        part(collection->getSelectedTextFontFamily(book.get()));
        if (!isEpub()) {
            part(String::number(static_cast<long long>(getCurrentFontSizeForBook(collection, book))));
            part(String::number(static_cast<long long>(getCurrentLineHeightForBook(collection, book))));
            part(String::number(static_cast<long long>(getDefaultLineHeightForBook(collection, book))));
        }
    }
    part(String::number(static_cast<long long>(digest.value())));
    return key;
}

void DisplayWriter::writePageStyleRules(String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                                        bool complete, bool resolveColors) {
    // Text settings in force: the book's unless it defers to its collection.
    StylesInfo* collectionInfo = collection ? &collection->getStylesInfo() : nullptr;
    StylesInfo* bookInfo = (book && !book->getStylesInfo().isUseDefaults()) ? &book->getStylesInfo() : nullptr;
    StylesInfo* settings = bookInfo ? bookInfo : collectionInfo;

    // The page's styles are a copy of the configuration's, so that nothing written for one page
    // (direction, font, size, background, font features) stays on the shared styles.
    common::Styles styles(mConfig->getStyles());
    StylePtr body = styles.getStyle(u"body");
    if (body && settings) {
        auto bodyDirection = common::TextDirection::fromString(body->getPropertyValue(u"direction"));
        common::TextDirection settingsDirection = settings->getTextDirection().value_or(common::TextDirection::LEFT_TO_RIGHT);
        if (!(bodyDirection == settingsDirection)) styles.swapLeftAndRightStyles();
    }
    adjustBodyStyle(styles, settings, collection, book);
    addFontFeatures(styles, mConfig->getFonts());

    const common::ColorDefs* colorDefs = resolveColors ? &mConfig->getColorDefs() : nullptr;
    const String colorTheme = mConfig->getCurrentColorTheme();
    common::CssRuleStyle ruleStyle = !resolveColors ? common::CssRuleStyle::CSS_VARS
                                     : mExportType == common::ExportType::HTML ? common::CssRuleStyle::MULTI_LINE
                                                                               : common::CssRuleStyle::SINGLE_LINE;

    common::Styles merged = mergePageStyles(styles, collectionInfo, bookInfo, complete);
    adjustMergedStyles(merged, book);

    common::Regex directionPattern;
    if (isEpub()) directionPattern = framePattern(mCssDirectionPattern, u"direction:\\s*\\w*;");
    for (const StylePtr& style : merged) {
        String rule = style->getCssRule(colorDefs, colorTheme, ruleStyle, getStringBuilder());
        if (isEpub()) rule = directionPattern.replaceAll(rule, u"");
        if (StringUtils::isNotBlank(rule)) addLine(sb, safeCssRuleText(rule));
    }
    if (complete) writeFixedCssRules(sb, collection, book, styles, colorDefs, colorTheme, ruleStyle);
    if (complete && !resolveColors) writeThemesToCss(*mConfig, sb);
}

void DisplayWriter::adjustBodyStyle(common::Styles& styles, StylesInfo* settings, const BookCollectionPtr& collection,
                                    const BookPtr& book) {
    StylePtr body = styles.getStyle(u"body");
    if (!body) return;
    if (settings) {
        body->addOrModifyDeclaration(u"direction", settings->getTextDirection()
                                                       .value_or(common::TextDirection::LEFT_TO_RIGHT)
                                                       .getText());
        String family = collection ? collection->getSelectedTextFontFamily(book.get()) : String();
        if (StringUtils::isNotBlank(family)) body->addOrModifyDeclaration(u"font-family", family);
    }
    if (!mBackgroundColor.isNull()) {
        body->addOrModifyDeclaration(u"background-color", mBackgroundColor);
    } else if (isApp() && StringUtils::isBlank(body->getPropertyValue(u"background-color"))) {
        // The page's text takes the theme's text colour, so its background must be the theme's
        // too: the web view's own white would leave a dark theme's light text unreadable.
        body->addOrModifyDeclaration(u"background-color", kPageBackgroundColorName);
    }
    if (isEpub()) {
        body->removeDeclaration(u"font-size");
    } else if (collection) {
        body->addOrModifyDeclaration(u"font-size", String::number(getCurrentFontSizeForBook(collection, book)) + u"px");
        std::int32_t lineHeight = getCurrentLineHeightForBook(collection, book);
        if (lineHeight != getDefaultLineHeightForBook(collection, book)) {
            body->addOrModifyDeclaration(u"line-height", String::number(lineHeight) + u"%");
        }
    }
}

common::Styles DisplayWriter::mergePageStyles(common::Styles& styles, StylesInfo* collectionInfo,
                                              StylesInfo* bookInfo, bool complete) {
    common::Styles merged;
    common::Styles* collectionStyles = (collectionInfo && collectionInfo->hasStyles()) ? &collectionInfo->getStyles() : nullptr;
    common::Styles* bookStyles = (bookInfo && bookInfo->hasStyles()) ? &bookInfo->getStyles() : nullptr;
    for (const StylePtr& style : styles) {
        if (!style || StringUtils::isBlank(style->getName()) || style->isUserInterfaceStyle()) continue;
        StylePtr collectionStyle = collectionStyles ? collectionStyles->getStyle(style->getName()) : nullptr;
        StylePtr bookStyle = bookStyles ? bookStyles->getStyle(style->getName()) : nullptr;
        if (!collectionStyle && !bookStyle) {
            if (complete || style->getName() == u"body") merged.add(style);
        } else if (complete) {
            merged.add(common::Styles::mergeStyles(style.get(), collectionStyle.get(), bookStyle.get()));
        } else {
            merged.add(common::Styles::mergeStyles(collectionStyle.get(), bookStyle.get()));
        }
    }
    return merged;
}

void DisplayWriter::adjustMergedStyles(common::Styles& merged, const BookPtr& book) {
    if (!isApp()) merged.removeStyle(u"div." + CLASSNAME_SELECTED_TEXT);
    if (!mShowRedLetters && !isPwa()) merged.removeStyle(u"span.wj");
    if (!hasFeature(u"audio-highlight-phrase")) merged.removeStyle(StyleName::TEXT_HIGHLIGHTING);
    if (hasFeature(u"video-full-screen-width")) {
        StylePtr pageBody = merged.getStyle(u"body." + getBodyStyle(book));
        StylePtr videoBlock = merged.getStyle(u"div.video-block");
        if (pageBody && videoBlock) {
            String left = pageBody->getPropertyValue(u"margin-left");
            String right = pageBody->getPropertyValue(u"margin-right");
            if (StringUtils::isNotBlank(left)) videoBlock->addOrModifyDeclaration(u"margin-left", u"-" + left);
            if (StringUtils::isNotBlank(right)) videoBlock->addOrModifyDeclaration(u"margin-right", u"-" + right);
        }
    }
    if (hasFeature(u"show-chapter-next-previous-buttons") && mConfig->getLayoutMode() == LayoutMode::SINGLE_PANE &&
        book && book->isBibleBook() && !book->isQuizBook()) {
        StylePtr pageBody = merged.getStyle(u"body." + getBodyStyle(book));
        if (pageBody) {
            auto copy = std::make_shared<common::Style>(*pageBody);
            int bottom = StringUtils::getFirstDigitsAsInt(pageBody->getPropertyValue(u"margin-bottom"));
            copy->addOrModifyDeclaration(u"margin-bottom", String::number(bottom + 60) + u"px");
            // Written last, after every other configured rule.
            merged.removeStyle(pageBody.get());
            merged.add(copy);
        }
    }
}

void DisplayWriter::writeFixedCssRules(String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                                       common::Styles& styles, const common::ColorDefs* colorDefs,
                                       const String& colorTheme, const common::CssRuleStyle& ruleStyle) {
    addLine(sb, u"img { max-width: 100%; }");
    addLine(sb, u"." + CLASSNAME_TEXT_SECTION + u" { display: inline; }");
    if (isApp()) {
        addLine(sb, u"* { -webkit-tap-highlight-color: rgba(0, 0, 0, 0); }");
    } else if (isEpub()) {
        addLine(sb, u".-epub-media-overlay-active { background-color: #FFFF99; }");
    } else if (mExportType == common::ExportType::HTML) {
        addStylesForHtmlExport(sb, collection);
    }
    static const char16_t* const ICON_RULES[] = {
        u".icon-launch { height: 40px; width: 28px; margin-left: 2px; margin-right: 2px; }",
        u".float-left { float: left; overflow:hidden; }",
        u".float-right { float: right; overflow:hidden; }",
        u".plan-close-icon { height:30px; width:18px; margin-left:2px; margin-right:2px; }",
        u".icon-left { position: absolute; left:6px; }",
        u".icon-right { position: absolute; right:6px; }",
    };
    for (const char16_t* rule : ICON_RULES) addLine(sb, rule);
    addVideoStylesToCss(sb);
    addLine(sb, u"span.footnote > a:link { text-decoration: none; }");
    addLine(sb, u"ruby.chord { ruby-align: start; line-height: 2.2; }");
    addLine(sb, u"div.chord-line.top-spacing { padding-top: 24px; }");
    addCollapsibleStylesToCss(sb);
    addResourceCollectionStylesToCss(sb, &styles);
    addVerseByVerseStylesToCss(sb, collection, book, const_cast<common::ColorDefs*>(colorDefs), colorTheme, ruleStyle);
}

String DisplayWriter::getStylesheetCss(const BookCollectionPtr& collection, const BookPtr& book,
                                       const String& fontFolder) {
    return getStylesheetCss(collection, book, fontFolder, true);
}

String DisplayWriter::getStylesheetCss(const BookCollectionPtr& collection, const BookPtr& book,
                                       const String& fontFolder, bool resolveColors) {
    getHtmlStringBuilder().clear();
    setFontDir(fontFolder);
    writeCssElements(getHtmlStringBuilder(), collection, book, true, resolveColors);
    return getHtml();
}

String DisplayWriter::getBookCollectionStylesheetCss(const BookCollectionPtr& collection, const BookPtr& book,
                                                     const String& fontFolder, bool resolveColors) {
    getHtmlStringBuilder().clear();
    setFontDir(fontFolder);
    writeCssElements(getHtmlStringBuilder(), collection, book, false, resolveColors);
    return getHtml();
}

} // namespace rizezivor
