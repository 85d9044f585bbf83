/*
 * Checks how a link text is split into scheme, host and path prefix, and how its type follows from
 * the scheme: http and https give URL, another scheme CUSTOM_URI, and no scheme NONE. The split
 * happens on construction; the type and scheme can be replaced afterwards.
 */
#include "common/config/deeplinking/UriFormat.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

#include <optional>

using common::String;
using common::UriFormat;
using common::UriFormatType;

TEST(UriFormatTypeTest, ConstantsAndLookups) {
    enumtest::expectConstants<UriFormatType>(
        {{"NONE", u"none"}, {"CUSTOM_URI", u"custom"}, {"URL", u"url"}, {"BRANCH_LINK_DOMAIN", u"branch-link"}});
    // Lookup by text is exact, so "URL" fails where "url" succeeds, and a miss gives an empty
    // optional. valueOf() takes the constant's name instead, which is why "branch-link" must fail
    // there.
    for (const char16_t* text : {u"branch", u"URL", u"Url", u"custom-uri", u""}) {
        EXPECT_FALSE(UriFormatType::fromString(String(text)).has_value()) << String(text);
    }
    EXPECT_FALSE(UriFormatType::fromString(String()).has_value());
    enumtest::expectValueOfFails<UriFormatType>("branch-link");
}

TEST(UriFormatTest, SplitsSchemeHostAndPath) {
    struct Case {
        const char16_t* uri;
        const char16_t* scheme; // nullptr: null
        const char16_t* host;
        const char16_t* path;
        UriFormatType type;
    };
    const Case cases[] = {
        {u"https://www.example.org/bible", u"https", u"www.example.org", u"/bible", UriFormatType::URL},
        {u"http://example.org/bible", u"http", u"example.org", u"/bible", UriFormatType::URL},
        {u"myapp://open", u"myapp", u"open", nullptr, UriFormatType::CUSTOM_URI},
        {u"myapp://", u"myapp", u"", nullptr, UriFormatType::CUSTOM_URI},
        {u"example.org/bible", nullptr, nullptr, nullptr, UriFormatType::NONE},
        {u"myapp://host/a/b?x=1", u"myapp", u"host", u"/a/b?x=1", UriFormatType::CUSTOM_URI},
        // A port ends the host, and the path is then lost.
        {u"myapp://host:8080/x", u"myapp", u"host", nullptr, UriFormatType::CUSTOM_URI},
        {u"  https://example.org/", u"https", u"example.org", u"/", UriFormatType::URL},
        {u"web+app.v-2://my_host.x-y/p", u"web+app.v-2", u"my_host.x-y", u"/p", UriFormatType::CUSTOM_URI},
        // Only small letters start a scheme: capitals are skipped or leave no scheme at all.
        {u"HTTPS://example.org/x", nullptr, nullptr, nullptr, UriFormatType::NONE},
        {u"MyApp://host", u"pp", u"host", nullptr, UriFormatType::CUSTOM_URI},
        {u"", nullptr, nullptr, nullptr, UriFormatType::NONE},
        {nullptr, nullptr, nullptr, nullptr, UriFormatType::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.uri));
        UriFormat format{String(c.uri)};
        // The text is kept as given, leading blanks included, although the split skips them.
        EXPECT_EQ(format.getUri(), String(c.uri));
        EXPECT_EQ(format.getScheme(), String(c.scheme));
        EXPECT_EQ(format.getHost(), String(c.host));
        EXPECT_EQ(format.getPathPrefix(), String(c.path));
        EXPECT_EQ(format.getType(), c.type);
        EXPECT_EQ(format.hasScheme(), c.scheme != nullptr);
        EXPECT_EQ(format.hasHost(), c.host != nullptr && *c.host != u'\0');
        EXPECT_EQ(format.hasPathPrefix(), c.path != nullptr);
    }
}

TEST(UriFormatTest, TypeCanBeReplacedOrRemoved) {
    UriFormat format{String(u"https://example.org")};
    format.setType(UriFormatType::BRANCH_LINK_DOMAIN);
    EXPECT_EQ(format.getType(), UriFormatType::BRANCH_LINK_DOMAIN);
    // An empty optional means no type at all, which is distinct from the NONE constant.
    format.setType(std::nullopt);
    EXPECT_FALSE(format.getType().has_value());
    format.setScheme(String(u"ftp"));
    EXPECT_EQ(format.getScheme(), u"ftp");
}
