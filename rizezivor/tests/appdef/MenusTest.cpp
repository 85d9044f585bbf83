#include "rizezivor/tests/appdef/ServicesTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/media/Document.h"
#include "common/media/Feed.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::NavigationMenuItemType;
using common::String;
using namespace servicestest;

common::NavigationMenuItems& drawerOf(const std::shared_ptr<AppLibrary>& library) {
    return library->getAppConfig().getMenuItems();
}

common::NavigationMenuItems& bottomOf(const std::shared_ptr<AppLibrary>& library) {
    return library->getAppConfig().getBottomNavigationItems();
}

TEST(MenusTest, FragmentIsReadIntoTheModel) {
    auto library = readLibrary(wrap(fragment("51-menus.xml")));
    const auto& drawer = drawerOf(library);
    EXPECT_TRUE(drawer.isEnabled());
    ASSERT_EQ(drawer.size(), 2);
    const auto& website = *drawer.get(0);
    EXPECT_EQ(website.getType(), NavigationMenuItemType::WEBSITE);
    EXPECT_EQ(website.getTitle().size(), 2);
    EXPECT_EQ(website.getTitle(u"fr"), u"Notre site web");
    EXPECT_EQ(website.getTitle(u"en"), u"Our Website");
    EXPECT_EQ(website.getLink(u"fr"), u"https://www.example.org/fr/");
    EXPECT_TRUE(website.getLinkId().isEmpty());
    EXPECT_EQ(drawer.get(1)->getLinkId(u"en"), u"Introduction.pdf");
    const auto& bottom = bottomOf(library);
    EXPECT_FALSE(bottom.isEnabled());
    ASSERT_EQ(bottom.size(), 2);
    EXPECT_EQ(bottom.get(0)->getType(), NavigationMenuItemType::FEED);
    EXPECT_EQ(bottom.get(1)->getTitle(u"fr"), u"Paramètres");

    const auto& documents = library->getDocuments();
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(documents.get(0)->getFilename(), u"Introduction.pdf");
    EXPECT_EQ(documents.get(0)->getFilename(true), u"d8f3a1c0.pdf");
    EXPECT_EQ(documents.get(0)->getTitle(), u"Introduction & Guide");
    EXPECT_EQ(documents.get(1)->getTitle(), u"Glossaire");

    ASSERT_EQ(library->getFeeds().size(), 1);
    const auto& feed = *library->getFeeds().get(0);
    EXPECT_EQ(feed.getId(), u"news");
    EXPECT_EQ(feed.getEtag(), u"\"5f2a-1b\"");
    EXPECT_EQ(feed.getLastModified(), u"Wed, 02 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(feed.getTitle(), u"News");
    EXPECT_EQ(feed.getFeedUrl(), u"https://www.example.org/news/rss.xml");
    EXPECT_EQ(feed.getAssetsFilename(), u"news-feed.xml");
}

TEST(MenusTest, FragmentSurvivesRoundTrips) { expectStableRoundTrip(wrap(fragment("51-menus.xml"))); }

TEST(MenusTest, MenuTypeAndEnabledChooseTheList) {
    struct Case {
        const char* attributes;
        bool bottom;
        bool enabled;
    } cases[] = {
        {"type=\"bottom\"", true, true},       {"type=\"Bottom\"", false, true},
        {"type=\"drawer\"", false, true},      {"type=\"side\"", false, true},
        {"", false, true},                     {"type=\"bottom\" enabled=\"no\"", true, false},
        {"enabled=\"FALSE\"", false, false},   {"enabled=\"whatever\"", false, true},
    };
    for (const Case& c : cases) {
        auto library = readLibrary(wrap(std::string("<menu-items ") + c.attributes +
                                        "><menu-item type=\"about\"/></menu-items>"));
        const auto& chosen = c.bottom ? bottomOf(library) : drawerOf(library);
        const auto& other = c.bottom ? drawerOf(library) : bottomOf(library);
        EXPECT_EQ(chosen.size(), 1) << c.attributes;
        EXPECT_TRUE(other.isEmpty()) << c.attributes;
        EXPECT_EQ(chosen.isEnabled(), c.enabled) << c.attributes;
    }
}

TEST(MenusTest, MenusAreWrittenWithEnabledOnlyWhenDisabled) {
    auto library = readLibrary(wrap("<menu-items type=\"drawer\"><menu-item type=\"about\"/></menu-items>"
                                    "<menu-items type=\"bottom\" enabled=\"no\"><menu-item type=\"search\">"
                                    "<title><translation>Search</translation></title></menu-item></menu-items>"));
    EXPECT_TRUE(contains(writeApp(library), "<menu-items type=\"drawer\"><menu-item type=\"about\"></menu-item>"
                                            "</menu-items><menu-items type=\"bottom\" enabled=\"false\">"
                                            "<menu-item type=\"search\"><title><t>Search</t></title></menu-item>"
                                            "</menu-items>"));
    EXPECT_TRUE(contains(writeBuilder(library), "\r\n  <menu-items type=\"bottom\" enabled=\"false\">\r\n"
                                                "    <menu-item type=\"search\">\r\n      <title>\r\n"
                                                "        <translation>Search</translation>\r\n      </title>\r\n"
                                                "    </menu-item>\r\n  </menu-items>\r\n"));
}

TEST(MenusTest, DisabledEmptyMenuIsNotWrittenAndReadsBackEnabled) {
    const std::string xml = wrap("<menu-items type=\"bottom\" enabled=\"false\"/>");
    auto library = readLibrary(xml);
    EXPECT_FALSE(bottomOf(library).isEnabled());
    EXPECT_FALSE(contains(writeBuilder(library), "<menu-items"));
    EXPECT_TRUE(bottomOf(roundTrip(xml, false)).isEnabled());
}

TEST(MenusTest, TitleInTwoLanguagesWithoutLinks) {
    auto library = readLibrary(wrap("<menu-items><menu-item type=\"contents\"><title>"
                                    "<translation>Contents</translation><translation lang=\"fr\">Sommaire</translation>"
                                    "</title></menu-item></menu-items>"));
    const std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, "    <menu-item type=\"contents\">\r\n      <title>\r\n"
                                  "        <translation>Contents</translation>\r\n"
                                  "        <translation lang=\"fr\">Sommaire</translation>\r\n"
                                  "      </title>\r\n    </menu-item>\r\n"));
    EXPECT_FALSE(contains(builder, "<link"));
}

TEST(MenusTest, ItemsOutsideMenusAndUnknownTypes) {
    auto library = newLibrary();
    auto problems = readProblems(library, wrap("<menu-item type=\"about\"/><link><translation>x</translation></link>"
                                               "<menu-items><menu-item type=\"Website\"><title><translation>Web"
                                               "</translation></title></menu-item><menu-item/></menu-items>"));
    const auto& drawer = drawerOf(library);
    ASSERT_EQ(drawer.size(), 2);
    EXPECT_EQ(drawer.get(0)->getType(), std::nullopt);
    EXPECT_EQ(drawer.get(1)->getType(), std::nullopt);
    EXPECT_EQ(drawer.get(0)->getTitle(u"en"), u"Web");
    EXPECT_EQ(problems.size(), 1u) << joined(problems);
    // Written without a type, and so read back without one.
    EXPECT_TRUE(contains(writeApp(library), "<menu-items type=\"drawer\"><menu-item><title>"));
    expectStableRoundTrip(wrap("<menu-items><menu-item type=\"Website\"/></menu-items>"));
}

TEST(MenusTest, ImagesInsideAMenuItemBelongToTheItem) {
    auto library = readLibrary(wrap("<menu-items><menu-item type=\"website\"><images type=\"illustration\">"
                                    "<image width=\"48\" height=\"48\">ic-web.png</image></images>"
                                    "</menu-item></menu-items>"));
    const auto& images = drawerOf(library).get(0)->getImages();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.get(0)->getFilename(), u"ic-web.png");
    EXPECT_TRUE(contains(writeApp(library), "<menu-item type=\"website\"><images type=\"menu-item\">"
                                            "<image width=\"48\" height=\"48\">ic-web.png</image></images>"
                                            "</menu-item>"));
}

TEST(MenusTest, DocumentsAreWrittenWithObfuscatedNameOnlyWhenAsked) {
    const std::string xml = wrap("<documents><document><filename>Guide.pdf</filename>"
                                 "<filename obfuscated=\"true\">x1y2.pdf</filename></document></documents>");
    auto library = readLibrary(xml);
    const auto& document = *library->getDocuments().get(0);
    EXPECT_EQ(document.getFilename(), u"Guide.pdf");
    EXPECT_EQ(document.getFilename(true), u"x1y2.pdf");
    EXPECT_TRUE(document.getTitle().isNull());
    EXPECT_TRUE(contains(writeApp(library), "<documents><document><filename>Guide.pdf</filename><title></title>"
                                            "</document></documents>"));
    const std::string obfuscated = writeApp(library, true);
    EXPECT_TRUE(contains(obfuscated, "<document><filename>Guide.pdf</filename><filename obfuscated=\"true\">"
                                     "x1y2.pdf</filename><title></title></document>"));
    auto again = readLibrary(obfuscated);
    EXPECT_EQ(again->getDocuments().get(0)->getFilename(), u"Guide.pdf");
    EXPECT_EQ(again->getDocuments().get(0)->getFilename(true), u"x1y2.pdf");
    EXPECT_EQ(again->getDocuments().get(0)->getTitle(), u"");
    EXPECT_TRUE(contains(writeBuilder(library), "\r\n  <documents>\r\n    <document>\r\n"
                                                "      <filename>Guide.pdf</filename>\r\n"
                                                "      <title></title>\r\n    </document>\r\n  </documents>\r\n"));
}

TEST(MenusTest, UnsafeDocumentFileNamesAreSkipped) {
    auto library = newLibrary();
    auto problems = readProblems(library, wrap("<documents><document><filename>../../etc/passwd</filename>"
                                               "<title>Bad</title></document><document>"
                                               "<filename>Good.pdf</filename></document></documents>"));
    ASSERT_EQ(library->getDocuments().size(), 2);
    EXPECT_TRUE(library->getDocuments().get(0)->getFilename().isNull());
    EXPECT_EQ(library->getDocuments().get(0)->getTitle(), u"Bad");
    EXPECT_EQ(library->getDocuments().get(1)->getFilename(), u"Good.pdf");
    EXPECT_TRUE(contains(joined(problems), "Unsafe file name")) << joined(problems);
}

TEST(MenusTest, FeedsAreWrittenByWhatTheyHave) {
    auto library = readLibrary(wrap("<feeds>"
                                    "<feed id=\"a\"><last-modified etag=\"e1\"/><title>A</title>"
                                    "<url>https://example.org/a.xml</url><filename>a.xml</filename></feed>"
                                    "<feed id=\"b\"><last-modified date=\"Tue, 01 Dec 2026\" etag=\"e2\"/></feed>"
                                    "<feed/></feeds>"));
    const auto& feeds = library->getFeeds();
    ASSERT_EQ(feeds.size(), 3);
    EXPECT_FALSE(feeds.get(0)->hasLastModified());
    EXPECT_TRUE(feeds.get(2)->getId().isNull());
    EXPECT_TRUE(contains(writeApp(library), "<feeds><feed id=\"a\"><last-modified etag=\"e1\"/><title>A</title>"
                                            "<url>https://example.org/a.xml</url><filename>a.xml</filename></feed>"
                                            "<feed id=\"b\"><last-modified date=\"Tue, 01 Dec 2026\" etag=\"e2\"/>"
                                            "</feed><feed id=\"\"></feed></feeds>"));
    // The packaged copy is the app's own.
    const std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, "    <feed id=\"a\">\r\n      <last-modified etag=\"e1\"/>\r\n"
                                  "      <title>A</title>\r\n      <url>https://example.org/a.xml</url>\r\n"
                                  "    </feed>\r\n"));
    EXPECT_FALSE(contains(builder, "a.xml</filename>"));
}

TEST(MenusTest, UrlBelongsToTheFeedOnlyWhileOneIsCurrent) {
    auto library = readLibrary(wrap("<publishing><url>https://publisher.example.org</url></publishing>"
                                    "<feeds><feed id=\"f\"><url>https://example.org/f.xml</url></feed></feeds>"));
    ASSERT_EQ(library->getFeeds().size(), 1);
    EXPECT_EQ(library->getFeeds().get(0)->getFeedUrl(), u"https://example.org/f.xml");
    library = readLibrary(wrap("<publishing><url>https://publisher.example.org</url></publishing>"));
    EXPECT_TRUE(library->getFeeds().isEmpty());
}

TEST(MenusTest, MarkupCharactersInValuesSurviveRoundTrips) {
    const String awkward(u"A&B \"q\" 'a' <x> &amp;");
    auto library = newLibrary();
    auto item = std::make_shared<common::NavigationMenuItem>();
    item->setTitle(awkward);
    item->setLink(awkward);
    drawerOf(library).add(item);
    auto document = std::make_shared<common::Document>();
    document->setFilename(u"Guide & Notes.pdf");
    document->setTitle(awkward);
    library->getDocuments().add(document);
    auto feed = std::make_shared<common::Feed>();
    feed->setId(awkward);
    feed->setTitle(awkward);
    feed->setFeedUrl(u"https://example.org/rss?a=1&b=<2>");
    feed->setEtag(awkward);
    feed->setLastModified(awkward);
    library->getFeeds().add(feed);
    for (bool forApp : {true, false}) {
        auto again = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        ASSERT_EQ(drawerOf(again).size(), 1);
        EXPECT_EQ(drawerOf(again).get(0)->getTitle(u"en"), awkward);
        EXPECT_EQ(drawerOf(again).get(0)->getLink(u"en"), awkward);
        EXPECT_EQ(again->getDocuments().get(0)->getFilename(), u"Guide & Notes.pdf");
        EXPECT_EQ(again->getDocuments().get(0)->getTitle(), awkward);
        const auto& read = *again->getFeeds().get(0);
        EXPECT_EQ(read.getId(), awkward);
        EXPECT_EQ(read.getTitle(), awkward);
        EXPECT_EQ(read.getFeedUrl(), u"https://example.org/rss?a=1&b=<2>");
        EXPECT_EQ(read.getEtag(), awkward);
        EXPECT_EQ(read.getLastModified(), awkward);
    }
}

} // namespace
} // namespace rizezivor
