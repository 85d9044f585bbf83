#include "common/config/style/Styles.h"

#include <gtest/gtest.h>

#include <vector>

using common::CssRuleStyle;
using common::String;
using common::Style;
using common::Styles;

namespace {

String declarationsOf(const Style& style) { return style.getDeclarationsString(CssRuleStyle::SINGLE_LINE); }

/// Names of the list's entries, a heading written as "#" and its description.
std::vector<String> entriesOf(const common::ObjectList<Style>& styles) {
    std::vector<String> entries;
    for (const auto& style : styles) {
        entries.push_back(style->isStylesSectionHeading() ? String(u"#") + style->getDescription() : style->getName());
    }
    return entries;
}

} // namespace

TEST(StylesTest, LookupIgnoresCaseAndRemembersWhatItFound) {
    Styles styles;
    auto body = styles.addStyle(u"body");
    styles.addStyleSectionHeading(u"Heading");
    styles.addStyle(u"", u"color: red"); // an unnamed style

    EXPECT_EQ(styles.getStyle(u"BODY"), body);
    styles.removeStyle(body.get());
    EXPECT_EQ(styles.getStyle(u"BODY"), nullptr);
    EXPECT_EQ(styles.getStyle(u"body"), nullptr);

    // Blank names are never found, so get-or-add appends a new unnamed style each time.
    EXPECT_EQ(styles.getStyle(u""), nullptr);
    EXPECT_EQ(styles.getStyle(u"  "), nullptr);
    EXPECT_EQ(styles.getStyle(String()), nullptr);
    const int before = styles.size();
    styles.getOrAddStyle(u"");
    styles.addStyle(u" ", u"", u"margin: 0", u"");
    EXPECT_EQ(styles.size(), before + 2);
}

// The lookup keeps an index of case-folded names; every way of changing the list must keep its
// answers the same as comparing the name with each style in turn.
TEST(StylesTest, LookupFollowsEveryChangeOfTheList) {
    Styles styles;
    auto body = styles.addStyle(u"body");
    EXPECT_EQ(styles.getStyle(u"missing"), nullptr);
    auto appended = std::make_shared<Style>(u"DIV.Intro");
    styles.common::ObjectList<Style>::add(appended); // past the list's own operations
    EXPECT_EQ(styles.getStyle(u"div.intro"), appended);
    auto inserted = std::make_shared<Style>(u"span.Stra\u00DFe");
    styles.common::ObjectList<Style>::add(0, inserted);
    EXPECT_EQ(styles.getStyle(u"SPAN.STRASSE"), inserted); // full case folding
    EXPECT_EQ(styles.getStyle(u"Body"), body);
    styles.removeStyle(appended.get());
    EXPECT_EQ(styles.getStyle(u"div.INTRO"), nullptr);
    auto replacement = std::make_shared<Style>(u"p.new");
    styles.set(0, replacement);
    EXPECT_EQ(styles.getStyle(u"span.strasse"), nullptr);
    EXPECT_EQ(styles.getStyle(u"P.NEW"), replacement);
    styles.clear();
    EXPECT_EQ(styles.getStyle(u"body"), nullptr);
    auto again = styles.addStyle(u"Body");
    EXPECT_EQ(styles.getStyle(u"BODY"), again);
}

TEST(StylesTest, AddingANameTwiceGivesTwoEntries) {
    Styles styles;
    auto first = styles.addStyle(u"body");
    auto second = styles.addStyle(u"body");
    EXPECT_EQ(styles.size(), 2);
    EXPECT_EQ(styles.getStyle(u"body"), second);
    EXPECT_EQ(styles.getStyle(u"Body"), first);
    EXPECT_TRUE(styles.hasStyle(u"BODY"));
    EXPECT_EQ(styles.getOrAddStyle(u"body"), second);
}

TEST(StylesTest, AddStyleSetsDescriptionCategoryAndDeclarations) {
    Styles styles;
    auto style = styles.addStyle(u"div.title", u"Title", u"color: red; margin: 0", u"text");
    EXPECT_EQ(style->getDescription(), u"Title");
    EXPECT_EQ(style->getCategory(), u"text");

    // On an existing style declarations are laid over (others stay) ...
    EXPECT_EQ(styles.addStyle(u"DIV.TITLE", u"New title", u"color: blue", u"custom"), style);
    EXPECT_EQ(declarationsOf(*style), u"color: blue; margin: 0; ");
    EXPECT_EQ(style->getDescription(), u"New title");
    // ... and the two-argument form empties description and category.
    styles.addStyle(u"div.title", u"padding: 1px");
    EXPECT_EQ(style->getDescription(), u"");
    EXPECT_EQ(style->getCategory(), u"");
    EXPECT_EQ(declarationsOf(*style), u"color: blue; margin: 0; padding: 1px; ");

    EXPECT_EQ(styles.addStyleIfNotAlready(u"div.title", u"Other", u"color: green"), nullptr);
    EXPECT_EQ(style->getPropertyValue(u"color"), u"blue");
    auto added = styles.addStyleIfNotAlready(u"div.text", u"Text", u"content: 'a;b'");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getPropertyValue(u"content"), u"'a;b'");
    EXPECT_EQ(added->getCategory(), u"");

    styles.addOrModifyDeclarations(*added, u"margin: 2px");
    EXPECT_EQ(added->getPropertyValue(u"margin"), u"2px");
}

TEST(StylesTest, MergesLaterStylesOverEarlierOnes) {
    Style app(u"p", u"color: red; font-size: 12px");
    app.setDescription(u"Paragraph");
    Style collection(u"P", u"COLOR: blue; margin-top: 6px");
    Style book(u"p", u"margin-top: 3px; text-indent: 1em");

    auto merged = Styles::mergeStyles(&app, &collection);
    EXPECT_EQ(merged->getName(), u"p");
    EXPECT_EQ(merged->getDescription(), u"Paragraph");
    EXPECT_EQ(declarationsOf(*merged), u"color: blue; font-size: 12px; margin-top: 6px; ");

    merged = Styles::mergeStyles(&app, &collection, &book);
    EXPECT_EQ(declarationsOf(*merged), u"color: blue; font-size: 12px; margin-top: 3px; text-indent: 1em; ");
    EXPECT_EQ(declarationsOf(app), u"color: red; font-size: 12px; "); // the inputs stay as they were

    merged = Styles::mergeStyles(nullptr, &collection, &book);
    EXPECT_TRUE(merged->getName().isNull());
    EXPECT_EQ(declarationsOf(*merged), u"COLOR: blue; margin-top: 3px; text-indent: 1em; ");
    merged = Styles::mergeStyles(&app, nullptr, nullptr);
    EXPECT_EQ(*merged, app);
}

TEST(StylesTest, RemovesHeadingsWithoutStyles) {
    Styles styles;
    styles.addStyle(u"before");
    styles.addStyleSectionHeading(u"A");
    styles.addStyleSectionHeading(u"B");
    styles.addStyle(u"x");
    styles.addStyleSectionHeading(u"C");
    Styles::removeSectionHeadingsWithNoStyles(styles);
    EXPECT_EQ(entriesOf(styles), (std::vector<String>{u"before", u"#B", u"x"}));

    // A heading equal to an empty one keeps its group.
    Styles twins;
    auto kept = twins.addStyleSectionHeading(u"Same");
    twins.addStyle(u"y");
    twins.addStyleSectionHeading(u"Same");
    Styles::removeSectionHeadingsWithNoStyles(twins);
    EXPECT_EQ(entriesOf(twins), (std::vector<String>{u"#Same", u"y"}));
    EXPECT_EQ(twins.get(0), kept);
}

TEST(StylesTest, CategoryQueries) {
    Styles styles;
    styles.addStyleSectionHeading(u"Text styles");
    styles.addStyle(u"p.title", u"", u"", u"text");
    styles.addStyle(u"div.title", u"", u"", u"");
    styles.addStyleSectionHeading(u"ui", u"Interface");
    styles.addStyle(u"ui.menu", u"Menu", u"", u"ui");
    styles.addStyle(u"h1.title", u"", u"", u"text");

    Styles text = styles.getStylesForCategory(u"text");
    EXPECT_EQ(entriesOf(text), (std::vector<String>{u"p.title", u"h1.title"}));
    EXPECT_EQ(text.get(0), styles.get(1)); // the same objects

    Styles ui = styles.getStylesForCategory(u"ui");
    EXPECT_EQ(entriesOf(ui), (std::vector<String>{u"#Interface", u"ui.menu"}));

    EXPECT_EQ(styles.getFirstStyleEndingWith(u"", u".title")->getName(), u"div.title");
    EXPECT_EQ(styles.getFirstStyleEndingWith(u"text", u".title")->getName(), u"p.title");
    EXPECT_EQ(styles.getLastStyleEndingWith(u"text", u".title")->getName(), u"h1.title");
    EXPECT_EQ(styles.getFirstStyleEndingWith(u"text", u".TITLE"), nullptr);
    EXPECT_FALSE(styles.hasStyleNameEndingWith(u"Text", u".title"));
    EXPECT_TRUE(styles.hasStyleOfCategory(u"ui"));
    EXPECT_FALSE(styles.hasStylesForCategory(u"custom"));
    EXPECT_FALSE(styles.hasStyleOfCategory(u""));

    EXPECT_EQ(styles.getStyleSectionHeadingFromDescription(u"Interface"), styles.get(3));
    EXPECT_EQ(styles.getStyleSectionHeadingFromDescription(u"Menu"), nullptr); // not a heading
    EXPECT_EQ(styles.getStyleSectionHeadingFromDescription(u""), nullptr);
    EXPECT_TRUE(styles.hasStyleSectionHeading(u"ui", u"Menu")); // any style with the description
    EXPECT_TRUE(styles.hasStyleSectionHeading(u"", u"Text styles"));
    EXPECT_FALSE(styles.hasStyleSectionHeading(u"text", u"Text styles"));

    styles.removeStylesForCategory(u"ui");
    EXPECT_EQ(entriesOf(styles), (std::vector<String>{u"#Text styles", u"p.title", u"div.title", u"h1.title"}));
}

TEST(StylesTest, HeadingsAreInsertedWithoutLookupEntries) {
    Styles styles;
    styles.addStyle(u"a");
    auto heading = styles.addStyleSectionHeading(0, u"First");
    EXPECT_TRUE(heading->isDefault());
    EXPECT_EQ(heading->getName(), u"");
    styles.addStyleSectionHeading(1, u"cat", u"Second");
    EXPECT_EQ(entriesOf(styles), (std::vector<String>{u"#First", u"#Second", u"a"}));
    EXPECT_EQ(styles.get(1)->getCategory(), u"cat");
    EXPECT_THROW(styles.addStyleSectionHeading(5, u"Out of range"), common::IndexOutOfBoundsException);
}

TEST(StylesTest, RemovingStylesKeepsTheLookupInStep) {
    Styles styles;
    auto a = styles.addStyle(u"a", u"color: red");
    styles.addStyle(u"b");
    ASSERT_EQ(styles.getStyle(u"A"), a);

    // A style equal to one in the list removes that one.
    Style equalToA(u"a", u"color: red");
    styles.removeStyle(&equalToA);
    EXPECT_EQ(styles.getStyle(u"a"), nullptr);
    EXPECT_EQ(styles.getStyle(u"A"), nullptr);
    styles.removeStyle(static_cast<const Style*>(nullptr));
    styles.removeStyle(u"missing");

    // Removal through the plain list and by the class operation drops lookup entries too.
    auto c = styles.addStyle(u"c");
    ASSERT_EQ(styles.getStyle(u"C"), c);
    common::ObjectList<Style> toRemove;
    toRemove.add(std::make_shared<Style>(u"c"));
    Styles::removeStylesFromList(styles, toRemove);
    EXPECT_EQ(styles.getStyle(u"c"), nullptr);
    EXPECT_EQ(styles.getStyle(u"C"), nullptr);
    auto d = std::make_shared<Style>(u"d");
    styles.set(0, d);
    EXPECT_EQ(styles.getStyle(u"b"), nullptr);
    EXPECT_EQ(styles.getStyle(u"D"), d);
    styles.removeAt(0);
    EXPECT_EQ(styles.getStyle(u"d"), nullptr);
    EXPECT_EQ(styles.getStyle(u"D"), nullptr);
    EXPECT_TRUE(styles.isEmpty());
}

TEST(StylesTest, CopiesAreDeepAndSwapLeftAndRight) {
    Styles styles;
    styles.addStyleSectionHeading(u"Body");
    auto body = styles.addStyle(u"body", u"Body", u"text-align: left; padding-left: 2px", u"text");

    Styles copy(styles);
    ASSERT_EQ(copy.size(), 2);
    EXPECT_NE(copy.get(1), body);
    copy.swapLeftAndRightStyles();
    EXPECT_EQ(declarationsOf(*copy.getStyle(u"BODY")), u"text-align: right; padding-right: 2px; ");
    EXPECT_EQ(declarationsOf(*body), u"text-align: left; padding-left: 2px; ");
    EXPECT_EQ(copy.get(1)->getDescription(), u"Body");

    // Copying a list into itself, or from a list that shares its styles, loses nothing.
    copy.copyFrom(&copy);
    EXPECT_EQ(copy.size(), 2);
    Styles shared = styles.getStylesForCategory(u"text");
    shared.copyFrom(&shared);
    EXPECT_EQ(entriesOf(shared), (std::vector<String>{u"body"}));
    copy.copyFrom(nullptr);
    EXPECT_TRUE(copy.isEmpty());

    Styles assigned;
    assigned = styles;
    EXPECT_EQ(entriesOf(assigned), entriesOf(styles));
    assigned.clear();
    EXPECT_EQ(assigned.getStyle(u"body"), nullptr);
}
