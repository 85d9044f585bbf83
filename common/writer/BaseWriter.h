#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/utils/StringFormatter.h"
#include "common/writer/ExportType.h"

#include <unicode/locid.h>

#include <memory>
#include <vector>

namespace common {

class AppConfig;
class AppDefinition;
class CommonLinks;
class Fonts;
class Style;
class Video;

/// The base of every page writer: one page text to append to, the page skeleton for each
/// export target, small fragment builders, interface strings and feature values, the
/// page CSS that many pages share, markdown links, illustration paths and video blocks.
///
/// The fragment builders (div, span, ...) insert their arguments unescaped: they are for
/// markup. Text goes through divText and spanText, which escape it. A writer is reused
/// for many pages and used by one thread at a time.
class BaseWriter {
public:
    /// The line separator that ends every line a writer adds. Set it (setNEWLINE) only at
    /// start-up, before any writer runs.
    static String NEWLINE;
    static const String RTL_MARKER;
    static const String END_OF_AYAH;
    static void setNEWLINE(const String& newline);

    BaseWriter();
    explicit BaseWriter(ExportType exportType);
    BaseWriter(std::shared_ptr<AppDefinition> appDefinition, ExportType exportType);
    virtual ~BaseWriter();
    BaseWriter(const BaseWriter&) = delete;
    BaseWriter& operator=(const BaseWriter&) = delete;

    ExportType getExportType() const noexcept { return mExportType; }
    void setExportType(ExportType exportType);
    void setStylesInHead(bool value) noexcept { mStylesInHead = value; }

    const String& getBaseUrl() const noexcept { return mBaseUrl; }
    void setBaseUrl(const String& url) { mBaseUrl = prepareBaseUrl(url); }
    /// The file name with the base URL in front, unless it is blank or already starts with it.
    String addBaseUrl(const String& filename) const;
    static String addBaseUrl(const String& filename, const String& baseUrl);

    const String& getFontDir() const noexcept { return mFontDir; }
    void setFontDir(const String& fontDir) { mFontDir = fontDir; }
    /// One @font-face rule per font, then an empty line, appended to the builder. A font
    /// file reference that is absolute or already starts with the base URL keeps its form.
    void writeFontsToCss(const Fonts& fonts, const String& fontFolder, String& builder);
    void writeFontsToCss(const Fonts& fonts, const String& fontFolder, String& builder, bool obfuscatedNames);
    /// One block of colour custom properties per enabled theme, last theme first.
    void writeThemesToCss(AppConfig& appConfig, String& builder);

    const std::vector<String>& getAudioClipFilenames() const noexcept { return mAudioClipFilenames; }
    bool hasAudioClipFilenames() const noexcept { return !mAudioClipFilenames.empty(); }
    void setShowMarkdownLinks(bool value) noexcept { mShowMarkdownLinks = value; }

protected:
    // Page text.
    void addLine(const String& text);
    static void addLine(String& builder, const String& text);
    /// Adds each line of a fixed block (a script, a CSS block) as addLine does, with no text
    /// made for a line.
    template <std::size_t N>
    void addLines(const char16_t* const (&lines)[N]) {
        for (const char16_t* line : lines) mHtml.append(line).append(NEWLINE);
    }
    String getHtml() const { return mHtml; }
    String& getHtmlStringBuilder() noexcept { return mHtml; }
    /// The work builder, emptied; whatever was built in it before is gone.
    String& getStringBuilder();

    // Page skeleton.
    /// Starts a page: empties the page text and the audio clip list, then writes the
    /// opening lines of the export type.
    virtual void startHtml();
    /// Closes the page; a fragment (PARTIAL_HTML) has no html element to close. An EPUB page
    /// loses the characters that XML cannot hold.
    void endHtml();
    const String& getHtmlLanguageCode() const noexcept { return mLanguageCode; }
    void setHtmlLanguageCode(const String& code);
    void startHead();
    void endHead();
    void addMetaCharsetUtf8();
    void addMetaTurnOffZoom();
    void startStyle();
    void endStyle();
    void startBody();
    void startBody(const String& cssClass);
    void endBody();
    void startJavaScript(String& builder);
    void endJavaScript(String& builder);

    // Fragment builders: arguments are markup, inserted unescaped.
    String div(const String& cssClass, const String& id, const String& content);
    String div(const String& cssClass, const String& content);
    /// A div holding plain text, escaped.
    String divText(const String& cssClass, const String& text);
    String startDiv(const String& cssClass, const String& id);
    String startDiv(const String& cssClass);
    void startDiv(String& builder, const String& cssClass);
    static String endDiv();
    static void endDiv(String& builder);
    String span(const String& cssClass, const String& text);
    /// A span holding plain text, escaped.
    String spanText(const String& cssClass, const String& text);
    static void addSpan(String& builder, const String& cssClass, const String& text);
    void addSpan(const String& cssClass, const String& text);

    // Export type.
    bool isApp() const noexcept { return mExportType == ExportType::APP; }
    bool isEpub() const noexcept { return mExportType == ExportType::EPUB; }
    bool isIncludeStylesInHead() const noexcept { return mStylesInHead; }

    /// Compiles a pattern; for APP \d, \w, \s and \b match ASCII only, for the other
    /// export types they follow Unicode.
    Regex createPattern(const String& expression) const;

    // App definition, interface strings and features.
    const std::shared_ptr<AppDefinition>& getAppDefinition() const noexcept { return mApp; }
    static String getString(const String& id);
    static String getStringFormat(const String& id, const std::vector<StringFormatter::Argument>& arguments);
    String getAppString(const String& id) const;
    String getFeatureValue(const String& name) const;
    String getFeatureValueOrDefault(const String& name, const String& defaultValue) const;
    bool hasFeature(const String& name) const;
    String formatDateAndTime(Date date) const;
    /// "dd MMM yyyy | HH:mm" in the locale of construction and the device's time zone.
    String formatFullDateAndTime(Date date) const;

    // Page CSS and scripts.
    void adjustFontSize(Style& style, int percent) const;
    static String getModifiedFontSize(const String& value, int percent);
    /// Adds the script functions darkenColor and setupHoverBlocks to the page text.
    void addDarkenColorForHoverFunction();

    // Markdown links, illustrations and videos.
    const Regex& getMarkdownLinkPattern();
    bool containsMarkdownLinks(const String& text);
    String removeMarkdownLinks(const String& text);
    /// Turns the markdown links of a text that is already fit for HTML into HTML. The
    /// link texts stay as they are; targets are checked and escaped: a target whose
    /// scheme is not one the pages handle stays plain text.
    String processMarkdownLinks(const String& text, const String& stylePrefix);
    /// The same for plain text, which is escaped first.
    String processMarkdownLinksInPlainText(const String& text, const String& stylePrefix);
    /// The complete HTML of a link for a target the subclass knows, or null for the
    /// generic link. Receives the link text as found (markup) and the decoded target;
    /// the subclass escapes what it puts into attributes.
    virtual String getLinkHtmlFromMarkdownLink(const String& linkText, const String& target);
    static bool isWebLink(const String& target);
    static bool isEmailLink(const String& target);
    static bool isTelephoneNumberLink(const String& target);
    static bool isLocalAudioFile(const String& target);
    String getIllustrationsFolderName() const;
    String getIllustrationFullPathAndFilename(const String& filename) const;
    String getFullVideoThumbnailFilename(const Video& video) const;
    String getPlayImageFilename() const;
    void writeVideo(String& builder, CommonLinks& links, const String& videoId);
    void writeVideo(String& builder, const std::shared_ptr<Video>& video, CommonLinks& links);

    String mHtml;
    ExportType mExportType = ExportType::APP;
    String mNbsp;
    String mPreviousDivStyle;
    std::shared_ptr<AppDefinition> mApp;
    String mStringBuilder;
    String mBaseUrl;
    String mFontDir;
    bool mStylesInHead = true;
    bool mShowMarkdownLinks = true;
    Regex mMarkdownLinkPattern;
    std::vector<String> mAudioClipFilenames;
    icu::Locale mLocale;
    String mLanguageCode;

private:
    void initFields(ExportType exportType);
    /// Appends the opening tag of a div with its class and, when not blank, its id.
    void appendDivStart(String& sb, const String& cssClass, const String& id);
    static String prepareBaseUrl(const String& url);
    static float getFloatFromString(const String& text);
    String fontFileReference(const String& file) const;
    String markdownLinkHtml(const String& marker, const String& linkText, const String& target,
                            const String& stylePrefix);
    String audioLinkHtml(const String& linkText, const String& target);
    String pictureBlockHtml(const String& target, const String& stylePrefix) const;
    static String anchorHtml(const String& target, const String& cssClass, const String& linkText);
    String videoPlayLink(const Video& video, int index, const String& id) const;
    static String videoContainerClasses(const Video& video);

    /// The export type the markdown pattern was compiled for.
    ExportType mMarkdownPatternType = ExportType::APP;
};

} // namespace common
