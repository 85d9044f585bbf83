#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

using common::JsonArray;
using common::JsonObject;
using common::JsonParser;
using common::JsonValue;
using common::JsonValueType;
using common::String;

namespace {

/// Structural equality of two values; on a difference, `where` names its place.
bool sameValue(const JsonValue& a, const JsonValue& b, std::string& where) {
    if (a.getType() != b.getType()) {
        where += " (kinds differ)";
        return false;
    }
    if (a.isString()) {
        if (a.getString() == b.getString()) return true;
        where += " (texts differ: " + a.getString().toUtf8() + " / " + b.getString().toUtf8() + ")";
        return false;
    }
    if (auto objectA = a.getObject()) {
        const auto& membersA = objectA->getKeyValuePairs();
        const auto& membersB = b.getObject()->getKeyValuePairs();
        if (membersA.size() != membersB.size()) {
            where += " (member counts differ)";
            return false;
        }
        for (const auto& [key, value] : membersA) {
            where += "." + key.toUtf8();
            auto other = membersB.find(key);
            if (other == membersB.end() || !sameValue(value, other->second, where)) return false;
            where.resize(where.size() - key.toUtf8().size() - 1);
        }
        return true;
    }
    if (auto arrayA = a.getArray()) {
        auto arrayB = b.getArray();
        if (arrayA->size() != arrayB->size()) {
            where += " (sizes differ)";
            return false;
        }
        for (int i = 0; i < arrayA->size(); ++i) {
            where += "[" + std::to_string(i) + "]";
            if (!sameValue(arrayA->get(i), arrayB->get(i), where)) return false;
            where.resize(where.rfind('['));
        }
        return true;
    }
    return true; // both null
}

::testing::AssertionResult sameTree(const std::shared_ptr<JsonObject>& a, const std::shared_ptr<JsonObject>& b) {
    if (!a || !b) return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "one is null";
    std::string where = "root";
    if (sameValue(a, b, where)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs at " << where;
}

/// Texts that the writer must protect: quotation marks, backslashes, escapes already in the
/// text, control characters, line breaks, characters outside the basic plane, lone surrogates.
const std::u16string kHardTexts[] = {
    u"",
    u"plain",
    u"say \"hi\"",
    u"\"",
    u"\\",
    u"ends in a backslash\\",
    u"\\\"",
    u"C:\\temp\\new",
    u"already escaped: \\n \\u00e9 \\\" \\/",
    u"line one\nline two\r\nthree\ttabbed",
    std::u16string(u"nul\0inside", 10),
    u"\u0001\u0008\u000b\u000c\u001f\u007f",
    u"caf\u00e9 \u05e9\u05dc\u05d5\u05dd \u4e2d\u6587 \u2028\u2029",
    u"\U0001F600 and \U00010348",
    u"\xD83D lone high",
    u"lone low \xDE00",
    u"\xDE00\xD83D reversed pair",
    u"{\"injected\": \"member\"}, \"x\": [",
    u"/ slash </script>",
};

std::shared_ptr<JsonObject> hardObject() {
    auto object = std::make_shared<JsonObject>();
    auto array = std::make_shared<JsonArray>();
    int index = 0;
    for (const auto& text : kHardTexts) {
        object->add(String(u"k") + String::number(index++) + String(text), String(text));
        array->add(String(text));
    }
    auto nested = std::make_shared<JsonArray>();
    nested->add(array);
    nested->add(std::make_shared<JsonArray>());
    nested->add(JsonValue());
    object->add(u"array", array);
    object->add(u"nested", nested);
    auto inner = std::make_shared<JsonObject>();
    inner->add(u"\"quoted key\"", u"v");
    object->add(u"object", inner);
    object->add(u"null", JsonValue());
    object->add(u"", u"empty key");
    return object;
}

bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

/// Runs python3 on a file holding the UTF-8 text; gives its standard output and exit status.
std::string runPython(const std::string& script, const std::string& input, int& status) {
    char path[] = "/tmp/kav_json_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) {
        status = -1;
        return {};
    }
    ::close(fd);
    {
        std::ofstream file(path, std::ios::binary);
        file << input;
    }
    std::string command = "python3 -c '" + script + "' < " + path;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        status = pclose(pipe);
    } else {
        status = -1;
    }
    std::remove(path);
    return output;
}

} // namespace

TEST(JsonWriterTest, Layout) {
    EXPECT_EQ(JsonObject().toJsonString(), u"{}");
    EXPECT_EQ(JsonArray().toJsonString(), u"[  ]");

    JsonArray array;
    array.add(JsonValue());
    array.add(u"a");
    array.add(std::make_shared<JsonArray>());
    array.add(std::make_shared<JsonObject>());
    EXPECT_EQ(array.toJsonString(), u"[ null, \"a\", [  ], {} ]");

    JsonObject object;
    object.add(u"list", std::make_shared<JsonArray>(array));
    EXPECT_EQ(object.toJsonString(), u"{\"list\": [ null, \"a\", [  ], {} ]}");
    object.add(u"list", u"text");
    EXPECT_EQ(object.toJsonString(), u"{\"list\": \"text\"}");
}

TEST(JsonWriterTest, EscapesWhatJsonRequires) {
    struct Case {
        std::u16string text;
        const char16_t* written;
    };
    const Case cases[] = {
        {u"say \"hi\"", u"\"say \\\"hi\\\"\""},
        {u"a\\b", u"\"a\\\\b\""},
        {u"1\n2\r3\t4\b5\f", u"\"1\\n2\\r3\\t4\\b5\\f\""},
        {u"\u0001\u001f", u"\"\\u0001\\u001f\""},
        {std::u16string(1, u'\0'), u"\"\\u0000\""},
        {u"/ \u00e9 \u007f \U0001F600", u"\"/ \u00e9 \u007f \U0001F600\""}, // written as they stand
        {u"\xD83D!", u"\"\\ud83d!\""},
        {u"!\xDE00", u"\"!\\ude00\""},
    };
    for (const auto& c : cases) {
        JsonArray array;
        array.add(String(c.text));
        EXPECT_EQ(array.toJsonString(), String(u"[ ") + c.written + u" ]") << common::toUtf8(c.text);
    }
    JsonObject keyed;
    keyed.add(u"a\"b", u"v");
    EXPECT_EQ(keyed.toJsonString(), u"{\"a\\\"b\": \"v\"}");
}

TEST(JsonWriterTest, ValuesOfNoJsonKindAreWrittenAsNull) {
    auto members = std::make_shared<JsonObject::Map>();
    JsonObject object(members);
    object.add(u"deleted", JsonValue(true));
    EXPECT_EQ(members->size(), 1u); // the caller's map itself
    (*members)[u"count"] = JsonValue(3LL);
    EXPECT_EQ(object.getValueType(u"deleted"), JsonValueType::NULL_);
    EXPECT_EQ(JsonObject::getJsonValueType(JsonValue(1.5)), JsonValueType::NULL_);
    EXPECT_EQ(JsonObject::getJsonValueType(JsonValue(String())), JsonValueType::NULL_);
    EXPECT_EQ(JsonObject::getJsonValueType(JsonValue(std::shared_ptr<JsonObject>())), JsonValueType::NULL_);
    members->erase(u"count");
    EXPECT_EQ(object.toJsonString(), u"{\"deleted\": null}");
    EXPECT_THROW(JsonObject{std::shared_ptr<JsonObject::Map>()}, common::NullPointerException);
}

TEST(JsonWriterTest, RemoveAndOpenArray) {
    JsonObject object;
    object.add(u"a", u"1");
    object.remove(u"missing");
    object.remove(String());
    EXPECT_EQ(object.getKeyValuePairs().size(), 1u);
    object.remove(u"a");
    EXPECT_TRUE(object.getKeyValuePairs().empty());

    auto array = object.addArray(u"list");
    EXPECT_TRUE(object.hasOpenArray());
    EXPECT_EQ(object.getOpenArray(), array);
    auto inner = object.addArrayToOpenArray();
    EXPECT_EQ(object.getOpenArray(), inner);
    EXPECT_EQ(object.getOpenArrayDepth(), 2);
    object.closeArray();
    EXPECT_EQ(object.getOpenArray(), array);
    object.add(u"text", u"t"); // a member that is not an array closes every open array
    EXPECT_FALSE(object.hasOpenArray());
    EXPECT_EQ(object.addArrayToOpenArray(), nullptr);
    EXPECT_EQ(object.getValueAsArray(u"list")->size(), 1);
}

TEST(JsonWriterTest, WrittenTextReadsBackUnchanged) {
    auto original = hardObject();
    String written = original->toJsonString();
    EXPECT_EQ(written.indexOf(u'\n'), -1); // one line
    JsonParser parser;
    EXPECT_TRUE(sameTree(original, parser.parse(written)));
    // Through UTF-8, as a database or file stores it.
    EXPECT_TRUE(sameTree(original, parser.parse(String::fromUtf8(written.toUtf8()))));
    EXPECT_TRUE(sameTree(original, parser.parse(String::fromUtf8(original->toJsonString().toUtf8()))));

    // Typed getters read the same texts.
    auto reread = parser.parse(written);
    int index = 0;
    for (const auto& text : kHardTexts) {
        String key = String(u"k") + String::number(index++) + String(text);
        EXPECT_EQ(reread->getValueAsString(key), String(text)) << common::toUtf8(text);
    }
    auto arrays = JsonParser().parseArray(original->getValueAsArray(u"nested")->toJsonString());
    ASSERT_NE(arrays, nullptr);
    std::string where = "nested";
    EXPECT_TRUE(sameValue(original->getValue(u"nested"), arrays, where)) << where;
}

TEST(JsonWriterTest, WrittenTextIsValidJsonForPython) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed";
    auto original = hardObject();
    int status = 0;
    std::string output = runPython("import json,sys; json.load(sys.stdin)", original->toJsonString().toUtf8(), status);
    EXPECT_EQ(status, 0) << output;

    // Python's own reading agrees with ours: it writes what it read with ASCII escapes only
    // (surrogate pairs as two escapes), and our reader gives back the original texts.
    output = runPython("import json,sys; sys.stdout.write(json.dumps(json.loads(sys.stdin.buffer.read())))",
                       original->toJsonString().toUtf8(), status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(sameTree(original, JsonParser().parse(String::fromUtf8(output))));
}

TEST(JsonWriterTest, RandomTextsNeverBreakTheReaderAndRereadTheSame) {
    static const char16_t* const kPieces[] = {
        u"{", u"}", u"[", u"]", u"\"", u"\\", u":", u",", u" ", u"\n", u"n", u"t", u"f", u"1", u"-", u"a",
        u"null", u"true", u"\"k\"", u"\\u00e9", u"\\u", u"\\\"", u"{\"a\": ", u"[[", u"]]", u"\xD83D", u"\xDE00",
    };
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pieceCount(0, 120);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kPieces)) + 2);
    std::uniform_int_distribution<int> unit(0, 0xFFFF);
    JsonParser parser;
    int roots = 0;
    for (int round = 0; round < 3000; ++round) {
        String text(u"");
        int pieces = pieceCount(random);
        for (int i = 0; i < pieces; ++i) {
            int choice = pick(random);
            if (choice < static_cast<int>(std::size(kPieces))) text.append(kPieces[choice]);
            else text.append(static_cast<char16_t>(unit(random))); // any code unit
        }
        auto root = parser.parse(text);
        if (!root) continue;
        ++roots;
        String written = root->toJsonString();
        auto reread = JsonParser().parse(written);
        ASSERT_TRUE(sameTree(root, reread)) << text << "\nwritten: " << written;
    }
    EXPECT_GT(roots, 1500);
    // Random bytes, decoded as UTF-8 at the edge.
    for (int round = 0; round < 500; ++round) {
        std::string bytes(static_cast<std::size_t>(pieceCount(random)) * 4, '\0');
        for (char& b : bytes) b = static_cast<char>(unit(random) & 0xFF);
        bytes.insert(0, "{");
        auto root = parser.parse(String::fromUtf8(bytes));
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(sameTree(root, JsonParser().parse(root->toJsonString())));
    }
}
