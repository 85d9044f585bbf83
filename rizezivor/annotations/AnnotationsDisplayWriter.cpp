/*
 * Turns annotations into plain lines for sharing and into an HTML page for a single note. Sharing
 * texts are built by addStringForSharingAnnotation, which both public sharing methods use, and
 * they work without a library. The note page needs one, because its fonts, styles, colours and
 * icon come from the library's configuration. It is written from top to bottom into the buffer
 * inherited from TextWriter, so the order of the calls is the order of the markup. References and
 * dates pass through formatReference and formatDate, which give an empty string when they cannot
 * produce a text.
 */
#include "rizezivor/annotations/AnnotationsDisplayWriter.h"

#include "common/lang/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <unicode/smpdtfmt.h>

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

namespace {

// Layout rules of the note page that do not depend on the configuration; the two float classes
// place the edit button.
constexpr const char16_t* kAnnotationCss[] = {
    u".annotation-float-left { float: left; overflow: hidden; }",
    u".annotation-float-right { float: right; overflow: hidden; }",
    u".annotation-align-left { text-align: left; }",
    u".annotation-align-right { text-align: right; }",
    u".annotation-item-content-block { overflow: hidden; margin-left: 4px; margin-right: 4px; }",
};

// The parts of an annotation that collections and books can style. Each selector is written once
// per collection and once more for each book with styles of its own.
constexpr const char16_t* kItemSelectors[] = {
    u"div.annotation-item-reference",
    u"div.annotation-item-title",
    u"div.annotation-item-text",
};

// Without a library or a configured value the result is 0, which isLayoutRtl treats as left to
// right; only 1 means right to left.
std::int32_t layoutDirectionOf(const std::shared_ptr<AppLibrary>& library) {
    if (!library) return 0;
    return library->getAppConfig().getRuntimeValues().getInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 0);
}

} // namespace

// The base class takes its copy of the pointer before the member is moved from the parameter. The
// direction is then read through mLibrary, since the parameter is empty by that time; this needs
// mLibrary to stay declared ahead of mLayoutDirection.
AnnotationsDisplayWriter::AnnotationsDisplayWriter(std::shared_ptr<AppLibrary> library)
    : TextWriter(library, common::ExportType::APP),
      mLibrary(std::move(library)),
      mLayoutDirection(layoutDirectionOf(mLibrary)) {}

AppLibrary& AnnotationsDisplayWriter::requireLibrary() const {
    if (!mLibrary) throw common::NullPointerException("AnnotationsDisplayWriter: no library");
    return *mLibrary;
}

// ---- Sharing texts ----

StringList AnnotationsDisplayWriter::getStringsForSharingAnnotations(const Annotations& annotations, bool showDate) {
    StringList lines;
    for (const auto& annotation : annotations) {
        // The empty line comes before each annotation, the first included: two annotations with a
        // reference and a text each give six lines, starting with an empty one.
        lines.emplace_back(u"");
        addStringForSharingAnnotation(lines, *annotation, showDate);
    }
    return lines;
}

String AnnotationsDisplayWriter::getStringForSharingAnnotation(const Annotation& annotation, bool showDate) {
    StringList lines;
    addStringForSharingAnnotation(lines, annotation, showDate);
    return StringUtils::joinStrings(lines, String(u"\n"));
}

void AnnotationsDisplayWriter::addStringForSharingAnnotation(StringList& lines, const Annotation& annotation,
                                                             bool showDate) {
    // A reference that cannot be resolved still adds its line, as an empty one, because only its
    // presence is tested here.
    if (annotation.hasReference()) lines.push_back(formatReference(*annotation.getReference()));
    if (annotation.hasTitle()) lines.push_back(annotation.getTitle());
    if (annotation.hasText()) lines.push_back(annotation.getText());
    if (showDate && annotation.hasDateModified()) lines.push_back(formatDate(*annotation.getDateModified()));
}

// ---- The note page ----

String AnnotationsDisplayWriter::getHtmlForNote(const Annotation& annotation) {
    // Called for its check alone, so that a missing library throws before any markup is written.
    requireLibrary();
    startHtml();
    addLine(String(u"<head>"));
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(String(u"<style type=\"text/css\">"));
    writeBaseCssElements();
    writeAnnotationCssElements();
    addLine(String(u"</style>"));
    addLine(String(u"</head>"));
    startBody(String(u"annotation-note"));
    // The button sits at the end of the reading direction: on the right normally, on the left in a
    // right-to-left layout.
    const String editPosition = isLayoutRtl() ? u"annotation-float-left" : u"annotation-float-right";
    addLine(u"<div class=\"annotation-edit-button " + editPosition + u"\"><a href=\"A-0\"><img src=\"" +
            StringUtils::escapeForXml(getEditIconFilename()) + u"\"/></a></div>");
    if (annotation.hasReference()) {
        // The display string is plain text built from publication data: escape it.
        addLine(div(String(u"annotation-item-reference"),
                    StringUtils::escapeForXml(formatReference(*annotation.getReference()))));
    }
    if (annotation.hasText()) {
        addLine(div(String(u"annotation-item-text"), prepareTextForHtml(annotation.getText())));
    }
    endBody();
    endHtml();
    return getHtml();
}

void AnnotationsDisplayWriter::writeBaseCssElements() {
    Config& config = requireLibrary().getConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    String buffer;
    for (const auto& style : config.getStyles()) {
        // Section heading and user interface styles are left out of the note page.
        if (style->isStylesSectionHeading() || style->isUserInterfaceStyle()) continue;
        addLine(style->getCssRule(&config.getColorDefs(), config.getCurrentColorTheme(),
                                  common::CssRuleStyle::SINGLE_LINE, buffer));
    }
}

void AnnotationsDisplayWriter::writeAnnotationCssElements() {
    AppLibrary& library = requireLibrary();
    Config& config = library.getConfig();
    const common::ColorDefs* colorDefs = &config.getColorDefs();
    const String colorTheme = config.getCurrentColorTheme();
    // Collection rules come before those of their books, and the fixed rules come last. In CSS the
    // later of two equally specific rules wins, so changing this order can change how a note
    // looks.
    for (const auto& collection : library.getBookCollections()) {
        for (const char16_t* selector : kItemSelectors) {
            addSpecificStyleDefinition(String(selector), colorDefs, colorTheme, *collection, nullptr,
                                       collection->getStylesInfo());
        }
        for (const auto& book : collection->getBooks()) {
            // A book that uses the defaults has no rules of its own and is covered by those of its
            // collection.
            if (book->getStylesInfo().isUseDefaults()) continue;
            for (const char16_t* selector : kItemSelectors) {
                addSpecificStyleDefinition(String(selector), colorDefs, colorTheme, *collection, book,
                                           book->getStylesInfo());
            }
        }
    }
    for (const char16_t* rule : kAnnotationCss) addLine(String(rule));
}

String AnnotationsDisplayWriter::getEditIconFilename() const {
    const bool dark = requireLibrary().getConfig().isDarkColorTheme();
    return addBaseUrl(String(dark ? u"ic_edit_24_white.png" : u"ic_edit_24_black.png"));
}

String AnnotationsDisplayWriter::prepareTextForHtml(const String& text) {
    // The ampersand has to be replaced first. "a<b" becomes "a&lt;b"; with the ampersand replaced
    // last it would end as "a&amp;lt;b" and show the entity's letters. A null text gives an empty
    // string.
    String prepared = StringUtils::nullToEmpty(text)
                          .replace(u"&", u"&amp;")
                          .replace(u"<", u"&lt;")
                          .replace(u">", u"&gt;")
                          .replace(u"\"", u"&quot;")
                          .replace(u"~", u"&nbsp;");
    // Break tags are added after the escaping, which would otherwise turn them into visible text.
    // The pair "\r\n" goes first so that it yields one break with no stray "\r" left before it.
    return prepared.replace(u"\r\n", u"<br/>").replace(u"\n", u"<br/>");
}

// ---- Dates and references ----

String AnnotationsDisplayWriter::formatReference(const Reference& reference) {
    if (!mLibrary) return String(u"");
    const auto collection = mLibrary->getBookCollectionFromId(reference.getBookCollectionId());
    // An unknown collection is an ordinary result here, not an error: the caller gets an empty
    // text.
    if (!collection) return String(u"");
    return StringUtils::nullToEmpty(mLibrary->getReferenceDisplayString(collection.get(), reference));
}

String AnnotationsDisplayWriter::formatDate(const common::Date& date) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"dd MMM yyyy"), icu::Locale::getDefault(), status);
    if (U_FAILURE(status)) return String(u"");
    icu::UnicodeString text;
    // ICU's UDate counts milliseconds since the epoch, so the date's tick count must be in
    // milliseconds as well. The day is shown in the default time zone.
    format.format(static_cast<UDate>(date.time_since_epoch().count()), text);
    return String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

} // namespace rizezivor
