/*
 * Checks the RSS text that FeedWriter makes, first against fixed text and then by reading it back.
 * The fixed texts cover an empty feed and a single full item. The sample feed goes through
 * FeedParser in one test and through xmllint and Python's feedparser in another, so a mistake
 * shared by writer and parser can still show. The last test writes its files to the temp directory
 * and starts both tools through the shell; without them it fails and does not skip.
 */
#include "common/media/Feed.h"
#include "common/parser/feed/FeedParser.h"
#include "common/writer/FeedWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using common::Feed;
using common::FeedParser;
using common::FeedWriter;
using common::String;

namespace {

// Every call builds a new feed, so a test may change its copy, as the round trip below does.
std::shared_ptr<Feed> sampleFeed() {
    auto feed = std::make_shared<Feed>();
    feed->setId(u"F001");
    feed->setTitle(u"Never written");
    feed->setWebsiteUrl(u"https://example.org/?a=1&b=<2>");
    auto first = feed->getItems().add(u"Fish & \"chips\" <today>", u"https://example.org/1?x=1&y=2",
                                      u"<p>Ends a section ]]> then more ]]]]> and <b>bold</b></p>");
    first->setId(u"guid-1");
    first->setPubDate(u"Sat, 19 Dec 2026 10:00:00 GMT");
    first->setImageUrl(u"https://example.org/p.jpg?w=1&h=2");
    first->setContentEncoded(u"<p>\u00e9\u4e2d \U0001F600 it's \u0001</p>]]>");
    // The second item has an empty link and description, and its picture stands only in the
    // content.
    auto second = feed->getItems().add(u"Second", u"", u"");
    second->setContentEncoded(u"<img src=\"https://example.org/c.png\">");
    return feed;
}

// Returns what the command wrote to standard output. The exit status is dropped and error output
// is not caught, so a command that fails before printing gives an empty string, as does a pipe
// that cannot be opened.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    // The bytes are appended by count, since fread puts no terminator after them.
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

std::filesystem::path writeTemp(const std::string& name, const std::string& bytes) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // another program reads it.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}  // namespace

// Line ends are CRLF, both namespaces are declared even when no item uses them, and a feed without
// a website has no link line.
TEST(FeedWriterTest, AnEmptyFeedIsFiveLines) {
    FeedWriter writer;
    EXPECT_EQ(writer.getFeedXml(Feed()),
              String(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                     u"<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
                     u"xmlns:media=\"http://search.yahoo.com/mrss/\">\r\n<channel>\r\n</channel>\r\n</rss>\r\n"));
}

TEST(FeedWriterTest, ItemLinesInOrderAndTheWriterStartsAfreshPerFeed) {
    Feed feed;
    feed.setWebsiteUrl(u"https://example.org/");
    auto item = feed.getItems().add(u"T", u"L", u"D");
    item->setId(u"G");
    item->setPubDate(u"P");
    item->setImageUrl(u"I");
    item->setContentEncoded(u"C");
    FeedWriter writer;
    // The result is dropped on purpose: the same writer is used again, and text left over from
    // this empty feed would show in the next one.
    writer.getFeedXml(Feed());
    String xml = writer.getFeedXml(feed);
    // One long piece is matched, so the order of the lines and the blank line before the item are
    // fixed along with the values.
    EXPECT_NE(xml.indexOf(u"<channel>\r\n<link>https://example.org/</link>\r\n\r\n<item>\r\n<title>T</title>\r\n"
                          u"<link>L</link>\r\n<pubDate>P</pubDate>\r\n<guid isPermaLink=\"false\">G</guid>\r\n"
                          u"<media:thumbnail url=\"I\"/>\r\n<description><![CDATA[D]]></description>\r\n"
                          u"<content:encoded><![CDATA[C]]></content:encoded>\r\n</item>\r\n</channel>"),
              -1)
        << xml.toUtf8();
    // The search starts at 1 to step past the declaration at position 0. Another hit would be left
    // from the feed written before.
    EXPECT_EQ(xml.indexOf(u"<?xml", 1), -1);
}

TEST(FeedWriterTest, ReadingBackGivesTheSameFeedSaveTheContentPicture) {
    auto feed = sampleFeed();
    FeedWriter writer;
    String xml = writer.getFeedXml(*feed);

    auto read = std::make_shared<Feed>();
    FeedParser parser;
    parser.setFeed(read);
    ASSERT_TRUE(parser.parseString(xml)) << parser.getErrorMessage().toUtf8();
    // The XML does not carry the id and the title, so they are copied over to let the comparison
    // below look at the rest.
    read->setId(feed->getId());
    read->setTitle(feed->getTitle());
    ASSERT_EQ(read->getItems().size(), 2);
    // The parser takes a picture from the content when the item names none. The sample has no such
    // value, so it is checked here and then cleared before the feeds are compared.
    EXPECT_EQ(read->getItems().get(1)->getImageUrl(), u"https://example.org/c.png");
    read->getItems().get(1)->setImageUrl(String());
    // The control character cannot stand in XML and is left out.
    feed->getItems().get(0)->setContentEncoded(u"<p>\u00e9\u4e2d \U0001F600 it's </p>]]>");
    // Empty texts are not written and come back absent.
    feed->getItems().get(1)->setLink(String());
    feed->getItems().get(1)->setDescription(String());
    EXPECT_TRUE(read->isEqual(feed.get()));
    EXPECT_EQ(read->getItems().get(0)->getDescription(), feed->getItems().get(0)->getDescription());
}

TEST(FeedWriterTest, IndependentReadersAgree) {
    auto feed = sampleFeed();
    std::string xml = FeedWriter().getFeedXml(*feed).toUtf8();
    auto file = writeTemp("feed_writer_test.xml", xml);
    // xmllint ends with 0 for a well-formed file, and --noout keeps it from printing the document.
    EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0);

    // The script prints one JSON array for the feed and its first entry. The bozo flag, which
    // feedparser sets for a malformed feed, comes first so that the output can be checked by its
    // start.
    const std::string script =
        "import feedparser, json, sys\n"
        "d = feedparser.parse(sys.argv[1])\n"
        "e = d.entries[0]\n"
        "print(json.dumps([d.bozo, d.feed.link, e.title, e.link, e.id, e.published, e.summary,"
        " e.content[0].value, e.media_thumbnail[0]['url']]))\n";
    auto program = writeTemp("feed_writer_test.py", script);
    // The full path picks the system's Python, whatever python3 comes first on PATH.
    std::string out = run("/usr/bin/python3 '" + program.string() + "' '" + file.string() + "'");
    // Both files are removed before the ASSERT, which would leave the test early and keep them.
    std::filesystem::remove(file);
    std::filesystem::remove(program);
    ASSERT_FALSE(out.empty()) << "python3-feedparser is needed (scripts/install-deps)";
    // The reader keeps these texts as they are; JSON escapes only the quotes.
    String read = String::fromUtf8(out);
    EXPECT_TRUE(read.startsWith(u"[false, ")) << out;  // not "bozo": well-formed
    // Values with quotes around them are matched whole, the description and the content by a
    // piece. json.dumps writes characters beyond ASCII as escapes, so the content is matched by
    // its ASCII end, where the control character has gone.
    for (const char16_t* expected :
         {u"\"https://example.org/?a=1&b=<2>\"", u"\"Fish & \\\"chips\\\" <today>\"", u"\"https://example.org/1?x=1&y=2\"",
          u"\"guid-1\"", u"\"Sat, 19 Dec 2026 10:00:00 GMT\"", u"Ends a section ]]> then more ]]]]> and <b>bold</b>",
          u"it's </p>]]>", u"\"https://example.org/p.jpg?w=1&h=2\""}) {
        EXPECT_NE(read.indexOf(expected), -1) << String(expected).toUtf8() << " in " << out;
    }
}
