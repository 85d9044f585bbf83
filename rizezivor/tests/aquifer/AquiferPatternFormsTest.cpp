// The article converter writes "(.*?)</tag>" as runs without "<" taken whole, possessively,
// up to the first place the closing matches. These cases check that both forms find the same
// matches and groups, with ICU's case folding, nesting, unclosed tags and line breaks.
#include "common/text/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::Regex;
using common::String;

/// Every match: its bounds and groups, "-" for a group that took no part.
std::vector<std::string> matchesOf(const Regex& regex, const String& text) {
    // With the first pattern below, "<p>one</p>" gives "0..10|one|-|-": the bounds, the paragraph
    // group, and two groups from branches not taken. Comparing such lines checks positions and
    // groups together and keeps a failure readable.
    std::vector<std::string> found;
    common::Matcher matcher = regex.matcher(text);
    while (matcher.find()) {
        std::string line = std::to_string(matcher.start()) + ".." + std::to_string(matcher.end());
        for (int g = 1; g <= matcher.groupCount(); ++g) {
            String group = matcher.group(g);
            line += "|" + (group.isNull() ? std::string("-") : group.toUtf8());
        }
        found.push_back(line);
    }
    return found;
}

Regex compiled(const char16_t* pattern) {
    // DotAll lets the lazy form's dot cross line breaks, as [^<] does anyway; without it the two
    // forms would differ on "three\nlines".
    return Regex::fromData(String(pattern), Regex::CaseInsensitive | Regex::DotAll);
}

TEST(AquiferPatternFormsTest, RunsUpToTheClosingMatchAsTheLazyForm) {
    // In the second form, [^<]++ takes text without "<", and "<" is taken only where the closing
    // does not follow. Nothing is given back, so the lookahead must hold the entire closing. For
    // footnotes that is both end tags: in "<span>a</span>x</span> <span>b</span>\n</span>" the
    // first two end tags belong to the content, and the group is "a</span>x</span> <span>b".
    struct Form {
        const char16_t* lazy;
        const char16_t* runs;
    } forms[] = {
        {u"<p[^>]*>(.*?)</p>|<h[1-6][^>]*>(.*?)</h[1-6]>|<ul[^>]*>(.*?)</ul>",
         u"<p[^>]*>((?:[^<]++|<(?!/p>))*+)</p>|<h[1-6][^>]*>((?:[^<]++|<(?!/h[1-6]>))*+)</h[1-6]>|"
         u"<ul[^>]*>((?:[^<]++|<(?!/ul>))*+)</ul>"},
        {u"<span(?=[^>]*data-bnType=\"footnote\")[^>]*>\\s*<span[^>]*>(.*?)</span>\\s*</span>",
         u"<span(?=[^>]*?data-bnType=\"footnote\")[^>]*>\\s*<span[^>]*>((?:[^<]++|<(?!/span>\\s*</span>))*+)</span>\\s*</span>"},
        {u"<data(?=[^>]*class=\"bible-ref\")(?=[^>]*data-start-ref=\"([^\"]*)\")[^>]*>(.*?)</data>",
         u"<data(?=[^>]*?class=\"bible-ref\")(?=[^>]*data-start-ref=\"([^\"]*)\")[^>]*>((?:[^<]++|<(?!/data>))*+)</data>"},
        {u"<u(?:\\s[^>]*)?>(.*?)</u>", u"<u(?:\\s[^>]*)?>((?:[^<]++|<(?!/u>))*+)</u>"},
    };
    const char16_t* texts[] = {
        u"<p>one</p><p>two</P><P class=x>three\nlines</p>",
        u"<p>a<p>nested</p>rest</p><p>unclosed",
        u"<h2>head</h3><h1>x</h1 ><ul><li>a</li></UL>",
        u"<p>fold: \u017ftrong \u212a <\u017f/p> </\u0070></p>",
        u"<p>\U0001F600 astral</p><p></p><p>< /p></p>",
        u"<span data-bnType=\"footnote\"> <span>a</span> </span>",
        u"<span data-bnType=\"footnote\"><span>a</span>x</span> <span>b</span>\n</span>",
        u"<span data-bnType=\"footnote\"><span>never closed</span>",
        u"<data class=\"bible-ref\" data-start-ref=\"1\" data-start-ref=\"2\">x<b>y</b></data></DATA>",
        u"<data data-start-ref=\"01001001\" class=\"bible-ref\">late class</data>",
        u"<u>a</u><u class=\"k\">b<u>c</u>d</u><ul>not u</ul>",
        u"<<<p>>></p></p",
    };
    // Every pattern meets every text, also those it cannot match, where both lists must be empty.
    for (const Form& form : forms) {
        const Regex lazy = compiled(form.lazy);
        const Regex runs = compiled(form.runs);
        for (const char16_t* text : texts) {
            EXPECT_EQ(matchesOf(runs, String(text)), matchesOf(lazy, String(text)))
                << String(form.lazy).toUtf8() << "\n" << String(text).toUtf8();
        }
    }
}

} // namespace
