/*
 * Writes one onboarding screen as a page: a container with the top text, the picture and the
 * bottom text in a column. getHtmlForOnboardingScreen checks the index, then the head and its
 * styles are written before the body. The HTML export differs in several places that depend on
 * each other: a frame, a hidden container, a font size taken from a CSS variable, the dots, and
 * the script that sizes and reveals the container. Texts and pictures are chosen by interface
 * language with fallbacks, and both are filtered on their way into the page.
 */
#include "common/writer/OnboardingDisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/CommonStyleName.h"
#include "common/config/TranslationMappings.h"
#include "common/config/Translations.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/media/Image.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"

namespace common {

namespace {

// Both selectors must match entries of kOwnRules letter for letter, since writeCss looks these
// styles up and uses the result without a null check.
const String kContainer{u"#onboarding-container"};
const String kBody{u"body.onboarding"};

/// The writer's own rules, in page order.
const char16_t* const kOwnRules[][2] = {
    {u"html", u"height: 100%;"},
    {u"body.onboarding", u"margin:0; padding:0; height:100%; overflow:hidden; font-family:font1; font-size:22px;"},
    {u"#onboarding-container",
     u"margin:0 auto; padding:20px; padding-top:40px; height:100%; box-sizing:border-box; position:relative; "
     u"display: flex; display: -webkit-flex; flex-direction: column;"},
    {u".onboarding-content",
     u"display:-webkit-flex; display:flex; -webkit-flex-direction:column; flex-direction:column; "
     u"-webkit-align-items:center; align-items:center; -webkit-flex: 1; flex: 1; -webkit-justify-content: center; "
     u"justify-content: center;"},
    {u".onboarding-image-block",
     u"flex:1; width:100%; background-size: contain; background-repeat: no-repeat; background-position: center;"},
    {u".onboarding-dots", u"text-align:center; margin-top:10px;"},
    {u".onboarding-dot",
     u"width:6px; height:6px; border-radius:50%; border:2px solid #999; display:inline-block; margin:0 1px;"},
    {u".onboarding-dot.active", u"background:#202020; border-color:#202020;"},
};

/// The frame an HTML export draws around the screen; the container stays hidden until the
/// sizing script has run.
const char16_t* const kHtmlFrame[][2] = {
    {u"visibility", u"hidden"},      {u"border-width", u"1px"},   {u"border-color", u"grey"},
    {u"border-style", u"solid"},     {u"border-radius", u"10px"},
};

// Gives the container the window's height and half of it as width: 800 px high makes 400 px wide.
// clientHeight leaves out the 1 px borders, so the base font becomes 798 * 0.025 = 19.95 px. The
// variable is set on the root element, where the body rule can read it. The function runs once at
// the end of the page and again on every resize.
const char16_t* const kBottomScript[] = {
    u"<script>",
    u"function resizeOnboarding() {",
    u"    var container = document.getElementById('onboarding-container');",
    u"",
    u"    var vh = window.innerHeight;",
    u"    var height = vh;                 // or vh - padding if desired",
    u"    var width = Math.floor(height * 9 / 18);",
    u"",
    u"    container.style.height = height + 'px';",
    u"    container.style.width  = width + 'px';",
    u"var height = container.clientHeight;",
    u"document.documentElement.style.setProperty(",
    u"    '--container-font-base',",
    u"    (height * 0.025) + 'px'",
    u");",
    u"",
    u"    container.style.visibility = 'visible';",
    u"}",
    u"",
    u"resizeOnboarding();",
    u"window.addEventListener('resize', resizeOnboarding);",
    u"</script>",
};

const String kDefaultLanguage{u"default"};

}  // namespace

OnboardingDisplayWriter::OnboardingDisplayWriter(std::shared_ptr<AppDefinition> appDefinition,
                                                 ExportType exportType)
    : BaseWriter(std::move(appDefinition), exportType) {}

// The index counts from 0. An index out of range or a null screen is logged and gives String()
// before any output is started.
String OnboardingDisplayWriter::getHtmlForOnboardingScreen(int screenIndex) {
    const OnboardingScreens& screens = getAppDefinition()->getOnboardingScreens();
    int count = screens.size();
    if (screenIndex < 0 || screenIndex >= count || !screens.get(screenIndex)) {
        KAV_LOG_WARNING("no onboarding screen " + std::to_string(screenIndex) + " among " + std::to_string(count));
        return String();
    }
    const OnboardingScreen& screen = *screens.get(screenIndex);
    bool html = getExportType() == ExportType::HTML;

    startHtml();
    writeHead(screen);
    startBody(u"onboarding");
    addLine(u"<div id=\"onboarding-container\">");
    addLine(u"<div class=\"onboarding-content\">");
    writeTopText(screen);
    writeImage(screen);
    writeBottomText(screen);
    addLine(u"</div>");
    if (html) writeDots(screenIndex, count);
    addLine(u"</div>");
    // Must be written whenever writeCss adds the HTML frame: that frame hides the container, and
    // this script makes it visible and sets the font variable.
    if (html) addBottomScript();
    endBody();
    endHtml();
    return getHtml();
}

void OnboardingDisplayWriter::writeHead(const OnboardingScreen& screen) {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<title>Onboarding</title>");
    startStyle();
    writeCss(screen);
    endStyle();
    endHead();
}

// Collects the writer's own rules in a separate list, adapts them to the screen and the export
// type, and prints them after the app's onboarding styles. Being last, they win over app rules of
// equal weight.
void OnboardingDisplayWriter::writeCss(const OnboardingScreen& screen) {
    AppConfig& config = getAppDefinition()->getAppConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());

    Styles own;
    for (const auto& rule : kOwnRules) own.addStyle(rule[0], rule[1]);
    String background = getBackgroundColor(screen);
    // Without an onboarding colour the container keeps the page's own background.
    if (StringUtils::isNotBlank(background)) own.getStyle(kContainer)->addOrModifyDeclaration(u"background-color", background);
    bool html = getExportType() == ExportType::HTML;
    if (html) {
        auto container = own.getStyle(kContainer);
        for (const auto& declaration : kHtmlFrame) container->addOrModifyDeclaration(declaration[0], declaration[1]);
        // Replaces the fixed 22px, so the text scales with the container that the script sizes.
        own.getStyle(kBody)->addOrModifyDeclaration(u"font-size", u"var(--container-font-base)");
    }
    CssRuleStyle form = html ? CssRuleStyle::MULTI_LINE : CssRuleStyle::SINGLE_LINE;

    const ColorDefs& colors = config.getColorDefs();
    const String& theme = config.getCurrentColorTheme();
    String buffer;
    for (const auto& style : config.getStyles()) {
        if (style && isStyleNeeded(*style)) addLine(style->getCssRule(&colors, theme, form, buffer));
    }
    for (const auto& style : own) addLine(style->getCssRule(&colors, theme, form, buffer));
}

// Selects by name alone: the name must contain "onboarding" and must not be a user interface
// style.
bool OnboardingDisplayWriter::isStyleNeeded(const Style& style) {
    const String& name = style.getName();
    return StringUtils::isNotBlank(name) && !CommonStyleName::isUserInterfaceStyle(name) &&
           name.contains(u"onboarding");
}

std::shared_ptr<ColorDef> OnboardingDisplayWriter::getDefaultBackgroundColor() const {
    return getAppDefinition()->getAppConfig().getColorDefs().getFromName(u"OnboardingBackgroundColor");
}

// Gives "" when the app has no base colour, even for a screen with a custom background, because
// the custom lookup needs the base as its argument. writeCss takes the blank result as a sign to
// add no declaration. The colour is resolved for the current theme.
String OnboardingDisplayWriter::getBackgroundColor(const OnboardingScreen& screen) const {
    const String& theme = getAppDefinition()->getAppConfig().getCurrentColorTheme();
    auto base = getDefaultBackgroundColor();
    if (!base) {
        KAV_LOG_WARNING("the app has no OnboardingBackgroundColor; onboarding pages keep their own background");
        return String(u"");
    }
    if (screen.getBackgroundType() == OnboardingFormattingType::CUSTOM) {
        return screen.getCustomBackgroundColor(*base)->getColorString(theme);
    }
    return base->getColorString(theme);
}

// Tries the wanted language, then "default", then the first text there is, and counts a blank text
// as missing. With a blank "fr" and a "default" of "Welcome", asking for "fr" gives "Welcome". If
// all are blank the result is "", not null.
String OnboardingDisplayWriter::getText(const Translations& translations, const String& language) {
    String text = translations.getString(language);
    if (StringUtils::isBlank(text)) text = translations.getString(kDefaultLanguage);
    if (StringUtils::isBlank(text)) text = translations.getFirstText();
    return StringUtils::isBlank(text) ? String(u"") : text;
}

// A tilde in a text stands for a non-breaking space, so "10~km" stays on one line. The replacement
// comes after sanitising and works on its result; null before or after that step becomes "".
String OnboardingDisplayWriter::format(const String& text) const {
    if (text.isNull()) return String(u"");
    // Markup stays in effect, so publisher texts lose scripts and unsafe attributes first.
    String safe = HtmlUtils::sanitizeHtmlFragment(text);
    if (safe.isNull()) return String(u"");
    return safe.replace(u"~", mNbsp.view());
}

String OnboardingDisplayWriter::interfaceLanguage() const {
    return getAppDefinition()->getAppConfig().getTranslationMappings().getLanguage();
}

void OnboardingDisplayWriter::writeTopText(const OnboardingScreen& screen) {
    if (!screen.hasTopText()) return;
    writeTextBlock(u"top", screen.getTopTitle(), screen.hasTopTitle(), screen.getTopSubtitle(),
                   screen.hasTopSubtitle());
}

void OnboardingDisplayWriter::writeBottomText(const OnboardingScreen& screen) {
    if (!screen.hasBottomText()) return;
    writeTextBlock(u"bottom", screen.getBottomTitle(), screen.hasBottomTitle(), screen.getBottomSubtitle(),
                   screen.hasBottomSubtitle());
}

// The place, "top" or "bottom", forms the class names that app styles can address, such as
// "onboarding-top-text-title". The flags decide which parts are written, so a missing subtitle
// leaves no empty div behind.
void OnboardingDisplayWriter::writeTextBlock(const String& place, const Translations& title, bool hasTitle,
                                             const Translations& subtitle, bool hasSubtitle) {
    String language = interfaceLanguage();
    String block = String(u"onboarding-") + place + u"-text";
    addLine(String(u"<div class=\"") + block + u"\">");
    if (hasTitle) {
        addLine(String(u"<div class=\"") + block + u"-title\">" + format(getText(title, language)) + u"</div>");
    }
    if (hasSubtitle) {
        addLine(String(u"<div class=\"") + block + u"-subtitle\">" + format(getText(subtitle, language)) +
                u"</div>");
    }
    addLine(u"</div>");
}

// Drops the folder first, then checks what is left, so "pictures/a.png" is judged as "a.png". A
// blank or refused name gives "".
String OnboardingDisplayWriter::safeImageName(const String& filename) {
    String bare = StringUtils::filenameWithoutPath(filename);
    if (StringUtils::isBlank(bare)) return String(u"");
    if (!ContainedPath::isPlainName(bare)) {
        // The name is logged with its control characters encoded, so it cannot forge log lines.
        KAV_LOG_WARNING(String(u"refused onboarding picture name: ") + cssUrl(bare));
        return String(u"");
    }
    return bare;
}

// Percent-encodes the characters that could end the quoted url(...) or the style attribute around
// it, along with spaces and control characters: "a (1).png" becomes "a%20%281%29.png". Two hex
// digits are enough because all of these lie below 0x80. The percent sign is left alone, so
// escapes already in the address are not encoded twice; letters beyond ASCII pass unchanged.
String OnboardingDisplayWriter::cssUrl(const String& url) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    String result(u"");
    for (char16_t c : url.view()) {
        bool unsafe = c < 0x20 || c == 0x7F || c == u' ' || c == u'\'' || c == u'"' || c == u'\\' || c == u'(' ||
                      c == u')' || c == u'<' || c == u'>' || c == u'&';
        if (unsafe) {
            result += u"%";
            result += String::of(kHex[(c >> 4) & 0xF]);
            result += String::of(kHex[c & 0xF]);
        } else {
            result += String::of(c);
        }
    }
    return result;
}

void OnboardingDisplayWriter::writeImage(const OnboardingScreen& screen) {
    if (!screen.hasImage()) return;
    String language = interfaceLanguage();
    // Asks first whether the screen has a picture for the interface language and otherwise takes
    // the "default" one. That may be null too, in which case the file name stays blank and the
    // block is still written.
    auto image = screen.getScreenImage(language) ? screen.getImage(language) : screen.getImage(kDefaultLanguage);
    String file = image ? image->getFilename() : String();
    String path = getIllustrationFullPathAndFilename(safeImageName(file));
    String url = cssUrl(addBaseUrl(path));
    // The picture is a background, so it shrinks or grows to fit the block without distortion. The
    // height limit is a share of the window: 40 gives 40vh, two fifths of its height.
    addLine(String(u"<div class=\"onboarding-image-block\" style=\"background-image: url('") + url +
            u"'); max-height: " + String::number(screen.getImageMaxHeight()) + u"vh;\"></div>");
}

// Writes one dot per screen and marks the current one: index 1 of 3 highlights the middle dot.
void OnboardingDisplayWriter::writeDots(int index, int count) {
    addLine(u"<div class=\"onboarding-dots\">");
    for (int k = 0; k < count; ++k) {
        addLine(String(u"<div class=\"") + (k == index ? u"onboarding-dot active" : u"onboarding-dot") + u"\"></div>");
    }
    addLine(u"</div>");
}

void OnboardingDisplayWriter::addBottomScript() {
    addLines(kBottomScript);
}

}  // namespace common
