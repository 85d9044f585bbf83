/*
 * Checks that an ordered JSON object writes its members in the order their keys were first put,
 * and that nested objects and arrays come out as text JsonParser can read again. Both tests
 * compare the whole output string, so a change in spacing, escaping or order fails them.
 */
#include "common/json/JsonParser.h"
#include "common/json/OrderedJsonArray.h"
#include "common/json/OrderedJsonObject.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(OrderedJsonObjectTest, KeysKeepTheirFirstPlaceAndAbsentValuesRemoveThem) {
    OrderedJsonObject object;
    // The second put of "z" replaces 1 but keeps the key in front. The smallest int is spelled as
    // a subtraction because 2147483648 by itself does not fit a 32-bit int.
    object.put(u"z", 1).put(u"a", u"x").put(u"m", true).put(u"z", -2147483647 - 1);
    EXPECT_EQ(object.toJsonString(), uR"({"z":-2147483648,"a":"x","m":true})");
    object.put(u"a", String()); // an absent value removes the key
    object.put(u"gone", String());
    EXPECT_EQ(object.toJsonString(), uR"({"z":-2147483648,"m":true})");
    EXPECT_FALSE(object.has(u"a"));
    EXPECT_EQ(*object.get(u"z").getInteger(), -2147483647 - 1);
}

TEST(OrderedJsonObjectTest, NestedTextsAreEscapedAndReadBack) {
    auto inner = std::make_shared<OrderedJsonObject>();
    inner->put(u"q\"", u"line\nbreak \\ </script>");
    auto array = std::make_shared<OrderedJsonArray>();
    array->add(inner).add(u"é").add(false).add(OrderedJsonValue());
    OrderedJsonObject object;
    object.put(u"list", array);
    String written = object.toJsonString();
    EXPECT_EQ(written, uR"({"list":[{"q\"":"line\nbreak \\ </script>"},"é",false,null]})");
    auto read = JsonParser().parse(written);
    ASSERT_NE(read, nullptr);
    auto list = read->getValueAsArray(u"list");
    ASSERT_NE(list, nullptr);
}

} // namespace
} // namespace common
