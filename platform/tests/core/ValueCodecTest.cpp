#include "platform/core/ValueCodec.h"

#include <gtest/gtest.h>

using platform::Value;
using platform::ValueCodec;

TEST(ValueCodecTest, RefusesMalformedText) {
    const char* cases[] = {
        "",               // no tag
        "5",              // no tag
        "Integer:5",      // tags are exact
        "integer:",       // empty number
        "integer:5x",     // trailing junk
        "integer:99999999999999999999",  // out of range
        "real:",          // empty number
        "real:1.5e",      // cut short
        "boolean:TRUE",   // only true and false
        "boolean:1",
        "date:soon",
        "data:abc",       // not a whole base64 group
        "data:ab!=",      // not base64
        "nulltext:x",     // null text has no payload
        "list:6:text:",   // item length beyond the end
        "list:x:text:",   // item length not a number
        "list:6:text",    // item without its own tag separator... cut short
        "list:4:oops",    // item with an unknown tag
        "dictionary:6:text:a",            // key without a value
        "dictionary:9:integer:16:text:a", // key that is not a text
    };
    for (const char* text : cases) EXPECT_FALSE(ValueCodec::decode(text).has_value()) << text;
}

TEST(ValueCodecTest, RefusesDeepNestingWithoutExhaustingTheStack) {
    std::string text = "text:x";
    for (int i = 0; i < 200; ++i) text = "list:" + std::to_string(text.size()) + ":" + text;
    EXPECT_FALSE(ValueCodec::decode(text).has_value());
}

TEST(ValueCodecTest, ShowsKindInTheStoredForm) {
    EXPECT_EQ(ValueCodec::encode(Value(u"true")), "text:true");
    EXPECT_EQ(ValueCodec::encode(Value(true)), "boolean:true");
    EXPECT_EQ(ValueCodec::encode(Value(5)), "integer:5");
    EXPECT_EQ(ValueCodec::encode(Value(platform::Date(std::chrono::milliseconds(42)))), "date:42");
}
