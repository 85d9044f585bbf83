#pragma once

#include "common/writer/BaseWriter.h"

#include <memory>

namespace common {

class Feed;
class FeedItem;
class Styles;

/// Writes the HTML of news feeds: the feed page (every item as a block), the item page (one
/// item with its full content and a website button) and the block of one item for contents
/// screens. A tapped block navigates to its own id ("F-" + its position from 1, or in the
/// HTML export the item's page "feed-<id>-NNN.html"), the button to "FEED-website".
///
/// Publisher texts are made safe for where they stand: titles escaped, descriptions and
/// content sanitised and stripped of ids, the feed id, touch colour and button text checked
/// or escaped. Taps are taken from the block the handler sits on, so no element inside a
/// publisher's fragment can choose the code sent. Pictures come only from the cached files
/// listed with setImageFilenames, never from the remote address. Writing a page changes no
/// style of the app: the feed font size goes into the page's copy of "body.feed".
class FeedDisplayWriter : public BaseWriter {
public:
    FeedDisplayWriter(std::shared_ptr<AppDefinition> appDefinition, ExportType exportType);

    /// The cached picture files (names with or without a folder); the list itself is kept.
    void setImageFilenames(std::shared_ptr<const StringList> filenames) { mImageFilenames = std::move(filenames); }

    String getHtmlForFeed(const Feed& feed);
    String getHtmlForFeedItem(const Feed& feed, const FeedItem& item);
    /// Appends the block of the item with the id to the builder.
    void addFeedItem(String& builder, const FeedItem& item, const String& id);
    /// Adds "img.feed-image" and "div.feed-item-base" to the styles.
    static void writeFeedCssElements(Styles& styles);

private:
    const StringList& getImageFilenames() const;
    void addHeadForFeedHtml(const Feed& feed);
    /// The item's picture block (when it has one to show) and its title line.
    void addPictureAndTitle(String& builder, const FeedItem& item);
    void writeCssElements();
    void writeAppFeedStyles();
    String getRenderableImageSource(const FeedItem& item) const;
    String getFullImageFilename(const FeedItem& item) const;
    static bool isAbsoluteUrl(const String& text);
    void writeJavaScriptAtEnd(const Feed& feed);
    /// The touch colour when it is a plain colour text; "" otherwise.
    String touchColor() const;
    static String safeFragment(const String& html);

    std::shared_ptr<const StringList> mImageFilenames;
};

} // namespace common
