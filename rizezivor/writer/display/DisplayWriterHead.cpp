#include "rizezivor/writer/DisplayWriter.h"

#include "common/config/style/Style.h"
#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/parser/petal/PetalBookFiles.h"
#include "rizezivor/parser/petal/PetalTag.h"
#include "rizezivor/writer/display/MatchReplacer.h"
#include "rizezivor/writer/display/PageText.h"

#include <algorithm>
#include <chrono>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

bool hasHlsVideo(const common::Videos* videos) {
    if (videos == nullptr) return false;
    return std::any_of(videos->begin(), videos->end(), [](const std::shared_ptr<common::Video>& video) {
        return video && video->getOnlineVideoType() == common::VideoType::HLS_PLAYLIST;
    });
}

/// Inline script text from a book file cannot close its element early: every "</" before the
/// element's name, in any letter case (the HTML parser ends the element at any), becomes "<\/",
/// which a script reads alike inside its strings.
String neutraliseClosingTags(const String& text, std::u16string_view name) {
    if (text.isNull()) return String(u"");
    std::u16string result;
    result.reserve(text.size());
    const std::u16string_view source = text.view();
    for (std::size_t i = 0; i < source.size(); ++i) {
        result += source[i];
        if (source[i] != u'<' || i + 1 >= source.size() || source[i + 1] != u'/') continue;
        const std::u16string_view after = source.substr(i + 2, name.size());
        const auto sameLetter = [](char16_t a, char16_t b) {
            return (a >= u'A' && a <= u'Z' ? static_cast<char16_t>(a - u'A' + u'a') : a) == b;
        };
        const bool closes = after.size() == name.size() && std::equal(after.begin(), after.end(), name.begin(), sameLetter);
        if (closes) result += u'\\';
    }
    return String(std::move(result));
}

} // namespace

String DisplayWriter::getStylesheetHref() const {
    String href = mStylesheetFilename;
    if (mCacheBusting) {
        auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        href += u"?t=" + String::number(static_cast<long long>(now.count()));
    }
    return href;
}

void DisplayWriter::writeHead(const BookCollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter) {
    addLine(u"<head>");
    addMetaCharsetUtf8();
    if (isApp()) {
        addMetaTurnOffZoom();
    } else if (isEpub()) {
        addHeadTitle(book, chapter);
    } else if (mExportType == common::ExportType::HTML) {
        addLine(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
        if (isPwa()) {
            String color = mConfig->getStylePropertyColorValue(u"ui.pwa", u"theme-color");
            addLine(u"<meta name=\"theme-color\" content=\"" + PageText::escapeAttribute(color) + u"\">");
        }
        addHeadTitle(book, chapter);
        addLine(u"");
        writeJavaScriptDependenciesForExportToHtml(getHtmlStringBuilder());
        if (isPwa()) writePWALinksForExportToHtml(getHtmlStringBuilder());
    }
    if (isIncludeStylesInHead()) {
        writeStyles(collection, book);
    } else {
        addLine(u"<link rel=\"stylesheet\" type=\"text/css\" href=\"" + PageText::escapeAttribute(getStylesheetHref()) +
                u"\" />");
    }
    if (mJavaScriptInHead) writeJavaScript(getHtmlStringBuilder(), collection, book, chapter);
    addLine(u"</head>");
    addLine(u"");
}

void DisplayWriter::writeJavaScript(String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                                    const ChapterPtr& chapter) {
    addLine(sb, u"");
    bool hls = hasHlsVideo(mVideosToPlace.get());
    if (!hls && chapter) hls = hasHlsVideo(&chapter->getLinks().getVideos());
    if (hls) {
        // The player script is a file of the app, never one fetched from a content network.
        addLine(sb, u"<script type=\"text/javascript\" src=\"" +
                        PageText::escapeAttribute(addBaseUrl(HLS_SCRIPT_FILENAME)) + u"\"></script>");
    }
    startJavaScript(sb);
    addLine(sb, u"");
    if (isApp()) {
        writeJavaScriptForApp(sb);
    } else if (mExportType == common::ExportType::HTML && book && chapter) {
        writeJavaScriptForAudioHighlighting(sb, book, chapter);
        addLine(sb, u"$(document).ready(function() {");
        writeJavaScriptForAudioStart(sb, book);
        writeJavaScriptForFootnotes(sb, collection, chapter->getLinks());
        addLine(sb, u"});");
        String abbrev = collection ? collection->getAbbrev().getFirstText() : String(u"");
        writeJavaScriptForChapters(sb, collection, book, getBookIndex(collection, book->getBookId()), abbrev);
    }
    addLine(sb, u"");
    endJavaScript(sb);
}

void DisplayWriter::writeJavaScriptDependenciesForExportToHtml(String& sb) {
    static const char16_t* const LINES[] = {
        u"<script type='text/javascript' src='js/jquery-1.11.3.min.js'></script>",
        u"<script type='text/javascript' src='js/popcorn-complete.min.js'></script>",
        u"<script type='text/javascript' src='js/jquery.tooltipster.min.js'></script>",
        u"<script type='text/javascript' src='js/tomewright-audio.js'></script>",
        u"<script type='text/javascript' src='js/tomewright-footnotes.js'></script>",
        u"<script type='text/javascript' src='js/tomewright-menus.js'></script>",
        u"<script type='text/javascript' src='js/tomewright-video.js'></script>",
        u"<script type='text/javascript' src='js/book-names.js'></script>",
        u"",
        u"<link rel=\"stylesheet\" type=\"text/css\" href=\"css/tooltipster.css\" />",
    };
    for (const char16_t* line : LINES) addLine(sb, line);
}

void DisplayWriter::writeEndJavaScript(String& sb) {
    if (mExportType == common::ExportType::HTML && isPwa()) {
        addLine(sb, u"<script type='text/javascript' src='./pwa-main.js'></script>");
    }
    String scripts(u"");
    writeJavaScriptCollapsible(scripts);
    writeJavaScriptForPlanButtons(scripts);
    if (!scripts.isEmpty()) {
        addLine(sb, u"");
        startJavaScript(sb);
        sb += scripts;
        endJavaScript(sb);
    }
}

String DisplayWriter::insertCssIntoHtml(const String& html, const BookPtr& book) {
    const String& nl = common::BaseWriter::NEWLINE;
    // An illustrated book's page loads no sheet the engine would fetch unchecked: a link goes
    // unless the sheet put in its place names nothing that runs or asks another host, nor
    // imports a sheet that does (PetalBookFiles), as the page's own styles.
    const bool storyPage = book && book->isPetalBook();
    const String unchecked = storyPage ? String(u"") : String();
    return replaceTagsLiterally(html, u"link", u"</link>", false, [&](const PetalTag& tag) -> String {
        const String address = tag.attribute(u"href");
        if (address.isNull() || !StringUtils::getFilenameExt(address).equalsIgnoreCase(u"css") || !book) return unchecked;
        String name = StringUtils::filenameWithoutPath(address);
        auto file = book->getAssociatedHtmlFiles().getFromFilename(name);
        if (!file || !isCssFileIncluded(name)) return unchecked;
        const String written = PageText::styleElementText(file->getContents());
        if (storyPage) {
            const PetalBookFiles files(book->getAssociatedHtmlFiles());
            const std::string_view folder = isIncludeStylesInHead() ? "" : "css/";
            if (!files.keepsStyle(file->getContents().toUtf8(), folder) || !files.keepsStyle(written.toUtf8(), folder)) {
                return String(u"");
            }
        }
        if (isIncludeStylesInHead()) return u"<style>" + nl + written + u"</style>" + nl;
        return u"<link rel=\"stylesheet\" href=\"css/" + PageText::escapeAttribute(name) + u"\" type=\"text/css\" />";
    });
}

String DisplayWriter::insertJsIntoHtml(const String& html, const BookPtr& book) {
    const String& nl = common::BaseWriter::NEWLINE;
    return replaceTagsLiterally(html, u"script", u"</script>", true, [&](const PetalTag& tag) -> String {
        const String address = tag.attribute(u"src");
        if (address.isNull() || !StringUtils::getFilenameExt(address).equalsIgnoreCase(u"js") || !book) return String();
        auto file = book->getAssociatedHtmlFiles().getFromFilename(StringUtils::filenameWithoutPath(address));
        if (!file) return String();
        return u"<script>" + nl + neutraliseClosingTags(file->getContents(), u"script") + u"</script>" + nl;
    });
}

String DisplayWriter::insertTopImageIntoHtml(const String& html, const String& imageHtml) {
    const String& nl = common::BaseWriter::NEWLINE;
    return replaceTagsLiterally(html, u"body", u"", false, [&](const PetalTag& tag) -> String {
        return html.substring(tag.start, tag.end) + nl + imageHtml + nl;
    });
}

String DisplayWriter::insertNavigationToolbarIntoHtml(const String& html, const BookPtr& book,
                                                      const ChapterPtr& chapter) {
    const String& nl = common::BaseWriter::NEWLINE;
    String result = replaceTagsLiterally(html, u"body", u"", false, [&](const PetalTag& tag) -> String {
        String sb = html.substring(tag.start, tag.end) + nl;
        writeTopToolbar(sb, book, chapter);
        sb += u"<div id=\"content\">";
        sb += nl;
        return sb;
    });
    return result.replace(u"</body>", u"</div>\n</body>");
}

String DisplayWriter::getFullImageFilename(const String& filename, const BookCollectionPtr& collection,
                                           const BookPtr& book) {
    String name = filename;
    if (collection && book && mIllustrationFilenames) {
        String prefixed = AppLibrary::getImageFilenamePrefix(collection.get(), book.get()) + filename;
        const common::StringList& known = *mIllustrationFilenames;
        if (std::find(known.begin(), known.end(), prefixed) != known.end()) name = prefixed;
    }
    return getIllustrationFullPathAndFilename(name);
}

} // namespace rizezivor
