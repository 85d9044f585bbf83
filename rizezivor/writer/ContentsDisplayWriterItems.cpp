// What each kind of contents item writes into the page: appended straight to the page text,
// fixed parts as whole start tags, with no text made for a line on its own.
#include "rizezivor/writer/ContentsDisplayWriter.h"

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

// The views returned point to literals, so they stay good without an owner. A layout that is
// neither of the two side-by-side ones falls through to the vertical tag, IMAGE_ONLY included.
std::u16string_view layoutStartTag(const ContentsItemLayoutType& layout) {
    if (layout == ContentsItemLayoutType::IMAGE_LEFT_TEXT_RIGHT) return u"<div class=\"contents-layout-horizontal\">";
    if (layout == ContentsItemLayoutType::IMAGE_RIGHT_TEXT_LEFT) {
        return u"<div class=\"contents-layout-horizontal contents-layout-reverse\">";
    }
    return u"<div class=\"contents-layout-vertical\">";
}

// Null for the side-by-side layouts: addImageBlock then writes no width, and the picture block
// keeps the size its content gives it.
String defaultImageWidth(const ContentsItemLayoutType& layout) {
    const bool full = layout == ContentsItemLayoutType::IMAGE_TOP_TEXT_BOTTOM || layout == ContentsItemLayoutType::IMAGE_ONLY;
    return full ? String(u"100%") : String();
}

/// A width that is a plain CSS length: digits, an optional fraction and unit. Anything else
/// (which could end the declaration or the attribute) gives null.
String checkedCssLength(const String& width) {
    if (StringUtils::isBlank(width) || width.length() > 16) return String();
    int i = 0;
    const int n = width.length();
    while (i < n && width.charAt(i) >= u'0' && width.charAt(i) <= u'9') ++i;
    // A leading digit is required, so .5em and -3px give null.
    if (i == 0) return String();
    if (i < n && width.charAt(i) == u'.') {
        ++i;
        while (i < n && width.charAt(i) >= u'0' && width.charAt(i) <= u'9') ++i;
    }
    // Whatever follows the number has to be one of the known units as a whole. 12.5px leaves px,
    // so the width is returned unchanged; 50%;x leaves %;x and gives null.
    const String unit = width.substring(i);
    if (unit.isEmpty() || unit == u"%" || unit == u"px" || unit == u"em" || unit == u"rem" || unit == u"vw") return width;
    return String();
}

// Path data drawn on the 24 by 24 field that putSvgLine sets up. It is written into the attribute
// unescaped, so it must hold no quotation mark.
const char16_t* const kPictureGlyph =
    u"M21 19V5c0-1.1-.9-2-2-2H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2zM8.5 13.5l2.5 3.01L14.5 12l4.5 6H5l3.5-4.5z";
const char16_t* const kShareGlyph =
    u"M18 16.08c-.76 0-1.44.3-1.96.77L8.91 12.7c.05-.23.09-.46.09-.7s-.04-.47-.09-.7l7.05-4.11c.54.5 1.25.81 2.04.81 "
    u"1.66 0 3-1.34 3-3s-1.34-3-3-3-3 1.34-3 3c0 .24.04.47.09.7L8.04 9.81C7.5 9.31 6.79 9 6 9c-1.66 0-3 1.34-3 3s1.34 "
    u"3 3 3c.79 0 1.5-.31 2.04-.81l7.12 4.16c-.05.21-.08.43-.08.65 0 1.61 1.31 2.92 2.92 2.92s2.92-1.31 2.92-2.92-1.31-2.92-2.92-2.92z";

} // namespace

// A lock applies just to an item that links into a quiz book. The collection is dereferenced only
// after the test that it is not null.
bool ContentsDisplayWriter::isLocked(ContentsItem& item, const BookCollection* collection, Book* book) const {
    if (!item.isLinkToReference() || !Book::isQuizBook(book) || collection == nullptr) return false;
    return !mLibrary->hasAccessToQuiz(*collection, *book);
}

// Writes one item that takes a row to itself. The branches open the outer div and the layout div
// goes inside it, which makes two end tags at the bottom. A heading gets neither an I- id nor a
// tabindex and is not tested for a lock.
void ContentsDisplayWriter::addSingleItemOnRow(ContentsItem& item) {
    const ItemBook place = getBookCollectionAndBookForItem(item);
    if (item.isHeading()) {
        put(u"<div class=\"contents-heading-block contents-heading-block-base\"");
        putItemStyleAttr(item);
        putLine(u">");
    } else {
        const bool locked = isLocked(item, place.collection.get(), place.book.get());
        // The class attribute stays open here, because the next put either adds the locked class
        // or closes it. With mItemIndex 3 the id that follows is I-3.
        put(item.isLinkToReference() ? u"<div class=\"contents-item-block contents-item-block-base contents-link-ref"
                                     : u"<div class=\"contents-item-block contents-item-block-base contents-link-screen");
        put(locked ? u" contents-item-locked\" id=\"I-" : u"\" id=\"I-");
        putNumber(mItemIndex);
        put(u"\"");
        putItemStyleAttr(item);
        putLine(u" tabindex=\"0\">");
        if (locked) {
            put(u"<div class=\"contents-item-locked-image\"><img src=\"");
            putEscaped(getFullIconFilename(String(u"ic_lock_black_24.png")));
            putLine(u"\"/></div>");
        }
    }
    // The picture carries the number of its item under another prefix, A-3 beside I-3, so the two
    // ids can be matched and stay distinct.
    if (item.hasAudio()) {
        put(u"<div class=\"contents-item-audio-image\"><img id=\"A-");
        putNumber(mItemIndex);
        put(u"\" src=\"");
        putEscaped(getFullIconFilename(String(u"ic_volume_up_black_24.png")));
        putLine(u"\"/></div>");
    }
    const ContentsItemLayoutType layout = item.getLayoutType();
    putLine(layoutStartTag(layout));
    if (layout.hasImage() && item.hasImage()) addImageBlock(item, layout, place.collection.get(), place.book.get());
    if (layout.hasText()) addTextBlock(item, place.collection.get(), place.book.get());
    putLine(u"</div>");
    putLine(u"</div>");
}

// Nothing is written until an address is found, so an item without a usable picture leaves no
// empty block behind.
void ContentsDisplayWriter::addImageBlock(ContentsItem& item, const ContentsItemLayoutType& layout,
                                          const BookCollection* collection, const Book* book) {
    const String& url = imageAddress(item.getImageFilename(), collection, book);
    if (url.isNull()) return;
    String width = item.hasFeatures() ? item.getFeatures().getValue(ContentsItem::FEATURE_IMAGE_WIDTH) : String();
    if (StringUtils::isBlank(width)) width = defaultImageWidth(layout);
    // The check runs after the default has been chosen. A configured width that it rejects, such
    // as 50%;x, therefore leaves the block with no width at all, not with the 100% of the layout.
    // What passes holds digits, a point and a unit, so put may write it unescaped.
    width = checkedCssLength(width);
    put(u"<div class=\"contents-image-block\"");
    if (!StringUtils::isBlank(width)) {
        put(u" style=\"width:");
        put(width);
        put(u";\"");
    }
    putLine(u">");
    put(u"<img class=\"contents-image\" src=\"");
    putEscaped(url);
    putLine(u"\"/>");
    putLine(u"</div>");
}

// The block is written even when nothing goes into it. Titles and subtitles depend on mShowTitles
// and mShowSubtitles here, while addHeadingAboveItems and addGroupCell do not ask these switches.
void ContentsDisplayWriter::addTextBlock(ContentsItem& item, const BookCollection* collection, const Book* book) {
    const bool heading = item.isHeading();
    putLine(u"<div class=\"contents-text-block contents-text-block-base\">");
    if (item.hasTitle() && mShowTitles) {
        put(heading ? u"<div class=\"contents-heading-title\">" : u"<div class=\"contents-title\">");
        putFormatted(chosenText(item.getTitle()));
        putLine(u"</div>");
    }
    if (item.hasSubtitle() && mShowSubtitles) {
        put(heading ? u"<div class=\"contents-heading-subtitle\">" : u"<div class=\"contents-subtitle\">");
        putFormatted(chosenText(item.getSubtitle()));
        putLine(u"</div>");
    }
    // Headings, items without a link target and links into petal or quiz books get no reference
    // line, even when the feature is set.
    const bool showReference = mLibrary->getConfig().isQelmo() && !heading && item.isLinkToReference() &&
                               item.getFeatures().hasFeature(ContentsItem::FEATURE_SHOW_REFERENCE) && item.hasLinkTarget() &&
                               !Book::isPetalBook(book) && !Book::isQuizBook(book);
    if (showReference) {
        const String text = mLibrary->getReferenceDisplayString(collection, item.getReference());
        if (StringUtils::isNotBlank(text)) {
            put(u"<div class=\"contents-ref\">");
            putFormatted(text);
            putLine(u"</div>");
        }
    }
    putLine(u"</div>");
}

// Serves carousels, grids and the verse of the day, which differ just in the start tags passed in.
// Each of those tags opens a div, so the matching ends are written here.
void ContentsDisplayWriter::addHeadingAboveItems(ContentsItem& item, const HeadingClasses& classes) {
    if (!item.hasTitleOrSubtitle()) return;
    putLine(classes.start);
    if (item.hasTitle()) {
        put(classes.title);
        putFormatted(chosenText(item.getTitle()));
        putLine(u"</div>");
    }
    if (item.hasSubtitle()) {
        put(classes.subtitle);
        putFormatted(chosenText(item.getSubtitle()));
        putLine(u"</div>");
    }
    putLine(u"</div>");
}

namespace {

/// The start tags of a carousel's or a grid's parts, written whole.
struct GroupClasses {
    std::u16string_view start;
    ContentsDisplayWriter::HeadingClasses heading;
    // Ends inside an open id attribute, after I-, so addGroupCell has to write the number and the
    // closing quotation mark next.
    std::u16string_view cell;
    std::u16string_view textBlock;
    std::u16string_view title;
    std::u16string_view subtitle;
};

constexpr GroupClasses kCarousel{
    u"<div class=\"contents-carousel\">",
    {u"<div class=\"contents-carousel-heading\">", u"<div class=\"contents-carousel-heading-title\">",
     u"<div class=\"contents-carousel-heading-subtitle\">"},
    u"<div class=\"contents-carousel-item-block contents-carousel-item-block-base\" id=\"I-",
    u"<div class=\"contents-carousel-item-text-block\">",
    u"<div class=\"contents-carousel-item-title-block contents-carousel-item-title\">",
    u"<div class=\"contents-carousel-item-subtitle-block contents-carousel-item-subtitle\">"};

constexpr GroupClasses kGrid{
    u"<div class=\"contents-grid\">",
    {u"<div class=\"contents-grid-heading\">", u"<div class=\"contents-grid-heading-title\">",
     u"<div class=\"contents-grid-heading-subtitle\">"},
    u"<div class=\"contents-grid-item-block contents-grid-item-block-base\" id=\"I-",
    u"<div class=\"contents-grid-item-text-block\">",
    u"<div class=\"contents-grid-item-title-block contents-grid-item-title\">",
    u"<div class=\"contents-grid-item-subtitle-block contents-grid-item-subtitle\">"};

constexpr ContentsDisplayWriter::HeadingClasses kVerseOfTheDayHeading{
    u"<div class=\"contents-verse-of-the-day-heading\">", u"<div class=\"contents-verse-of-the-day-heading-title\">",
    u"<div class=\"contents-verse-of-the-day-heading-subtitle\">"};

} // namespace

// Writes a carousel or a grid, its cells numbered on from mItemIndex: with 5 there and three shown
// sub-items they are I-5, I-6 and I-7. mItemIndex itself is left alone; mGroupPositions tells how
// many numbers the group took.
void ContentsDisplayWriter::addGroup(ContentsItem& item, bool carousel) {
    const auto subItems = ContentsScreen::getShownSubItems(item, mLanguage);
    // Set before the empty test, so that an empty group counts 0 and not what the group before it
    // left.
    mGroupPositions = static_cast<int>(subItems.size());
    if (subItems.empty()) return;
    const GroupClasses& classes = carousel ? kCarousel : kGrid;
    putLine(classes.start);
    addHeadingAboveItems(item, classes.heading);
    if (carousel) {
        putLine(u"<div class=\"contents-carousel-row\">");
        // The number picks the cell width in the style sheet. For n3 that is (100% - 20px) / 3.25:
        // with 345px of room a cell is 100px wide, three cells and their gaps take 330px, and 15px
        // of a fourth cell stay in sight.
        put(u"<div class=\"contents-carousel-inner n");
        putNumber(item.integerFeature(ContentsItem::FEATURE_VISIBLE_ITEMS, 3));
    } else {
        put(u"<div class=\"contents-grid-row contents-grid-cols-");
        // The class names as many columns as there are shown sub-items. Two of them get (100% -
        // 10px) / 2 each, which is 160px in a row of 330px.
        putNumber(static_cast<long long>(subItems.size()));
    }
    putLine(u"\">");
    int number = mItemIndex;
    for (const auto& subItem : subItems) addGroupCell(*subItem, carousel, number++);
    putLine(u"</div>");
    putLine(u"</div>");
    // A carousel has the scrolling row around its inner div and so needs one end tag more than a
    // grid.
    if (carousel) putLine(u"</div>");
}

void ContentsDisplayWriter::addGroupCell(ContentsItem& subItem, bool carousel, int number) {
    const GroupClasses& classes = carousel ? kCarousel : kGrid;
    const ItemBook place = getBookCollectionAndBookForItem(subItem);
    put(classes.cell);
    putNumber(number);
    put(u"\"");
    putItemStyleAttr(subItem);
    putLine(u" tabindex=\"0\">");
    const ContentsItemLayoutType layout = subItem.getLayoutType();
    // The title is chosen once for the picture's alt text and the title line.
    const String* title = nullptr;
    // Asks chosenText at the first use and keeps the address of its result, so a cell that writes
    // neither picture nor title does not ask at all.
    const auto titleText = [&]() -> const String& {
        if (title == nullptr) title = &chosenText(subItem.getTitle());
        return *title;
    };
    if (layout.hasImage() && subItem.hasImage()) {
        const String& url = imageAddress(subItem.getImageFilename(), place.collection.get(), place.book.get());
        if (!url.isNull()) {
            put(u"<img src=\"");
            putEscaped(url);
            put(u"\" alt=\"");
            putEscaped(titleText());
            putLine(u"\"/>");
        }
    }
    if (layout.hasText() && subItem.hasTitleOrSubtitle()) {
        putLine(classes.textBlock);
        if (subItem.hasTitle()) {
            put(classes.title);
            putFormatted(titleText());
            putLine(u"</div>");
        }
        if (subItem.hasSubtitle()) {
            put(classes.subtitle);
            putFormatted(chosenText(subItem.getSubtitle()));
            putLine(u"</div>");
        }
        putLine(u"</div>");
    }
    putLine(u"</div>");
}

// Writes nothing, not even the heading, when there is no callback or it gives no picture. Past
// that test the callback is known to be set, since without one the picture is null.
void ContentsDisplayWriter::addVerseOfTheDay(ContentsItem& item) {
    const String picture = mVerseOfTheDayCallback ? mVerseOfTheDayCallback->getImageDataUri() : String();
    if (StringUtils::isBlank(picture)) return;
    addHeadingAboveItems(item, kVerseOfTheDayHeading);
    const String reference = mVerseOfTheDayCallback->getReferenceText();
    put(u"<div class=\"contents-verse-of-the-day-block contents-item-block contents-item-block-base\" id=\"I-");
    putNumber(mItemIndex);
    put(u"\"");
    putItemStyleAttr(item);
    putLine(u" tabindex=\"0\">");
    put(u"<img class=\"contents-verse-of-the-day-image\" src=\"");
    putEscaped(picture);
    put(u"\" alt=\"");
    putEscaped(StringUtils::isNotBlank(reference) ? reference.view() : std::u16string_view(u"Verse of the Day"));
    putLine(u"\"/>");
    // Both buttons lie over the picture and are 40px wide. The style sheet puts share 10px from
    // the right edge and edit 60px from it, which leaves 60 - 10 - 40 = 10px between them.
    putLine(u"<div class=\"contents-verse-of-the-day-edit\" style=\"color:#FFFFFF; background:rgba(0,0,0,0.35);\" tabindex=\"0\">");
    putSvgLine(kPictureGlyph);
    putLine(u"</div>");
    putLine(u"<div class=\"contents-verse-of-the-day-share\" style=\"color:#FFFFFF; background:rgba(0,0,0,0.35);\" tabindex=\"0\">");
    putSvgLine(kShareGlyph);
    putLine(u"</div>");
    putLine(u"</div>");
}

// currentColor takes the colour from the enclosing div, so the glyph is white through the color
// set on the button.
void ContentsDisplayWriter::putSvgLine(const char16_t* glyph) {
    put(u"<svg viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path fill=\"currentColor\" d=\"");
    put(glyph);
    putLine(u"\"/></svg>");
}

}  // namespace rizezivor
