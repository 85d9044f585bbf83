#pragma once

#include "common/media/FeedItems.h"
#include "common/xml/XmlHandler.h"

#include <memory>
#include <vector>

namespace common {

class Feed;

/// Reads an RSS 2.0 document: items with their title, link, guid, pubDate, description,
/// content:encoded and picture (an image enclosure, media:content or media:thumbnail, else
/// the first img of the content), and the website link outside the items. Nothing else.
///
/// The items are gathered in a list of the handler's own; the parser hands them to the feed
/// only after the whole document was read, so a document that fails keeps the feed's old
/// items. An item nested in another does not end the outer one: its fields keep filling.
class FeedXmlHandler : public XmlHandler {
public:
    FeedXmlHandler() = default;

    void setFeed(std::shared_ptr<Feed> feed) { mFeed = std::move(feed); }
    const std::shared_ptr<Feed>& getFeed() const noexcept { return mFeed; }

    /// The items read; complete, pictures from content included, once endDocument has run.
    const FeedItems& getItems() const noexcept { return mItems; }
    /// The text of the last link outside the items; none when the document has no such link.
    const String& getWebsiteUrl() const noexcept { return mWebsiteUrl; }
    bool isDocumentEnded() const noexcept { return mDocumentEnded; }

    void startDocument() override;
    void endDocument() override;
    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

    /// The src of the first img tag of the HTML (letters compared in ASCII only, so the
    /// positions found are positions of the text itself); none when there is none.
    static String extractFirstImageSrc(const String& html);

private:
    FeedItem* currentItem() const noexcept { return mOpenItems.empty() ? nullptr : mOpenItems.back().get(); }
    void setCurrentFeedItemImageUrl(const String& url);
    static void extractImageFromContent(FeedItem& item);
    static int indexOfIgnoreCase(const String& text, const String& part, int from = 0);
    static String extractAttributeValue(const String& tag, const String& name);

    std::shared_ptr<Feed> mFeed;
    FeedItems mItems;
    /// The items whose start tag was read and whose end tag was not, innermost last.
    std::vector<std::shared_ptr<FeedItem>> mOpenItems;
    String mWebsiteUrl;
    bool mDocumentEnded = false;
};

} // namespace common
