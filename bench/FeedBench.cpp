// News feeds: the RSS reader over a 1 MB document beside the floor of a bare expat parse of the
// same bytes (the goal: at most twice the floor), and a 50-item feed page written against 500
// cached picture files (the goal: under 5 ms), beside the floor of the same page with no
// pictures cached.
#include "common/media/Feed.h"
#include "common/media/FeedImageFilenameHelper.h"
#include "common/parser/feed/FeedParser.h"
#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/writer/FeedDisplayWriter.h"
#include "common/writer/FeedWriter.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <memory>
#include <sstream>
#include <string>

using common::String;

namespace {

// Builds the same feed for the same count, so results can be compared between runs. The ampersand
// in titles and the tags in summaries and content make the writer escape and the parser unescape.
std::shared_ptr<common::Feed> makeFeed(int items) {
    auto feed = std::make_shared<common::Feed>();
    feed->setId(u"F001");
    feed->setTitle(u"News");
    feed->setWebsiteUrl(u"https://example.org/");
    for (int i = 0; i < items; ++i) {
        String n = String::number(i);
        auto item = feed->getItems().add(u"Item " + n + u" & more", u"https://example.org/a/" + n,
                                         u"<p>Summary of item " + n + u" with <b>bold</b> words.</p>");
        item->setId(u"guid-" + n);
        item->setPubDate(u"Sat, 19 Dec 2026 10:00:00 GMT");
        // Only even items have a picture: a feed of 50 items has 25, numbered 0 to 48.
        if (i % 2 == 0) item->setImageUrl(u"https://example.org/pictures/" + n + u".jpg?w=800");
        item->setContentEncoded(u"<p>" + String(std::u16string(600, u'x')) + u"</p><img src=\"https://example.org/c/" +
                                n + u".png\">");
    }
    return feed;
}

// The static is filled on the first call and shared, so the reader and its floor parse identical
// bytes and the document is generated once, outside both timing loops.
const std::string& megabyteFeed() {
    static const std::string xml = [] {
        const std::size_t hundred = common::FeedWriter().getFeedXml(*makeFeed(100)).toUtf8().size();
        // Scales the item count from the size of a 100-item sample. If the sample took 100,000
        // bytes, this gives 100,000,000 / 100,000 + 1 = 1001 items, about a megabyte.
        const int items = static_cast<int>(100 * 1000000 / hundred) + 1;
        return common::FeedWriter().getFeedXml(*makeFeed(items)).toUtf8();
    }();
    return xml;
}

void BM_FeedParserOneMegabyte(benchmark::State& state) {
    // The bytes as a fetcher has them, like the floor's.
    const std::string& xml = megabyteFeed();
    for (auto _ : state) {
        // Parsing uses up the stream, so each iteration needs a new one. The copy of the text into
        // it is therefore part of the measured time, as are the new feed and parser.
        std::istringstream input(xml);
        auto feed = std::make_shared<common::Feed>();
        common::FeedParser parser;
        parser.setFeed(feed);
        parser.setInputStream(input);
        benchmark::DoNotOptimize(parser.parse());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_FeedParserOneMegabyte)->Unit(benchmark::kMillisecond);

// The floor: expat reading the same bytes with handlers that do nothing.
void BM_ExpatBareParseOneMegabyteFloor(benchmark::State& state) {
    const std::string& xml = megabyteFeed();
    for (auto _ : state) {
        // An expat parser is finished once it has taken its final buffer, so one is made and freed
        // per iteration. The closing 1 passed to XML_Parse marks this buffer as the final one.
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetElementHandler(parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        benchmark::DoNotOptimize(XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1));
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ExpatBareParseOneMegabyteFloor)->Unit(benchmark::kMillisecond);

// Both page benchmarks run through here and differ only in the file list, so the gap between them
// is the cost of the cached pictures.
void feedPage(benchmark::State& state, bool cached) {
    auto app = std::make_shared<common::test::TestAppDefinition>();
    auto feed = makeFeed(50);
    auto files = std::make_shared<common::StringList>();
    if (cached) {
        for (int i = 0; i < 500; ++i) {
            // The address must match the one makeFeed gives its items character for character, as
            // the file name is derived from it. Of the 500 names, 25 belong to pictures in the
            // feed and 475 are there to be searched past.
            String url = u"https://example.org/pictures/" + String::number(i) + u".jpg?w=800";
            files->push_back(u"feeds/" + common::FeedImageFilenameHelper::getImageFilename(url, u"image/jpeg"));
        }
    }
    common::FeedDisplayWriter writer(app, common::ExportType::APP);
    writer.setBaseUrl(u"file:///cache/");
    // Without cached pictures the writer still gets a list, only an empty one, so both cases are
    // set up alike.
    writer.setImageFilenames(files);
    for (auto _ : state) benchmark::DoNotOptimize(writer.getHtmlForFeed(*feed));
}

void BM_FeedPageOf50ItemsAgainst500CachedPictures(benchmark::State& state) { feedPage(state, true); }
BENCHMARK(BM_FeedPageOf50ItemsAgainst500CachedPictures)->Unit(benchmark::kMillisecond);

void BM_FeedPageOf50ItemsNoPicturesFloor(benchmark::State& state) { feedPage(state, false); }
BENCHMARK(BM_FeedPageOf50ItemsNoPicturesFloor)->Unit(benchmark::kMillisecond);

}  // namespace
