/*
 * Fills a feed from its XML: createHandler ties a fresh handler to the feed, and parse hands over
 * the results once the document has been read to its end.
 */
#include "common/parser/feed/FeedParser.h"

#include "common/media/Feed.h"
#include "common/parser/feed/FeedXmlHandler.h"

namespace common {

std::shared_ptr<XmlHandler> FeedParser::createHandler() {
    mHandler = nullptr;
    if (!mFeed) return nullptr;
    mHandler = std::make_shared<FeedXmlHandler>();
    mHandler->setFeed(mFeed);
    return mHandler;
}

bool FeedParser::parse() {
    bool parsed = XmlParser::parse();
    // Moved out so that the parser keeps no handler after any outcome.
    auto handler = std::move(mHandler);
    if (!parsed || !handler || !handler->isDocumentEnded()) return false;
    mFeed->setItems(handler->getItems());
    // A document without a website address keeps the one the feed already has.
    if (!handler->getWebsiteUrl().isNull()) mFeed->setWebsiteUrl(handler->getWebsiteUrl());
    return true;
}

} // namespace common
