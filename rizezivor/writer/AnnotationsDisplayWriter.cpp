#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/ControlPictures.h"
#include "rizezivor/writer/DisplayWriter.h"

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringList;
using common::StringUtils;

const char16_t* const AnnotationsDisplayWriter::ANNOTIATION_CSS[5] = {
    u".annotation-float-left { float: left; overflow: hidden; }",
    u".annotation-float-right { float: right; overflow: hidden; }",
    u".annotation-align-left { text-align: left; }",
    u".annotation-align-right { text-align: right; }",
    u".annotation-item-content-block { overflow: hidden; margin-left: 4px; margin-right: 4px; }",
};

AnnotationsDisplayWriter::AnnotationsDisplayWriter(std::shared_ptr<AppLibrary> library)
    : TextWriter(library, common::ExportType::APP),
      mLibrary(std::move(library)),
      mLocale(icu::Locale::getDefault()),
      mLayoutDirection(getLayoutDirection(mLibrary)),
      mDateText(mLocale) {}

AnnotationsDisplayWriter::~AnnotationsDisplayWriter() = default;

AppLibrary& AnnotationsDisplayWriter::requireLibrary() const {
    if (!mLibrary) throw common::NullPointerException("AnnotationsDisplayWriter: no library");
    return *mLibrary;
}

// ---- Sharing texts ----

StringList AnnotationsDisplayWriter::getStringsForSharingAnnotations(const Annotations& annotations, bool showDate) {
    StringList lines;
    for (const auto& annotation : annotations) {
        lines.emplace_back(u"");
        if (annotation) addStringForSharingAnnotation(lines, *annotation, showDate);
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
    if (annotation.hasReference()) {
        // Plain text: the range separator as a character, not as the page's character reference.
        const Reference& reference = *annotation.getReference();
        const auto collection = mLibrary ? mLibrary->getBookCollectionFromId(reference.getBookCollectionId()) : nullptr;
        lines.push_back(collection ? StringUtils::nullToEmpty(mLibrary->getReferenceDisplayString(
                                         collection.get(), reference, false))
                                   : String(u""));
    }
    if (annotation.hasTitle()) lines.push_back(annotation.getTitle());
    if (annotation.hasText()) lines.push_back(annotation.getText());
    if (showDate && annotation.hasDateModified()) lines.push_back(formatDate(*annotation.getDateModified()));
}

// ---- The note page ----

String AnnotationsDisplayWriter::getHtmlForNote(const Annotation& annotation) {
    startAnnotationPage(false);
    startBody(String(u"annotation-note"));
    // The edit link shows only its picture: the picture's words name it (the menus' word for it).
    const String edit = getString(RizezivorStringId::ANNOTATION_MENU_EDIT);
    addLine(String(u"<div class=\"annotation-edit-button ") + getEditButtonFloatPosition() +
            u"\"><a href=\"A-0\"><img src=\"" + HtmlUtils::escapeHtml(getEditIconFilename()) + u"\" alt=\"" +
            HtmlUtils::escapeHtml(StringUtils::isBlank(edit) ? String(u"Edit") : edit) + u"\"/></a></div>");
    if (annotation.hasReference()) {
        addLine(div(String(u"annotation-item-reference"), referenceForPage(*annotation.getReference())));
    }
    if (annotation.hasText()) {
        addLine(div(String(u"annotation-item-text"), prepareTextForHtml(annotation.getText())));
    }
    endBody();
    endHtml();
    return getHtml();
}

void AnnotationsDisplayWriter::startAnnotationPage(bool withDropdownCss) {
    AppLibrary& library = requireLibrary();
    mDateText.reset();
    startHtml();
    addLine(String(u"<head>"));
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(String(u"<style type=\"text/css\">"));
    writeFontsAndConfiguredStyles(library);
    writeAnnotationCssElements();
    if (withDropdownCss) writeCssForDropdownMenu();
    addLine(String(u"</style>"));
    addLine(String(u"</head>"));
}

String AnnotationsDisplayWriter::geAnnotationCss() {
    writeAnnotationCssElements();
    return getHtml();
}

void AnnotationsDisplayWriter::writeAnnotationCssElements() {
    writeSpecificStyleDefinitions(requireLibrary(), {u"div.annotation-item-reference", u"div.annotation-item-title",
                                                     u"div.annotation-item-text"});
    for (const char16_t* rule : ANNOTIATION_CSS) addLine(String(rule));
}

// ---- Positions and icons ----

const char16_t* AnnotationsDisplayWriter::getIconFloatPosition() const noexcept {
    return isLayoutRtl() ? u"annotation-float-right" : u"annotation-float-left";
}

const char16_t* AnnotationsDisplayWriter::getMenuFloatPosition() const noexcept {
    return isLayoutRtl() ? u"annotation-float-left" : u"annotation-float-right";
}

const char16_t* AnnotationsDisplayWriter::getEditButtonFloatPosition() const noexcept {
    return getMenuFloatPosition();
}

const char16_t* AnnotationsDisplayWriter::getDatePosition() const noexcept {
    return isLayoutRtl() ? u"annotation-align-left" : u"annotation-align-right";
}

String AnnotationsDisplayWriter::getNoteIconFilename() const {
    return addBaseUrl(DisplayWriter::noteIconName(requireLibrary().getConfig().isDarkColorTheme()));
}

String AnnotationsDisplayWriter::getMenuIconFilename() const {
    const bool dark = requireLibrary().getConfig().isDarkColorTheme();
    return addBaseUrl(String(dark ? u"ic_dots_vertical_24_white.png" : u"ic_dots_vertical_24_black.png"));
}

String AnnotationsDisplayWriter::getEditIconFilename() const {
    const bool dark = requireLibrary().getConfig().isDarkColorTheme();
    const String name(dark ? u"ic_edit_24_white.png" : u"ic_edit_24_black.png");
    return ControlPictures::address(name, addBaseUrl(name));
}

// ---- Texts, dates and references ----

String AnnotationsDisplayWriter::prepareTextForHtml(const String& text) {
    String out(u"");
    out.reserve(text.size() + text.size() / 8);
    appendTextForHtml(out, text);
    return out;
}

void AnnotationsDisplayWriter::appendTextForHtml(String& out, const String& text) {
    const std::u16string_view in = text.view();
    std::size_t run = 0;
    auto replace = [&](std::size_t i, std::size_t length, const char16_t* entity) {
        out.append(in.substr(run, i - run)).append(entity);
        run = i + length;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        switch (in[i]) {
        case u'&': replace(i, 1, u"&amp;"); break;
        case u'<': replace(i, 1, u"&lt;"); break;
        case u'>': replace(i, 1, u"&gt;"); break;
        case u'"': replace(i, 1, u"&quot;"); break;
        case u'~': replace(i, 1, u"&nbsp;"); break;
        case u'\n': replace(i, 1, u"<br/>"); break;
        case u'\r':
            // A carriage return before a line feed belongs to that line break.
            if (i + 1 < in.size() && in[i + 1] == u'\n') {
                replace(i, 2, u"<br/>");
                ++i;
            }
            break;
        default: break;
        }
    }
    out.append(in.substr(run));
}

void AnnotationsDisplayWriter::appendEscapedHtml(String& out, std::u16string_view text) {
    common::HtmlUtils::appendEscapedHtml(out, text);
}

String AnnotationsDisplayWriter::formatReference(const Reference& reference) {
    if (!mLibrary) return String(u"");
    const auto collection = mLibrary->getBookCollectionFromId(reference.getBookCollectionId());
    if (!collection) return String(u"");
    return StringUtils::nullToEmpty(mLibrary->getReferenceDisplayString(collection.get(), reference));
}

String AnnotationsDisplayWriter::referenceForPage(const Reference& reference) {
    String out(u"");
    AppLibrary& library = requireLibrary();
    const auto collection = library.getBookCollectionFromId(reference.getBookCollectionId());
    if (collection) appendEscapedHtml(out, library.getReferenceDisplayString(collection.get(), reference, false).view());
    return out;
}

void AnnotationsDisplayWriter::appendReferenceForPage(String& out, const ReferenceDisplayParts* parts,
                                                      const Reference& reference) {
    // The display string holds book names from the publication and ids from the reader's
    // files: it is written as text (the range separator as a character, not a reference).
    if (!parts) return;
    String& text = mEntryTexts.referenceText;
    text.clear();
    parts->append(text, reference, true, false);
    appendEscapedHtml(out, text.view());
}

String AnnotationsDisplayWriter::formatDate(const common::Date& date) const { return mDateText.format(date); }

} // namespace rizezivor
