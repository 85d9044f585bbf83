#include "cloudbridge/client/DatabaseClient.h"
#include "cloudbridge/client/ErrorTable.h"
#include "cloudbridge/client/IdentityClient.h"
#include "cloudbridge/client/PushId.h"
#include "cloudbridge/client/RangeOrder.h"
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/plugin/CloudbridgeInit.h"

#include <gtest/gtest.h>

namespace cloudbridge {
namespace {

using platform::Value;

TEST(JsonDocumentTest, KeepsKindsAndRoundTrips) {
    auto value = JsonDocument::read(R"( {"t":"5","i":5,"r":5.5,"b":true,"n":null,"l":[1,"x",null],
        "o":{"q":"a\"b\\c\u00e9\ud83d\ude00"}} )");
    ASSERT_TRUE(value);
    const auto& object = *value->dictionary();
    EXPECT_EQ(object.at(u"t").text(), common::String(u"5"));
    EXPECT_EQ(object.at(u"i").integer(), 5);
    EXPECT_EQ(object.at(u"r").real(), 5.5);
    EXPECT_EQ(object.at(u"b").boolean(), true);
    EXPECT_EQ(object.count(u"n"), 0u) << "a null member is left out";
    EXPECT_EQ(object.at(u"l").list()->size(), 2u);
    EXPECT_EQ(object.at(u"o").dictionary()->at(u"q").text(), common::String(u"a\"b\\c\u00e9\U0001F600"));
    auto again = JsonDocument::read(JsonDocument::write(*value));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *value);
}

TEST(JsonDocumentTest, KeepsNullsWhenAskedAsValuesWrittenBackAsNull) {
    // A write tells "remove this" from "nothing here": each null read as an empty Data value.
    const std::string text = R"({"a":null,"b":{"c":null,"d":1},"l":[null,2]})";
    auto value = JsonDocument::read(text, nullptr, JsonDocument::Nulls::Kept);
    ASSERT_TRUE(value);
    const auto& object = *value->dictionary();
    ASSERT_EQ(object.count(u"a"), 1u);
    EXPECT_TRUE(object.at(u"a").data() && object.at(u"a").data()->empty());
    EXPECT_TRUE(object.at(u"b").dictionary()->at(u"c").data());
    EXPECT_EQ(object.at(u"l").list()->size(), 2u);
    EXPECT_EQ(JsonDocument::write(*value), text);
    auto document = JsonDocument::read("null", nullptr, JsonDocument::Nulls::Kept);
    EXPECT_TRUE(document && document->data()) << "a null document too";
    EXPECT_FALSE(JsonDocument::read("{\"a\":nul}", nullptr, JsonDocument::Nulls::Kept));
}

TEST(JsonDocumentTest, RefusesEveryMalformedText) {
    const char* cases[] = {"", "{", "{\"a\":}", "{\"a\" 1}", "[1,]", "{\"a\":1,}", "01", "1.", "-", "1e", "\"\\x\"",
                           "\"\\u12\"", "\"a\nb\"", "{} x", "tru", "nul", "1e999", "null"};
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(JsonDocument::read(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string deep(JsonDocument::MaxDepth + 2, '[');
    deep += std::string(JsonDocument::MaxDepth + 2, ']');
    EXPECT_FALSE(JsonDocument::read(deep));
    EXPECT_EQ(JsonDocument::read("9223372036854775807")->integer(), INT64_MAX);
    for (const char* real : {"1e1", "10.0", "-0.0", "1e300", "5e-324"}) {
        auto value = JsonDocument::read(real);
        ASSERT_TRUE(value && value->real()) << real;
        EXPECT_EQ(JsonDocument::read(JsonDocument::write(*value)), value) << real << ": a whole real stays a real";
    }
    EXPECT_TRUE(JsonDocument::read("9223372036854775808")->real()) << "beyond 64 bits it is a real";
}

TEST(RangeOrderTest, BoundsAreExclusiveAndTheFieldOrdersRecords) {
    auto answer = JsonDocument::read(R"({"k3":{"v":"15","n":"c"},"k1":{"v":"10"},"k2":{"v":"20"},
        "k5":{"v":"12","id":"own"},"k4":{"v":"15","n":"b"},"k6":{"v":13},"k7":"bare","k8":{"w":"15"}})");
    ASSERT_TRUE(answer);
    auto records = RangeOrder::records(*answer, u"v", u"10", u"20");
    std::vector<common::String> ids;
    for (const auto& record : records) ids.push_back(*record.at(u"id").text());
    // 10 and 20 are the bounds; a number or a record without the field does not sort between texts;
    // equal values keep the key order; a member named "id" replaces the key.
    EXPECT_EQ(ids, (std::vector<common::String>{u"own", u"k3", u"k4"}));
    EXPECT_EQ(records[1].at(u"n").text(), common::String(u"c"));
    EXPECT_TRUE(RangeOrder::records(Value(u"x"), u"v", u"a", u"z").empty());
}

TEST(ErrorTableTest, AnswersNamesAndCodes) {
    struct Case {
        const char* message;
        std::int32_t appCode;
    } cases[] = {{"INVALID_ID_TOKEN", 1}, {"EMAIL_NOT_FOUND", 2}, {"USER_DISABLED", 3}, {"INVALID_PASSWORD", 4},
                 {"INVALID_EMAIL", 5}, {"EMAIL_EXISTS", 6}, {"WEAK_PASSWORD : Password should be at least 6 characters", 7},
                 {"OPERATION_NOT_ALLOWED", 8}, {"TOO_MANY_ATTEMPTS_TRY_LATER", 255}, {"SOMETHING_NEW", 255}};
    for (const auto& c : cases) {
        platform::OptionalError error = platform::PluginError{u"x", ErrorTable::authCode(c.message), platform::AuthErrorDomain};
        EXPECT_EQ(ErrorTable::translate(error), c.appCode) << c.message;
    }
    EXPECT_EQ(ErrorTable::translate(platform::PluginError{u"x", 17010, platform::AuthErrorDomain}), 255);
    EXPECT_EQ(ErrorTable::translate(platform::PluginError{u"x", 17009, u"database"}), 255) << "another domain";
    EXPECT_EQ(ErrorTable::translate(std::nullopt), 0);
}

TEST(IdentityAnswerTest, ReadsUsersAndErrors) {
    auto user = IdentityClient::readAnswer(
        HttpResponse{200, R"({"localId":"u1","email":"a@b.c","idToken":"t","refreshToken":"r","expiresIn":"3600"})", {}}, nullptr);
    ASSERT_TRUE(std::holds_alternative<CloudUser>(user));
    EXPECT_EQ(std::get<CloudUser>(user).uid, "u1");
    struct Case {
        HttpResponse response;
        std::int64_t code;
    } cases[] = {
        {{400, R"({"error":{"code":400,"message":"EMAIL_EXISTS"}})", {}}, 17007},
        {{400, "<html>", {}}, ErrorTable::InternalError},
        {{200, R"({"localId":"u1"})", {}}, ErrorTable::InternalError},  // no token
        {{0, {}, "Connection refused"}, ErrorTable::NetworkError},
    };
    for (const auto& c : cases) {
        auto result = IdentityClient::readAnswer(c.response, nullptr);
        ASSERT_TRUE(std::holds_alternative<platform::PluginError>(result)) << c.response.body;
        EXPECT_EQ(std::get<platform::PluginError>(result).code, c.code) << c.response.body;
        EXPECT_EQ(std::get<platform::PluginError>(result).domain, common::String(platform::AuthErrorDomain));
    }
}

TEST(DatabaseUrlTest, EncodesSegmentsAndRefusesBadKeys) {
    EXPECT_EQ(DatabaseClient::nodeUrl("http://h", "notes/u 1/k"), "http://h/notes/u%201/k.json");
    for (const char* bad : {"", "a//b", "a/", "/a", "a.b", "a$", "a#", "a[0]", "a\x01"})
        EXPECT_FALSE(DatabaseClient::nodeUrl("http://h", bad)) << bad;
}

TEST(PushIdTest, KeysSortByCreationEvenInOneMillisecond) {
    std::string previous = PushId::make(1000);
    EXPECT_EQ(previous.size(), 20u);
    for (int i = 0; i < 100; ++i) {
        std::string next = PushId::make(1000 + i / 10);
        EXPECT_LT(previous, next);
        previous = next;
    }
}

TEST(CrashSwitchTest, OnlyAnExactNoTurnsCollectionOff) {
    struct Case {
        std::optional<common::String> value;
        bool on;
    } cases[] = {{std::nullopt, true}, {u"", true}, {u"YES", true}, {u"no", true}, {u"No", true}, {u"NO ", true},
                 {u"NO", false}};
    CloudbridgeInit init;
    for (const auto& c : cases) {
        platform::PluginParameters parameters;
        if (c.value) parameters[u"CrashlyticsEnabled"] = *c.value;
        init.setCrashlytics(parameters);
        EXPECT_EQ(CloudbridgeInit::crashCollectionEnabled(), c.on) << (c.value ? c.value->toUtf8() : "absent");
    }
}

}  // namespace
}  // namespace cloudbridge
