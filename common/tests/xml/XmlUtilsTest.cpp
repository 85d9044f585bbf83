/*
 * Pins down what callers of XmlUtils can count on, using literal inputs and exact expected texts,
 * odd results included. The tag and attribute functions are checked as text scanners that accept a
 * narrow form of tag. The prettyFormat tests cover its exact output, its fallback to the unchanged
 * input and, through the external xmllint program, whether another parser accepts the result. The
 * tests share no state and can run in any order.
 */
#include "common/xml/XmlUtils.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using common::String;
using common::XmlUtils;

// Characters before the first '<' are dropped, then everything up to and including the next '>' is
// kept. In the first text the opening tag is 16 characters long, so index 16 starts just behind it
// and the words before the end tag are skipped.
TEST(XmlUtilsTest, ReadXmlTagTakesFromFirstLessThanToNextGreaterThan) {
    struct Case {
        const char16_t* text;
        int start;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"<span class=\"v\">In the beginning</span>", 0, u"<span class=\"v\">"},
        {u"<span class=\"v\">In the beginning</span>", 1, u">"}, // inside the tag: its end alone
        {u"<span class=\"v\">In the beginning</span>", 16, u"</span>"},
        {u"text before <b>bold</b>", 0, u"<b>"},
        {u"a > b <i>", 0, u">"},         // a '>' before any '<' ends the walk
        {u"<a<b>", 0, u"<a<b>"},         // every '<' stays
        {u"no tag <here", 0, u""},       // no '>' after the index
        {u"<b>", 3, u""},                // at the end
        {u"<b>", 10, u""},               // past the end
        {u"", 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlUtils::readXmlTag(c.text, c.start), c.expected) << String(c.text) << " @" << c.start;
    }
    EXPECT_EQ(XmlUtils::readXmlTag(u"x<br/>y"), u"<br/>");
    // An index past the end gives an empty text, but a negative one is an error.
    EXPECT_THROW(XmlUtils::readXmlTag(u"<b>", -1), common::IndexOutOfBoundsException);
}

TEST(XmlUtilsTest, IsValidXmlTagMatchesOneWholeTag) {
    const char16_t* valid[] = {
        u"<span class=\"v\">", u"</span>", u"<br />", u"<br/>", u"<p>",
        u"<r w:val=\"x\" data-id=\"1\">", u"<a href=\"\">",
    };
    // A prefix is accepted in an attribute name (w:val above) but not in the tag name (w:r here),
    // and white space may not follow the opening bracket.
    const char16_t* invalid[] = {
        u"<span class='v'>", // single-quoted value
        u"<b>bold",          // tag followed by text
        u"<!-- note -->",    // comment
        u"<?xml version=\"1.0\"?>", u"<w:r>", u"<a href=x>", u"<1a>", u"< b>", u"", u"   ", u"<b><i>",
    };
    for (const char16_t* tag : valid) EXPECT_TRUE(XmlUtils::isValidXmlTag(tag)) << String(tag);
    for (const char16_t* tag : invalid) EXPECT_FALSE(XmlUtils::isValidXmlTag(tag)) << String(tag);
    EXPECT_FALSE(XmlUtils::isValidXmlTag(String()));
    EXPECT_TRUE(XmlUtils::getValidXmlTagPattern().matches(u"</b>"));
}

TEST(XmlUtilsTest, GetXmlAttributesFromStringTakesLowerCaseDoubleQuotedPairs) {
    EXPECT_EQ(XmlUtils::getXmlAttributesFromString(u"  ").getLength(), 0);
    EXPECT_EQ(XmlUtils::getXmlAttributesFromString(String()).getLength(), 0);

    auto two = XmlUtils::getXmlAttributesFromString(u" src=\"a.mp3\"  xml:lang=\"en &amp; fr\" ");
    ASSERT_EQ(two.getLength(), 2);
    EXPECT_EQ(two.getLocalName(0), u"src");
    EXPECT_EQ(two.getQName(0), u"src");
    EXPECT_EQ(two.getURI(0), u"");
    EXPECT_EQ(two.getType(0), u"");
    EXPECT_EQ(two.getValue(0), u"a.mp3");
    EXPECT_EQ(two.getValue(u"xml:lang"), u"en &amp; fr"); // no entity decoding

    // Of these five pairs two are dropped: id for its single quotes, and n2 because a digit stands
    // between the letter and the equals sign. Index 0 is therefore lass, and indexes 1 and 2 are
    // the two values of a.
    auto quirks = XmlUtils::getXmlAttributesFromString(u"Class=\"c\" id='x' n2=\"y\" a=\"1\" a=\"2\"");
    ASSERT_EQ(quirks.getLength(), 3); // "lass" from the tail of Class; single quotes and digits skipped
    EXPECT_EQ(quirks.getLocalName(0), u"lass");
    EXPECT_EQ(quirks.getValue(1), u"1");
    EXPECT_EQ(quirks.getValue(2), u"2"); // a repeated name is added twice
}

TEST(XmlUtilsTest, RemoveXmlTagsKeepsTextAndWhatIsNotATag) {
    EXPECT_EQ(XmlUtils::removeXmlTags(u"<p>Some <b>bold</b> words</p>"), u"Some bold words");
    // The single-quoted start tag does not have the accepted form and stays, while its end tag
    // matches and goes, so the result can be unbalanced.
    EXPECT_EQ(XmlUtils::removeXmlTags(u"a<!-- c --><i class='x'>b</i><br />"), u"a<!-- c --><i class='x'>b");
    EXPECT_EQ(XmlUtils::removeXmlTags(u"5 < 6 > 4"), u"5 < 6 > 4");
}

TEST(XmlUtilsTest, RemoveXmlAttributesRemovesEitherQuotingWithLeadingSpace) {
    EXPECT_EQ(XmlUtils::removeXmlAttributes(u"<p style=\"color:red\" id=\"x\">", u"style"), u"<p id=\"x\">");
    EXPECT_EQ(XmlUtils::removeXmlAttributes(u"<p id='x'  style = 'color:red'>", u"style"), u"<p id='x'>");
    // White space has to stand right before the name, which is why data-style survives the removal
    // of style.
    EXPECT_EQ(XmlUtils::removeXmlAttributes(u"<p data-style=\"x\">", u"style"), u"<p data-style=\"x\">");
    EXPECT_EQ(XmlUtils::removeXmlAttributes(u"<a style=\"1\"><b style='2'>", u"style"), u"<a><b>");
}

TEST(XmlUtilsTest, IsValidHtmlTagIgnoresCaseOverTheFixedList) {
    // The size, both ends and one inner position are fixed, so adding or dropping an entry fails
    // here.
    EXPECT_EQ(XmlUtils::HTML_TAGS.size(), 43u);
    EXPECT_EQ(XmlUtils::HTML_TAGS.front(), u"a");
    EXPECT_EQ(XmlUtils::HTML_TAGS[18], u"form");
    EXPECT_EQ(XmlUtils::HTML_TAGS.back(), u"wbr");
    for (const char16_t* name : {u"DIV", u"Span", u"h6", u"wbr"}) EXPECT_TRUE(XmlUtils::isValidHtmlTag(name)) << String(name);
    // The function takes bare names, so a known name inside brackets is refused as well.
    for (const char16_t* name : {u"section", u"nav", u"article", u"</div>", u"<p>", u""}) {
        EXPECT_FALSE(XmlUtils::isValidHtmlTag(name)) << String(name);
    }
    EXPECT_FALSE(XmlUtils::isValidHtmlTag(String()));
}

TEST(XmlUtilsTest, PrettyFormatReindentsWithFourSpaces) {
    // One construct per case: the declared encoding becomes utf-8, the DOCTYPE disappears, a start
    // and end pair without content collapses, CDATA turns into escaped text, and a single-quoted
    // value is requoted with its inner quotes escaped. An element that holds text, such as title
    // or p, stays as written on one run, because added white space would change its content.
    const String xml(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                     u"<!DOCTYPE book SYSTEM \"book.dtd\">"
                     u"<!-- top --><book xmlns:x=\"urn:x\" id=\"a&amp;b\" note='say \"hi\"'>\n"
                     u"  <title>  Caf\u00E9 &lt;1&gt;  </title><x:empty></x:empty>"
                     u"<?target data?><p>Mixed <b>bold</b> text\n  kept</p>"
                     u"<list><item><![CDATA[a<b]]></item></list></book>");
    // Only the declaration ends in \r\n; all later lines end in \n.
    EXPECT_EQ(XmlUtils::prettyFormat(xml),
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              u"<!-- top -->\n"
              u"<book xmlns:x=\"urn:x\" id=\"a&amp;b\" note=\"say &quot;hi&quot;\">\n"
              u"    <title>  Caf\u00E9 &lt;1&gt;  </title>\n"
              u"    <x:empty/>\n"
              u"    <?target data?>\n"
              u"    <p>Mixed <b>bold</b> text\n  kept</p>\n"
              u"    <list>\n"
              u"        <item>a&lt;b</item>\n"
              u"    </list>\n"
              u"</book>\n");
}

TEST(XmlUtilsTest, PrettyFormatReturnsTheInputWhenItCannotBeRead) {
    // The entity cases matter most: neither an external entity nor one that an external DTD might
    // declare is resolved, and the whole text comes back untouched.
    const char16_t* cases[] = {
        u"<a><b></a>",
        u"not xml",
        u"",
        u"<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>", // never read
        u"<!DOCTYPE a SYSTEM \"x.dtd\"><a>&nbsp;</a>",                           // declared elsewhere
    };
    for (const char16_t* xml : cases) EXPECT_EQ(XmlUtils::prettyFormat(xml), String(xml));
    EXPECT_TRUE(XmlUtils::prettyFormat(String()).isNull());

    // This text is well-formed, yet nesting of 5000 levels also ends in the unchanged input.
    std::u16string deep;
    for (int i = 0; i < 5000; ++i) deep += u"<a>";
    for (int i = 0; i < 5000; ++i) deep += u"</a>";
    EXPECT_EQ(XmlUtils::prettyFormat(String(deep)), String(deep));
}

TEST(XmlUtilsTest, PrettyFormatOutputIsWellFormedForXmllint) {
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "needs xmllint";
    // The input holds characters that must stay escaped to survive a second parse: a line feed and
    // a tab in an attribute, a carriage return in text, and the "]]>" sequence.
    const String formatted = XmlUtils::prettyFormat(
        u"<r a=\"&quot;&lt;&amp;&#10;&#9;\"><t>&amp;&lt;&gt;&#13;]]&gt;</t><!--c--><e/><m>x<y/>z</m></r>");
    // The process id in the name keeps test runs in parallel from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() / ("kav-pretty-" + std::to_string(::getpid()) + ".xml");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it.
    std::ofstream(path, std::ios::binary) << formatted.toUtf8();
    const int status = std::system(("xmllint --noout '" + path.string() + "'").c_str());
    std::filesystem::remove(path);
    EXPECT_EQ(status, 0) << formatted;
    // Searching from index 1 passes over the declaration at the start, so a hit would mean a
    // second one.
    EXPECT_EQ(formatted.indexOf(u"<?xml", 1), -1);
}
