// Video codes: which videos play where, and how their addresses reach the page function.

#include "ios/tests/popup/PopupFixture.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonParser.h"
#include "common/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::String;
using popuptest::PopupFixture;

/// The string arguments of a script call's JSON array.
std::vector<std::string> arguments(const ios::PopupHandlerResult& result) {
    // An empty list stands for no script call as well as for arguments that do not parse, so a
    // comparison with the expected values fails in both cases instead of reading a null array.
    std::vector<std::string> values;
    if (!result.hasScriptCall()) return values;
    common::JsonParser parser;
    auto array = parser.parseArray(result.getScriptCall()->jsonArguments);
    if (!array) return values;
    for (int i = 0; i < array->size(); ++i) values.push_back(array->get(i).getString().toUtf8());
    return values;
}

// The number in the code is the zero-based position of the video: VIDEO-0 selects the first one
// added. The page function receives the id without the hyphen, VIDEO0.
TEST(PopupHandlerVideos, OnlineMp4PlaysInThePageWithItsIdAndAddressAsData) {
    PopupFixture fixture;
    fixture.addVideo(String(), u"https://cdn.example.org/flood.mp4");
    auto result = fixture.decide(u"VIDEO-0");
    EXPECT_EQ(result.getAnnotationType().toUtf8(), "streamingVideo");
    EXPECT_EQ(result.getHtml().toUtf8(), "playVideoFile");
    ASSERT_TRUE(result.hasScriptCall());
    EXPECT_EQ(result.getScriptCall()->function.toUtf8(), "playVideoFile");
    EXPECT_EQ(arguments(result), (std::vector<std::string>{"VIDEO0", "https://cdn.example.org/flood.mp4"}));
}

// The mp4 added first takes position 0, so VIDEO-1 also shows that the choice between the two page
// functions follows the selected video and not the first of the page.
TEST(PopupHandlerVideos, OtherOnlineVideosPlayEmbeddedInline) {
    PopupFixture fixture;
    fixture.addVideo(String(), u"https://cdn.example.org/a.mp4");
    fixture.addVideo(String(), u"https://www.youtube.com/watch?v=abcdefghijk");
    auto result = fixture.decide(u"VIDEO-1");
    EXPECT_EQ(result.getAnnotationType().toUtf8(), "streamingVideo");
    ASSERT_TRUE(result.hasScriptCall());
    EXPECT_EQ(result.getScriptCall()->function.toUtf8(), "playOnlineVideo");
    auto args = arguments(result);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "VIDEO1");
    // Only the parts that matter are checked, namely the video's id, the https scheme and the
    // ending, so the rest of the embed address may change. The ending "&playsinline=1" is 14
    // characters long.
    EXPECT_NE(args[1].find("abcdefghijk"), std::string::npos) << args[1];
    EXPECT_EQ(args[1].rfind("https://", 0), 0u) << args[1];
    EXPECT_EQ(args[1].substr(args[1].size() - 14), "&playsinline=1");
}

// The address holds a quote, a script end tag and U+2028, which older JavaScript engines take as a
// line end inside a string literal. None of them may appear raw in the JSON text.
TEST(PopupHandlerVideos, QuotesAndScriptEndsInAnAddressStayData) {
    PopupFixture fixture;
    const String hostile(u"https://cdn.example.org/v.mp4?x=');alert(1);//</script>\u2028");
    fixture.addVideo(String(), hostile);
    auto result = fixture.decide(u"VIDEO-0");
    ASSERT_TRUE(result.hasScriptCall());
    const String& json = result.getScriptCall()->jsonArguments;
    // indexOf gives a negative number when nothing is found, so "less than 0" means absent.
    EXPECT_LT(json.indexOf(u"</"), 0) << json.toUtf8();
    EXPECT_LT(json.indexOf(u'\u2028'), 0);
    EXPECT_LT(result.getHtml().indexOf(u'\''), 0);
    // Decoded, the argument holds the address unchanged.
    auto args = arguments(result);
    ASSERT_EQ(args.size(), 2u);
    // rfind with position 0 matches at the start only, which makes this a prefix check: something
    // may follow the address, but the address itself must come through unaltered.
    EXPECT_EQ(args[1].rfind(hostile.toUtf8(), 0), 0u) << args[1];
}

TEST(PopupHandlerVideos, LocalFilesPlayNativelyUnlessTheirSourceIsAFolder) {
    PopupFixture fixture;
    auto& sources = fixture.page.library->getConfig().getAudioSources();
    sources.add(u"f1")->setType(common::AudioSourceType::FOLDER);
    sources.add(u"a1")->setType(common::AudioSourceType::ASSETS);
    // The arguments are file name, online address and audio source id.
    auto local = fixture.addVideo(u"videos/flood.mp4", String(), u"a1");
    fixture.addVideo(u"flood.mp4", u"https://media.example.org/flood.mp4", u"f1");
    auto unknownSource = fixture.addVideo(u"rain.mp4", String(), u"nowhere");

    auto native = fixture.decide(u"VIDEO-0");
    EXPECT_EQ(native.getAnnotationType().toUtf8(), "mp4Video");
    EXPECT_EQ(native.getHtml().toUtf8(), "Video");
    // Comparing pointers proves that the result carries the very video object of the page, not an
    // equal one.
    EXPECT_EQ(native.getVideo().get(), local.get());
    EXPECT_FALSE(native.hasScriptCall());

    auto folder = fixture.decide(u"VIDEO-1");
    EXPECT_EQ(folder.getAnnotationType().toUtf8(), "streamingVideo");
    // This video has a file name too, yet its FOLDER source sends it to the online address.
    EXPECT_EQ(arguments(folder), (std::vector<std::string>{"VIDEO1", "https://media.example.org/flood.mp4"}));

    // The source id "nowhere" was never added to the configuration; a file with an unknown source
    // still plays natively.
    auto other = fixture.decide(u"VIDEO-2");
    EXPECT_EQ(other.getAnnotationType().toUtf8(), "mp4Video");
    EXPECT_EQ(other.getVideo().get(), unknownSource.get());
}

// Refused in turn: neither file nor address, plain http, a javascript and a file scheme despite
// their .mp4 endings, an address without a scheme, a file name that climbs out of its folder, and
// an absolute path.
TEST(PopupHandlerVideos, UnplayableOrUnsafeVideosAreIgnored) {
    struct Case {
        const char16_t* filename;
        const char16_t* url;
    };
    for (const Case& c : {Case{nullptr, nullptr}, Case{nullptr, u"http://cdn.example.org/v.mp4"},
                          Case{nullptr, u"javascript:alert(1)//.mp4"}, Case{nullptr, u"file:///etc/passwd.mp4"},
                          Case{nullptr, u"v.mp4"}, Case{u"../../secret.mp4", nullptr},
                          Case{u"/etc/passwd", nullptr}}) {
        // A new fixture for each case keeps its video at position 0.
        PopupFixture fixture;
        fixture.addVideo(String(c.filename), String(c.url));
        auto result = fixture.decide(u"VIDEO-0");
        EXPECT_EQ(result.getAnnotationType().toUtf8(), "ignore")
            << String(c.filename).toUtf8() << " " << String(c.url).toUtf8();
        EXPECT_EQ(result.getHtml().toUtf8(), "");
        EXPECT_FALSE(result.hasScriptCall());
    }
}

TEST(PopupHandlerVideos, IndexesPastTheEndAreIgnored) {
    PopupFixture fixture;
    fixture.addVideo(String(), u"https://cdn.example.org/a.mp4");
    fixture.addVideo(String(), u"https://cdn.example.org/b.mp4");
    EXPECT_EQ(fixture.decide(u"VIDEO-5").getAnnotationType().toUtf8(), "ignore");
    // With two videos the last valid position is 1, so 2 is the first one past the end and catches
    // an off-by-one check.
    EXPECT_EQ(fixture.decide(u"VIDEO-2").getAnnotationType().toUtf8(), "ignore");
    // The handler is called directly here, as the negative position is passed as a number and not
    // as a code.
    EXPECT_EQ(fixture.handler->onVideoLinkPressed(-1, fixture.pageLinks).getAnnotationType().toUtf8(), "ignore");
    EXPECT_TRUE(ios::PopupHandler::isPlayOnlineVideoEmbedded());
}

}  // namespace
