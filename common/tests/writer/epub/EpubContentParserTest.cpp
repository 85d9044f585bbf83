/*
 * Checks how a package document is read into an EpubContent: its title, its manifest items and the
 * spine that refers to them. Small documents are built as strings with package(), and parse() runs
 * one through a parser and returns the filled content. The parser works on a content object that
 * the test holds too, so several parsers can be run on the same one to see what a later failure
 * leaves behind.
 */
#include "common/writer/epub/EpubContentParser.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using common::EpubContent;
using common::EpubContentParser;
using common::EpubMediaType;
using common::String;

namespace {

// Starts from the source folder, so the data is found whatever the working directory of the test
// run is.
std::filesystem::path dataFile(const char* name) {
    const std::string root = testenv::sourceDir().string();
    return std::filesystem::path(root) / "common/tests/writer/epub/data" / name;
}

// A wrong outcome is recorded with the parser's message but does not stop the test, and the
// content is returned either way.
std::shared_ptr<EpubContent> parse(const String& opf, bool expectSuccess = true) {
    auto content = std::make_shared<EpubContent>();
    EpubContentParser parser(content);
    EXPECT_EQ(parser.parseString(opf), expectSuccess) << parser.getErrorMessage();
    return content;
}

// Wraps the body in a package element that declares the default namespace and the dc prefix. The
// body is inserted as it stands; another prefix must be declared inside it.
String package(const String& body) {
    return u"<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
           u"xmlns:dc=\"http://purl.org/dc/elements/1.1/\" version=\"3.0\">" +
           body + u"</package>";
}

// A package document written by an independent tool (pandoc's EPUB 3 output).
TEST(EpubContentParserTest, ReadsIndependentPackageDocument) {
    auto content = std::make_shared<EpubContent>();
    EpubContentParser parser(content);
    ASSERT_TRUE(parser.parseFile(String::fromUtf8(dataFile("pandoc-content.opf").string())))
        << parser.getErrorMessage();
    EXPECT_EQ(content->getTitle(), String(u"A Small Sample"));
    ASSERT_EQ(content->getContentItems().size(), 6);
    auto nav = content->getContentItem(u"nav");
    // Stops here when the id is not found, as the next lines use the item.
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->getFilename(), String(u"nav.xhtml"));
    EXPECT_EQ(nav->getProperties(), String(u"nav"));
    EXPECT_EQ(content->getContentItem(u"ncx")->getMediaType(), EpubMediaType::TABLE_OF_CONTENTS);
    // The href keeps its folder part in the file name.
    EXPECT_EQ(content->getContentItem(u"stylesheet1")->getFilename(), String(u"styles/stylesheet1.css"));
    EXPECT_EQ(content->getContentItem(u"stylesheet1")->getProperties(), String(u""));
    ASSERT_EQ(content->getSpineItems().size(), 3);
    const char16_t* spine[] = {u"title_page_xhtml", u"ch001_xhtml", u"ch002_xhtml"};
    for (int i = 0; i < 3; ++i) {
        // Compares pointers: a spine entry is the manifest's own item object, not an equal copy.
        EXPECT_EQ(content->getSpineItems().get(i).get(), content->getContentItem(spine[i]).get()) << i;
    }
    EXPECT_TRUE(content->getSpineItems().get(1)->isXhtml());
}

// Names are matched with their prefix as written, in either case. DC:TITLE therefore counts as the
// title, while a bare title does not, and opf:manifest is passed over although its prefix stands
// for the same namespace as the default one.
TEST(EpubContentParserTest, ElementNamesIgnoreCaseButNotPrefixes) {
    auto content = parse(package(
        u"<metadata xmlns:DC=\"http://purl.org/dc/elements/1.1/\"><DC:TITLE>  Spaced  </DC:TITLE><title>plain</title></metadata>"
        u"<MANIFEST><Item id=\"a\" href=\"a.xhtml\" media-type=\"application/xhtml+xml\"/></MANIFEST>"
        u"<SPINE><ItemRef idref=\"a\"/><itemref idref=\"a\"/></SPINE>"
        u"<opf:manifest xmlns:opf=\"http://www.idpf.org/2007/opf\"><opf:item id=\"b\" href=\"b\"/></opf:manifest>"));
    // The spaces around the title are kept.
    EXPECT_EQ(content->getTitle(), String(u"  Spaced  "));
    // Only "a" is there; "b" stood in the prefixed manifest.
    ASSERT_EQ(content->getContentItems().size(), 1);
    // Naming an item twice gives two spine entries, both the same object.
    ASSERT_EQ(content->getSpineItems().size(), 2);
    EXPECT_EQ(content->getSpineItems().get(0).get(), content->getSpineItems().get(1).get());
}

// An item counts only inside the manifest and an itemref only inside the spine. References are
// resolved as they are met, so the first spine cannot find "a", which is declared after it.
TEST(EpubContentParserTest, OutOfPlaceAndUnknownEntries) {
    auto content = parse(package(
        u"<spine><itemref idref=\"a\"/></spine>"
        u"<item id=\"outside\" href=\"o\"/>"
        u"<manifest><item id=\"a\" href=\"a.svg\" media-type=\"image/svg+xml\"/>"
        u"<item id=\"t\" href=\"t.tiff\" media-type=\"image/tiff\"/><item href=\"noid.xhtml\"/>"
        u"<itemref idref=\"a\"/></manifest>"
        u"<spine><itemref idref=\"missing\"/><itemref/><itemref idref=\"t\"/></spine>"));
    // The items are "a", "t" and the one without an id; "outside" is dropped.
    ASSERT_EQ(content->getContentItems().size(), 3);
    // An unknown media type gives no value, whereas a missing one, checked below, gives NONE.
    EXPECT_FALSE(content->getContentItem(u"t")->getMediaType().has_value());
    EXPECT_TRUE(content->getContentItems().get(2)->getId().isNull());
    EXPECT_EQ(content->getContentItems().get(2)->getMediaType(), EpubMediaType::NONE);
    // Only the itemref naming "t" counts: "a" came before the manifest, the others name nothing.
    ASSERT_EQ(content->getSpineItems().size(), 1);
    EXPECT_EQ(content->getSpineItems().get(0)->getId(), String(u"t"));

    auto noSpine = parse(package(u"<manifest><item id=\"a\" href=\"a\"/></manifest>"));
    EXPECT_FALSE(noSpine->hasSpineItems());
    EXPECT_EQ(noSpine->getTitle(), String(u""));
}

TEST(EpubContentParserTest, BadDocumentLosesNothing) {
    auto content = std::make_shared<EpubContent>();
    content->setTitle(u"Kept");
    EpubContentParser good(content);
    // This document has no title, so the one set before stays.
    ASSERT_TRUE(good.parseString(package(u"<manifest><item id=\"a\" href=\"a\"/></manifest>")));
    EXPECT_EQ(content->getTitle(), String(u"Kept"));

    EpubContentParser bad(content);
    // The closing manifest tag on the third line meets an open title, which is the error. Item "b"
    // on the second line is well formed and comes before it, yet must not reach the content.
    EXPECT_FALSE(bad.parseString(u"<package>\n<manifest><item id=\"b\" href=\"b\"/>\n<title>x</manifest>"));
    EXPECT_TRUE(bad.getErrorMessage().contains(u"Line 3")) << bad.getErrorMessage();
    EXPECT_TRUE(bad.getErrorMessage().contains(u"Column")) << bad.getErrorMessage();
    EXPECT_EQ(content->getTitle(), String(u"Kept"));
    ASSERT_EQ(content->getContentItems().size(), 1);
    EXPECT_EQ(content->getContentItems().get(0)->getId(), String(u"a"));

    EpubContentParser missing(content);
    EXPECT_FALSE(missing.parseFile(u"/nonexistent/content.opf"));
    // A file that cannot be opened also fails without touching the items read earlier.
    EXPECT_EQ(content->getContentItems().size(), 1);
}

} // namespace
