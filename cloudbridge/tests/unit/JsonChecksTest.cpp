// What the service refuses to store although the JSON reader takes it.
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/wire/JsonChecks.h"

#include <gtest/gtest.h>

namespace cloudbridge::service {
namespace {

// The bounds are those of a signed 64-bit integer: 9223372036854775807 passes, while one more is
// refused although an unsigned 64-bit integer would hold it. NUL counts in member names and nested
// arrays as well as in plain values.
TEST(JsonChecksTest, IntegersBeyondSixtyFourBitsAndNulAreFound) {
    struct Case {
        const char* json;
        bool refused;
    } cases[] = {
        {R"({"n":9223372036854775807,"m":-9223372036854775808})", false},
        {R"({"n":9223372036854775808})", true},
        {R"({"n":-9223372036854775809})", true},
        {R"({"n":[1,18446744073709551616]})", true},
        {R"({"n":1e400})", false},  // the reader's to refuse
        {R"({"n":123456789012345678901234.5})", false},  // a real, kept as one
        {R"({"t":"99999999999999999999"})", false},      // digits in a text
        {R"({"t":"\"99999999999999999999"})", false},
        {R"({"a":"x\u0000y"})", true},
        {R"({"\u0000":"y"})", true},
        {R"({"a":{"b":["\u0000"]}})", true},
        {R"({"a":"\u0001"})", false},
    };
    for (const auto& c : cases) {
        auto value = JsonDocument::read(c.json);
        // A text the reader refuses has no value to check, so such a row must say false; a row
        // that says true thus also proves that the reader took it.
        if (!value) {
            EXPECT_FALSE(c.refused) << c.json;
            continue;
        }
        EXPECT_EQ(JsonChecks::fault(c.json, *value).has_value(), c.refused) << c.json;
    }
    EXPECT_TRUE(JsonChecks::validUtf8("\xC3\xA9"));
    // C3 opens a two-byte sequence, whose second byte is missing here.
    EXPECT_FALSE(JsonChecks::validUtf8("\xC3"));
    // The length is given because a string built from the bare literal would end at the NUL and
    // pass as "a".
    EXPECT_FALSE(JsonChecks::validUtf8(std::string("a\0b", 3)));
}

TEST(JsonChecksTest, AHalfOfASurrogatePairIsFoundInTextsOnly) {
    const struct {
        const char* json;
        bool unpaired;
    } cases[] = {
        {R"({"a":"\ud83d\ude00"})", false}, {R"({"a":"\uD83D\uDE00x"})", false}, {R"({"\ud83d\ude00":1})", false},
        {R"({"a":"\ud83d"})", true},         {R"({"a":"\ud83dx"})", true},         {R"({"a":"\ude00"})", true},
        {R"({"a":"\ud83d\u0041"})", true},  {R"({"\udbff":1})", true},            {R"({"a":"\ud83d\ud83d\ude00"})", true},
        {R"({"a":"\\ud83d"})", false},      // an escaped backslash, then letters
        {R"({"a":"\u00e9\"\\"})", false}, {R"({"a":"x\ud8"})", false},            // not a whole escape: the reader's to refuse
    };
    // The check gets the raw text, escapes unresolved, without a read before it. In the row with
    // two high halves before a low one, the first stays unpaired though the second has its
    // partner.
    for (const auto& c : cases) EXPECT_EQ(JsonChecks::unpairedSurrogate(c.json), c.unpaired) << c.json;
}

}  // namespace
}  // namespace cloudbridge::service
