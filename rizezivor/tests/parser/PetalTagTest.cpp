// A Petal tag's attributes: the scan gives what the attribute pattern's find loop gave, for
// every kind of white space, quoting and malformed value.

#include "rizezivor/parser/petal/PetalTag.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace rizezivor {
namespace {

using common::String;

/// What the attribute pattern's find loop gives for the name.
String patternAttribute(const String& rest, const String& wanted) {
    static const common::Regex attributes =
        common::Regex::fromData(u"(?:^|\\s)([^\\s=\"'/>]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')");
    common::Matcher matcher = attributes.matcher(rest);
    while (matcher.find()) {
        if (!matcher.group(1).equalsIgnoreCase(wanted)) continue;
        const String doubleQuoted = matcher.group(2);
        return doubleQuoted.isNull() ? common::StringUtils::nullToEmpty(matcher.group(3)) : doubleQuoted;
    }
    return String();
}

TEST(PetalTagTest, AttributesAsThePatternReadsThem) {
    std::vector<String> rests = {
        String(u""), String(u"class=\"a b\""), String(u" class=\"a b\" id='x'"), String(u" CLASS = \"up\""),
        String(u" data-x=\"1\"class=\"glued\""), String(u" title=\"say \\\"hi\\\"\" class=\"c\""),
        String(u" class=\"unclosed id='y'"), String(u" class='unclosed id=\"z\""), String(u" id= x class=\"after\""),
        String(u" a=\"\" b='' class"), String(u" cla/ss=\"no\" class=\"yes\""), String(u" id=\"first\" id=\"second\""),
        String(u" =\"nameless\" class=\"c\""), String(u" class=\"two\nlines\" style=\"s\"\n"),
        String(u" \"q\"=\"v\" class=\"c\" lang=\"λόγος\""),
    };
    // Every kind of white space and some that is not: Unicode's White_Space separates, others join.
    for (char16_t space : {u'\t', u'\n', u'\v', u'\f', u'\r', u'\u001c', u'\u001f', u' ', u'\u0085', u'\u00a0',
                           u'\u1680', u'\u2000', u'\u200a', u'\u200b', u'\u2028', u'\u2029', u'\u202f', u'\u205f',
                           u'\u3000', u'\ufeff'}) {
        const String s = String::of(space);
        rests.push_back(s + u"class" + s + u"=" + s + u"\"c\"" + s + u"id='i'" + u"x" + s + u"lang=\"l\"");
    }
    for (const String& rest : rests) {
        PetalTag tag;
        tag.rest = rest;
        for (const char16_t* name : {u"class", u"id", u"lang", u"title", u"a", u"b", u"data-x", u"style"}) {
            EXPECT_EQ(tag.attribute(name), patternAttribute(rest, String(name))) << rest.toUtf8() << " / " << String(name).toUtf8();
        }
        EXPECT_EQ(tag.classText(), common::StringUtils::nullToEmpty(patternAttribute(rest, String(u"class"))));
    }
}

} // namespace
} // namespace rizezivor
