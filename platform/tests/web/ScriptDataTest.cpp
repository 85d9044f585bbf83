#include "platform/web/JsonValueReader.h"
#include "platform/web/ScriptArguments.h"
#include "platform/web/ScriptDigest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(JsonValueReaderTest, ReadsEachKindKeepingIt) {
    JsonValueReader::Result read = JsonValueReader::read(
        u" {\"text\": \"a\\\"b\\u00e9\\n\\/\", \"int\": -42, \"big\": 9223372036854775808, \"real\": 1.5e2,"
        u" \"yes\": true, \"no\": false, \"list\": [1, null, \"x\"], \"nothing\": null, \"obj\": {}} ");
    ASSERT_TRUE(read.ok) << read.error;
    const ValueDictionary& d = *read.value->dictionary();
    EXPECT_EQ(d.at(u"text").text(), common::String(u"a\"b\u00e9\n/"));
    EXPECT_EQ(d.at(u"int").integer(), -42);
    EXPECT_EQ(d.at(u"big").real(), 9223372036854775808.0) << "too large for 64 bits: a real";
    EXPECT_EQ(d.at(u"real").real(), 150.0);
    EXPECT_EQ(d.at(u"yes").boolean(), true);
    EXPECT_EQ(d.at(u"no").boolean(), false);
    EXPECT_EQ(d.at(u"list"), Value(ValueList{Value(1), Value(u"x")})) << "null items are left out";
    EXPECT_EQ(d.count(u"nothing"), 0u) << "null members are left out";
    EXPECT_EQ(d.at(u"obj"), Value(ValueDictionary{}));

    JsonValueReader::Result null = JsonValueReader::read(u"null");
    EXPECT_TRUE(null.ok);
    EXPECT_FALSE(null.value);
}

TEST(JsonValueReaderTest, RefusesWhatIsNotJson) {
    const char16_t* bad[] = {
        u"", u"{", u"{\"a\": 1", u"{\"a\": 1,}", u"[1, 2,]", u"{a: 1}", u"'x'", u"01", u"1.", u"-", u"+1",
        u"\"unterminated", u"\"bad \\x escape\"", u"\"\\u12\"", u"tru", u"nul", u"[1] 2", u"// c\n1",
        u"\"raw\nline\"", u"1e999", u"NaN",
    };
    for (const char16_t* text : bad) {
        JsonValueReader::Result read = JsonValueReader::read(text);
        EXPECT_FALSE(read.ok) << common::String(text);
        EXPECT_FALSE(read.error.empty());
    }
    EXPECT_FALSE(JsonValueReader::read(nullptr).ok);
}

TEST(JsonValueReaderTest, DeepNestingIsAnErrorNotACrash) {
    std::u16string deep(100000, u'[');
    EXPECT_FALSE(JsonValueReader::read(common::String(deep)).ok);
    std::u16string fine = std::u16string(JsonValueReader::MAX_DEPTH, u'[') + std::u16string(JsonValueReader::MAX_DEPTH, u']');
    EXPECT_TRUE(JsonValueReader::read(common::String(fine)).ok);
}

TEST(ScriptArgumentsTest, HostileTextsStayDataAndComeBackUnchanged) {
    const char16_t* texts[] = {
        u"it's \"quoted\" \\ back",
        u"</script><script>alert(1)</script>",
        u"line\u2028separator\u2029paragraph",
        u"'); window.evil = 1; ('",
        u"tab\tnew\nline\u0001",
        u"\U0001F600 caf\u00e9",
    };
    ScriptArguments arguments;
    for (const char16_t* text : texts) arguments.add(text);
    arguments.add(std::int64_t{-7}).add(2.5).add(true).addNull().add(std::numeric_limits<double>::quiet_NaN());
    const common::String json = arguments.json();
    // Nothing in the text could end a script element or a script line.
    EXPECT_FALSE(json.contains(u"</"));
    EXPECT_FALSE(json.contains(u'\u2028'));
    EXPECT_FALSE(json.contains(u'\u2029'));
    JsonValueReader::Result read = JsonValueReader::read(json);
    ASSERT_TRUE(read.ok) << read.error << " in " << json;
    const ValueList& list = *read.value->list();
    ASSERT_EQ(list.size(), std::size(texts) + 3);  // the two nulls are left out by the reader
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(list[i].text(), common::String(texts[i]));
    EXPECT_EQ(list[std::size(texts)].integer(), -7);
    EXPECT_EQ(list[std::size(texts) + 1].real(), 2.5);
    EXPECT_EQ(list[std::size(texts) + 2].boolean(), true);
    EXPECT_EQ(ScriptArguments().json(), u"[]");
    EXPECT_EQ(ScriptArguments().addNull().add(std::numeric_limits<double>::infinity()).json(), u"[null,null]");
}

TEST(ScriptArgumentsTest, RealNumbersGoInAsTheShortestTextThatReadsBackTheSame) {
    // A countdown of 29.9 seconds must not reach the page as 29.899999999999999.
    const struct {
        double number;
        const char16_t* json;
    } cases[] = {
        {29.9, u"[29.9]"}, {4.9, u"[4.9]"}, {0.0, u"[0]"}, {-1.5, u"[-1.5]"},
        {0.1 + 0.2, u"[0.30000000000000004]"}, {1e21, u"[1e+21]"},
    };
    for (const auto& c : cases) {
        const common::String json = ScriptArguments().add(c.number).json();
        EXPECT_EQ(json, common::String(c.json)) << c.number;
        JsonValueReader::Result read = JsonValueReader::read(json);
        ASSERT_TRUE(read.ok) << read.error << " in " << json;
        // A whole number reads back as an integer.
        const auto& value = (*read.value->list())[0];
        const double back = value.real() ? *value.real() : static_cast<double>(value.integer().value_or(-99));
        EXPECT_EQ(back, c.number) << json;
    }
}

TEST(ScriptDigestTest, LengthAndStableHashWithoutTheText) {
    const std::string digest = scriptDigest(u"secretNote('x')");
    EXPECT_EQ(digest.find("secret"), std::string::npos);
    EXPECT_EQ(digest.rfind("length 15, hash ", 0), 0u) << digest;
    EXPECT_EQ(digest.size(), std::string("length 15, hash ").size() + 16);
    EXPECT_EQ(digest, scriptDigest(u"secretNote('x')"));
    EXPECT_NE(digest, scriptDigest(u"secretNote('y')"));
}

}  // namespace
}  // namespace platform
