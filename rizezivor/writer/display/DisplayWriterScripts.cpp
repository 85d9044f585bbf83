/*
 * Adds the page's JavaScript to the output string, mostly by appending ready-made PageScript
 * pieces. Some pieces depend on the library or the page, such as having videos, a plan or
 * collapsible blocks, and are left out otherwise. The chapter script is the exception: it is
 * generated from the book, as variables that describe which chapters have content and how
 * references to them begin. Values that come from data enter the scripts as JSON string literals.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/appdef/AppDefinition.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/writer/display/PageScript.h"

namespace rizezivor {

using common::String;

namespace {

/// In the selection script, the quoted placeholder that the bookmark icon's address replaces.
const String kBookmarkIconPlaceholder{u"\"@BOOKMARK_ICON_URL@\""};

} // namespace

void DisplayWriter::writeJavaScriptForApp(String& sb) {
    writeJavaScriptFadeFunction(sb);
    if (!mLibrary->getVideos().isEmpty()) {
        addLine(sb, u"");
        writeJavaScriptVideoFunctions(sb);
    }
}

void DisplayWriter::writeJavaScriptFadeFunction(String& sb) { PageScript::fade().appendTo(sb); }

void DisplayWriter::writeJavaScriptVideoFunctions(String& sb) { PageScript::video().appendTo(sb); }

// The placeholder includes its own quotes, because jsonString supplies quotes with the escaped
// address; replacing only the inner part would quote it twice.
void DisplayWriter::writeJavaScriptToAddClickTextListeners(String& sb) {
    addFunctionOnClickText(sb);
    addLine(sb, u"");
    addJsToDisableLongPressContextMenu(sb);
    addLine(sb, u"");
    // The icon's address is data: it goes into the script as one JSON string literal.
    PageScript::selection().appendTo(sb, kBookmarkIconPlaceholder,
                                     common::PageEscapes::jsonString(getBookmarkIconFilename()));
    addLine(sb, u"");
}

void DisplayWriter::addFunctionOnClickText(String& sb) { PageScript::onClickText().appendTo(sb); }

void DisplayWriter::addJsToDisableLongPressContextMenu(String& sb) { PageScript::longPress().appendTo(sb); }

void DisplayWriter::writeJavaScriptCollapsible(String& sb) {
    // The flag has to be settled before this call, so the page's blocks must have been dealt with
    // first.
    if (mPageHasCollapsibleBlocks) PageScript::collapsible().appendTo(sb);
}

void DisplayWriter::writeJavaScriptForPlanButtons(String& sb) {
    if (mLibrary->hasPlan()) PageScript::planButtons().appendTo(sb);
}

void DisplayWriter::writeJavaScriptForChapters(String& sb, const BookCollectionPtr&, const BookPtr& book,
                                               std::int32_t bookIndex, const String& collectionAbbrev) {
    String ranges;
    if (book) {
        if (auto chapters = book->getNonEmptyChapters()) {
            bool open = false;
            std::int32_t start = 0;
            std::int32_t previous = 0;
            for (const auto& chapter : *chapters) {
                const std::int32_t number = chapter->getChapterNumber();
                // Closes a run when a number is skipped: chapters 1, 2, 3, 5, 6 give the ranges 1
                // to 3 and 5 to 6. This relies on chapters arriving in ascending order.
                if (open && number != previous + 1) {
                    appendChapterRange(ranges, start, previous);
                    open = false;
                }
                if (!open) {
                    start = number;
                    open = true;
                }
                previous = number;
            }
            // The last run has no following chapter to close it. A book without chapters opens no
            // run, and the script gets an empty array.
            if (open) appendChapterRange(ranges, start, previous);
        }
    }
    String prefix;
    if (common::StringUtils::isNotBlank(collectionAbbrev)) prefix += collectionAbbrev + u"-";
    String index = String::number(bookIndex);
    // Pads to two digits, so index 3 becomes "03" while 12 stays as it is; a negative index is not
    // padded. With the abbreviation "C01" and the book MAT the prefix is "C01-03-MAT-".
    if (bookIndex >= 0 && index.length() < 2) index = u"0" + index;
    prefix += index + u"-" + (book ? book->getBookId() : String(u"")) + u"-";

    addLine(sb, u"");
    addLine(sb, u"// Chapters");
    addLine(sb, u"var chapters = [" + ranges + u"];");
    addLine(sb, String(u"var hasIntro = ") + (book && book->hasIntroduction() ? u"true;" : u"false;"));
    addLine(sb, u"var baseRef  = " + common::PageEscapes::jsonString(prefix) + u";");
    addLine(sb, u"");
}

void DisplayWriter::appendChapterRange(String& sb, std::int32_t startChapter, std::int32_t endChapter) {
    // The comma goes before each range but the first, which works only because the string holds
    // nothing but ranges.
    if (!sb.isEmpty()) sb += u",";
    sb += u" { start: ";
    sb.appendNumber(startChapter);
    sb += u", end: ";
    sb.appendNumber(endChapter);
    sb += u" }";
}

} // namespace rizezivor
