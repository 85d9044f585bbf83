/*
 * Builds the HTML page of one contents screen as a single string. The page method walks the
 * screen's items in order and hands one running position to each block it writes. The two helpers
 * turn that position into an "I-n" code, which is the address a click leads to and, for plain
 * items, the element's id too. The writer keeps no state between pages, and the verse-of-the-day
 * texts are asked from the callback afresh for each card.
 */
#include "rizezivor/contents/ContentsDisplayWriter.h"

#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/contents/ContentsScreen.h"

namespace rizezivor {

namespace {

common::String contentsItemBlock(int position, const common::String& label) {
    const common::String code = u"I-" + common::String::number(position);
    return u"<div class=\"contents-item\" id=\"" + code + u"\" onclick=\"location.href='" + code + u"'\">" +
           common::HtmlUtils::escapeHtml(label.isNull() ? common::String(u"") : label) + u"</div>\n";
}

}  // namespace

// The base is built first, from a copy of the pointer, and only then is the parameter moved into
// mLibrary. Moving it in the base's argument could leave mLibrary null.
ContentsDisplayWriter::ContentsDisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType)
    : common::BaseWriter(library, exportType), mLibrary(std::move(library)) {}

common::String ContentsDisplayWriter::getVerseOfTheDayCard(int position) const {
    common::String card = u"<div class=\"contents-vod\">\n";
    const common::String code = u"I-" + common::String::number(position);
    // Without a callback the card is an empty frame, yet it still uses up its position, so the
    // codes of later items do not depend on the callback.
    if (mVerseOfTheDayCallback) {
        const common::String image = mVerseOfTheDayCallback->getImageDataUri();
        if (!image.isNull() && !image.isEmpty()) {
            card += u"<img class=\"contents-vod-image\" src=\"" + common::HtmlUtils::escapeHtml(image) +
                    u"\" onclick=\"location.href='" + code + u"'\">\n";
        }
        const common::String reference = mVerseOfTheDayCallback->getReferenceText();
        if (!reference.isNull() && !reference.isEmpty()) {
            card += u"<div class=\"contents-vod-reference\" onclick=\"location.href='" + code + u"'\">" +
                    common::HtmlUtils::escapeHtml(reference) + u"</div>\n";
        }
        const common::String colour = common::HtmlUtils::escapeHtml(mVerseOfTheDayCallback->getShareIconColor());
        card += u"<span class=\"contents-vod-share\" style=\"color:" + colour +
                u"\" onclick=\"location.href='S-'\">&#x21AA;</span>\n";
        card += u"<span class=\"contents-vod-edit\" style=\"color:" + colour +
                u"\" onclick=\"location.href='E-'\">&#x270E;</span>\n";
    }
    return card + u"</div>\n";
}

common::String ContentsDisplayWriter::getHtmlForContentsScreen(const ContentsScreen& screen) const {
    common::String page = u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n";
    // The positions are those the link handler counts back (ContentsScreen::getItemFromIndex).
    int position = 0;
    for (const auto& item : screen.getItems()) {
        if (!item) continue;
        const ContentsItemType& type = item->getItemType();
        // A row of several items takes no position itself, only its sub-items do: a plain item, a
        // row of two and another plain item get I-0, I-1 and I-2, and I-3.
        if (type.isMultipleItemsPerRow()) {
            if (!item->hasSubItems()) continue;
            for (const auto& subItem : item->getSubItems()) {
                if (subItem) page += contentsItemBlock(position++, subItem->getId());
            }
        } else if (type.isVerseOfTheDay()) {
            page += getVerseOfTheDayCard(position++);
        } else if (!type.isFeed() && !type.isVideo()) {
            // Feeds and videos get neither a block nor a position, so they leave no gap in the
            // numbers.
            page += contentsItemBlock(position++, item->getId());
        }
    }
    return page + u"</body>\n</html>\n";
}

}  // namespace rizezivor
