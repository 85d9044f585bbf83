/*
 * Builds HTML pages and fragments whose markup depends on the export type. A page grows in mHtml:
 * startHtml empties it, the head, style and body methods add lines, and endHtml closes it. The div
 * and span methods that return text assemble it in one shared scratch builder and hand back a
 * copy, while the overloads taking a builder write straight into it. Strings, features and
 * patterns for the page are also reached through here.
 */
#include "common/writer/BaseWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/utils/StringManager.h"
#include "common/writer/AsciiClasses.h"

#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace common {

// Shared by all writers, so setNEWLINE changes the line ends of every one of them, including pages
// already begun.
String BaseWriter::NEWLINE = String(u"\n");
const String BaseWriter::RTL_MARKER = String(u"&#x200f;");
const String BaseWriter::END_OF_AYAH = String(u"&#x06dd;");

namespace {

constexpr std::u16string_view kXhtmlNamespace = u"http://www.w3.org/1999/xhtml";
constexpr std::u16string_view kEpubNamespace = u"http://www.idpf.org/2007/ops";

String formatWithPattern(Date date, const icu::Locale& locale, const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(pattern), locale, status);
    if (U_FAILURE(status)) return String(u"");
    icu::UnicodeString text;
    // UDate counts milliseconds since 1970 and the tick count is passed unscaled, so Date must
    // tick in milliseconds.
    format.format(static_cast<UDate>(date.time_since_epoch().count()), text);
    // The length is passed because an ICU buffer need not end in a null character.
    return String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

} // namespace

void BaseWriter::setNEWLINE(const String& newline) {
    NEWLINE = newline;
}

// Leaves mApp null. getAppString and the feature methods dereference mApp unchecked, so they need
// an app definition first.
BaseWriter::BaseWriter() : BaseWriter(nullptr, ExportType::APP) {}

BaseWriter::BaseWriter(ExportType exportType) : BaseWriter(nullptr, exportType) {}

BaseWriter::BaseWriter(std::shared_ptr<AppDefinition> appDefinition, ExportType exportType)
    : mApp(std::move(appDefinition)) {
    initFields(exportType);
}

BaseWriter::~BaseWriter() = default;

void BaseWriter::initFields(ExportType exportType) {
    mBaseUrl = String(u"");
    mFontDir = String(u"");
    mStylesInHead = true;
    mNbsp = String(u"&nbsp;");
    mPreviousDivStyle = String(u"");
    mShowMarkdownLinks = true;
    mLanguageCode = String(u"en");
    mHtml = String(u"");
    mLocale = icu::Locale::getDefault();
    mStringBuilder = String(u"");
    // Must follow the defaults above, which would otherwise overwrite the EPUB and HTML choices
    // for mNbsp and mStylesInHead.
    setExportType(exportType);
    mAudioClipFilenames.clear();
}

// Types not named here keep the current values: the defaults when called from initFields, or those
// of the previous type when switched later.
void BaseWriter::setExportType(ExportType exportType) {
    mExportType = exportType;
    if (exportType == ExportType::APP) {
        mNbsp = String(u"&nbsp;");
        mStylesInHead = true;
    } else if (exportType == ExportType::EPUB) {
        // The numeric form is needed because XML does not predefine the "nbsp" entity.
        mNbsp = String(u"&#160;");
        mStylesInHead = false;
    } else if (exportType == ExportType::HTML) {
        mNbsp = String(u"&nbsp;");
        mStylesInHead = false;
    }
}

// Page text.

void BaseWriter::addLine(const String& text) {
    mHtml += text;
    mHtml += NEWLINE;
}

void BaseWriter::addLine(String& builder, const String& text) {
    builder += text;
    builder += NEWLINE;
}

// Hands out the same builder each time, emptied. A second call wipes a fragment still being built,
// so finish and copy one before starting the next.
String& BaseWriter::getStringBuilder() {
    mStringBuilder.clear();
    return mStringBuilder;
}

// Page skeleton.

void BaseWriter::startHtml() {
    // Also drops the collected audio clip names, so one writer can produce several pages in turn.
    mHtml.clear();
    mAudioClipFilenames.clear();
    if (mExportType == ExportType::APP) {
        addLine(u"<html>");
    } else if (mExportType == ExportType::EPUB) {
        addLine(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        // Encoded because it goes into attribute values, where a quote or "&" would break the XML.
        String code = StringUtils::encodeForXml(mLanguageCode);
        addLine(String(u"<html xmlns=\"") + kXhtmlNamespace + u"\" xmlns:epub=\"" + kEpubNamespace +
                u"\" xml:lang=\"" + code + u"\" lang=\"" + code + u"\">");
    } else if (mExportType == ExportType::HTML) {
        addLine(u"<!DOCTYPE html>");
        addLine(u"<html>");
    }
}

void BaseWriter::endHtml() {
    // PARTIAL_HTML gets no closing tag because startHtml wrote no opening one for it.
    if (mExportType != ExportType::PARTIAL_HTML) addLine(u"</html>");
    // An EPUB page is XML: a character that XML cannot hold, from whatever text reached the
    // page, would make the whole document unreadable.
    if (mExportType == ExportType::EPUB) mHtml = StringUtils::removeNonXmlCharacters(mHtml);
}

// Call this before startHtml, which writes the code into the EPUB root element; a later call does
// not change a page already begun.
void BaseWriter::setHtmlLanguageCode(const String& code) {
    mLanguageCode = StringUtils::isBlank(code) ? String(u"en") : code;
}

void BaseWriter::startHead() {
    addLine(u"<head>");
}

void BaseWriter::endHead() {
    addLine(u"</head>");
}

void BaseWriter::addMetaCharsetUtf8() {
    // XML requires an empty element to be closed, so EPUB gets the " />" form.
    addLine(isEpub() ? u"<meta charset=\"utf-8\" />" : u"<meta charset=\"utf-8\">");
}

void BaseWriter::addMetaTurnOffZoom() {
    addLine(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1.0, "
            u"user-scalable=0\">");
}

void BaseWriter::startStyle() {
    addLine(u"<style type=\"text/css\">");
}

void BaseWriter::endStyle() {
    addLine(u"</style>");
}

void BaseWriter::startBody() {
    addLine(u"<body>");
}

void BaseWriter::startBody(const String& cssClass) {
    addLine(String(u"<body class=\"") + cssClass + u"\">");
}

void BaseWriter::endBody() {
    addLine(u"</body>");
}

void BaseWriter::startJavaScript(String& builder) {
    addLine(builder, u"<script type='text/javascript'>");
    // In XML a script body is parsed as markup; the CDATA section lets it hold "<" and "&".
    // endJavaScript closes the section under the same test, so the export type must not change
    // between the two calls.
    if (isEpub()) addLine(builder, u"<![CDATA[");
}

void BaseWriter::endJavaScript(String& builder) {
    if (isEpub()) addLine(builder, u"]]>");
    addLine(builder, u"</script>");
}

// Fragment builders.

void BaseWriter::appendDivStart(String& sb, const String& cssClass, const String& id) {
    sb += u"<div class=\"";
    sb += cssClass;
    sb += u"\"";
    if (StringUtils::isNotBlank(id)) {
        sb += u" id=\"";
        sb += id;
        sb += u"\"";
    }
    sb += u">";
    // Remembers the class of the latest div opened through this class; closing a div does not
    // restore the earlier one.
    mPreviousDivStyle = cssClass;
}

// The content goes in as markup, unescaped. Plain text belongs in divText, which escapes it first.
String BaseWriter::div(const String& cssClass, const String& id, const String& content) {
    String& sb = getStringBuilder();
    sb += NEWLINE;
    appendDivStart(sb, cssClass, id);
    sb += content;
    sb += u"</div>";
    return sb;
}

String BaseWriter::div(const String& cssClass, const String& content) {
    return div(cssClass, String(), content);
}

String BaseWriter::divText(const String& cssClass, const String& text) {
    return div(cssClass, String(), HtmlUtils::escapeHtml(text));
}

String BaseWriter::startDiv(const String& cssClass, const String& id) {
    String& sb = getStringBuilder();
    appendDivStart(sb, cssClass, id);
    return sb;
}

String BaseWriter::startDiv(const String& cssClass) {
    return startDiv(cssClass, String());
}

// Writes directly into the caller's builder and leaves the scratch builder alone. Unlike the form
// that returns text, it starts with a line break.
void BaseWriter::startDiv(String& builder, const String& cssClass) {
    builder += NEWLINE;
    builder += u"<div class=\"";
    builder += cssClass;
    builder += u"\">";
    mPreviousDivStyle = cssClass;
}

String BaseWriter::endDiv() {
    return String(u"</div>");
}

void BaseWriter::endDiv(String& builder) {
    builder += u"</div>";
}

// The text is taken as markup here too; spanText is the form that escapes.
String BaseWriter::span(const String& cssClass, const String& text) {
    String& sb = getStringBuilder();
    addSpan(sb, cssClass, text);
    return sb;
}

String BaseWriter::spanText(const String& cssClass, const String& text) {
    return span(cssClass, HtmlUtils::escapeHtml(text));
}

void BaseWriter::addSpan(String& builder, const String& cssClass, const String& text) {
    builder += u"<span class=\"";
    builder += cssClass;
    builder += u"\">";
    builder += text;
    builder += u"</span>";
}

void BaseWriter::addSpan(const String& cssClass, const String& text) {
    addSpan(mHtml, cssClass, text);
}

// Regular expressions.

Regex BaseWriter::createPattern(const String& expression) const {
    // Only app patterns are narrowed to ASCII. For the other export types "\d" keeps the engine's
    // Unicode meaning, so one expression can match different text in each.
    return Regex::compile(isApp() ? AsciiClasses::rewrite(expression) : expression);
}

// App definition, interface strings and features.

String BaseWriter::getString(const String& id) {
    return StringManager::INSTANCE.getString(id);
}

String BaseWriter::getStringFormat(const String& id, const std::vector<StringFormatter::Argument>& arguments) {
    return StringManager::INSTANCE.getStringFormat(id, arguments);
}

// Asks the app definition's own mappings first. A missing or blank text there falls through to
// getString, which reads the table installed in StringManager and may end in the id itself.
String BaseWriter::getAppString(const String& id) const {
    const TranslationMappings& mappings = mApp->getAppConfig().getTranslationMappings();
    auto translations = mappings.getTranslations(id);
    if (translations) {
        String text = translations->getStringForLanguageOrDefaultOrFirst(mappings.getLanguage());
        if (StringUtils::isNotBlank(text)) return text;
    }
    return getString(id);
}

String BaseWriter::getFeatureValue(const String& name) const {
    return mApp->getAppConfig().getFeatures().getValue(name);
}

String BaseWriter::getFeatureValueOrDefault(const String& name, const String& defaultValue) const {
    return mApp->getAppConfig().getFeatures().getValueOrDefault(name, defaultValue);
}

bool BaseWriter::hasFeature(const String& name) const {
    return mApp->getAppConfig().getFeatures().hasFeature(name);
}

String BaseWriter::formatDateAndTime(Date date) const {
    String time = formatWithPattern(date, mLocale, u"HH:mm");
    // Recent dates show a translated day word and the time, such as "Today | 14:30"; older ones
    // get the full date. If ICU rejects the format, the time is empty and the word and bar remain.
    if (DateUtils::isToday(date)) return getString(CommonStringId::DATE_TODAY) + u" | " + time;
    if (DateUtils::isYesterday(date)) return getString(CommonStringId::DATE_YESTERDAY) + u" | " + time;
    return formatFullDateAndTime(date);
}

String BaseWriter::formatFullDateAndTime(Date date) const {
    // The quotes make the bar literal. With an English locale, 5 March 2024 at 14:30 gives "05 Mar
    // 2024 | 14:30".
    return formatWithPattern(date, mLocale, u"dd MMM yyyy '|' HH:mm");
}

// Base URL.

String BaseWriter::prepareBaseUrl(const String& url) {
    // Blank stays empty, which addBaseUrl reads as having no base; otherwise "img" becomes "img/"
    // and "img/" is unchanged.
    if (StringUtils::isBlank(url)) return String(u"");
    return url.endsWith(u"/") ? url : url + u"/";
}

String BaseWriter::addBaseUrl(const String& filename) const {
    // The prefix test makes repeated calls harmless: with base "img/", "a.png" becomes "img/a.png"
    // and then stays so. No slash is added here, so mBaseUrl must already end in one.
    if (StringUtils::isBlank(filename) || mBaseUrl.isEmpty() || filename.startsWith(mBaseUrl)) return filename;
    return mBaseUrl + filename;
}

String BaseWriter::addBaseUrl(const String& filename, const String& baseUrl) {
    // Normalised before the prefix test, so that base "img" does not count "images/a.png" as
    // already prefixed.
    String prefix = prepareBaseUrl(baseUrl);
    if (StringUtils::isBlank(filename) || prefix.isEmpty() || filename.startsWith(prefix)) return filename;
    return prefix + filename;
}

} // namespace common
