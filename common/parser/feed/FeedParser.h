#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

class Feed;
class FeedXmlHandler;

/// Reads an RSS document into a feed (FeedXmlHandler tells what is read). Only a document read
/// to its end changes the feed: its items are replaced and, when the document names one, its
/// website; after a failure (false, with getErrorMessage) the feed keeps what it had.
class FeedParser : public XmlParser {
public:
    FeedParser() = default;

    void setFeed(std::shared_ptr<Feed> feed) { mFeed = std::move(feed); }
    const std::shared_ptr<Feed>& getFeed() const noexcept { return mFeed; }

    bool parse() override;

protected:
    /// None without a feed, which makes the parse fail.
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<Feed> mFeed;
    std::shared_ptr<FeedXmlHandler> mHandler;
};

} // namespace common
