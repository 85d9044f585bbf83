/*
 * Covers colours on three levels: a mapping ties a theme to a colour value, a definition keeps its
 * mappings in order, and a set finds definitions by name and resolves them to hex. The set keeps a
 * name lookup and a cached map for each theme, and both must follow additions and removals. A
 * colour changed inside a definition does not reach a cached map until rebuildLookup. Values may
 * name other definitions, so resolving follows a chain and must end even when names form a circle.
 */
#include "common/config/color/ColorDefs.h"

#include <gtest/gtest.h>

using common::ColorDef;
using common::ColorDefs;
using common::ColorMapping;
using common::String;

namespace {

// "Normal" -> #000000, "Sepia" -> empty, "Dark" -> #FFFFFF
std::shared_ptr<ColorDef> addTitlesColor(ColorDefs& defs) {
    // add returns the stored definition, so mappings added through the pointer belong to the set
    // as well.
    auto titles = defs.add(u"TitlesColor");
    titles->addColorMapping(u"Normal", u"#000000");
    // A mapping without a colour is not the same as no mapping: the first falls back to the
    // nearest colour before it, the second to the last colour of the definition.
    titles->addColorMapping(u"Sepia", u"");
    titles->addColorMapping(u"Dark", u"#ffffff");
    return titles;
}

} // namespace

TEST(ColorMappingTest, HexColoursAreStoredUpperCasedAndNamesUnchanged) {
    ColorMapping mapping(u"Normal", u"#c0c0c0");
    EXPECT_EQ(mapping.getColorString(), u"#C0C0C0");
    EXPECT_EQ(mapping.getColorTheme(), u"Normal");
    mapping.setColorString(u"white");
    EXPECT_EQ(mapping.getColorString(), u"white");
    // A definition name must keep its case, since ColorDefs tries the exact name before it ignores
    // case.
    mapping.setColorString(u"PrimaryColor");
    EXPECT_EQ(mapping.getColorString(), u"PrimaryColor");

    // Equality compares the stored values. Hex colours written in different case are equal because
    // both were upper-cased on the way in; colour names and theme names are compared with their
    // case.
    EXPECT_EQ(ColorMapping(u"Dark", u"#abcdef"), ColorMapping(u"Dark", u"#ABCDEF"));
    EXPECT_FALSE(ColorMapping(u"Dark", u"navy") == ColorMapping(u"Dark", u"Navy"));
    EXPECT_FALSE(ColorMapping(u"dark", u"navy") == ColorMapping(u"Dark", u"navy"));
}

TEST(ColorDefTest, ColourOfAThemeFallsBackAlongTheMappings) {
    ColorDefs defs(u"main");
    auto titles = addTitlesColor(defs);
    struct Case {
        const char16_t* theme;
        const char16_t* color;
    };
    const Case cases[] = {
        {u"Normal", u"#000000"}, {u"Sepia", u"#000000"}, // blank: nearest colour before it
        {u"Dark", u"#FFFFFF"},   {u"Rose", u"#FFFFFF"},  // no mapping: last colour of all
        {u"normal", u"#FFFFFF"},                          // the theme match is exact
        {u"", u"#FFFFFF"},
    };
    // The theme is added to a failure message, since the loop gives every case the same source
    // line.
    for (const auto& c : cases) EXPECT_EQ(titles->getColorString(c.theme), c.color) << String(c.theme);

    // Without mappings there is no colour to fall back to, and the answer is the empty text, not
    // null.
    ColorDef empty(u"Nothing");
    EXPECT_EQ(empty.getColorString(u"Normal"), u"");
    EXPECT_FALSE(empty.getColorString(u"Normal").isNull());
    EXPECT_FALSE(empty.isDefault());

    // A first blank mapping has nothing before it.
    ColorDef late(u"Late");
    late.addColorMapping(u"Normal", u"  ");
    late.addColorMapping(u"Dark", u"navy");
    // The search for a blank mapping runs backwards only, so "navy" after it is not used. "Sepia"
    // has no mapping and takes the last colour, "navy".
    EXPECT_EQ(late.getColorString(u"Normal"), u"");
    EXPECT_EQ(late.getColorString(u"Sepia"), u"navy");
}

TEST(ColorDefTest, UpdateChangesTheFirstMappingOfTheThemeOrAppends) {
    ColorDef def(u"Accent");
    def.addColorMapping(u"Normal", u"#111111");
    def.addColorMapping(u"Normal", u"#222222"); // a second mapping for one theme
    // addColorMapping appends without looking, so "Normal" now has two mappings. The update stops
    // at the first of them and leaves "#222222" alone.
    def.updateColorMapping(u"Normal", u"#abcabc");
    // An assertion, because the next lines dereference positions 0 and 1.
    ASSERT_EQ(def.getColorMappings().size(), 2);
    EXPECT_EQ(def.getColorMappings().get(0)->getColorString(), u"#ABCABC");
    EXPECT_EQ(def.getColorMappings().get(1)->getColorString(), u"#222222");
    // Compares pointers: getMapping returns the stored mapping itself, and the first one of the
    // theme.
    EXPECT_EQ(def.getMapping(u"Normal"), def.getColorMappings().get(0));

    def.updateColorMapping(u"normal", u"red"); // another theme: case matters
    EXPECT_EQ(def.getColorMappings().size(), 3);
    EXPECT_TRUE(def.hasMapping(u"normal"));
    EXPECT_FALSE(def.hasMapping(u"Dark"));
    EXPECT_EQ(def.getMapping(u"Dark"), nullptr);
}

TEST(ColorDefTest, CopyColorMappingsUpdatesInTheOtherDefinitionsOrder) {
    ColorDef source(u"Old");
    source.addColorMapping(u"Dark", u"#010101");
    source.addColorMapping(u"Normal", u"#020202");
    ColorDef target(u"New");
    target.addColorMapping(u"Normal", u"#FFFFFF");
    target.addColorMapping(u"Sepia", u"#EEEEEE");
    // "Dark" comes first in the source but is new to the target, so it is appended at position 2.
    // "Normal" is changed in place, and "Sepia", which the source lacks, is left as it was.
    target.copyColorMappings(source);
    ASSERT_EQ(target.getColorMappings().size(), 3);
    EXPECT_EQ(target.getColorString(u"Normal"), u"#020202");
    EXPECT_EQ(target.getColorString(u"Sepia"), u"#EEEEEE");
    EXPECT_EQ(target.getColorMappings().get(2)->getColorTheme(), u"Dark");

    // Onto itself: nothing is added and the values stay.
    target.copyColorMappings(target);
    EXPECT_EQ(target.getColorMappings().size(), 3);
    EXPECT_EQ(target.getColorString(u"Dark"), u"#010101");
}

TEST(ColorDefsTest, LookupIsExactFirstThenIgnoresCase) {
    ColorDefs defs(u"main");
    EXPECT_EQ(defs.getType(), u"main");
    auto titles = addTitlesColor(defs);
    EXPECT_EQ(defs.getFromName(u"TitlesColor"), titles);
    EXPECT_EQ(defs.getFromName(u"titlescolor"), titles);
    // Empty, blank and null names find nothing; they do not count as a match for some definition.
    EXPECT_EQ(defs.getFromName(u""), nullptr);
    EXPECT_EQ(defs.getFromName(u"   "), nullptr);
    EXPECT_EQ(defs.getFromName(String()), nullptr);
    EXPECT_TRUE(defs.hasColorDef(u"TITLESCOLOR"));
    EXPECT_FALSE(defs.hasColorDef(u"Other"));

    // An exact entry wins over an earlier definition that matches only ignoring case.
    auto lower = defs.add(u"titlescolor");
    EXPECT_EQ(defs.getFromName(u"titlescolor"), lower);
    EXPECT_EQ(defs.getFromName(u"TitlesColor"), titles);
    EXPECT_EQ(defs.getFromName(u"TITLESCOLOR"), titles); // scan: first in list order

    EXPECT_EQ(defs.getColorStringFromName(u"TitlesColor", u"Dark"), u"#FFFFFF");
    // A missing definition gives the empty text, so callers need no null check on a definition
    // first.
    EXPECT_EQ(defs.getColorStringFromName(u"Missing", u"Dark"), u"");

    // Ignoring case is Unicode's full folding, and the first in list order follows every change
    // of the list.
    auto street = defs.add(u"Straße");
    // Full folding turns "ß" into "ss", so names of different length can match. A comparison
    // character by character would miss this one.
    EXPECT_EQ(defs.getFromName(u"STRASSE"), street);
    EXPECT_EQ(defs.getFromName(u"STRAẞE"), street);
    auto front = std::make_shared<ColorDef>(u"TITLESCOLOR");
    // Inserted at position 0, this definition comes before titles for a spelling that neither has
    // exactly. Removing it must hand the answer back to titles.
    defs.add(0, front);
    EXPECT_EQ(defs.getFromName(u"Titlescolor"), front);
    defs.removeAt(0);
    EXPECT_EQ(defs.getFromName(u"Titlescolor"), titles);
    EXPECT_EQ(defs.getFromName(u"#FF0000"), nullptr);
}

// The value is returned as it stands, "PrimaryColor" and not "#123456". Following the name further
// is left to resolveColorToHex.
TEST(ColorDefsTest, ColourStringFromNameIsOneLevel) {
    ColorDefs defs(u"main");
    defs.add(u"PrimaryColor")->addColorMapping(u"Normal", u"#123456");
    defs.add(u"BarColor")->addColorMapping(u"Normal", u"PrimaryColor");
    EXPECT_EQ(defs.getColorStringFromName(u"BarColor", u"Normal"), u"PrimaryColor");
}

TEST(ColorDefsTest, AddingOneNameTwiceKeepsBothAndTheSecondWins) {
    ColorDefs defs(u"main");
    defs.add(u"Link")->addColorMapping(u"Normal", u"#111111");
    auto second = defs.add(u"Link");
    second->addColorMapping(u"Normal", u"#222222");
    EXPECT_EQ(defs.size(), 2);
    EXPECT_EQ(defs.getFromName(u"Link"), second);
    // Both definitions would fill the same key of the map; the later one stays, which agrees with
    // getFromName.
    EXPECT_EQ(defs.getResolvedColorMap(u"Normal")->at(u"Link"), u"#222222");
}

TEST(ColorDefsTest, ResolvedMapIsCachedPerThemeUntilTheSetChanges) {
    ColorDefs defs(u"main");
    auto titles = addTitlesColor(defs);
    defs.add(u"  ")->addColorMapping(u"Dark", u"#333333"); // blank names are left out

    // A blank theme gives an empty map although TitlesColor has colours to fall back on, and u""
    // and u" " do not share one map object.
    auto blank = defs.getResolvedColorMap(u"");
    EXPECT_TRUE(blank->empty());
    EXPECT_NE(blank, defs.getResolvedColorMap(u" "));

    auto dark = defs.getResolvedColorMap(u"Dark");
    // The set has two definitions, but the one with a blank name is not in the map.
    EXPECT_EQ(dark->size(), 1u);
    EXPECT_EQ(dark->at(u"TitlesColor"), u"#FFFFFF");
    // The maps are compared as pointers: the same object means the answer came from the cache.
    EXPECT_EQ(dark, defs.getResolvedColorMap(u"Dark"));
    EXPECT_NE(dark, defs.getResolvedColorMap(u"dark")); // keyed by the exact theme name

    // Changing a colour leaves the cached map as it was, until the cache is emptied.
    titles->updateColorMapping(u"Dark", u"#EEEEEE");
    EXPECT_EQ(defs.getResolvedColorMap(u"Dark")->at(u"TitlesColor"), u"#FFFFFF");
    defs.rebuildLookup();
    auto rebuilt = defs.getResolvedColorMap(u"Dark");
    // dark is still held at this point, so its address cannot be reused and unequal pointers
    // really mean a new map.
    EXPECT_NE(rebuilt, dark);
    EXPECT_EQ(rebuilt->at(u"TitlesColor"), u"#EEEEEE");
    EXPECT_EQ(dark->at(u"TitlesColor"), u"#FFFFFF"); // a holder keeps its own map alive

    // Adding a definition empties the cache without a call to rebuildLookup. "Extra" has no
    // mappings and is still listed, with an empty colour.
    defs.add(u"Extra");
    auto afterAdd = defs.getResolvedColorMap(u"Dark");
    EXPECT_NE(afterAdd, rebuilt);
    EXPECT_EQ(afterAdd->at(u"Extra"), u"");
}

TEST(ColorDefsTest, RemoveUnusedColorDefsRemovesEveryNameNotListedExactly) {
    ColorDefs defs(u"main");
    auto a = defs.add(u"A");
    defs.add(u"B");
    defs.add(u"a");
    auto map = defs.getResolvedColorMap(u"Normal");

    // "A" and "a" have to be listed separately, as names are compared exactly here although
    // lookups may ignore case.
    defs.removeUnusedColorDefs({String(u"A"), String(u"B"), String(u"a")});
    EXPECT_EQ(defs.size(), 3);
    EXPECT_EQ(defs.getResolvedColorMap(u"Normal"), map); // nothing removed: cache kept

    // Removes "B" and "a" together. This changes the set, so the cached map must go as well.
    defs.removeUnusedColorDefs({String(u"A")});
    ASSERT_EQ(defs.size(), 1);
    EXPECT_EQ(defs.get(0), a);
    EXPECT_EQ(defs.getFromName(u"B"), nullptr);
    EXPECT_EQ(defs.getFromName(u"a"), a); // now found by the case-insensitive scan
    EXPECT_NE(defs.getResolvedColorMap(u"Normal"), map);
    EXPECT_EQ(defs.getResolvedColorMap(u"Normal")->count(u"B"), 0u);
}

TEST(ColorDefsTest, ListRemovalAndClearKeepLookupAndCacheInStep) {
    ColorDefs defs(u"books");
    auto first = defs.add(u"Gold");
    first->addColorMapping(u"Normal", u"#111111");
    auto second = defs.add(u"Gold");
    second->addColorMapping(u"Normal", u"#222222");
    defs.add(u"Silver");
    auto map = defs.getResolvedColorMap(u"Normal");

    // The exact lookup has to fall back to the remaining "Gold" at position 0, not lose the name,
    // and the cached "#222222" must not survive.
    defs.removeAt(1); // the second "Gold", the lookup's entry
    EXPECT_EQ(defs.getFromName(u"Gold"), first);
    EXPECT_EQ(defs.getResolvedColorMap(u"Normal")->at(u"Gold"), u"#111111");
    EXPECT_NE(defs.getResolvedColorMap(u"Normal"), map);

    auto silver = defs.getFromName(u"Silver");
    // remove takes a raw pointer; the shared pointer in silver keeps the definition alive through
    // the call.
    ASSERT_TRUE(defs.remove(silver.get()));
    EXPECT_EQ(defs.getFromName(u"Silver"), nullptr);

    defs.clear();
    EXPECT_TRUE(defs.isEmpty());
    EXPECT_EQ(defs.getFromName(u"Gold"), nullptr);
    EXPECT_TRUE(defs.getResolvedColorMap(u"Normal")->empty());

    // A null definition is refused with an exception when it is added, so lookups need not expect
    // one in the list.
    EXPECT_THROW(defs.add(ColorDefs::Ptr()), common::NullPointerException);
}

// A value is followed from definition to definition until it is a hex colour or no definition
// carries it; in the second case the CSS colour names are tried. "BarColor" gives "PrimaryColor",
// which gives "#3F51B5", upper-cased when it was stored.
TEST(ColorDefsTest, ResolveColorToHexFollowsChainsToHex) {
    ColorDefs defs(u"main");
    defs.add(u"PrimaryColor")->addColorMapping(u"Normal", u"#3f51b5");
    defs.add(u"BarColor")->addColorMapping(u"Normal", u"PrimaryColor");
    defs.add(u"TextColor")->addColorMapping(u"Normal", u"navy");
    // Looking up "white" finds this definition ignoring case, and its value leads straight back to
    // it. That direct return ends the chain and the CSS name decides. "Self" takes the same way
    // but is no CSS colour, so it gives the empty text.
    defs.add(u"White")->addColorMapping(u"Normal", u"white"); // differs from its name in case only
    defs.add(u"Self")->addColorMapping(u"Normal", u"Self");
    defs.add(u"Empty");
    defs.add(u"Unknown")->addColorMapping(u"Normal", u"NoSuchColour");

    struct Case {
        String value;
        const char16_t* hex;
    };
    const Case cases[] = {
        {String(u"#000080"), u"#000080"},
        {String(u"#abc"), u"#abc"},          // final as it is
        {String(u"BarColor"), u"#3F51B5"},   // two definitions deep
        {String(u"barcolor"), u"#3F51B5"},   // found ignoring case
        {String(u"TextColor"), u"#000080"},  // a definition naming a CSS colour
        {String(u"white"), u"#FFFFFF"},      // the definition "White" gives "white" again
        {String(u"Self"), u""},              // names itself: not a CSS colour either
        {String(u"Empty"), u""},             // no colour in any theme
        {String(u"Unknown"), u""},
        {String(u"NoSuchColour"), u""},
        {String(u"Silver"), u"#C0C0C0"},     // no definition, a CSS colour
        {String(u""), u""},
    };
    for (const auto& c : cases) EXPECT_EQ(defs.resolveColorToHex(c.value, u"Normal"), c.hex) << c.value;

    // Blank and null values come back as they were given, which differs from the empty text given
    // for a name that cannot be resolved.
    EXPECT_EQ(defs.resolveColorToHex(String(u"  "), u"Normal"), u"  "); // blank: unchanged
    EXPECT_TRUE(defs.resolveColorToHex(String(), u"Normal").isNull());
}

// A longer circle gives the empty text even where a CSS name is part of it. "Red" leads to
// "Crimson", "Accent" and "red", which was already followed, so the CSS value of red is not used,
// unlike a definition that names itself directly.
TEST(ColorDefsTest, ResolveColorToHexStopsAtANameAlreadyFollowed) {
    ColorDefs defs(u"main");
    // Two names naming each other.
    defs.add(u"Ping")->addColorMapping(u"Normal", u"Pong");
    defs.add(u"Pong")->addColorMapping(u"Normal", u"Ping");
    // Three names in a circle, one of them also a CSS colour name.
    defs.add(u"Red")->addColorMapping(u"Normal", u"Crimson");
    defs.add(u"Crimson")->addColorMapping(u"Normal", u"Accent");
    defs.add(u"Accent")->addColorMapping(u"Normal", u"red");
    // A chain that runs into the circle.
    defs.add(u"Entry")->addColorMapping(u"Normal", u"Ping");
    // Circular only in another theme.
    defs.add(u"DarkOnly")->addColorMapping(u"Normal", u"#101010");
    // The last position holds the "DarkOnly" just added, so this line has to come before the next
    // add.
    defs.get(defs.size() - 1)->addColorMapping(u"Dark", u"DarkOnly2");
    defs.add(u"DarkOnly2")->addColorMapping(u"Dark", u"DarkOnly");

    for (const char16_t* name : {u"Ping", u"Pong", u"Red", u"Crimson", u"Accent", u"Entry", u"RED"}) {
        EXPECT_EQ(defs.resolveColorToHex(String(name), u"Normal"), u"") << String(name);
    }
    // Names followed are judged in the asked theme: in "Normal" the first step already gives hex,
    // while in "Dark" the chain runs from DarkOnly to DarkOnly2 and back.
    EXPECT_EQ(defs.resolveColorToHex(String(u"DarkOnly"), u"Normal"), u"#101010");
    EXPECT_EQ(defs.resolveColorToHex(String(u"DarkOnly"), u"Dark"), u"");
}
