#pragma once

#include "common/writer/XmlWriter.h"

namespace common {

class Feed;
class FeedItem;

/// Writes a feed as an RSS 2.0 document: the website link and, per item, title, link, date,
/// guid, thumbnail and the description and content as CDATA, one element a line ended by
/// "\r\n". Characters that XML cannot hold are left out, so the document is always well-formed;
/// a "]]>" inside a text is split over two CDATA sections and reads back unchanged.
class FeedWriter : public XmlWriter {
public:
    inline static const String CONTENT_NAMESPACE{u"http://purl.org/rss/1.0/modules/content/"};
    inline static const String MEDIA_NAMESPACE{u"http://search.yahoo.com/mrss/"};

    FeedWriter() = default;

    /// The whole document; the writer starts afresh for every feed.
    String getFeedXml(const Feed& feed);

private:
    void writeItem(const FeedItem& item);
    void addElement(const String& name, const String& text);
    void addCdataElement(const String& name, const String& text);
};

} // namespace common
