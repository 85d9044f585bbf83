/*
 * Builds the HTML for what opens apart from the chapter text: notes, glossary entries, pictures
 * and the about text. The page methods share one buffer in the writer, so each runs in a fixed
 * order: start, head, body, content, ends, and then getHtml hands back the result. Notes are
 * formatted to a string first and wrapped afterwards, while glossary elements are written straight
 * into the buffer. The about text passes through link and picture replacement before it is cut
 * into lines. Link targets met on the way are recorded in the caller's Links, and two members
 * carry the current links and book collection to the passes that take no such parameter.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/GlossaryEntry.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Note.h"
#include "rizezivor/writer/display/PageText.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

// ----- Note popups -----

String DisplayWriter::getHtmlForFootnote(const BookCollectionPtr& bookCollection, const Note& footnote,
                                         Links& links) {
    // One info serves both the formatting and the wrapping of the note, so what the first step
    // records in it is there for the second. It names the current book but no chapter.
    DisplayWriterInfo info(bookCollection, mCurrentBook, nullptr);
    String formatted = formatFootnote(footnote, &links, bookCollection, info);
    return getHtmlForFootnoteOrCrossRef(bookCollection, footnote, formatted, u"footnote", &links, info);
}

// Takes the same route as a footnote, with the cross-reference pattern, the "xt" style and another
// body class.
String DisplayWriter::getHtmlForCrossRef(const BookCollectionPtr& bookCollection, const Note& crossRef,
                                         Links& links) {
    DisplayWriterInfo info(bookCollection, mCurrentBook, nullptr);
    String formatted = formatCrossRef(crossRef, &links, bookCollection, info);
    return getHtmlForFootnoteOrCrossRef(bookCollection, crossRef, formatted, u"crossref", &links, info);
}

String DisplayWriter::getHtmlForFootnoteOrCrossRef(const BookCollectionPtr& bookCollection, const Note& note,
                                                   const String& formattedText, const String& bodyClass,
                                                   Links* links, DisplayWriterInfo& info) {
    startHtml();
    writeHead(bookCollection);
    // The class name goes into a quoted attribute, so it is reduced to a safe name first.
    addLine(String(u"<body class='") + toSafeClassName(bodyClass) + u"'>");
    addLine(u"<div>");
    addLine(getFootnoteOrCrossRefHtmlBlock(bookCollection, note, links, formattedText, info));
    addLine(u"</div>");
    endBody();
    endHtml();
    return getHtml();
}

String DisplayWriter::formatFootnote(const Note& footnote, Links* links, const BookCollectionPtr& bookCollection,
                                     DisplayWriterInfo& info) {
    // A note block asked for without page links still records its inner links somewhere.
    Links scratch;
    // The local scratch ends with this call, so with null links nothing recorded for the note
    // reaches the caller.
    return formatNote(footnote, links ? *links : scratch, bookCollection, getFootnoteFormatPattern(), u"ft", info);
}

String DisplayWriter::formatCrossRef(const Note& crossRef, Links* links, const BookCollectionPtr& bookCollection,
                                     DisplayWriterInfo& info) {
    Links scratch;
    return formatNote(crossRef, links ? *links : scratch, bookCollection, getCrossRefFormatPattern(), u"xt", info);
}

// Gives the note as a fragment for use within a page, without the html, head and body that the
// popup methods add.
String DisplayWriter::getFootnoteHtmlBlock(const BookCollectionPtr& bookCollection, const Note& footnote,
                                           Links* links, DisplayWriterInfo& info) {
    String formatted = formatFootnote(footnote, links, bookCollection, info);
    return getFootnoteOrCrossRefHtmlBlock(bookCollection, footnote, links, formatted, info);
}

String DisplayWriter::getFootnoteOrCrossRefHtmlBlock(const BookCollectionPtr& bookCollection, const Note& /*note*/,
                                                     Links* links, const String& formattedText,
                                                     DisplayWriterInfo& info) {
    // Glossary handling comes first, and the special text pass then works on its result. Here
    // links may be null and is handed on as it is.
    String text = processGlossary(bookCollection, formattedText, links);
    // Set before the special text pass because getLinkHtmlFromMarkdownLink prefers this member to
    // the library's current collection. It keeps its value after the return.
    mCurrentBookCollection = bookCollection;
    return formatSpecialText(text, links, info);
}

// ----- Glossary and picture popups -----

String DisplayWriter::getHtmlForGlossaryEntry(const BookCollectionPtr& bookCollection, const GlossaryEntry& entry,
                                              Links& links) {
    startHtml();
    writeHead(bookCollection);
    addLine(u"<body class=\"glossary\">");
    // Cleared before any element is written, so the list holds the links of this entry alone. An
    // entry without elements still clears it and gives a page with an empty body.
    clearLinks(&links);
    if (entry.getElements()) {
        BookPtr glossaryBook = bookCollection ? bookCollection->getGlossaryBook() : nullptr;
        // Writes directly into the page buffer, which is why it must stand between the body line
        // and endBody.
        writeElements(*entry.getElements(), bookCollection, glossaryBook, nullptr, getHtmlStringBuilder(), links);
    }
    endBody();
    endHtml();
    return getHtml();
}

String DisplayWriter::getHtmlForImage(std::int32_t index, Links& links) {
    startHtml();
    writeHead();
    startBody();
    // The index counts within the given links, so these must be the ones filled when the picture
    // was recorded. A null name becomes an empty source.
    String source = StringUtils::nullToEmpty(links.getImage(index));
    addLine(div(u"image", String(u"<img src=\"") + PageText::escapeAttribute(source) +
                              u"\" style=\"width: 100%; object-fit: contain\" />"));
    endBody();
    endHtml();
    return getHtml();
}

// ----- About page -----

String DisplayWriter::getHtmlForAboutBox(const String& text) {
    return getHtmlForAboutBox(text, nullptr);
}

namespace {

/// The lines of an about text, cut at each line feed with the carriage returns before it;
/// empty lines at the very end are dropped.
common::StringList splitAboutLines(const String& text) {
    // For "a\r\n\r\nb\n" the result is "a", "" and "b": the empty line in the middle stays, the
    // one after the last line feed goes. A text of line feeds alone gives an empty list.
    common::StringList lines;
    String line(u"");
    for (char16_t c : text) {
        if (c == u'\n') {
            int end = line.length();
            while (end > 0 && line[static_cast<std::size_t>(end - 1)] == u'\r') --end;
            lines.push_back(line.substring(0, end));
            line = String(u"");
        } else {
            line += c;
        }
    }
    // What follows the last line feed has not been pushed by the loop yet.
    lines.push_back(line);
    while (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

} // namespace

String DisplayWriter::getHtmlForAboutBox(const String& text, Links* links) {
    // Links are made before pictures are replaced. The picture pass can then see the href values
    // and leave a file name alone that serves as a link target.
    String processed = processMarkdownLinks(StringUtils::nullToEmpty(text), u"about-", links);
    processed = processImagesInAboutOrFooterText(processed);
    // A partial export gets the lines alone, without html, head and body, so that they can be
    // placed in another page.
    const bool wholePage = mExportType != common::ExportType::PARTIAL_HTML;
    if (wholePage) {
        startHtml();
        writeHead();
        addLine(u"<body class=\"about\">");
    }
    for (const String& line : splitAboutLines(processed)) {
        if (StringUtils::isBlank(line)) {
            // A line of white space also lands here. The non-breaking space gives the div some
            // content, and the style halves its height.
            addLine(String(u"<div style='line-height:50%'>") + mNbsp + u"</div>");
        } else if (isHorizontalLine(line)) {
            addLine(u"<hr/>");
        } else {
            // The about text is the publication's markup: kept, but without scripts,
            // event handlers or unsafe addresses.
            addLine(div(u"", common::HtmlUtils::sanitizeHtmlFragment(line)));
        }
    }
    if (wholePage) {
        endBody();
        endHtml();
    }
    return getHtml();
}

String DisplayWriter::processMarkdownLinks(const String& text, const String& idPrefix, Links* links) {
    // The base method has no links parameter, so they travel through this member to
    // getLinkHtmlFromMarkdownLink. Null is allowed; an app export then makes no reference links.
    mCurrentLinks = links;
    return common::BaseWriter::processMarkdownLinks(text, idPrefix);
}

const common::Regex& DisplayWriter::getAboutImageNamePattern() {
    // A file name without white space: words before it stay text. The extension must end
    // the name ("logo.pngx" is no picture).
    if (!mAboutImageNamePattern.isValid()) {
        // Compiled on first use and kept. In "see my img/logo.png." it finds "img/logo.png": the
        // folder belongs to the match, the full stop after it does not.
        mAboutImageNamePattern =
            createPattern(u"\\w[\\w\\-/:.]*\\.(?:jpg|jpeg|JPG|JPEG|png|PNG|gif|GIF)(?!\\w)");
    }
    return mAboutImageNamePattern;
}

String DisplayWriter::processImagesInAboutOrFooterText(const String& text) {
    // Each match needs a dot, so a text without one is returned before any matching.
    if (text.isNull() || !text.contains(u'.')) return text;
    common::Matcher matcher = getAboutImageNamePattern().matcher(text);
    String result(u"");
    int last = 0;
    while (matcher.find()) {
        String name = matcher.group();
        // A name that is somewhere the whole value of an href is skipped at every place it occurs
        // in the text, not just inside that link.
        if (text.contains((String(u"href=\"") + name + u"\"").view())) continue;
        String path = getIllustrationFilenameIgnoringExt(StringUtils::filenameWithoutPath(name));
        // A name that no illustration matches stays as written.
        if (StringUtils::isBlank(path)) continue;
        // Copies what lies between the last replacement and this match. Since last moves on only
        // after a replacement, skipped names are copied here too: in "a.png b.png" with no picture
        // for the first, the piece copied before the second is "a.png ".
        result += text.view().substr(static_cast<std::size_t>(last), static_cast<std::size_t>(matcher.start() - last));
        result += PageText::escapeAttribute(path);
        last = matcher.end();
    }
    // Adds the rest; without any replacement last is still 0 and this is the whole text.
    result += text.view().substr(static_cast<std::size_t>(last));
    return result;
}

bool DisplayWriter::isHorizontalLine(const String& line) {
    if (StringUtils::isBlank(line)) return false;
    String trimmed = line.trim();
    // After trimming, "---" and " **** " are rules, while "--" is too short and "--*" mixes
    // characters.
    if (trimmed.length() < 3) return false;
    return StringUtils::isRepeatedChar(trimmed, u'-') || StringUtils::isRepeatedChar(trimmed, u'*') ||
           StringUtils::isRepeatedChar(trimmed, u'_');
}

} // namespace rizezivor
