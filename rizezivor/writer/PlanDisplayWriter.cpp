/*
 * Builds the complete HTML pages for the plan chooser, the plan details and the plan settings, and
 * holds the helpers for texts, images, dates and colours that plan pages share. A page function
 * calls start, which records the body style, writes the head with its CSS and opens the body; the
 * function then appends its markup to the buffer inherited from BaseWriter, closes the page and
 * returns the text. Buffer and body style belong to the writer, so one page must be finished
 * before the next begins. Writing the CSS also changes styles held by the library's configuration,
 * which outlives the page.
 */
#include "rizezivor/writer/PlanDisplayWriter.h"

#include "common/config/TranslationMappings.h"
#include "common/config/CommonStyleName.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/media/Image.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/utils/StringFormatter.h"
#include "common/utils/StringManager.h"
#include "common/writer/PageEscapes.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/tables/pageScriptPlanKeys.h"
#include "rizezivor/writer/ControlPictures.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

// The page style name and the selector below describe the same body class. Change them together,
// or the contents font size no longer reaches the chooser page.
const String kChooserStyle(u"plan-chooser");
const String kChooserBodyStyleName(u"body.plan-chooser");
const String kTouchColorName(u"ContentsItemTouchColor");

/// A division of the class holding the text, escaped, on a line of its own.
String textLine(const char16_t* cssClass, const String& text) {
    // Only the text is escaped. The class goes in as it stands, so callers pass literals. A null
    // text gives an empty division rather than none.
    return String(u"<div class=\"") + cssClass + u"\">" + HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text)) +
           u"</div>";
}

/// A button division: classes, the link code as id and the interface string, escaped, as label; a
/// keyboard stop named by its label.
String planButton(const char16_t* cssClass, const char16_t* code, const String& labelId) {
    // The code becomes the element's id, and the page script navigates to that id when the button
    // is clicked. Class and code are not escaped here, so they must be plain literals.
    return String(u"<div class=\"") + cssClass + u"\" id=\"" + code + u"\"" + PlanDisplayWriter::KEY_STOP + u">" +
           HtmlUtils::escapeHtml(StringUtils::nullToEmpty(common::StringManager::INSTANCE.getString(labelId))) + u"</div>";
}

} // namespace

// The base class is initialised before the members, so it gets its copy of the pointer before the
// parameter is moved into mLibrary. The pointer must not be null, since getConfig and getLibrary
// dereference it without a test.
PlanDisplayWriter::PlanDisplayWriter(std::shared_ptr<AppLibrary> library)
    : common::BaseWriter(library, common::ExportType::APP), mLibrary(std::move(library)) {}

// Defined here because the header only forward-declares icu::SimpleDateFormat, and the unique_ptr
// member needs the complete type to delete it.
PlanDisplayWriter::~PlanDisplayWriter() = default;

// With no current interface language the answer is false, so left to right is the default.
bool PlanDisplayWriter::isRTL() const {
    auto language = getConfig().getCurrentInterfaceLanguage();
    return language && language->getTextDirection().isRTL();
}

// Hands out a mutable reference even from a const writer: what a page changes in the configuration
// stays changed for others who use the same library.
Config& PlanDisplayWriter::getConfig() const { return mLibrary->getConfig(); }

// ---- Page frame ----

void PlanDisplayWriter::start(const String& pageStyleName) {
    // Must come before writeHead: writeCssElements looks up "body." + mBodyStyle, and would
    // otherwise adjust the style of the page written before.
    setBodyStyle(pageStyleName);
    startHtml();
    writeHead();
    startBody(pageStyleName);
}

void PlanDisplayWriter::writeHead() {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    // Interface strings may come from the publication: escaped like any other text.
    addLine(String(u"<title>") + HtmlUtils::escapeHtml(getString(RizezivorStringId::MENU_PLANS)) + u"</title>");
    writeStyles();
    endHead();
    addLine(String(u""));
}

void PlanDisplayWriter::writeStyles() {
    startStyle();
    writeCssElements();
    endStyle();
}

void PlanDisplayWriter::writeCssElements() {
    Config& config = getConfig();
    // Appends the font rules straight to the page buffer, so this has to run between startStyle
    // and endStyle, ahead of the styles that may name those fonts.
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());

    // These adjust the configuration's own styles, so later pages of any writer keep them.
    common::Styles& styles = config.getStyles();
    // A size of zero or less leaves the chooser's own font size alone; 18 sets "18px". The chooser
    // style is adjusted whichever page is being written, and must be adjusted before the loop
    // below prints it.
    if (config.getContentsFontSize() > 0) {
        if (auto chooser = styles.getStyle(kChooserBodyStyleName)) {
            chooser->addOrModifyDeclaration(u"font-size", String::number(config.getContentsFontSize()) + u"px");
        }
    }
    // Looks up the style of the page now being written, such as "body.plan-details". A page
    // without a configured style is simply not adjusted.
    if (auto body = styles.getStyle(String(u"body.") + mBodyStyle)) {
        body->addOrModifyDeclaration(u"margin-bottom", u"80px");
    }

    // The export type decides both the layout of the rules and, further down, whether #plan-page
    // gets a maximum width or the settings that hide the tap highlight.
    const bool html = getExportType() == common::ExportType::HTML;
    const common::CssRuleStyle ruleStyle = html ? common::CssRuleStyle::MULTI_LINE : common::CssRuleStyle::SINGLE_LINE;
    const String colorTheme = config.getCurrentColorTheme();
    String buffer;
    for (const auto& style : styles) {
        // Styles without a name cannot form a selector, and user interface styles are left out of
        // the page.
        if (!style || StringUtils::isBlank(style->getName()) ||
            common::CommonStyleName::isUserInterfaceStyle(style->getName())) {
            continue;
        }
        addLine(style->getCssRule(&config.getColorDefs(), colorTheme, ruleStyle, buffer));
    }

    addLine(u"#plan-page {");
    if (html) {
        addLine(u"    max-width: 500px;");
    } else {
        // Two declarations of one property: a browser keeps the later one it understands, so the
        // rgba form serves where the keyword is not accepted.
        addLine(u"    -webkit-tap-highlight-color: rgba(0,0,0,0);");
        addLine(u"    -webkit-tap-highlight-color: transparent;");
    }
    addLine(u"}");
    // Written after the configured styles, so that where selectors weigh the same these fixed
    // rules win.
    for (const String& rule : getPlansSpecificStyles()) addLine(rule);
}

// The list is built at the first call and kept for the life of the program, which is why a
// reference can be returned. Order counts: later rules such as the focus offset for day boxes
// refine earlier ones.
const std::vector<String>& PlanDisplayWriter::getPlansSpecificStyles() {
    static const std::vector<String> rules = {
        u".plan-days-scroller { overflow-x: scroll; white-space: nowrap; margin-top: 6px; margin-bottom: 6px; }",
        u".plan-days-scroller::-webkit-scrollbar { display: none; }",
        u".plan-days-scroller { -ms-overflow-style: none; scrollbar-width: none; }",
        u".plan-day-box { display: inline-block; position: relative; width: 60px; height: 72px; "
        u"border: 1px solid; border-bottom: 3px solid; text-align: center; cursor: pointer; }",
        u".plan-day-box.selected { border-top: 3px solid; border-left: 3px solid; border-right: 3px solid; "
        u"border-bottom-width: 3px; border-bottom-style: none; padding-bottom: 2px; }",
        u".plan-day-box.blank { border-top-width: 1px; border-left-width: 1px; border-right-width: 1px; "
        u"border-top-style: none; border-left-style: none; border-right-style: none; border-bottom: 3px solid; }",
        u".plan-day-box-content { position: absolute; top: 50%; left: 50%; transform: translate(-50%, -50%); "
        u"line-height: 1.2; }",
        // The keyboard's ring on a control of the page (inside a day's box: the days' row clips).
        u"[tabindex]:focus-visible, a:focus-visible { outline: 2px solid -webkit-focus-ring-color; outline-offset: 2px; }",
        u".plan-day-box:focus-visible { outline-offset: -4px; }",
        // A day whose readings are all ticked shows a done mark in its top corner.
        u".plan-day-box-completed::after { content: '\\2713'; position: absolute; top: 2px; right: 4px; "
        u"font-size: 14px; font-weight: bold; line-height: 1; }",
        u".plan-checkbox-image { display: block; }",
    };
    return rules;
}

String PlanDisplayWriter::getPlansCss() {
    String css(u"");
    for (const String& rule : getPlansSpecificStyles()) css += rule + NEWLINE;
    return css;
}

// ---- Shared texts and images ----

String PlanDisplayWriter::currentInterfaceLanguageCode() const {
    // Titles, descriptions, images and the date locale take their language from here, so they
    // agree with each other. Without a current interface language, the language of the translation
    // mappings is used.
    Config& config = getConfig();
    auto language = config.getCurrentInterfaceLanguage();
    return language ? language->getCode() : config.getTranslationMappings().getLanguage();
}

String PlanDisplayWriter::getPlanTitle(const Plan& plan) const {
    return plan.getTitle().getStringForLanguageOrDefaultOrFirst(currentInterfaceLanguageCode());
}

std::shared_ptr<common::Image> PlanDisplayWriter::getPlanImageForCurrentLanguage(const Plan& plan) const {
    auto image = plan.getImage(currentInterfaceLanguageCode());
    // An image entry without a file name counts as missing, so the general image gets its turn.
    // The test is repeated on that one, so a caller with a non-null result can use its file name
    // directly.
    if (!image || !image->hasFilename()) image = plan.getImage();
    return image && image->hasFilename() ? image : nullptr;
}

String PlanDisplayWriter::getFullImageFilename(const String& filename) const {
    // The name comes from the publication: a relative file inside the images folder, never
    // an address of its own (which would make the page fetch from elsewhere).
    if (!common::ContainedPath::isInside(filename) || common::PageEscapes::isAbsoluteUrl(filename)) {
        KAV_LOG_WARNING("plan image name refused: " + StringUtils::nullToEmpty(filename).toUtf8());
        // A null string, not an empty one, marks the refusal; callers test isNull and leave the
        // image out.
        return String();
    }
    String path = StringUtils::isNotBlank(mImagesDir)
                      ? common::ContainedPath::join(mImagesDir, filename, "plan image")
                      : filename;
    // A join that fails also gives null. It is passed on before the base URL goes in front, so
    // that the callers' null test still sees it.
    if (path.isNull()) return path;
    return addBaseUrl(path);
}

String PlanDisplayWriter::dayCountText(const Plan& plan) const {
    // The chooser uses this method for its day counts; the details page calls getStringFormat
    // directly.
    const std::vector<common::StringFormatter::Argument> arguments{plan.getDayCount()};
    const String pattern = getAppString(RizezivorStringId::PLANS_NUMBER_DAYS);
    if (auto text = common::StringFormatter::format(StringUtils::nullToEmpty(pattern), arguments)) return *text;
    // A translation the formatter cannot fill falls back to the shared text.
    KAV_LOG_WARNING("day count text cannot be formatted: " + StringUtils::nullToEmpty(pattern).toUtf8());
    return getStringFormat(RizezivorStringId::PLANS_NUMBER_DAYS, arguments);
}

// ---- Chooser page ----

String PlanDisplayWriter::getHtmlForPlanChooserPage(const std::set<PlanState>& states) {
    start(kChooserStyle);
    addLine(u"<div id=\"plan-page\">");
    Config& config = getConfig();
    // Looked up once for the page and handed to each plan. A colour that is not found becomes an
    // empty string, and setting that as background in the script just clears the inline value.
    const String touchColor = StringUtils::nullToEmpty(
        config.getColorDefs().getColorStringFromName(kTouchColorName, config.getCurrentColorTheme()));
    const Plans plans = mLibrary->getPlans().getPlansWithState(states);
    for (const auto& plan : plans) writeChooserPlan(*plan, touchColor);
    addLine(u"</div>");
    endBody();
    endHtml();
    return getHtml();
}

// Writes one plan as a link around its image and texts. A plan with id "abc" gets the address
// "P-abc", and the tap also colours the link before the navigation.
void PlanDisplayWriter::writeChooserPlan(const Plan& plan, const String& touchColor) {
    // The colour goes into a script string inside an attribute: escaped for both.
    const String onClick = String(u"javascript:this.style.background='") +
                           common::PageEscapes::escapeJsString(touchColor) + u"';";
    // The browser undoes the HTML escaping first and then runs the script, so the script escaping
    // is applied first and the HTML escaping last. Swapping them would let a quote end the string
    // early.
    addLine(String(u"<a href=\"") + HtmlUtils::escapeHtml(String(u"P-") + plan.getId()) +
            u"\" class=\"plan-chooser-link\" onclick=\"" + HtmlUtils::escapeHtml(onClick) + u"\">");
    addLine(u"<div class=\"plan-chooser-plan\">");
    if (auto image = getPlanImageForCurrentLanguage(plan)) {
        const String source = getFullImageFilename(image->getFilename());
        // A refused image drops its whole block, and the plan is still listed with its texts.
        if (!source.isNull()) {
            addLine(u"<div class=\"plan-image-block\" style=\"width:50%;\">");
            addLine(String(u"<img class=\"plan-image\" src=\"") + HtmlUtils::escapeHtml(source) + u"\">");
            addLine(u"</div>");
        }
    }
    // The day count depends on the title: a plan without a title shows neither.
    if (plan.hasTitle()) {
        addLine(u"<div class=\"plan-text-block\">");
        addLine(textLine(u"plan-chooser-title", getPlanTitle(plan)));
        addLine(textLine(u"plan-chooser-days", dayCountText(plan)));
        addLine(u"</div>");
    }
    addLine(u"</div>");
    addLine(u"</a>");
}

// ---- Details and settings tabs ----

String PlanDisplayWriter::getHtmlForPlanDetails(Plan& plan) {
    start(u"plan-details");
    addLine(u"<div id=\"plan-page\">");
    // Writes something only for an HTML export; in an app export the page begins with the title.
    writePlanImage(plan);
    if (plan.hasTitle()) addLine(textLine(u"plan-title", getPlanTitle(plan)));
    addLine(textLine(u"plan-days", getStringFormat(RizezivorStringId::PLANS_NUMBER_DAYS, {plan.getDayCount()})));
    if (plan.hasDescription()) {
        addLine(textLine(u"plan-description",
                         plan.getDescription().getStringForLanguageOrDefaultOrFirst(currentInterfaceLanguageCode())));
    }
    // Chooses the text of the state line. In other states the id stays null, which is how the test
    // below knows to write no line.
    const String id = plan.getState() == PlanState::STARTED     ? RizezivorStringId::PLANS_DATE_STARTED
                      : plan.getState() == PlanState::COMPLETED ? RizezivorStringId::PLANS_DATE_COMPLETED
                                                                : String();
    if (!id.isNull()) {
        // The date keeps its words together; the line is escaped before the spaces are joined.
        const String date = formatDateForDisplay(plan.getStateDate());
        const String line = HtmlUtils::escapeHtml(StringUtils::nullToEmpty(getStringFormat(id, {date})));
        // The date is escaped as well, since it is searched for in a line that is already escaped.
        // Joining before escaping would turn "&nbsp;" into visible text. Thus "05 March 2024"
        // becomes "05&nbsp;March&nbsp;2024" while the rest of the line can still wrap.
        addLine(String(u"<div class=\"plan-state-and-date\">") +
                line.replace(HtmlUtils::escapeHtml(date), HtmlUtils::escapeHtml(date).replace(u" ", u"&nbsp;")) +
                u"</div>");
    }
    addLine(u"<div class=\"plan-button-block\">");
    if (plan.isStarted()) {
        addLine(planButton(u"plan-button", u"PLAN-continue", RizezivorStringId::PLANS_BUTTON_CONTINUE_READING));
    } else {
        // Both labels share the code PLAN-start, so the page itself does not tell the app whether
        // this is a first start or a repeat.
        addLine(planButton(u"plan-button", u"PLAN-start",
                           plan.getState() == PlanState::COMPLETED ? RizezivorStringId::PLANS_BUTTON_START_AGAIN
                                                                   : RizezivorStringId::PLANS_BUTTON_START_PLAN));
    }
    addLine(u"</div>");
    addLine(u"</div>");
    // The button script reads the ids and the class "plan-button" written above; renaming them
    // there breaks the taps here.
    addLine(u"<script>");
    writeJavaScriptForButtonHandling();
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

String PlanDisplayWriter::getHtmlForPlanConfigTab() {
    start(u"plan-config");
    struct Row {
        const String& info;
        const char16_t* code;
        const String& label;
    };
    const Row rows[] = {
        {RizezivorStringId::PLANS_CONFIG_SETUP_REMINDERS_INFO, u"PLAN-setup-reminders",
         RizezivorStringId::PLANS_CONFIG_SETUP_REMINDERS_BUTTON},
        {RizezivorStringId::PLANS_CONFIG_CHANGE_DATES_INFO, u"PLAN-setup-dates", RizezivorStringId::PLANS_CONFIG_CHANGE_DATES_BUTTON},
        {RizezivorStringId::PLANS_CONFIG_STOP_PLAN_INFO, u"PLAN-stop", RizezivorStringId::PLANS_BUTTON_STOP_PLAN},
    };
    for (const Row& row : rows) {
        // Keeps a colon that follows a space, as in French, from wrapping to the start of a line.
        // This comes after the escaping, or the entity would be shown as text.
        const String info = HtmlUtils::escapeHtml(StringUtils::nullToEmpty(getString(row.info))).replace(u" :", u"&nbsp;:");
        addLine(String(u"<div class=\"plan-config-info\">") + info + u"</div>");
        // The class "plan-button" must stay in the list, because the script attaches its click
        // listeners by that name.
        addLine(planButton(u"plan-button plan-config-button", row.code, row.label));
    }
    addLine(u"");
    addLine(u"<script>");
    writeJavaScriptForButtonHandling();
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

void PlanDisplayWriter::writeJavaScriptForButtonHandling() {
    addLine(String::fromUtf8(tables::pageScriptPlanKeys()));
    // A click may land on an inner element, so the handler climbs to the nearest element with an
    // id and navigates to that id as a relative address. Listeners are attached at load, when the
    // buttons exist.
    addLines({
        u"function onClickButton(event) {",
        u"    var element = event.target;",
        u"    while (element && !element.id) element = element.parentElement;",
        u"    if (element) window.location = element.id;",
        u"}",
        u"window.onload = function() {",
        u"    var buttons = document.getElementsByClassName('plan-button');",
        u"    for (var i = 0; i < buttons.length; i++) buttons[i].addEventListener('click', onClickButton);",
        u"};",
    });
}

void PlanDisplayWriter::writePlanImage(const Plan& plan) {
    // Uses the plan's general image, unlike the chooser, which first tries the interface language.
    if (getExportType() != common::ExportType::HTML || !plan.hasImage()) return;
    const String source = getFullImageFilename(plan.getImage()->getFilename());
    if (source.isNull()) return;
    addLine(String(u"<div class=\"plan-image\"><img width=\"100%\" src=\"") + HtmlUtils::escapeHtml(source) +
            u"\"></div>");
}

// ---- Dates, locale and control images ----

std::optional<common::Date> PlanDisplayWriter::convertStringToDate(const String& text) {
    // Blank text is settled here and never reaches the parser.
    if (StringUtils::isBlank(text)) return std::nullopt;
    return ReaderDateFormat::parse(*Plan::getDateFormat(), text);
}

String PlanDisplayWriter::formatDateForDisplay(const std::optional<common::Date>& date) {
    if (!date) return String(u"");
    // The format is made at the first date and kept by the writer, with the locale of that moment;
    // a later change of interface language does not rebuild it.
    if (!mDisplayDateFormat) {
        UErrorCode status = U_ZERO_ERROR;
        mDisplayDateFormat = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"dd MMMM yyyy"), getLocale(), status);
        // If ICU cannot build the format for the locale, the shared reader format with the same
        // pattern takes its place, so the call below has a usable object.
        if (U_FAILURE(status)) mDisplayDateFormat = ReaderDateFormat::create(u"dd MMMM yyyy");
    }
    return ReaderDateFormat::format(*mDisplayDateFormat, *date);
}

icu::Locale PlanDisplayWriter::getLocale() const {
    String code = currentInterfaceLanguageCode();
    code = StringUtils::nullToEmpty(code);
    int cut = code.indexOf(u'-');
    // Cuts at whichever separator comes first. "pt-BR" gives "pt"; in "zh_Hant-TW" the underscore
    // at 2 comes before the hyphen at 7, so the result is "zh". A code without a separator is used
    // whole.
    if (const int underscore = code.indexOf(u'_'); underscore >= 0 && (cut < 0 || underscore < cut)) cut = underscore;
    const std::string language = (cut >= 0 ? code.substring(0, cut) : code).toLowerCase().toUtf8();
    if (language == "en") return icu::Locale::getUS();
    if (language == "fr") return icu::Locale::getFrench();
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    // Compares the language alone, so the region in the code has no effect on the choice. An empty
    // language skips the loop and ends at the default locale.
    for (int32_t i = 0; i < count && !language.empty(); ++i) {
        if (String::fromUtf8(locales[i].getLanguage()).toLowerCase().toUtf8() == language) return locales[i];
    }
    return icu::Locale::getDefault();
}

String PlanDisplayWriter::getRadioButtonImageFilename(bool checked) const {
    const bool dark = getConfig().isDarkColorTheme();
    const String name = checked ? (dark ? String(u"ic_radio_button_checked_24_white.png") : String(u"ic_radio_button_checked_24_black.png"))
                                : (dark ? String(u"ic_radio_button_unchecked_24_white.png") : String(u"ic_radio_button_unchecked_24_black.png"));
    return ControlPictures::address(name, getFullImageFilename(name));
}

// The outline picture stands for an item not yet ticked. The day page takes its row images from
// here, so the theme in force when the items are written decides the colour.
String PlanDisplayWriter::getCheckboxImageFilename(bool checked) const {
    const bool dark = getConfig().isDarkColorTheme();
    const String name = checked ? (dark ? String(u"ic_checkbox_24_white.png") : String(u"ic_checkbox_24_black.png"))
                                : (dark ? String(u"ic_checkbox_outline_24_white.png") : String(u"ic_checkbox_outline_24_black.png"));
    return ControlPictures::address(name, getFullImageFilename(name));
}

// Resolves the name in the current theme; an unresolved colour becomes an empty string, so callers
// can put the result into a script without a null test.
String PlanDisplayWriter::touchColor(const char16_t* name) const {
    Config& config = getConfig();
    return StringUtils::nullToEmpty(config.getColorDefs().getColorStringFromName(String(name), config.getCurrentColorTheme()));
}

} // namespace rizezivor
