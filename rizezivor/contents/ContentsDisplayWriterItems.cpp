// What each kind of contents item writes into the page: appended straight to the page text,
// with no text made for a line on its own.
#include "rizezivor/contents/ContentsDisplayWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// The reversed row is the horizontal class plus one more, so style rules for the first apply to
// both. Every other layout, IMAGE_ONLY included, gets the vertical class.
const char16_t* layoutClass(const ContentsItemLayoutType& layout) {
    if (layout == ContentsItemLayoutType::IMAGE_LEFT_TEXT_RIGHT) return u"contents-layout-horizontal";
    if (layout == ContentsItemLayoutType::IMAGE_RIGHT_TEXT_LEFT) return u"contents-layout-horizontal contents-layout-reverse";
    return u"contents-layout-vertical";
}

// Null means that the layout sets no width, and addImageBlock then writes no style attribute:
// IMAGE_LEFT_TEXT_RIGHT gives null, IMAGE_ONLY gives "100%".
String defaultImageWidth(const ContentsItemLayoutType& layout) {
    const bool full = layout == ContentsItemLayoutType::IMAGE_TOP_TEXT_BOTTOM || layout == ContentsItemLayoutType::IMAGE_ONLY;
    return full ? String(u"100%") : String();
}

/// A width that is a plain CSS length: digits, an optional fraction and unit. Anything else
/// (which could end the declaration or the attribute) gives null.
String checkedCssLength(const String& width) {
    // A text of more than 16 characters is refused however well formed it is.
    if (StringUtils::isBlank(width) || width.length() > 16) return String();
    int i = 0;
    const int n = width.length();
    while (i < n && width.charAt(i) >= u'0' && width.charAt(i) <= u'9') ++i;
    // At least one digit has to come first, so "auto", "-5px" and ".5em" all give null.
    if (i == 0) return String();
    // The digits after the point may be absent: "12.px" passes, with "px" as its unit.
    if (i < n && width.charAt(i) == u'.') {
        ++i;
        while (i < n && width.charAt(i) >= u'0' && width.charAt(i) <= u'9') ++i;
    }
    // The unit is everything that is left, compared as a whole and in exact case. "50.5%" leaves
    // "%" and passes; "10px;" leaves "px;" and "10 px" leaves " px", so both give null.
    const String unit = width.substring(i);
    if (unit.isEmpty() || unit == u"%" || unit == u"px" || unit == u"em" || unit == u"rem" || unit == u"vw") return width;
    return String();
}

// Path data drawn for the 24 by 24 view box in svgLine; the two have to be changed together.
const char16_t* const kPictureGlyph =
    u"M21 19V5c0-1.1-.9-2-2-2H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2zM8.5 13.5l2.5 3.01L14.5 12l4.5 6H5l3.5-4.5z";
const char16_t* const kShareGlyph =
    u"M18 16.08c-.76 0-1.44.3-1.96.77L8.91 12.7c.05-.23.09-.46.09-.7s-.04-.47-.09-.7l7.05-4.11c.54.5 1.25.81 2.04.81 "
    u"1.66 0 3-1.34 3-3s-1.34-3-3-3-3 1.34-3 3c0 .24.04.47.09.7L8.04 9.81C7.5 9.31 6.79 9 6 9c-1.66 0-3 1.34-3 3s1.34 "
    u"3 3 3c.79 0 1.5-.31 2.04-.81l7.12 4.16c-.05.21-.08.43-.08.65 0 1.61 1.31 2.92 2.92 2.92s2.92-1.31 2.92-2.92-1.31-2.92-2.92-2.92z";

// With currentColor the glyph takes the text colour of the element around it, so its colour is set
// on the button. The path goes in unescaped, so pass only constants such as the two above.
String svgLine(const char16_t* glyph) {
    return u"<svg viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path fill=\"currentColor\" d=\"" + String(glyph) + u"\"/></svg>";
}

} // namespace

// Only a reference link to a quiz book in a known collection can be locked. All other items are
// answered with false before the library is asked about access.
bool ContentsDisplayWriter::isLocked(ContentsItem& item, const BookCollection* collection, Book* book) const {
    if (!item.isLinkToReference() || !Book::isQuizBook(book) || collection == nullptr) return false;
    return !mLibrary->hasAccessToQuiz(*collection, *book);
}

// Writes an item that has a row to itself: the outer block, then the optional lock and audio
// pictures, then the layout div with image and text inside. The two closing lines at the end
// belong to the layout div and the outer block, so whatever else is opened in between has to be
// closed on the spot. The position is read from mItemIndex, which is not advanced here.
void ContentsDisplayWriter::addSingleItemOnRow(ContentsItem& item) {
    const ItemBook place = getBookCollectionAndBookForItem(item);
    String& out = getHtmlStringBuilder();
    // A heading gets no "I-" code, no tab stop and no lock picture, as it leads nowhere; it can
    // still have an audio button.
    if (item.isHeading()) {
        out += u"<div class=\"contents-heading-block contents-heading-block-base\"";
        appendItemStyleAttr(item);
        out += u">";
        endLine();
    } else {
        const bool locked = isLocked(item, place.collection.get(), place.book.get());
        out += u"<div class=\"contents-item-block contents-item-block-base ";
        out += item.isLinkToReference() ? u"contents-link-ref" : u"contents-link-screen";
        if (locked) out += u" contents-item-locked";
        out += u"\"";
        // The tag is still open here: the code and the style are attributes, so both have to be
        // written before the closing ">".
        appendLinkId(u"I-", mItemIndex);
        appendItemStyleAttr(item);
        out += u" tabindex=\"0\">";
        endLine();
        if (locked) {
            out += u"<div class=\"contents-item-locked-image\"><img src=\"";
            appendEscaped(getFullIconFilename(String(u"ic_lock_black_24.png")));
            out += u"\"/></div>";
            endLine();
        }
    }
    // The audio button has the same number as its item under another prefix, so the item at
    // position 4 has "I-4" for its link and "A-4" for its sound.
    if (item.hasAudio()) {
        out += u"<div class=\"contents-item-audio-image\"><img";
        appendLinkId(u"A-", mItemIndex);
        out += u" src=\"";
        appendEscaped(getFullIconFilename(String(u"ic_volume_up_black_24.png")));
        out += u"\"/></div>";
        endLine();
    }
    const ContentsItemLayoutType layout = item.getLayoutType();
    out.append(u"<div class=\"").append(layoutClass(layout)).append(u"\">");
    endLine();
    // A picture needs both a layout with room for one and an item that has one. The raw pointers
    // handed on stay valid because place keeps their owners until the method returns.
    if (layout.hasImage() && item.hasImage()) addImageBlock(item, layout, place.collection.get(), place.book.get());
    if (layout.hasText()) addTextBlock(item, place.collection.get(), place.book.get());
    addLiteralLine(u"</div>");
    addLiteralLine(u"</div>");
}

void ContentsDisplayWriter::addImageBlock(ContentsItem& item, const ContentsItemLayoutType& layout,
                                          const BookCollection* collection, const Book* book) {
    const String& url = imageAddress(item.getImageFilename(), collection, book);
    // Without an address the wrapper is left out too, so no empty box of the given width remains.
    if (url.isNull()) return;
    // The default replaces only a blank feature value, not a bad one, because the check comes
    // last. For IMAGE_ONLY, a missing feature gives "100%", "50%" stays "50%", and "wide" is
    // refused by the check, which leaves the block without a style.
    String width = item.hasFeatures() ? item.getFeatures().getValue(ContentsItem::FEATURE_IMAGE_WIDTH) : String();
    if (StringUtils::isBlank(width)) width = defaultImageWidth(layout);
    width = checkedCssLength(width);
    String& out = getHtmlStringBuilder();
    out += u"<div class=\"contents-image-block\"";
    if (!StringUtils::isBlank(width)) out.append(u" style=\"width:").append(width).append(u";\"");
    out += u">";
    endLine();
    out += u"<img class=\"contents-image\" src=\"";
    appendEscaped(url);
    out += u"\"/>";
    endLine();
    addLiteralLine(u"</div>");
}

// The outer div is written even when there is no text to put in it; each line inside has its own
// conditions.
void ContentsDisplayWriter::addTextBlock(ContentsItem& item, const BookCollection* collection, const Book* book) {
    const bool heading = item.isHeading();
    String& out = getHtmlStringBuilder();
    addLiteralLine(u"<div class=\"contents-text-block contents-text-block-base\">");
    // The two show flags govern the lines of this block; headings above groups and the cells of a
    // group write their titles without asking them.
    if (item.hasTitle() && mShowTitles) {
        out.append(u"<div class=\"").append(heading ? u"contents-heading-title" : u"contents-title").append(u"\">");
        appendFormatted(chosenText(item.getTitle()));
        out += u"</div>";
        endLine();
    }
    if (item.hasSubtitle() && mShowSubtitles) {
        out.append(u"<div class=\"").append(heading ? u"contents-heading-subtitle" : u"contents-subtitle").append(u"\">");
        appendFormatted(chosenText(item.getSubtitle()));
        out += u"</div>";
        endLine();
    }
    // Every condition has to hold: headings, links without a target and links into petal or quiz
    // books never get a reference line, even with the feature set.
    const bool showReference = mLibrary->getConfig().isQelmo() && !heading && item.isLinkToReference() &&
                               item.getFeatures().hasFeature(ContentsItem::FEATURE_SHOW_REFERENCE) && item.hasLinkTarget() &&
                               !Book::isPetalBook(book) && !Book::isQuizBook(book);
    if (showReference) {
        const String text = mLibrary->getReferenceDisplayString(collection, item.getReference());
        if (StringUtils::isNotBlank(text)) {
            out += u"<div class=\"contents-ref\">";
            appendFormatted(text);
            out += u"</div>";
            endLine();
        }
    }
    addLiteralLine(u"</div>");
}

// The kind becomes part of the class names, so "grid" gives "contents-grid-heading-title". It is
// written unescaped and has to be a fixed name, not text from the data.
void ContentsDisplayWriter::addHeadingAboveItems(ContentsItem& item, const String& kind) {
    if (!item.hasTitleOrSubtitle()) return;
    String& out = getHtmlStringBuilder();
    out.append(u"<div class=\"contents-").append(kind).append(u"-heading\">");
    endLine();
    if (item.hasTitle()) {
        out.append(u"<div class=\"contents-").append(kind).append(u"-heading-title\">");
        appendFormatted(chosenText(item.getTitle()));
        out += u"</div>";
        endLine();
    }
    if (item.hasSubtitle()) {
        out.append(u"<div class=\"contents-").append(kind).append(u"-heading-subtitle\">");
        appendFormatted(chosenText(item.getSubtitle()));
        out += u"</div>";
        endLine();
    }
    addLiteralLine(u"</div>");
}

void ContentsDisplayWriter::addGroup(ContentsItem& item, bool carousel) {
    const auto subItems = ContentsScreen::getShownSubItems(item, mLanguage);
    // The count is stored before the empty check, so that a group with nothing to show records 0
    // and not the count of the group before it.
    mGroupPositions = static_cast<int>(subItems.size());
    if (subItems.empty()) return;
    const String kind = carousel ? String(u"carousel") : String(u"grid");
    String& out = getHtmlStringBuilder();
    out.append(u"<div class=\"contents-").append(kind).append(u"\">");
    endLine();
    addHeadingAboveItems(item, kind);
    if (carousel) {
        addLiteralLine(u"<div class=\"contents-carousel-row\">");
        // Without the feature the row is laid out for 3 visible items, which gives the class "n3".
        const int visible = item.integerFeature(ContentsItem::FEATURE_VISIBLE_ITEMS, 3);
        out.append(u"<div class=\"contents-carousel-inner n").appendNumber(visible).append(u"\">");
    } else {
        // There is one column for each shown sub-item: four of them give "contents-grid-cols-4".
        out.append(u"<div class=\"contents-grid-row contents-grid-cols-").appendNumber(static_cast<long long>(subItems.size())).append(u"\">");
    }
    endLine();
    // Cells are numbered from the group's first position on a local counter, and mItemIndex stays
    // put. With mItemIndex at 5 and three sub-items the cells get I-5, I-6 and I-7, and
    // mGroupPositions is 3.
    int number = mItemIndex;
    for (const auto& subItem : subItems) addGroupCell(*subItem, kind, number++);
    addLiteralLine(u"</div>");
    addLiteralLine(u"</div>");
    // A carousel has one div more than a grid, the row around its inner part.
    if (carousel) addLiteralLine(u"</div>");
}

// The number is a parameter because mItemIndex still holds the position of the group's first cell.
// The kind picks the class names, as in the heading above the group.
void ContentsDisplayWriter::addGroupCell(ContentsItem& subItem, const String& kind, int number) {
    const ItemBook place = getBookCollectionAndBookForItem(subItem);
    String& out = getHtmlStringBuilder();
    out.append(u"<div class=\"contents-").append(kind).append(u"-item-block contents-").append(kind).append(u"-item-block-base\"");
    appendLinkId(u"I-", number);
    appendItemStyleAttr(subItem);
    out += u" tabindex=\"0\">";
    endLine();
    const ContentsItemLayoutType layout = subItem.getLayoutType();
    // The title is chosen once for the picture's alt text and the title line.
    const String* title = nullptr;
    // The title is looked up at the first call and then kept by address, without a copy. A cell
    // that shows neither picture nor title never looks it up.
    const auto titleText = [&]() -> const String& {
        if (title == nullptr) title = &chosenText(subItem.getTitle());
        return *title;
    };
    if (layout.hasImage() && subItem.hasImage()) {
        const String& url = imageAddress(subItem.getImageFilename(), place.collection.get(), place.book.get());
        // A picture without an address is skipped, but the cell keeps its number, its link and its
        // text.
        if (!url.isNull()) {
            out += u"<img src=\"";
            appendEscaped(url);
            out += u"\" alt=\"";
            appendEscaped(titleText());
            out += u"\"/>";
            endLine();
        }
    }
    if (layout.hasText() && subItem.hasTitleOrSubtitle()) {
        out.append(u"<div class=\"contents-").append(kind).append(u"-item-text-block\">");
        endLine();
        if (subItem.hasTitle()) {
            out.append(u"<div class=\"contents-").append(kind).append(u"-item-title-block contents-").append(kind).append(u"-item-title\">");
            appendFormatted(titleText());
            out += u"</div>";
            endLine();
        }
        if (subItem.hasSubtitle()) {
            out.append(u"<div class=\"contents-").append(kind).append(u"-item-subtitle-block contents-").append(kind)
                .append(u"-item-subtitle\">");
            appendFormatted(chosenText(subItem.getSubtitle()));
            out += u"</div>";
            endLine();
        }
        addLiteralLine(u"</div>");
    }
    addLiteralLine(u"</div>");
}

void ContentsDisplayWriter::addVerseOfTheDay(ContentsItem& item) {
    const String picture = mVerseOfTheDayCallback ? mVerseOfTheDayCallback->getImageDataUri() : String();
    // A blank picture leaves out the whole item, heading included, so this test has to come before
    // anything is written.
    if (StringUtils::isBlank(picture)) return;
    addHeadingAboveItems(item, String(u"verse-of-the-day"));
    // No null check is needed: a picture that is not blank can only have come from the callback.
    const String reference = mVerseOfTheDayCallback->getReferenceText();
    String& out = getHtmlStringBuilder();
    out += u"<div class=\"contents-verse-of-the-day-block contents-item-block contents-item-block-base\"";
    appendLinkId(u"I-", mItemIndex);
    appendItemStyleAttr(item);
    out += u" tabindex=\"0\">";
    endLine();
    out += u"<img class=\"contents-verse-of-the-day-image\" src=\"";
    appendEscaped(picture);
    out += u"\" alt=\"";
    // The picture always gets an alt text, a fixed one when the reference is blank. The view
    // points into reference, which outlives the call.
    appendEscaped(StringUtils::isNotBlank(reference) ? reference.view() : std::u16string_view(u"Verse of the Day"));
    out += u"\"/>";
    endLine();
    // The colour set here is also the colour of the glyphs, through currentColor. Neither button
    // has an "I-" code of its own; only the block around them does.
    const String buttonStyle(u" style=\"color:#FFFFFF; background:rgba(0,0,0,0.35);\"");
    addLine(u"<div class=\"contents-verse-of-the-day-edit\"" + buttonStyle + u" tabindex=\"0\">");
    addLine(svgLine(kPictureGlyph));
    addLiteralLine(u"</div>");
    addLine(u"<div class=\"contents-verse-of-the-day-share\"" + buttonStyle + u" tabindex=\"0\">");
    addLine(svgLine(kShareGlyph));
    addLiteralLine(u"</div>");
    addLiteralLine(u"</div>");
}

}  // namespace rizezivor
