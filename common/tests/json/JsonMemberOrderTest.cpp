#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::JsonObject;
using common::JsonParser;
using common::String;

namespace {

std::vector<std::u16string> namesOf(const JsonObject& object) {
    std::vector<std::u16string> names;
    for (const auto& [name, value] : object.getKeyValuePairs()) names.push_back(name.str());
    return names;
}

/// "{"k0": "0", "k1": "1", ...}" with the names in the given order.
String objectText(const std::vector<int>& order) {
    std::u16string text = u"{";
    for (int n : order) {
        if (text.size() > 1) text += u", ";
        std::u16string digits(String::number(n).view());
        text += u"\"k" + digits + u"\": \"" + digits + u"\"";
    }
    return String(text + u"}");
}

} // namespace

// Members come out in document order, small and large (past the size where names are indexed),
// and a name given twice keeps its first place with the later value.
TEST(JsonMemberOrderTest, ParsedMembersKeepDocumentOrder) {
    for (int count : {3, 11, 12, 13, 40}) {
        std::vector<int> order; // a permutation: 7 is prime to every count
        for (int i = 0; i < count; ++i) order.push_back((i * 7 + 3) % count);
        const std::vector<int>& unique = order;
        auto root = JsonParser().parse(objectText(order));
        ASSERT_TRUE(root);
        std::vector<std::u16string> expected;
        for (int n : unique) expected.push_back(u"k" + std::u16string(String::number(n).view()));
        EXPECT_EQ(namesOf(*root), expected) << count;
        for (int n : unique) EXPECT_EQ(root->getValueAsInteger(u"k" + std::u16string(String::number(n).view())), n);
        EXPECT_TRUE(root->getValue(u"missing").isNull());
    }
    auto twice = JsonParser().parse(u"{\"b\": \"1\", \"a\": \"2\", \"b\": \"3\"}");
    EXPECT_EQ(namesOf(*twice), (std::vector<std::u16string>{u"b", u"a"}));
    EXPECT_EQ(twice->getValueAsString(u"b"), u"3");
    EXPECT_EQ(twice->toJsonString(), u"{\"b\": \"3\", \"a\": \"2\"}");
}

// Removing a member keeps the others in order and their lookups right, with and without the
// index; a removed name added again goes last.
TEST(JsonMemberOrderTest, RemovalKeepsOrderAndLookups) {
    for (int count : {5, 20}) {
        JsonObject object;
        for (int i = 0; i < count; ++i) object.add(u"k" + std::u16string(String::number(i).view()), String::number(i));
        object.remove(u"k1");
        object.remove(u"k3");
        object.add(u"k1", u"again");
        std::vector<std::u16string> expected;
        for (int i = 0; i < count; ++i) {
            if (i != 1 && i != 3) expected.push_back(u"k" + std::u16string(String::number(i).view()));
        }
        expected.push_back(u"k1");
        EXPECT_EQ(namesOf(object), expected) << count;
        EXPECT_EQ(object.getValueAsString(u"k1"), u"again");
        EXPECT_TRUE(object.getValue(u"k3").isNull());
        EXPECT_EQ(object.getValueAsInteger(u"k4"), 4);
        EXPECT_EQ(object.getValueAsInteger(String(u"k") + String::number(count - 1)), count - 1);
        EXPECT_THROW((void)object.getKeyValuePairs().at(u"k3"), std::out_of_range);
    }
}
