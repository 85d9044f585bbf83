/*
 * Writes list items, blocks, blank lines, horizontal rules and videos as HTML appended to the
 * string being built. The open lists are a stack of tag names in the writer info, and a vector
 * beside it holds the next item number for each depth. An item opens or closes lists until the
 * stack is as deep as its level; closing an item looks at the next element to decide whether the
 * lists end. Items, blocks, blank lines, rules and videos first end the open paragraph, so their
 * markup does not land inside it.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/writer/display/ElementTimingLookup.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

void appendEndTag(String& sb, const String& tag) {
    sb += u"</";
    sb += tag;
    sb += u">";
}

/// Closes the innermost open list element.
void closeInnermostList(String& sb, common::StringList& levels) {
    // The stack must not be empty here. Callers ensure this by looping while it has entries or is
    // deeper than a level of at least 1.
    appendEndTag(sb, levels.back());
    levels.pop_back();
}

} // namespace

void DisplayWriter::processListItemElement(String& sb, const String& marker, DisplayWriterInfo& info) {
    endTextSection(sb, info);
    endParagraph(sb, info);
    const int parsedLevel = StringUtils::getIntFromString(marker);
    // A marker with no number, or with 0, counts as level 1, so the index level - 1 used below is
    // valid.
    const std::size_t level = static_cast<std::size_t>(parsedLevel > 0 ? parsedLevel : 1);
    const bool ordered = marker.contains(u'o');
    const String tag = ordered ? u"ol" : u"ul";
    common::StringList& levels = info.getListLevels();
    std::vector<std::int32_t>& numbering = info.getListNumbering();

    while (levels.size() > level) closeInnermostList(sb, levels);
    // An item of the other kind at an open depth gets a list of its own kind, numbered anew.
    const bool kindChanged = levels.size() == level && levels.back() != tag;
    if (kindChanged) closeInnermostList(sb, levels);
    // Counters deeper than the item are dropped, so a later sublist starts at 1 again. After items
    // at levels 1, 2, 2 and 1 the counters read 2, then 2 and 2, then 2 and 3, then 3.
    if (numbering.size() > level) numbering.resize(level);
    while (numbering.size() < level) numbering.push_back(1);
    if (kindChanged) numbering[level - 1] = 1;

    // An item that skips depths opens one list for each missing depth. Level 3 under a single open
    // bullet list opens "ul2" and "ul3", and the item itself gets "uli3".
    while (levels.size() < level) {
        levels.push_back(tag);
        const std::size_t depth = levels.size();
        sb += common::BaseWriter::NEWLINE;
        if (ordered) {
            sb += u"<ol start=\"";
            sb.appendNumber(numbering[depth - 1]);
            sb += u"\" class=\"ol";
        } else {
            sb += u"<ul class=\"ul";
        }
        sb.appendNumber(static_cast<long long>(depth));
        sb += u"\">";
    }
    sb += common::BaseWriter::NEWLINE;
    sb += ordered ? u"  <li class=\"oli" : u"  <li class=\"uli";
    sb.appendNumber(static_cast<long long>(level));
    sb += u"\">";
    // With phrase timing each item is a text section of its own; closeListItemElement ends it
    // before the item's closing tag.
    if (info.getCurrentTimingLevel() == TimingLevel::PHRASE_LEVEL) {
        startTextSection(sb, Timing::buildLabel(info.getCurrentVerseNumber(),
                                                             info.getNextPhraseTimingChar()),
                         info);
    }
    // Counted after the start number has been written, so the counter holds the number of the next
    // item at this depth.
    numbering[level - 1] += 1;
    mPreviousDivStyle = marker;
    info.setNeedsTopSpacing(false);
}

void DisplayWriter::closeListItemElement(const Elements& elements, String& sb, std::int32_t index,
                                         DisplayWriterInfo& info) {
    endTextSection(sb, info);
    sb += u"</li>";
    String next;
    if (index + 1 < elements.size() && elements.get(index + 1)) next = elements.get(index + 1)->getMarker();
    // Lists stay open when another item follows, and also when there is no next element or it has
    // no marker. In that case closeOpenListsAndBlock can still empty the same stack.
    if (StringUtils::isBlank(next) || getMarkerTypes(next).contains(SfmMarkerType::LIST_ITEM)) return;
    common::StringList& levels = info.getListLevels();
    while (!levels.empty()) {
        sb += common::BaseWriter::NEWLINE;
        closeInnermostList(sb, levels);
    }
    info.getListNumbering().clear();
}

void DisplayWriter::processListItemSettingsElement(const String& marker, DisplayWriterInfo& info) {
    const int level = StringUtils::getIntFromString(marker);
    const int value = StringUtils::getIntFromString(info.getContent());
    std::vector<std::int32_t>& numbering = info.getListNumbering();
    if (level >= 1 && numbering.size() >= static_cast<std::size_t>(level)) numbering[level - 1] = value;
    info.clearContent();
}

// Blocks do not nest: an open one is closed before the next starts, and "zblocke" just closes. A
// marker numbered 2 gives the class "block2", one without a number "block1".
void DisplayWriter::processBlock(String& sb, const String& marker, DisplayWriterInfo& info) {
    endTextSection(sb, info);
    endParagraph(sb, info);
    if (info.isInBlock()) {
        info.setInBlock(false);
        sb += u"</div>";
    }
    if (marker == u"zblocke") return;
    const int parsed = StringUtils::getIntFromString(marker);
    String cssClass(u"block");
    cssClass.appendNumber(parsed > 0 ? parsed : 1);
    startDiv(sb, cssClass);
    info.setInBlock(true);
}

void DisplayWriter::processBlankLineElement(String& sb, const String& marker, DisplayWriterInfo& info) {
    endTextSection(sb, info);
    endParagraph(sb, info);
    // The div holds a non-breaking space because an empty div has no height of its own.
    sb += div(toSafeClassName(marker), mNbsp);
    info.setNeedsTopSpacing(false);
}

void DisplayWriter::processHorizontalLineElement(String& sb, DisplayWriterInfo& info) {
    endParagraphWithSection(sb, info);
    sb += u"<hr/>";
    info.setNeedsTopSpacing(false);
    info.clearContent();
}

void DisplayWriter::processVideoElement(String& sb, Links& links, DisplayWriterInfo& info) {
    endParagraphWithSection(sb, info);
    writeVideo(sb, links, StringUtils::nullToEmpty(info.getContent()).trim());
    info.setContentWrittenAlreadyAfterChapterNumber(true);
    info.clearContent();
}

// Lists are closed first, then the collapsible block, then the outer block, so that inner markup
// ends before what surrounds it. With nothing open, no markup is written.
void DisplayWriter::closeOpenListsAndBlock(String& sb, DisplayWriterInfo& info) {
    common::StringList& levels = info.getListLevels();
    while (!levels.empty()) {
        sb += common::BaseWriter::NEWLINE;
        closeInnermostList(sb, levels);
    }
    info.getListNumbering().clear();
    if (info.isInCollapsibleBlock()) endCollapsibleBlock(sb, false, info);
    if (info.isInBlock()) {
        info.setInBlock(false);
        sb += u"</div>";
    }
}

} // namespace rizezivor
