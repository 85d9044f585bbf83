/*
 * Checks how a marker's attribute text becomes an ordered list of name and value pairs, and how
 * that list is then queried. The constructor parses the text, using the default name when the text
 * holds no pair; lookups by name then return the first match, while access by index reaches
 * repeated names too. Null stands for an absent value and empty text for a value that is present
 * but blank, and the tests keep these two apart.
 */
#include "rizezivor/parser/sfm/SfmAttributes.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <vector>

namespace rizezivor {
namespace {

using common::String;

// One row of the grammar table; the expected pairs are listed in text order, and an empty list
// means that nothing is parsed.
struct AttributeCase {
    const char16_t* text;         // the attribute text (nullptr for null)
    const char16_t* defaultName;  // nullptr for none
    std::vector<std::pair<const char16_t*, const char16_t*>> expected;
};

// One table pins the grammar: pairs, the short form and what is dropped side by side.
TEST(SfmAttributesTest, ParsesPairsAndTheShortFormByTheOneGrammar) {
    // The short form applies only when no pair is found. With default "lemma", "grace" gives
    // lemma=grace, but in "grace strong="H1"" the pair wins and the bare word is dropped. Spaces
    // around "=" prevent a pair, so the whole of "lemma = "grace"" becomes the value.
    const std::vector<AttributeCase> cases = {
        {u"lemma=\"grace\" strong=\"H2580\"", u"lemma", {{u"lemma", u"grace"}, {u"strong", u"H2580"}}},
        {u"grace", u"lemma", {{u"lemma", u"grace"}}},
        {u"  grace  ", u"lemma", {{u"lemma", u"grace"}}},
        {u"grace", nullptr, {}},
        {u"grace strong=\"H1\"", u"lemma", {{u"strong", u"H1"}}},
        {u"gloss=\"\"", u"gloss", {{u"gloss", u""}}},
        {u"a=\"1\" a=\"2\"", nullptr, {{u"a", u"1"}, {u"a", u"2"}}},
        {u"lemma = \"grace\"", u"lemma", {{u"lemma", u"lemma = \"grace\""}}},
        {u"link-href=\"x\" link-title=\"Go\"", u"link-href", {{u"link-href", u"x"}, {u"link-title", u"Go"}}},
        {u"x-occurrence:a=\"1\"", nullptr, {{u"x-occurrence:a", u"1"}}},
        // A digit just before "=" is no name character; single quotes are no value.
        {u"strong1=\"a\"", u"w", {{u"w", u"strong1=\"a\""}}},
        {u"lemma='a'", u"lemma", {{u"lemma", u"lemma='a'"}}},
        // A value never crosses a line break; the short form then takes the whole text.
        {u"a=\"x\ny\"", u"w", {{u"w", u"a=\"x\ny\""}}},
        // A value keeps its inner spaces, untrimmed.
        {u"gloss=\" a b \"", nullptr, {{u"gloss", u" a b "}}},
        {nullptr, u"gloss", {}},
        {u"", u"gloss", {}},
        {u"   ", u"gloss", {}},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.text ? String(c.text).toUtf8() : "null");
        SfmAttributes attributes(String(c.text), String(c.defaultName));
        // This must stop the row on a mismatch: the loop runs to attributes.size() and would index
        // past the end of expected if more pairs were parsed.
        ASSERT_EQ(attributes.size(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < attributes.size(); ++i) {
            EXPECT_EQ(attributes.get(i)->getName(), c.expected[i].first);
            EXPECT_EQ(attributes.get(i)->getValue(), c.expected[i].second);
        }
        EXPECT_EQ(attributes.getDefaultAttributeName(), String(c.defaultName));
    }
}

TEST(SfmAttributesTest, LookupsTellAbsentFromEmptyAndTakeTheFirstOfAName) {
    SfmAttributes attributes(u"gloss=\"\" a=\"1\" a=\"2\"");
    EXPECT_TRUE(attributes.getDefaultAttributeName().isNull());
    EXPECT_TRUE(attributes.hasAttribute(u"gloss"));
    EXPECT_EQ(attributes.getAttributeValue(u"gloss"), u"");
    // The fallback replaces only an absent attribute, so the blank gloss stays blank instead of
    // becoming "x".
    EXPECT_EQ(attributes.getAttributeValue(u"gloss", u"x"), u"");
    EXPECT_EQ(attributes.getAttributeValue(u"a"), u"1");
    EXPECT_FALSE(attributes.hasAttribute(u"A"));
    EXPECT_TRUE(attributes.getAttributeValue(u"strong").isNull());
    EXPECT_EQ(attributes.getAttributeValue(u"strong", u"none"), u"none");
    EXPECT_EQ(attributes.getAttribute(u"missing"), nullptr);

    // Bare text has no name to go under when no default is given, so the list stays empty.
    SfmAttributes bare(u"grace");
    EXPECT_TRUE(bare.isEmpty());
    EXPECT_TRUE(bare.getAttributeValue(SfmAttributes::LEMMA).isNull());
}

TEST(SfmAttributesTest, AddAttributeAppendsWithoutReplacing) {
    SfmAttributes attributes(u"src=\"a.jpg\"");
    // The name is already present, so the list grows to two; lookup by name still finds a.jpg, and
    // b.jpg is reached only by index 1.
    attributes.addAttribute(SfmAttributes::SRC, u"b.jpg");
    ASSERT_EQ(attributes.size(), 2);
    EXPECT_EQ(attributes.getAttributeValue(SfmAttributes::SRC), u"a.jpg");
    EXPECT_EQ(attributes.get(1)->getValue(), u"b.jpg");
}

TEST(SfmAttributesTest, BooleanValuesAcceptOnlyYesAndTrue) {
    // Case is ignored for the value, so "TRUE" counts. A "1", a blank value and an absent
    // attribute all read as false.
    SfmAttributes attributes(u"a=\"TRUE\" b=\"yes\" c=\"false\" d=\"1\" e=\"\"");
    EXPECT_TRUE(attributes.getAttributeBooleanValue(u"a"));
    EXPECT_TRUE(attributes.getAttributeBooleanValue(u"b"));
    EXPECT_FALSE(attributes.getAttributeBooleanValue(u"c"));
    EXPECT_FALSE(attributes.getAttributeBooleanValue(u"d"));
    EXPECT_FALSE(attributes.getAttributeBooleanValue(u"e"));
    EXPECT_FALSE(attributes.getAttributeBooleanValue(u"absent"));
}

TEST(SfmAttributesTest, NamesOfTheLibrary) {
    // Lookup is case-sensitive, so a changed spelling in one of these constants would make it miss
    // attributes in existing texts.
    EXPECT_EQ(SfmAttributes::LINK_HREF, u"link-href");
    EXPECT_EQ(SfmAttributes::LINK_TITLE, u"link-title");
    EXPECT_EQ(SfmAttributes::SRCLOC, u"srcloc");
    EXPECT_EQ(SfmAttributes::GLOSS, u"gloss");
}

} // namespace
} // namespace rizezivor
