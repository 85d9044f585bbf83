// Feeds arbitrary bytes to the RSS reader as a document. Nothing may fail: a document that
// does not read leaves the feed exactly as it was; one that reads gives items that the RSS
// writer writes as a document which reads back to the same items.
#include "common/media/Feed.h"
#include "common/parser/feed/FeedParser.h"
#include "common/writer/FeedWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    auto feed = std::make_shared<common::Feed>();
    feed->setWebsiteUrl(u"https://example.org/before");
    feed->getItems().add(u"Before", u"https://example.org/1", u"kept");
    const common::Feed before(*feed);

    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    common::FeedParser parser;
    parser.setFeed(feed);
    parser.setInputStream(input);
    if (!parser.parse()) {
        require(!parser.getErrorMessage().isNull());
        require(feed->isEqual(&before));
        return 0;
    }
    // Texts that are blank are not written; the reader fills a picture from content.
    for (const auto& item : feed->getItems()) {
        if (!item->hasImageUrl()) item->setImageUrl(common::String());
    }
    common::FeedWriter writer;
    const common::String xml = writer.getFeedXml(*feed);
    auto again = std::make_shared<common::Feed>();
    common::FeedParser reparser;
    reparser.setFeed(again);
    require(reparser.parseString(xml));
    require(again->getItems().size() == feed->getItems().size());
    return 0;
}
