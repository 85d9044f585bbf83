/*
 * Checks how font lists pick, compare, order and copy their fonts, and how font groups are named,
 * looked up and copied. The tests fill lists through one helper, keep the pointers it returns and
 * compare those with the pointers that lookups give back, so a result must be the same object and
 * not just an equal font. Where order matters, the file names serve as labels and are read out in
 * list order. Letter case counts in some queries and not in others, and the expectations fix which
 * is which.
 */
#include "common/config/font/FontGroups.h"
#include "common/config/font/Fonts.h"

#include <gtest/gtest.h>

#include <vector>

using common::Font;
using common::FontGroup;
using common::FontGroups;
using common::Fonts;
using common::String;

namespace {

// Adds a font and returns the pointer that the list itself holds, so callers can compare it with
// lookup results. A null weight, style or file leaves that property undeclared, which lookups
// treat differently from a declared value.
Fonts::Ptr addFont(Fonts& fonts, const char16_t* family, const char16_t* weight, const char16_t* style,
                   const char16_t* file = nullptr) {
    auto font = fonts.add(family);
    if (weight) font->addOrModifyDeclaration(u"font-weight", weight);
    if (style) font->addOrModifyDeclaration(u"font-style", style);
    if (file) font->setFilename(file);
    return font;
}

// Turns the order of a list into a vector that can be compared in one expectation. It tells fonts
// apart by file name, so callers give each font its own.
std::vector<String> filesOf(const Fonts& fonts) {
    std::vector<String> files;
    for (const auto& font : fonts) files.push_back(font->getFilename());
    return files;
}

} // namespace

// getFont goes through fallbacks: a face of the family with the weight and style, then the
// family's first face, then a font of another family with the weight, then the first font of the
// list. The order in which the fonts are added below therefore decides several results.
TEST(FontsTest, BestFaceForFamilyWeightAndStyle) {
    Fonts fonts;
    // With no fonts at all there is nothing to fall back to, so the result is null.
    EXPECT_EQ(fonts.getFont(u"Serif", u"normal", u""), nullptr);

    auto sansBold = addFont(fonts, u"Sans", u"bold", u"normal");
    auto regular = addFont(fonts, u"Serif", u"normal", u"normal");
    auto bold = addFont(fonts, u"Serif", u"bold", u"normal");
    // Differs from the face before it only in the capital of "Normal". Style ignores case as well,
    // so a request for "normal" fits both, and the earlier one wins.
    auto upright = addFont(fonts, u"Serif", u"bold", u"Normal");
    auto italic = addFont(fonts, u"Serif", u"normal", u"italic");
    auto unweighted = addFont(fonts, u"Mono", nullptr, nullptr);

    EXPECT_EQ(fonts.getFont(u"serif", u"BOLD", u""), bold);        // family and weight ignore case
    EXPECT_EQ(fonts.getFont(u"serif", u"bold", u"normal"), bold);
    EXPECT_EQ(fonts.getFont(u"serif", u"normal", u"ITALIC"), italic);
    EXPECT_EQ(fonts.getFont(u"serif", u"normal", String()), regular); // null counts as empty
    EXPECT_EQ(fonts.getFont(u"Serif", u"900", u""), regular);      // the family's first face
    EXPECT_EQ(fonts.getFont(u"Noto Serif", u"bold", u""), sansBold);  // another family of the weight
    EXPECT_EQ(fonts.getFont(u"Noto Serif", u"300", u""), sansBold);   // the first font
    // A font without a weight never passes the weight tests, not even for the empty weight.
    EXPECT_EQ(fonts.getFont(u"Noto Serif", u"", u""), sansBold);
    // The family matches but the empty weight does not, so this is the fallback to the family's
    // first face, here its only one.
    EXPECT_EQ(fonts.getFont(u"mono", u"", u""), unweighted);

    // "Normal" is not matched by an empty style but is by the style "normal".
    fonts.remove(u"Serif");
    // The local pointer keeps the face alive after its family was removed. The copy goes in at
    // index 0, so the last lookup of this test has to pass over a bold font to reach the one of
    // the right family.
    fonts.add(0, std::make_shared<Font>(*upright));
    EXPECT_FALSE(fonts.hasFontWithProperties(u"Serif", u"bold", u""));
    EXPECT_TRUE(fonts.hasFontWithProperties(u"SERIF", u"bold", u"normal"));
    EXPECT_EQ(fonts.getFont(u"Sans", u"bold", u""), sansBold);
}

// A face that declares no style satisfies the empty style but not "italic".
TEST(FontsTest, AbsentStyleCountsAsUpright) {
    Fonts fonts;
    auto face = addFont(fonts, u"Serif", u"normal", nullptr);
    EXPECT_TRUE(fonts.hasFontWithProperties(u"Serif", u"normal", u""));
    EXPECT_FALSE(fonts.hasFontWithProperties(u"Serif", u"normal", u"italic"));
    EXPECT_EQ(fonts.getFont(u"Serif", u"normal", u""), face);
}

// Unlike getFont, these queries tell "Serif" and "serif" apart. Each family is listed once, in the
// order of its first font.
TEST(FontsTest, FamilyQueriesCompareExactly) {
    Fonts fonts;
    addFont(fonts, u"Serif", u"normal", nullptr, u"a/Serif-R.ttf");
    addFont(fonts, u"serif", u"bold", nullptr, u"a/serif-B.ttf");
    addFont(fonts, u"Serif", u"bold", nullptr, u"a/Serif-B.ttf");

    EXPECT_EQ(fonts.getFamilyNames(), (common::StringList{u"Serif", u"serif"}));
    EXPECT_EQ(fonts.getFamilyCount(), 2);
    EXPECT_EQ(fonts.getNumFontVariantsForFamily(u"Serif"), 2);
    EXPECT_TRUE(fonts.hasFont(u"serif"));
    EXPECT_FALSE(fonts.hasFont(u"SERIF"));
    EXPECT_TRUE(fonts.hasFontVariants());
    EXPECT_EQ(fonts.getFirstFontVariantForFamily(u"serif")->getFilename(), u"a/serif-B.ttf");
    EXPECT_EQ(fonts.getFirstFontVariantForFamily(u" "), nullptr);
    EXPECT_FALSE(fonts.hasFontFamily(u""));

    // Giving a face another name does not change what its family is called. An unknown family
    // gives an empty text.
    fonts.get(0)->setName(u"Serif Regular (Web)");
    EXPECT_EQ(fonts.getDisplayNameForFamily(u"Serif"), u"Serif");
    EXPECT_EQ(fonts.getDisplayNameForFamily(u"Sans"), u"");

    // Only the exact spelling is renamed, and the font keeps its place between the two "Serif"
    // faces. The blank name afterwards removes nothing, while "Serif" takes out both of its faces
    // and leaves one font, so no family has variants any more.
    fonts.renameFamily(u"serif", u"Serif Alt");
    EXPECT_EQ(fonts.getFamilyNames(), (common::StringList{u"Serif", u"Serif Alt"}));
    fonts.remove(u"  ");
    EXPECT_EQ(fonts.size(), 3);
    fonts.remove(u"Serif");
    EXPECT_EQ(filesOf(fonts), (std::vector<String>{u"a/serif-B.ttf"}));
    EXPECT_FALSE(fonts.hasFontVariants());
}

// Only the last part of the path is compared, without regard to case and with both slash and
// backslash as separators. The family plays no part: "X" finds a font of "B".
TEST(FontsTest, MatchingByFileName) {
    Fonts fonts;
    addFont(fonts, u"A", nullptr, nullptr, u"one/Serif.ttf");
    auto later = addFont(fonts, u"B", nullptr, nullptr, u"two/SERIF.TTF");
    Font probe(u"X");
    probe.setFilename(u"elsewhere\\serif.ttf");
    EXPECT_EQ(fonts.getMatchingFont(probe), later); // the last match wins
    EXPECT_TRUE(fonts.hasFilename(u"c:\\x\\Serif.ttf"));
    EXPECT_FALSE(fonts.hasFilename(u"Sans.ttf"));

    Fonts subset;
    addFont(subset, u"Z", nullptr, nullptr, u"Serif.ttf");
    // Each font of the argument needs a match by file name, so the unknown family "Z" does no
    // harm, an empty list is contained, and one unmatched file is enough to fail.
    EXPECT_TRUE(fonts.contains(subset));
    EXPECT_TRUE(fonts.contains(Fonts()));
    addFont(subset, u"Z", nullptr, nullptr, u"Sans.ttf");
    EXPECT_FALSE(fonts.contains(subset));

    // Two fonts without file names match each other.
    Fonts bare;
    auto nameless = bare.add(u"N");
    EXPECT_EQ(bare.getMatchingFont(Font(u"M")), nameless);
}

// Fonts sort by family without regard to case, then normal before bold, then upright before
// italic. Fonts 6 and 7 tie on all three and must stay in the order they were added.
TEST(FontsTest, SortingKeepsEqualFontsInOrder) {
    Fonts fonts;
    addFont(fonts, u"Serif", u"bold", u"italic", u"1");
    addFont(fonts, u"Sans", u"normal", nullptr, u"2");
    addFont(fonts, u"serif", u"bold", nullptr, u"3");
    addFont(fonts, u"Mono", u"normal", nullptr, u"4");
    addFont(fonts, u"SERIF", u"normal", u"italic", u"5");
    addFont(fonts, u"Serif", u"normal", nullptr, u"6");
    addFont(fonts, u"serif", u"normal", nullptr, u"7");

    // Works on a copy so that the full sort below still starts from the original order. The faces
    // of the family come out sorted and together, while 2 and 4 keep their relative order.
    Fonts grouped(fonts);
    grouped.sortVariantsForFamily(u"SERIF");
    EXPECT_EQ(filesOf(grouped), (std::vector<String>{u"6", u"7", u"5", u"3", u"1", u"2", u"4"}));

    fonts.sort();
    EXPECT_EQ(filesOf(fonts), (std::vector<String>{u"4", u"2", u"6", u"7", u"5", u"3", u"1"}));

    Fonts single;
    addFont(single, u"Serif", u"bold", nullptr, u"1");
    addFont(single, u"Sans", u"normal", nullptr, u"2");
    single.sortVariantsForFamily(u"Serif"); // one face: nothing moves
    EXPECT_EQ(filesOf(single), (std::vector<String>{u"1", u"2"}));
    Fonts().sort();
}

// Copying clones each font but does not carry over the font handling, so a flag set on the source
// reads false in the copy.
TEST(FontsTest, CopiesAreDeepWithFreshFontHandling) {
    Fonts fonts;
    auto font = addFont(fonts, u"Serif", u"normal", nullptr, u"Serif.ttf");
    fonts.getFontHandling().setGeckoViewUsed(true);

    Fonts copy(fonts);
    EXPECT_FALSE(copy.getFontHandling().isGeckoViewUsed());
    ASSERT_EQ(copy.size(), 1);
    EXPECT_NE(copy.get(0), font);
    copy.get(0)->setFamily(u"Changed");
    EXPECT_EQ(font->getFamily(), u"Serif");

    EXPECT_EQ(copy.getFirst(), copy.get(0));
    EXPECT_EQ(Fonts().getFirst(), nullptr);
    EXPECT_FALSE(Fonts().hasFonts());

    Fonts many;
    for (const char16_t* family : {u"A", u"B", u"C"}) many.add(family);
    // The second argument is the insert position: A, B, C becomes A, Z, B, C.
    many.add(u"Z", 1);
    EXPECT_EQ(many.get(1)->getFamily(), u"Z");
    many.removeAllExeceptFirst();
    ASSERT_EQ(many.size(), 1);
    EXPECT_EQ(many.get(0)->getFamily(), u"A");
    Fonts none;
    none.removeAllExeceptFirst();
    EXPECT_TRUE(none.isEmpty());
}

TEST(FontGroupsTest, GroupsAndTheirLookups) {
    FontGroup group(u"Serif Text (Web)");
    EXPECT_EQ(group.getDisplayName(), u"Serif Text (Web)");
    EXPECT_EQ(group.getDisplayNameForFont(), u"Serif Text");
    EXPECT_EQ(group.getDisplayName(), u"Serif Text (Web)"); // unchanged
    // The suffix is dropped only at the end of the name, together with the space before it. At the
    // start it stays.
    group.setDisplayName(u"(Web) Serif");
    EXPECT_EQ(group.getDisplayNameForFont(), u"(Web) Serif");

    // "A" is the family name of the first group and the display name of the second, so the lookup
    // by name shows which of the two is tried first. "C" is no display name and is found through
    // the family name.
    FontGroups groups;
    auto first = groups.add(u"A");
    first->setDisplayName(u"B");
    auto second = groups.add(u"C");
    second->setDisplayName(u"A");
    EXPECT_EQ(groups.getFromName(u"A"), second); // display names before family names
    EXPECT_EQ(groups.getFromName(u"C"), second);
    EXPECT_EQ(groups.getFromFamilyName(u"A"), first);
    EXPECT_EQ(groups.getFromDisplayName(u"b"), nullptr);
    EXPECT_EQ(groups.getFromName(u"Z"), nullptr);
}

// Fonts and scripts are cloned, so additions and edits in the copy must not show in the source.
// The font handling starts fresh here too.
TEST(FontGroupsTest, CopyOwnsItsFontsAndScripts) {
    FontGroup group(u"Serif");
    group.getFonts().add(u"Serif")->setFilename(u"Serif.ttf");
    group.getFonts().getFontHandling().setGeckoViewUsed(true);
    group.getScripts().push_back(u"Latn");
    group.setDisplayName(u"Serif Display");

    FontGroup copy(group);
    EXPECT_EQ(copy.getFamilyName(), u"Serif");
    EXPECT_EQ(copy.getDisplayName(), u"Serif Display");
    EXPECT_FALSE(copy.getFonts().getFontHandling().isGeckoViewUsed());
    copy.getFonts().get(0)->setFilename(u"Other.ttf");
    copy.getFonts().add(u"Serif");
    copy.getScripts().push_back(u"Cyrl");
    EXPECT_EQ(group.getFonts().size(), 1);
    EXPECT_EQ(group.getFonts().get(0)->getFilename(), u"Serif.ttf");
    EXPECT_EQ(group.getScripts(), (common::StringList{u"Latn"}));
}
