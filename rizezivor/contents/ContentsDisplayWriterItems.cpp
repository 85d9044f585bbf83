// What each kind of contents item writes into the page.
#include "rizezivor/contents/ContentsDisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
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

String layoutClass(const ContentsItemLayoutType& layout) {
    if (layout == ContentsItemLayoutType::IMAGE_LEFT_TEXT_RIGHT) return u"contents-layout-horizontal";
    if (layout == ContentsItemLayoutType::IMAGE_RIGHT_TEXT_LEFT) return u"contents-layout-horizontal contents-layout-reverse";
    return u"contents-layout-vertical";
}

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
    if (i == 0) return String();
    if (i < n && width.charAt(i) == u'.') {
        ++i;
        while (i < n && width.charAt(i) >= u'0' && width.charAt(i) <= u'9') ++i;
    }
    const String unit = width.substring(i);
    if (unit.isEmpty() || unit == u"%" || unit == u"px" || unit == u"em" || unit == u"rem" || unit == u"vw") return width;
    return String();
}

String linkCode(const char16_t* prefix, int number) { return String(prefix) + String::number(number); }

const char16_t* const kPictureGlyph =
    u"M21 19V5c0-1.1-.9-2-2-2H5c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h14c1.1 0 2-.9 2-2zM8.5 13.5l2.5 3.01L14.5 12l4.5 6H5l3.5-4.5z";
const char16_t* const kShareGlyph =
    u"M18 16.08c-.76 0-1.44.3-1.96.77L8.91 12.7c.05-.23.09-.46.09-.7s-.04-.47-.09-.7l7.05-4.11c.54.5 1.25.81 2.04.81 "
    u"1.66 0 3-1.34 3-3s-1.34-3-3-3-3 1.34-3 3c0 .24.04.47.09.7L8.04 9.81C7.5 9.31 6.79 9 6 9c-1.66 0-3 1.34-3 3s1.34 "
    u"3 3 3c.79 0 1.5-.31 2.04-.81l7.12 4.16c-.05.21-.08.43-.08.65 0 1.61 1.31 2.92 2.92 2.92s2.92-1.31 2.92-2.92-1.31-2.92-2.92-2.92z";

String svgLine(const char16_t* glyph) {
    return u"<svg viewBox=\"0 0 24 24\" aria-hidden=\"true\"><path fill=\"currentColor\" d=\"" + String(glyph) + u"\"/></svg>";
}

} // namespace

bool ContentsDisplayWriter::isLocked(ContentsItem& item, const BookCollection* collection, Book* book) const {
    if (!item.isLinkToReference() || !Book::isQuizBook(book) || collection == nullptr) return false;
    return !mLibrary->hasAccessToQuiz(*collection, *book);
}

void ContentsDisplayWriter::addSingleItemOnRow(ContentsItem& item) {
    const ItemBook place = getBookCollectionAndBookForItem(item);
    const String style = getItemStyleAttr(item);
    if (item.isHeading()) {
        addLine(u"<div class=\"contents-heading-block contents-heading-block-base\"" + style + u">");
    } else {
        const bool locked = isLocked(item, place.collection.get(), place.book.get());
        String classes = u"contents-item-block contents-item-block-base " +
                         String(item.isLinkToReference() ? u"contents-link-ref" : u"contents-link-screen");
        if (locked) classes += u" contents-item-locked";
        addLine(u"<div class=\"" + classes + u"\" id=\"" + linkCode(u"I-", mItemIndex) + u"\"" + style + u" tabindex=\"0\">");
        if (locked) {
            addLine(u"<div class=\"contents-item-locked-image\"><img src=\"" +
                    common::HtmlUtils::escapeHtml(getFullIconFilename(String(u"ic_lock_black_24.png"))) + u"\"/></div>");
        }
    }
    if (item.hasAudio()) {
        addLine(u"<div class=\"contents-item-audio-image\"><img id=\"" + linkCode(u"A-", mItemIndex) + u"\" src=\"" +
                common::HtmlUtils::escapeHtml(getFullIconFilename(String(u"ic_volume_up_black_24.png"))) + u"\"/></div>");
    }
    const ContentsItemLayoutType layout = item.getLayoutType();
    addLine(u"<div class=\"" + layoutClass(layout) + u"\">");
    if (layout.hasImage() && item.hasImage()) addImageBlock(item, place.collection.get(), place.book.get());
    if (layout.hasText()) addTextBlock(item, place.collection.get(), place.book.get());
    addLine(String(u"</div>"));
    addLine(String(u"</div>"));
}

void ContentsDisplayWriter::addImageBlock(ContentsItem& item, const BookCollection* collection, const Book* book) {
    const String url = getFullImageFilename(item.getImageFilename(), collection, book);
    if (url.isNull()) return;
    String width = item.hasFeatures() ? item.getFeatures().getValue(ContentsItem::FEATURE_IMAGE_WIDTH) : String();
    if (StringUtils::isBlank(width)) width = defaultImageWidth(item.getLayoutType());
    width = checkedCssLength(width);
    addLine(u"<div class=\"contents-image-block\"" +
            (StringUtils::isBlank(width) ? String(u"") : u" style=\"width:" + width + u";\"") + u">");
    addLine(u"<img class=\"contents-image\" src=\"" + common::HtmlUtils::escapeHtml(url) + u"\"/>");
    addLine(String(u"</div>"));
}

void ContentsDisplayWriter::addTextBlock(ContentsItem& item, const BookCollection* collection, const Book* book) {
    const bool heading = item.isHeading();
    addLine(String(u"<div class=\"contents-text-block contents-text-block-base\">"));
    if (item.hasTitle() && mShowTitles) {
        addLine(u"<div class=\"" + String(heading ? u"contents-heading-title" : u"contents-title") + u"\">" +
                formatText(getText(item.getTitle())) + u"</div>");
    }
    if (item.hasSubtitle() && mShowSubtitles) {
        addLine(u"<div class=\"" + String(heading ? u"contents-heading-subtitle" : u"contents-subtitle") + u"\">" +
                formatText(getText(item.getSubtitle())) + u"</div>");
    }
    const bool showReference = mLibrary->getConfig().isQelmo() && !heading && item.isLinkToReference() &&
                               item.getFeatures().hasFeature(ContentsItem::FEATURE_SHOW_REFERENCE) && item.hasLinkTarget() &&
                               !Book::isPetalBook(book) && !Book::isQuizBook(book);
    if (showReference) {
        const String text = mLibrary->getReferenceDisplayString(collection, item.getReference());
        if (StringUtils::isNotBlank(text)) addLine(u"<div class=\"contents-ref\">" + formatText(text) + u"</div>");
    }
    addLine(String(u"</div>"));
}

void ContentsDisplayWriter::addHeadingAboveItems(ContentsItem& item, const String& kind) {
    if (!item.hasTitleOrSubtitle()) return;
    const String base = u"contents-" + kind + u"-heading";
    addLine(u"<div class=\"" + base + u"\">");
    if (item.hasTitle()) addLine(u"<div class=\"" + base + u"-title\">" + formatText(getText(item.getTitle())) + u"</div>");
    if (item.hasSubtitle()) {
        addLine(u"<div class=\"" + base + u"-subtitle\">" + formatText(getText(item.getSubtitle())) + u"</div>");
    }
    addLine(String(u"</div>"));
}

void ContentsDisplayWriter::addGroup(ContentsItem& item, bool carousel) {
    const auto subItems = ContentsScreen::getShownSubItems(item, getCurrentInterfaceLanguage());
    if (subItems.empty()) return;
    const String kind = carousel ? String(u"carousel") : String(u"grid");
    addLine(u"<div class=\"contents-" + kind + u"\">");
    addHeadingAboveItems(item, kind);
    if (carousel) {
        addLine(String(u"<div class=\"contents-carousel-row\">"));
        const int visible = item.integerFeature(ContentsItem::FEATURE_VISIBLE_ITEMS, 3);
        addLine(u"<div class=\"contents-carousel-inner n" + String::number(visible) + u"\">");
    } else {
        addLine(u"<div class=\"contents-grid-row contents-grid-cols-" + String::number(static_cast<int>(subItems.size())) + u"\">");
    }
    int number = mItemIndex;
    for (const auto& subItem : subItems) {
        const ItemBook place = getBookCollectionAndBookForItem(*subItem);
        addLine(u"<div class=\"contents-" + kind + u"-item-block contents-" + kind + u"-item-block-base\" id=\"" +
                linkCode(u"I-", number++) + u"\"" + getItemStyleAttr(*subItem) + u" tabindex=\"0\">");
        const ContentsItemLayoutType layout = subItem->getLayoutType();
        if (layout.hasImage() && subItem->hasImage()) {
            const String url = getFullImageFilename(subItem->getImageFilename(), place.collection.get(), place.book.get());
            if (!url.isNull()) {
                addLine(u"<img src=\"" + common::HtmlUtils::escapeHtml(url) + u"\" alt=\"" +
                        common::HtmlUtils::escapeHtml(getText(subItem->getTitle())) + u"\"/>");
            }
        }
        if (layout.hasText() && subItem->hasTitleOrSubtitle()) {
            addLine(u"<div class=\"contents-" + kind + u"-item-text-block\">");
            if (subItem->hasTitle()) {
                addLine(u"<div class=\"contents-" + kind + u"-item-title-block contents-" + kind + u"-item-title\">" +
                        formatText(getText(subItem->getTitle())) + u"</div>");
            }
            if (subItem->hasSubtitle()) {
                addLine(u"<div class=\"contents-" + kind + u"-item-subtitle-block contents-" + kind + u"-item-subtitle\">" +
                        formatText(getText(subItem->getSubtitle())) + u"</div>");
            }
            addLine(String(u"</div>"));
        }
        addLine(String(u"</div>"));
    }
    addLine(String(u"</div>"));
    addLine(String(u"</div>"));
    if (carousel) addLine(String(u"</div>"));
}

void ContentsDisplayWriter::addVerseOfTheDay(ContentsItem& item) {
    const String picture = mVerseOfTheDayCallback ? mVerseOfTheDayCallback->getImageDataUri() : String();
    if (StringUtils::isBlank(picture)) return;
    addHeadingAboveItems(item, String(u"verse-of-the-day"));
    const String reference = mVerseOfTheDayCallback->getReferenceText();
    addLine(u"<div class=\"contents-verse-of-the-day-block contents-item-block contents-item-block-base\" id=\"" +
            linkCode(u"I-", mItemIndex) + u"\"" + getItemStyleAttr(item) + u" tabindex=\"0\">");
    addLine(u"<img class=\"contents-verse-of-the-day-image\" src=\"" + common::HtmlUtils::escapeHtml(picture) + u"\" alt=\"" +
            common::HtmlUtils::escapeHtml(StringUtils::isNotBlank(reference) ? reference : String(u"Verse of the Day")) +
            u"\"/>");
    const String buttonStyle(u" style=\"color:#FFFFFF; background:rgba(0,0,0,0.35);\"");
    addLine(u"<div class=\"contents-verse-of-the-day-edit\"" + buttonStyle + u" tabindex=\"0\">");
    addLine(svgLine(kPictureGlyph));
    addLine(String(u"</div>"));
    addLine(u"<div class=\"contents-verse-of-the-day-share\"" + buttonStyle + u" tabindex=\"0\">");
    addLine(svgLine(kShareGlyph));
    addLine(String(u"</div>"));
    addLine(String(u"</div>"));
}

}  // namespace rizezivor
