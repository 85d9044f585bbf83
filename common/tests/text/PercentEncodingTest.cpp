/*
 * Checks that percent encoding leaves letters, digits and the caller's listed characters alone and
 * writes the rest as UTF-8 bytes in uppercase hex.
 */
#include "common/text/PercentEncoding.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(PercentEncodingTest, KeepsLettersDigitsAndTheNamedCharactersOnly) {
    struct Case {
        const char16_t* text;
        std::u16string_view kept;
        const char16_t* expected;
    };
    // The kept list decides: a slash stays in the first case but becomes %2F in the fourth.
    const Case cases[] = {
        {u"C01/JHN.3.16", u"-._~/", u"C01/JHN.3.16"},
        {u"C01/JHN.3.16-18, 20", u"-._~/", u"C01/JHN.3.16-18%2C%2020"},
        {u"a?b&c=d#e", u"-._~/", u"a%3Fb%26c%3Dd%23e"},
        {u"a/b*c", u".-*_", u"a%2Fb*c"},
        {u"\u00e9\u05e8", u"", u"%C3%A9%D7%A8"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentEncoding::encode(String(c.text), c.kept), String(c.expected)) << String(c.text).toUtf8();
    }
}

} // namespace
} // namespace common
