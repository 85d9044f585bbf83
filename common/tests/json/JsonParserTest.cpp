#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::JsonArray;
using common::JsonObject;
using common::JsonParser;
using common::JsonValueType;
using common::String;

namespace {

std::shared_ptr<JsonObject> parse(const char16_t* text) {
    JsonParser parser;
    return parser.parse(String(text));
}

/// The texts of an array's elements, "<null>" for null and "<object>"/"<array>" for the rest.
std::vector<std::u16string> describe(const JsonArray& array) {
    std::vector<std::u16string> out;
    for (const auto& value : array) {
        if (value.isString()) out.push_back(value.getString().str());
        else if (value.isObject()) out.push_back(u"<object>");
        else if (value.isArray()) out.push_back(u"<array>");
        else out.push_back(u"<null>");
    }
    return out;
}

/// Nesting depth of the values below an object, the object itself counting one.
int depthOf(const common::JsonValue& value) {
    int deepest = 0;
    if (auto object = value.getObject()) {
        for (const auto& [key, member] : object->getKeyValuePairs()) deepest = std::max(deepest, depthOf(member));
        return 1 + deepest;
    }
    if (auto array = value.getArray()) {
        for (const auto& element : *array) deepest = std::max(deepest, depthOf(element));
        return 1 + deepest;
    }
    return 0;
}

} // namespace

TEST(JsonParserTest, RootObjectOrNull) {
    JsonParser parser;
    EXPECT_EQ(parser.parse(String()), nullptr); // new parser, null text
    EXPECT_EQ(parser.parse(u"no braces [1, 2] here"), nullptr);

    auto empty = parser.parse(u"  {}  ");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getKeyValuePairs().empty());

    auto root = parser.parse(u"leading text {\"a\": \"1\"} {\"b\": \"2\"}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getValueAsString(u"a"), u"1");
    EXPECT_EQ(root->getKeyValuePairs().size(), 1u); // a later object is not attached anywhere
    EXPECT_EQ(parser.parse(String()), root);         // a null text keeps the previous root

    parser.clear();
    EXPECT_EQ(parser.parse(String()), nullptr);
    EXPECT_EQ(parser.getCurrentObject(), nullptr);
}

TEST(JsonParserTest, ScalarsAreKeptAsText) {
    auto root = parse(u"{\"s\": \"text\", \"n\": -12.5e3, \"t\": true, \"f\": false, \"u\": null, "
                      u"\"q\": \"null\", \"d\": 1, \"d\": 2}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getValueAsString(u"s"), u"text");
    EXPECT_EQ(root->getValueAsString(u"n"), u"-12.5e3");
    EXPECT_EQ(root->getValueAsString(u"t"), u"true");
    EXPECT_EQ(root->getValueAsString(u"f"), u"false");
    EXPECT_EQ(root->getKeyValuePairs().count(u"u"), 1u);
    EXPECT_TRUE(root->getValue(u"u").isNull());
    EXPECT_EQ(root->getValueType(u"u"), JsonValueType::NULL_);
    EXPECT_TRUE(root->getValueAsString(u"u").isNull());
    EXPECT_EQ(root->getValueAsString(u"q"), u"null");
    EXPECT_EQ(root->getValueType(u"q"), JsonValueType::STRING);
    EXPECT_EQ(root->getValueAsString(u"d"), u"2"); // the last duplicate wins
}

TEST(JsonParserTest, TypedGetters) {
    auto root = parse(u"{\"twelve\": 12, \"half\": 1.5, \"yes\": \"yes\", \"TRUE\": TRUE, \"no\": \"no\", "
                      u"\"arabic\": \"\u0661\u0662\", \"big\": 2147483648, \"min\": -2147483648, "
                      u"\"obj\": {\"x\": \"1\"}, \"arr\": [\"1\"]}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getValueAsInteger(u"twelve"), 12);
    EXPECT_EQ(root->getValueAsInteger(u"half"), 0);
    EXPECT_EQ(root->getValueAsInteger(u"arabic"), 12);
    EXPECT_EQ(root->getValueAsInteger(u"big"), 0);
    EXPECT_EQ(root->getValueAsInteger(u"min"), -2147483647 - 1);
    EXPECT_EQ(root->getValueAsInteger(u"missing"), 0);
    EXPECT_TRUE(root->getBoolean(u"yes"));
    EXPECT_FALSE(root->getValueAsBoolean(u"TRUE")); // unquoted T does not start a value
    EXPECT_FALSE(root->getValueAsBoolean(u"no"));
    EXPECT_FALSE(root->getValueAsBoolean(u"missing"));

    EXPECT_EQ(root->getValueType(u"obj"), JsonValueType::OBJECT);
    EXPECT_EQ(root->getValueType(u"arr"), JsonValueType::ARRAY);
    EXPECT_EQ(root->getValueAsObject(u"obj")->getValueAsString(u"x"), u"1");
    EXPECT_EQ(root->getValueAsObject(u"arr"), nullptr);
    EXPECT_EQ(root->getValueAsArray(u"obj"), nullptr);
    EXPECT_TRUE(root->getValueAsString(u"obj").isNull());
    EXPECT_EQ(root->getValueAsInteger(u"obj"), 0);
}

TEST(JsonParserTest, Arrays) {
    auto root = parse(u"{\"numbers\": [1, -2.5, 3], \"nulls\": [null, \"null\"], \"texts\": [\"a\", \"b\"], "
                      u"\"after\": \"kept\", \"objects\": [{\"k\": \"1\"}, {\"k\": \"2\"}, \"tail\"], "
                      u"\"empty\": []}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(describe(*root->getValueAsArray(u"numbers")), (std::vector<std::u16string>{u"1", u"-2.5", u"3"}));
    EXPECT_EQ(describe(*root->getValueAsArray(u"nulls")), (std::vector<std::u16string>{u"<null>", u"null"}));
    EXPECT_EQ(describe(*root->getValueAsArray(u"texts")), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(root->getValueAsString(u"after"), u"kept");
    auto objects = root->getValueAsArray(u"objects");
    EXPECT_EQ(describe(*objects), (std::vector<std::u16string>{u"<object>", u"<object>", u"tail"}));
    EXPECT_EQ(objects->getAsJsonObject(1)->getValueAsString(u"k"), u"2");
    EXPECT_EQ(objects->getAsJsonObject(2), nullptr); // a text
    EXPECT_EQ(objects->getAsJsonObject(3), nullptr); // beyond the size
    EXPECT_EQ(objects->getAsJsonObject(-1), nullptr);
    EXPECT_TRUE(root->getValueAsArray(u"empty")->isEmpty());
    EXPECT_FALSE(root->hasOpenArray());
}

TEST(JsonParserTest, ArraysInsideArraysAreKept) {
    auto root = parse(u"{\"m\": [[1, 2], [\"x\"], \"y\", [[]], [{\"k\": [3, [4]]}]], \"after\": 5}");
    ASSERT_NE(root, nullptr);
    auto outer = root->getValueAsArray(u"m");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(describe(*outer),
              (std::vector<std::u16string>{u"<array>", u"<array>", u"y", u"<array>", u"<array>"}));
    EXPECT_EQ(describe(*outer->get(0).getArray()), (std::vector<std::u16string>{u"1", u"2"}));
    EXPECT_EQ(describe(*outer->get(1).getArray()), (std::vector<std::u16string>{u"x"}));
    EXPECT_EQ(describe(*outer->get(3).getArray()), (std::vector<std::u16string>{u"<array>"}));
    EXPECT_TRUE(outer->get(3).getArray()->get(0).getArray()->isEmpty());
    auto inner = outer->get(4).getArray()->getAsJsonObject(0)->getValueAsArray(u"k");
    EXPECT_EQ(describe(*inner), (std::vector<std::u16string>{u"3", u"<array>"}));
    EXPECT_EQ(describe(*inner->get(1).getArray()), (std::vector<std::u16string>{u"4"}));
    EXPECT_EQ(root->getValueAsString(u"after"), u"5");
}

TEST(JsonParserTest, QuotedTextsKeepPunctuationAndDecodeEscapes) {
    struct Case {
        const char16_t* written; // between the quotation marks
        std::u16string read;
    };
    const Case cases[] = {
        {u"{[a, b]: c}", u"{[a, b]: c}"},
        {u"say \\\"hi\\\"", u"say \"hi\""},
        {u"C:\\\\", u"C:\\"}, // an escaped backslash before the closing quotation mark
        {u"a\\\\\\\"b", u"a\\\"b"},
        {u"line\\nbreak\\ttab\\rcr\\bbs\\ffeed", u"line\nbreak\ttab\rcr\bbs\ffeed"},
        {u"\\/ and \\'", u"/ and '"},
        {u"\\u00e9\\u00C9", u"\u00e9\u00c9"},
        {u"\\ud83d\\ude00", u"\U0001F600"},
        {u"\U0001F600 raw", u"\U0001F600 raw"},
        {u"\\101\\0" u"9", std::u16string(u"A\0" u"9", 3)}, // octal escapes
        {u"\\u12 short", u"\\u12 short"},   // an incomplete escape is kept
        {u"\\uzzzz", u"\\uzzzz"},
        {u"\\q", u"\\q"}, // an unknown escape is kept
        {u"raw\nline", u"raw\nline"},
    };
    for (const auto& c : cases) {
        String text = String(u"{\"k\": \"") + c.written + u"\", \"next\": \"n\"}";
        auto root = JsonParser().parse(text);
        ASSERT_NE(root, nullptr) << text;
        EXPECT_EQ(root->getValueAsString(u"k"), String(c.read)) << text;
        EXPECT_EQ(root->getKeyValuePairs().at(u"k").getString(), String(c.read)) << text; // raw readers see the same
        EXPECT_EQ(root->getValueAsString(u"next"), u"n") << text;
    }
    auto keyed = parse(u"{\"a\\\"b\": \"1\"}");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->getValueAsString(u"a\"b"), u"1");
}

TEST(JsonParserTest, ParseArray) {
    JsonParser parser;
    EXPECT_EQ(parser.parseArray(String()), nullptr);
    EXPECT_EQ(parser.parseArray(u"{\"a\": [1]}"), nullptr);
    EXPECT_EQ(parser.parseArray(u"x [1]"), nullptr);

    auto objects = parser.parseArray(u" \n[{\"a\": \"1\"}, {\"a\": \"2\"}] ");
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->size(), 2);
    EXPECT_EQ(objects->getAsJsonObject(1)->getValueAsString(u"a"), u"2");

    auto nested = parser.parseArray(u"[[1, 2], [3]]");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(describe(*nested), (std::vector<std::u16string>{u"<array>", u"<array>"}));
    EXPECT_EQ(describe(*nested->get(1).getArray()), (std::vector<std::u16string>{u"3"}));
}

TEST(JsonParserTest, AddValueAndOpenArrays) {
    JsonParser parser;
    parser.addValue(u"k", String(u"v"), true); // no current object: nothing happens
    auto root = parser.parse(u"{\"a\": [1,");   // left open
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(parser.getCurrentObject(), root);
    parser.addValue(u"ignored", String(u"null"), false);
    parser.addValue(u"ignored", String(u"null"), true);
    EXPECT_EQ(describe(*root->getValueAsArray(u"a")), (std::vector<std::u16string>{u"1", u"<null>", u"null"}));
    root->closeArray();
    parser.addValue(u"b", String(u"2"), false);
    EXPECT_EQ(root->getValueAsString(u"b"), u"2");
}

TEST(JsonParserTest, WhitespaceCharacters) {
    for (char16_t c : {u' ', u'\t', u'\n', u'\r', u'\f'}) EXPECT_TRUE(JsonParser::isWhitespace(c)) << int(c);
    for (char16_t c : {u'\v', u'\u00a0', u'\u2003', u'\0', u'x'}) EXPECT_FALSE(JsonParser::isWhitespace(c)) << int(c);
}

TEST(JsonParserTest, MalformedTextsGiveWhatFits) {
    struct Case {
        std::u16string text;
        bool hasRoot;
        const char16_t* key;      // a member that must be present, or null
        const char16_t* expected; // its text, or null for a null value
    };
    const Case cases[] = {
        {u"", false, nullptr, nullptr},
        {u"}", false, nullptr, nullptr},
        {u"]]]][[[", false, nullptr, nullptr},
        {u"\\", false, nullptr, nullptr},
        {u"{", true, nullptr, nullptr},
        {u"{\"", true, nullptr, nullptr},
        {u"{\"a", true, nullptr, nullptr},
        {u"{\"a\\", true, nullptr, nullptr},
        {u"{\"a\":", true, nullptr, nullptr},
        {u"{\"a\": \"unterminated", true, nullptr, nullptr},
        {u"{\"a\": \"ends in backslash\\", true, nullptr, nullptr},
        {u"{\"a\": 12", true, nullptr, nullptr}, // a number never ended
        {u"{\"a\": 12}", true, u"a", u"12"},
        {u"{\"a\": [1, 2", true, nullptr, nullptr},
        {u"{\"a\": \"1\", \"b\": {\"c\": [", true, u"a", u"1"},
        {u"{\"a\": \"1\"}}}}]]]", true, u"a", u"1"},
        {u"{[[[{]}\"a\": \"1\"", true, nullptr, nullptr},
        {u"{\"a\": tru\"e\"}", true, u"a", u"tru"},
        {u"{\"a\":: 1:2,}", true, u"a", u"1:2"},
        {u"{\"a\": -}", true, u"a", u"-"},
        {u"{\"a\": nul}", true, u"a", u"nul"},
        {u"{\"a\": null}", true, u"a", nullptr},
        {u"{\"a\" \"b\"}", true, nullptr, nullptr}, // two keys, no value
        {u"{\"a\": \"\xD800\"}", true, u"a", u"\xD800"}, // lone surrogate kept
        {u"{\"a\": \"\\uD800\"}", true, u"a", u"\xD800"},
        {u"{\"a\": \"\\u\"}", true, u"a", u"\\u"},
        {u"{,,,::: \t\n}", true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        JsonParser parser;
        auto root = parser.parse(String(c.text));
        SCOPED_TRACE(common::toUtf8(c.text));
        ASSERT_EQ(root != nullptr, c.hasRoot);
        if (c.key == nullptr) continue;
        ASSERT_EQ(root->getKeyValuePairs().count(c.key), 1u);
        if (c.expected == nullptr) { EXPECT_TRUE(root->getValue(c.key).isNull()); }
        else EXPECT_EQ(root->getValueAsString(c.key), c.expected);
    }
    // The text with a NUL keeps it inside the value.
    auto root = JsonParser().parse(String(std::u16string(u"{\"a\": \"x\0y\"}", 12)));
    EXPECT_EQ(root->getValueAsString(u"a"), String(std::u16string(u"x\0y", 3)));
}

TEST(JsonParserTest, DeepNestingIsBounded) {
    const int levels = 100000;
    struct Case {
        const char16_t* open;
        const char16_t* close;
    };
    const Case cases[] = {{u"{\"a\": ", u"}"}, {u"[", u"]"}, {u"{\"a\": [", u"]}"}};
    for (const auto& c : cases) {
        String text(u"{\"first\": \"1\", \"deep\": ");
        for (int i = 0; i < levels; ++i) text.append(c.open);
        text.append(u"\"bottom\"");
        for (int i = 0; i < levels; ++i) text.append(c.close);
        text.append(u", \"last\": \"2\"}");

        JsonParser parser;
        auto root = parser.parse(text);
        ASSERT_NE(root, nullptr) << String(c.open);
        EXPECT_EQ(root->getValueAsString(u"first"), u"1") << String(c.open);
        EXPECT_EQ(root->getValueAsString(u"last"), u"2") << String(c.open); // reading goes on after the skipped part
        EXPECT_LE(depthOf(root), JsonParser::MAX_NESTING_DEPTH) << String(c.open);
        EXPECT_GE(depthOf(root), JsonParser::MAX_NESTING_DEPTH - 2) << String(c.open);
        EXPECT_FALSE(root->toJsonString().isEmpty());

        // Truncated: never closed.
        String open(u"");
        for (int i = 0; i < levels; ++i) open.append(c.open);
        auto unclosed = parser.parse(open);
        if (unclosed) {
            EXPECT_LE(depthOf(unclosed), JsonParser::MAX_NESTING_DEPTH);
        }
    }
}

TEST(JsonParserTest, SkippedPartsRespectQuotedBrackets) {
    String text(u"{\"deep\": ");
    for (int i = 0; i < JsonParser::MAX_NESTING_DEPTH + 5; ++i) text.append(u"[");
    text.append(u"\"]]]\\\"]]]\"");
    for (int i = 0; i < JsonParser::MAX_NESTING_DEPTH + 5; ++i) text.append(u"]");
    text.append(u", \"after\": \"yes\"}");
    auto root = JsonParser().parse(text);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getValueAsString(u"after"), u"yes");
}

TEST(JsonValueTypeTest, NamesAndOrdinals) {
    EXPECT_EQ(JsonValueType::valueOf("NULL"), JsonValueType::NULL_);
    EXPECT_EQ(JsonValueType::valueOf("STRING"), JsonValueType::STRING);
    EXPECT_THROW(JsonValueType::valueOf("NULL_"), common::InvalidArgumentException);
    EXPECT_THROW(JsonValueType::valueOf("string"), common::InvalidArgumentException);
    ASSERT_EQ(JsonValueType::values().size(), 4u);
    EXPECT_EQ(JsonValueType::values()[1], JsonValueType::ARRAY);
    EXPECT_EQ(JsonValueType::fromOrdinal(2), JsonValueType::OBJECT);
    EXPECT_FALSE(JsonValueType::fromOrdinal(4).has_value());
    EXPECT_FALSE(JsonValueType::fromOrdinal(-1).has_value());
}
