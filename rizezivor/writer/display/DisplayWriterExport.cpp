/*
 * Builds the parts that surround a page's text: title, web app links, toolbars with navigation and
 * audio player, EPUB footnotes and the footer. Apart from the title, these pieces are appended to
 * the caller's string. The toolbars depend on display flags and on the neighbouring book and
 * chapter targets kept on the writer, while the footer also draws on the writer's list of matching
 * books. Names and targets are escaped according to whether they land in text or in an attribute,
 * and footer texts are sanitised as HTML instead.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/lang/ObjectList.h"
#include "common/media/AudioFileInfo.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/writer/display/PageText.h"

#include <algorithm>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// "i" for an introduction, else the chapter's number or published character.
String chapterLabel(const Chapter& chapter) {
    return chapter.isIntroduction() ? String(u"i") : chapter.getChapterNumberOrCharacter();
}

/// One "button" span of the navigation bar, two blanks in front, a line break after it.
void addNavigationButton(String& sb, const String& target, const String& title, const char16_t* linkText) {
    // The link text goes in unescaped because callers pass ready-made entities such as "&nbsp;";
    // target and title are plain values and are escaped here.
    String link = u"<a href='" + PageText::escapeAttribute(target) + u"' title='" + PageText::escapeAttribute(title) +
                  u"'>" + linkText + u"</a>";
    sb += u"  ";
    sb += u"<span class=\"button\">" + link + u"</span>";
    sb += common::BaseWriter::NEWLINE;
}

} // namespace

// Chapter 3 of "Ruth" gives "Ruth 3" and its introduction "Ruth i". A missing book or a null name
// counts as empty, and escaping happens once, on the joined title.
void DisplayWriter::addHeadTitle(const BookPtr& book, const ChapterPtr& chapter) {
    String title = book ? book->getName() : String(u"");
    if (title.isNull()) title = u"";
    if (chapter) title += u" " + chapterLabel(*chapter);
    addLine(u"<title>" + common::HtmlUtils::escapeHtml(title) + u"</title>");
}

// The paths are relative, so the manifest and the icons folder must sit beside the exported page.
void DisplayWriter::writePWALinksForExportToHtml(String& sb) {
    addLine(sb, u"");
    addLine(sb, u"<link rel=\"manifest\" href=\"./manifest.webmanifest\" />");
    addLine(sb, u"<link rel=\"apple-touch-icon\" href=\"./icons/apple-touch-icon.png\" />");
    addLine(sb, u"");
}

bool DisplayWriter::isIncludeClickTextListeners() const noexcept { return isApp(); }

// The two menu containers are written empty and stay outside the toolbar's own division.
void DisplayWriter::writeTopToolbar(String& sb, const BookPtr& book, const ChapterPtr& chapter) {
    if (!mTopHtmlToolbarDisplayed) return;
    const String& nl = common::BaseWriter::NEWLINE;
    sb += u"<div id=\"book-menu\"></div>" + nl;
    sb += u"<div id=\"chapter-menu\"></div>" + nl;
    sb += nl;
    sb += u"<div id=\"toolbar-top\">" + nl;
    writeNavigationBar(sb, book, chapter, u"navigation-top");
    sb += u"</div>" + nl + nl;
}

void DisplayWriter::writeBottomToolbar(String& sb, const BookPtr& book, const ChapterPtr& chapter) {
    if (!mBottomHtmlToolbarDisplayed) return;
    String audioFilename = getAudioFilename(book, chapter);
    // Checked before anything is written, so a page without audio gets no empty toolbar.
    if (StringUtils::isBlank(audioFilename)) return;
    const String& nl = common::BaseWriter::NEWLINE;
    sb += nl;
    sb += u"<div id=\"toolbar-bottom\">" + nl;
    writeAudioPlayer(sb, audioFilename);
    sb += u"</div>" + nl + nl;
}

// Supplies the neighbours stored on the writer; the longer overload takes them as arguments and
// does the work.
void DisplayWriter::writeNavigationBar(String& sb, const BookPtr& book, const ChapterPtr& chapter,
                                       const String& cssClass) {
    writeNavigationBar(sb, book, chapter, cssClass, mNavPrevBook, mNavPrevChapter, mNavNextBook, mNavNextChapter);
}

void DisplayWriter::writeNavigationBar(String& sb, const BookPtr& book, const ChapterPtr& chapter,
                                       const String& cssClass, const String& prevBook, const String& prevChapter,
                                       const String& nextBook, const String& nextChapter) {
    const String& nl = common::BaseWriter::NEWLINE;
    const bool planNotes = Book::isPlanNotesBook(book.get());
    // One neighbour is enough to bring up both book buttons; the side without one gets an empty
    // target. Chapter buttons follow the same rule, except that a plan notes book shows neither
    // them nor the chapter label.
    const bool bookNav = StringUtils::isNotBlank(prevBook) || StringUtils::isNotBlank(nextBook);
    const bool chapterNav = !planNotes && (StringUtils::isNotBlank(prevChapter) || StringUtils::isNotBlank(nextChapter));

    sb += u"<div class=\"" + PageText::escapeAttribute(cssClass) + u"\">" + nl;
    if (bookNav) addNavigationButton(sb, prevBook, getString(u"Navigation_Previous_Book"), u"&nbsp;&lt;&lt;&nbsp;");
    if (chapterNav) addNavigationButton(sb, prevChapter, getString(u"Navigation_Previous_Chapter"), u"&nbsp;&nbsp;&lt;&nbsp;&nbsp;");

    String bookName = book ? book->getName() : String(u"");
    String bookLabel = u"&nbsp;&nbsp;" + common::HtmlUtils::escapeHtml(bookName.isNull() ? String(u"") : bookName) +
                       u"&nbsp;&nbsp;";
    sb += u"  ";
    // The name is a link only if there is another book to go to. Returning false from the handler
    // keeps the browser from following "#" and jumping to the top.
    if (bookNav) {
        sb += u"<span id=\"book-selector\"><a href=\"#\" onclick=\"toggleBookMenu(); return false;\">" + bookLabel +
              u"</a></span>";
    } else {
        sb += u"<span id=\"book-selector\">" + bookLabel + u"</span>";
    }
    sb += nl;

    if (chapter && !planNotes) {
        String chapterText = u"&nbsp;&nbsp;" + common::HtmlUtils::escapeHtml(chapterLabel(*chapter)) + u"&nbsp;&nbsp;";
        if (chapterNav) {
            // The handler refers to chapters, hasIntro and baseRef by name, so the page's script
            // has to define them.
            sb += u"<span id=\"chapter-selector\"><a href=\"#\" onclick=\"toggleChapterMenu(chapters, hasIntro, "
                  u"baseRef); return false;\">" +
                  chapterText + u"</a></span>";
        } else {
            sb += u"<span id=\"chapter-selector\">" + chapterText + u"</span>";
        }
        sb += nl;
    }
    // Mirrors the opening buttons: chapter first, then book, which leaves the book buttons on the
    // outside.
    if (chapterNav) addNavigationButton(sb, nextChapter, getString(u"Navigation_Next_Chapter"), u"&nbsp;&nbsp;&gt;&nbsp;&nbsp;");
    if (bookNav) addNavigationButton(sb, nextBook, getString(u"Navigation_Next_Book"), u"&nbsp;&gt;&gt;&nbsp;");
    sb += u"</div>" + nl;
}

void DisplayWriter::writeAudioPlayer(String& sb, const String& audioFilename) {
    addLine(sb, u"<div class=\"audio-player\">");
    addLine(sb, u"  <audio id=\"audio\" controls>");
    String ext = StringUtils::getFilenameExt(audioFilename);
    String lowerExt = ext.toLowerCase();
    // The browser plays the first source it supports, so these formats are followed by caf and mp3
    // alternatives with the same base name. The test ignores case, but the written name keeps the
    // original extension's case, which matters on case-sensitive servers.
    if (lowerExt == u"webm" || lowerExt == u"3gp") {
        // Cuts off the extension and its dot: "talk 1.webm" has 11 characters, 11 - 4 - 1 leaves
        // "talk 1", and the space then becomes "%20".
        String base = audioFilename.substring(0, audioFilename.length() - ext.length() - 1).replace(u" ", u"%20");
        base = PageText::escapeAttribute(base);
        String safeExt = PageText::escapeAttribute(ext);
        addLine(sb, u"    <source id=\"audio1\" src=\"" + base + u"." + safeExt + u"\" type=\"audio/" + safeExt + u"\" />");
        addLine(sb, u"    <source id=\"audio2\" src=\"" + base + u".caf\" type=\"audio/x-caf\" />");
        addLine(sb, u"    <source id=\"audio3\" src=\"" + base + u".mp3\" type=\"audio/mp3\" />");
    } else {
        // No type is stated here, so the browser works out the format itself.
        addLine(sb, u"    <source id=\"audio1\" src=\"" + PageText::escapeAttribute(audioFilename.replace(u" ", u"%20")) +
                        u"\" />");
    }
    addLine(sb, u"  </audio>");
    addLine(sb, u"</div>");
}

// Every missing piece, from the book to the file name, ends in an empty string, which the bottom
// toolbar takes as a sign to write nothing.
String DisplayWriter::getAudioFilename(const BookPtr& book, const ChapterPtr& chapter) {
    if (!book || !chapter) return String(u"");
    auto audioInfo = book->getAudioInfoForAudioFileAndTimings(chapter.get());
    if (!audioInfo || !audioInfo->hasAudioFilename()) return String(u"");
    // A list of files (several parts of one chapter) starts with the page's file.
    std::shared_ptr<common::AudioFileInfo> file =
        audioInfo->hasAudioFiles() ? audioInfo->getAudioFiles().get(0) : audioInfo->getAudioFile();
    // A missing file yields a null string, which the next test turns into an empty one.
    String filename = file ? file->getFilename() : String();
    if (filename.isNull()) return String(u"");
    if (getFeatureValue(RizezivorFeatureName::EXPORT_HTML_AUDIO_PATH_TYPE) == u"path") {
        return getFeatureValue(RizezivorFeatureName::EXPORT_HTML_AUDIO_PATH) + u"/" +
               StringUtils::filenameWithoutPath(filename);
    }
    if (!filename.contains(u'\\') && !filename.contains(u'/') && StringUtils::isNotBlank(mAudioPath)) {
        filename = mAudioPath + u"/" + filename;
    }
    return u"file://" + filename.replace(u'\\', u'/');
}

// The chapter must not be null. The prefixes keep the ids of the two kinds of notes apart, as in
// "f0" and "e0".
void DisplayWriter::writeFootnotesForEpub(const BookCollectionPtr& collection, const ChapterPtr& chapter, String& sb) {
    const String& nl = common::BaseWriter::NEWLINE;
    // The numeric form is needed because XML does not predefine "&nbsp;", and an EPUB page is
    // parsed as XML.
    sb += nl + u"<div>&#160;</div>" + nl;
    Links& links = chapter->getLinks();
    writeFootnoteAsidesForEpub(links.getFootnotes().items(), u"f", collection, chapter, sb);
    if (links.hasExtendedFootnotes()) {
        writeFootnoteAsidesForEpub(links.getExtendedFootnotes().items(), u"e", collection, chapter, sb);
    }
}

void DisplayWriter::writeFootnoteAsidesForEpub(const std::vector<std::shared_ptr<Footnote>>& notes,
                                               const String& idPrefix, const BookCollectionPtr& collection,
                                               const ChapterPtr&, String& sb) {
    DisplayWriterInfo info;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // A null note is skipped but still uses up its number, so ids match positions: a note, a
        // null and a note give "f0" and "f2".
        if (!notes[i]) continue;
        sb += common::BaseWriter::NEWLINE;
        sb += u"<aside epub:type=\"footnote\" id=\"" + PageText::escapeAttribute(idPrefix) +
              String::number(static_cast<long long>(i)) + u"\">";
        sb += u"<div><sup>" + common::HtmlUtils::escapeHtml(notes[i]->getCaller()) + u"</sup>" + getNarrowSpace();
        sb += getFootnoteHtmlBlock(collection, *notes[i], nullptr, info);
        sb += u"</div></aside>";
    }
}

// Sanitising comes last so that markup brought in by variables, images and links passes through
// the filter too. Variables are expanded first, which lets the later steps act on image or link
// syntax inside their values.
String DisplayWriter::getFooterString(const BookCollectionPtr& collection, const BookPtr& book) {
    if (!collection) return String(u"");
    // A book that has a footer replaces the collection's. If that footer's text is blank, the
    // result is empty and the collection's text is not used instead.
    Footer* footer = (book && book->hasFooter()) ? &book->getFooter() : &collection->getFooter();
    String text = footer->getFirstText();
    if (StringUtils::isBlank(text)) return String(u"");
    text = mLibrary->processVariablesInText(text);
    text = processImagesInAboutOrFooterText(text);
    text = common::BaseWriter::processMarkdownLinks(text, u"footer");
    // Footer texts are publication HTML: only safe markup passes.
    return common::HtmlUtils::sanitizeHtmlFragment(text);
}

void DisplayWriter::writeFooter(const BookCollectionPtr& collection, const BookPtr& book, String& sb) {
    // Serves two purposes: it holds the texts already shown, to suppress repeats, and while it is
    // empty the surrounding division has not been opened.
    common::StringList written;
    const String footerClass =
        (collection && collection == mLibrary->getCurrentBookCollection()) ? String(u"footer") : String(u"footer footer-pane2");
    // Call this before adding the text to the list; in the other order the opening tag would never
    // be written.
    auto openOrSeparate = [&]() {
        if (written.empty()) {
            sb += u"<div class=\"" + footerClass + u"\">";
        } else {
            sb += u"<hr/>";
        }
    };
    String own = getFooterString(collection, book);
    if (StringUtils::isNotBlank(own)) {
        openOrSeparate();
        addFooterLines(sb, own);
        written.push_back(own);
    }
    for (const std::shared_ptr<BookChapter>& entry : mMatchingBooksAndChapters) {
        if (!entry) continue;
        String text = getFooterString(entry->getBookCollection(), entry->getBook());
        // Books displayed together often share a footer text, so each distinct one appears once:
        // A, B, A is shown as A, a rule, then B.
        if (StringUtils::isBlank(text) || std::find(written.begin(), written.end(), text) != written.end()) continue;
        openOrSeparate();
        addFooterLines(sb, text);
        written.push_back(text);
    }
    // Closes the division only if some text opened it; with no footers at all, the buffer stays
    // unchanged.
    if (!written.empty()) sb += u"</div>";
}

// Expects text that has already been through getFooterString. It is split only afterwards, and
// each resulting line gets a division of its own.
void DisplayWriter::addFooterLines(String& sb, const String& footerText) {
    for (const String& line : StringUtils::splitByNewLine(footerText)) {
        // An EPUB page is XML: each line stands there as well-formed XHTML of its own.
        const String shown = isEpub() ? common::HtmlUtils::sanitizeXhtmlFragment(line) : line;
        sb += u"<div class=\"footer-line\"><span class=\"footer\">" + shown + u"</span></div>";
    }
}

} // namespace rizezivor
