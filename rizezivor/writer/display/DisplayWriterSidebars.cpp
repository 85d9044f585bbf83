/*
 * Writes a sidebar element as a box of nested divs, which in a collapsible box sit behind a
 * button. The sidebar's own elements are written by a nested writeElements call between the
 * opening and the closing of the box. Opening and closing share two pieces of state: the in-block
 * flag in the DisplayWriterInfo, which keeps boxes from nesting, and the stack of collapsible
 * flags, which tells the closing side how the box was opened.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Sidebar.h"

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

void DisplayWriter::processSidebarElement(String& sb, Links& links, const std::shared_ptr<Element>& element,
                                          DisplayWriterInfo& info) {
    endTextSection(sb, info);
    endParagraph(sb, info);
    const auto sidebar = std::dynamic_pointer_cast<Sidebar>(element);
    if (sidebar) {
        const BookCollectionPtr& collection = info.getBookCollection();
        const bool collapsible = collection && collection->getFeatures().hasFeature(u"study-bible-sidebars-collapsible");
        String title;
        // The title is escaped here because startCollapsibleBlock writes it as it is. An untitled
        // sidebar gets "..." so that the button has a label; without the collapsible feature the
        // title stays empty and no title div is written.
        if (collapsible) title = sidebar->hasTitle() ? HtmlUtils::escapeHtml(sidebar->getTitle()) : String(u"...");
        startCollapsibleBlock(sb, title, collapsible, u"study-bible", info);
        // The nested call rebuilds the verse-by-verse matching chapters for no chapter; the
        // rest of this chapter still needs its own.
        const auto matchingChapters = mMatchingBooksAndChapters;
        writeElements(*sidebar->getElements(), collection, info.getBook(), nullptr, sb, links);
        mMatchingBooksAndChapters = matchingChapters;
        endCollapsibleBlock(sb, collapsible, info);
    }
    info.setContentWrittenAlreadyAfterChapterNumber(true);
    info.clearContent();
}

void DisplayWriter::startCollapsibleBlock(String& sb, const String& title, bool collapsible, const String& type,
                                          DisplayWriterInfo& info) {
    // Inside an open box nothing is written and no flag is pushed: the content joins that box, and
    // the next endCollapsibleBlock closes it.
    if (info.isInCollapsibleBlock()) return;
    const String family = toSafeClassName(type);
    sb += common::BaseWriter::NEWLINE;
    sb += common::BaseWriter::NEWLINE;
    sb += startDiv(u"resource-block " + family + u"-block");
    if (collapsible) {
        sb += u"<button class=\"";
        sb += CLASSNAME_COLLAPSIBLE_BUTTON;
        sb += u" resource-collapsible-button " + family + u"-collapsible-button\">";
        sb += title;
        sb += u"</button>";
        sb += u"<div class=\"collapsible-element\">";
        mPageHasCollapsibleBlocks = true;
    }
    sb += common::BaseWriter::NEWLINE;
    sb += u"<div class=\"resource-content " + family + u"-content\">";
    info.setInCollapsibleBlock(true);
    mCollapsibleBlockFlags.push_back(collapsible);
    if (!collapsible && StringUtils::isNotBlank(title)) {
        sb += div(u"resource-title " + family + u"-title", title);
    }
}

void DisplayWriter::endCollapsibleBlock(String& sb, bool collapsible, DisplayWriterInfo& info) {
    if (!info.isInCollapsibleBlock()) return;
    // Closed as it was opened: a box opened by an explanatory paragraph may be closed by a
    // sidebar whose own setting differs.
    bool openedCollapsible = collapsible;
    if (!mCollapsibleBlockFlags.empty()) {
        openedCollapsible = mCollapsibleBlockFlags.back();
        mCollapsibleBlockFlags.pop_back();
    }
    sb += common::BaseWriter::NEWLINE;
    // These close the content div and the outer block div; a collapsible box has a third one,
    // collapsible-element, between them.
    sb += u"</div></div>";
    if (openedCollapsible) sb += u"</div>";
    info.setInCollapsibleBlock(false);
}

} // namespace rizezivor
