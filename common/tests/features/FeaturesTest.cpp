/*
 * Exercises the feature list together with its lookup by name. The list keeps every entry in
 * order, duplicates included, while a map beside it remembers the last one added under a name; a
 * lookup that misses the map walks the list from the front. Many tests therefore change the list
 * in one way and then ask by name, to show that the two still agree. The rest cover typed values
 * and defaults, query strings, copying and comparison.
 */
#include "common/features/Features.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using common::Feature;
using common::Features;
using common::String;

namespace {

// Shared by most tests; lower case matters, since lookup is exact.
const String kSearch(u"search");

/// "name=value" of every feature in list order, for comparing whole lists at once.
std::vector<std::string> listed(const Features& features) {
    std::vector<std::string> out;
    for (const auto& feature : features) {
        // A null value is shown as <null>, so it stays distinct from an empty one, which leaves
        // nothing after the equals sign.
        out.push_back(feature->getName().toUtf8() + "=" +
                      (feature->getValue().isNull() ? "<null>" : feature->getValue().toUtf8()));
    }
    return out;
}

using Listing = std::vector<std::string>;

} // namespace

TEST(FeaturesTest, DuplicatesStayInTheListAndLookupAnswersTheLastAdded) {
    Features features;
    auto first = features.add(kSearch, String(u"true"));
    auto second = features.add(kSearch, String(u"false"));
    EXPECT_EQ(features.size(), 2);
    // Compares pointers, so it proves which of the two objects is found and not merely that the
    // values match.
    EXPECT_EQ(features.get(kSearch), second);
    EXPECT_FALSE(features.getBooleanValue(kSearch));
    EXPECT_EQ(features.getValue(kSearch), u"false");
    EXPECT_TRUE(features.featureExists(kSearch));

    // The stored text must be "on". C++ ranks a pointer-to-bool conversion above a conversion to a
    // class, so a literal taken for a bool would have stored "true" instead.
    features.addOrModify(kSearch, u"on");
    EXPECT_EQ(first->getValue(), u"true") << "only the feature that get() finds changes";
    EXPECT_EQ(second->getValue(), u"on");

    // Removal takes one feature, the one get() returns, so the older duplicate survives and
    // becomes the answer. Clearing a name completely takes one call per duplicate.
    features.removeFeature(kSearch);
    EXPECT_EQ(listed(features), (Listing{"search=true"}));
    EXPECT_EQ(features.get(kSearch), first) << "found again by the list walk";
    EXPECT_TRUE(features.hasFeature(kSearch));

    features.removeFeature(kSearch);
    EXPECT_TRUE(features.isEmpty());
    EXPECT_FALSE(features.featureExists(kSearch));
    features.removeFeature(kSearch); // missing: nothing happens
    EXPECT_TRUE(features.isEmpty());
}

TEST(FeaturesTest, LookupAnswersAlikeForFewAndManyFeatures) {
    // A few features are looked up by a walk over the map, more by hashing: both must answer
    // the last added of a name, exact names only, and forget a removed one.
    for (int count = 1; count <= 8; ++count) {
        SCOPED_TRACE(count);
        Features features;
        for (int i = 0; i < count; ++i) features.add(u"f" + String::number(i), String::number(i));
        // Adds f0 a second time at the end. For a count of 3 the list is f0, f1, f2, f0, and get()
        // must skip the first entry.
        auto later = features.add(String(u"f0"), String(u"again"));
        EXPECT_EQ(features.get(String(u"f0")), later);
        // With a count of 1 the last numbered name is f0 itself, whose newest value is "again";
        // for larger counts it is a name added once.
        EXPECT_EQ(features.getValue(u"f" + String::number(count - 1)), count == 1 ? u"again" : String::number(count - 1));
        EXPECT_EQ(features.get(String(u"F0")), nullptr);
        EXPECT_EQ(features.get(u"f" + String::number(count)), nullptr);
        // The removal takes the feature that get() finds: a name added twice is there once more.
        features.removeFeature(u"f" + String::number(count - 1));
        // Only for a count of 1 was the removed name there twice, so only then does it still
        // exist.
        EXPECT_EQ(features.featureExists(u"f" + String::number(count - 1)), count == 1);
    }
}

TEST(FeaturesTest, LookupIsExactAndFallsBackToTheFirstInTheList) {
    Features features;
    features.add(kSearch, String(u"1"));
    features.add(kSearch, String(u"2"));
    // Neither letter case nor a trailing space is forgiven, and a null name finds nothing.
    EXPECT_EQ(features.get(String(u"Search")), nullptr);
    EXPECT_EQ(features.get(String(u"search ")), nullptr);
    EXPECT_EQ(features.get(String()), nullptr);

    // Without its map the list answers with the first feature of the name.
    features.initLookup();
    // With the map emptied the answer turns from "2" to "1", because the walk starts at the front.
    // Calling initLookup on a filled list thus changes results wherever a name is repeated.
    EXPECT_EQ(features.getValue(kSearch), u"1");

    // Features put in through the general list operations are found by the walk too.
    features.add(std::make_shared<Feature>(String(u"pinch-zoom"), String(u"yes")));
    EXPECT_TRUE(features.hasFeature(String(u"pinch-zoom")));
}

TEST(FeaturesTest, GeneralRemovalAlsoLeavesTheLookup) {
    Features features;
    features.add(kSearch, String(u"first"));
    features.add(kSearch, String(u"second"));
    // Removing by position must also drop the map's entry for that object; otherwise the lookup
    // would go on answering "second" for a feature no longer in the list.
    features.removeAt(1);
    EXPECT_EQ(features.getValue(kSearch), u"first");

    auto renamed = features.add(String(u"old"), String(u"x"));
    // The map was filled under "old" and is not told of the new name. Removal therefore can't rely
    // on the feature's current name to find the entry; it has to be gone under "old" too.
    renamed->setName(String(u"new"));
    features.remove(renamed.get());
    EXPECT_EQ(features.get(String(u"old")), nullptr);

    // Clearing the list must empty the map as well, or get() would still hand out a feature that
    // was removed.
    features.clear();
    EXPECT_EQ(features.get(kSearch), nullptr);
}

TEST(FeaturesTest, HasFeatureFollowsTheFeatureTruthRule) {
    Features features;
    EXPECT_FALSE(features.hasFeature(kSearch));
    EXPECT_FALSE(features.getBooleanValue(kSearch));
    // The word true counts in any letter case, but on and yes only in lower case, which is why
    // Yes, YES and On stand in the false group below.
    for (const char16_t* value : {u"TRUE", u"True", u"true", u"1", u"on", u"yes"}) {
        // The first call finds no entry and creates one; the later calls rewrite it, so the size
        // is still 1 at the end.
        features.setValue(kSearch, String(value));
        EXPECT_TRUE(features.hasFeature(kSearch)) << String(value);
    }
    for (const char16_t* value : {u"false", u"0", u"Yes", u"YES", u"On", u""}) {
        features.setValue(kSearch, String(value));
        EXPECT_FALSE(features.hasFeature(kSearch)) << String(value);
    }
    // A feature that is present with a null value counts as off, just like a missing one.
    features.setValue(kSearch, String());
    EXPECT_FALSE(features.hasFeature(kSearch));
    EXPECT_EQ(features.size(), 1) << "setValue modifies, it never appends";
}

TEST(FeaturesTest, BooleanSettersModifyOrAdd) {
    Features features;
    features.setBooleanValue(kSearch, true);
    EXPECT_EQ(features.getValue(kSearch), u"true");
    // Text is read as yes/no by the general text rule, not the feature rule.
    struct Case {
        const char16_t* text;
        const char16_t* stored;
    };
    const Case cases[] = {{u"YES", u"true"}, {u"True", u"true"}, {u"on", u"false"},
                          {u"1", u"false"},  {u"", u"false"},    {nullptr, u"false"}};
    for (const auto& c : cases) {
        // Starts each case from "true", so an expected "false" proves that the text was really
        // read and written.
        features.setBooleanValue(kSearch, true);
        // The text is not stored as given but reduced to "true" or "false". YES becomes "true"
        // here although the feature rule would reject it, and "on" becomes "false" although that
        // rule would accept it.
        features.setBooleanValue(kSearch, String(c.text));
        EXPECT_EQ(features.getValue(kSearch), c.stored) << String(c.text);
    }
    features.addOrModify(String(u"pinch-zoom"), false);
    EXPECT_EQ(listed(features), (Listing{"search=false", "pinch-zoom=false"}));
}

TEST(FeaturesTest, IntegerAndFloatValuesWithDefaults) {
    Features features;
    const String duration(u"splash-screen-duration");
    // The default stands in for a missing feature only. Once the name exists, text that is no
    // number gives 0 and not 480, as the "word" and empty cases below show.
    EXPECT_EQ(features.getIntegerValue(duration, 480), 480);
    EXPECT_EQ(features.getIntegerValue(duration), 0);
    struct Case {
        const char16_t* value;
        std::int32_t expected;
    };
    for (const Case& c : {Case{u"word", 0}, Case{u"12", 12}, Case{u" 12", 0}, Case{u"", 0}}) {
        features.setValue(duration, String(c.value));
        EXPECT_EQ(features.getIntegerValue(duration, 480), c.expected) << String(c.value);
    }

    features.setIntegerValue(duration, -3);
    EXPECT_EQ(features.getValue(duration), u"-3");
    features.add(String(u"text-size-min"), 14);
    EXPECT_EQ(features.getValue(String(u"text-size-min")), u"14");

    const String speed(u"audio-speed");
    EXPECT_EQ(features.getFloatValue(speed), 0.0f);
    features.setFloatValue(speed, 1.0f);
    EXPECT_EQ(features.getValue(speed), u"1.0");
    features.setFloatValue(speed, 1.25f);
    EXPECT_EQ(features.getFloatValue(speed), 1.25f);
    // Order shows that setting an existing name keeps its place, while a new name goes to the end.
    EXPECT_EQ(listed(features), (Listing{"splash-screen-duration=-3", "text-size-min=14", "audio-speed=1.25"}));
}

TEST(FeaturesTest, TextValuesDistinguishMissingFromEmptyAndNull) {
    Features features;
    const String name(u"share-apple-id");
    // A missing name reads as an empty, non-null text, so getValue alone can't tell it from a
    // feature stored with "".
    EXPECT_EQ(features.getValue(name), u"");
    EXPECT_FALSE(features.getValue(name).isNull());
    EXPECT_EQ(features.getValueOrDefault(name, String(u"fallback")), u"fallback");

    features.add(name, String(u""));
    EXPECT_EQ(features.getValueOrDefault(name, String(u"fallback")), u"");
    features.setValue(name, String());
    // The fallback depends on whether the name is present, not on what it holds: a stored null
    // comes back as null.
    EXPECT_TRUE(features.getValueOrDefault(name, String(u"fallback")).isNull());
    EXPECT_TRUE(features.getValue(name).isNull());
}

TEST(FeaturesTest, TimeOfAFeature) {
    Features features;
    const String name(u"reminder-time");
    // Only a missing feature gives no time at all. Text that is present always yields one: digits
    // are found inside other words, each part is clamped to its range, so 29:75 becomes 23:59, and
    // text without a time gives midnight.
    EXPECT_FALSE(features.getTime(name).has_value());
    features.setValue(name, String(u"at 07:30"));
    EXPECT_EQ(features.getTime(name), common::TimeOfDay(7, 30));
    features.setValue(name, String(u"29:75"));
    EXPECT_EQ(features.getTime(name), common::TimeOfDay(23, 59));
    features.setValue(name, String(u"soon"));
    EXPECT_EQ(features.getTime(name), common::TimeOfDay(0, 0));
}

TEST(FeaturesTest, QueryStringAddsEachCompletePairWithAdd) {
    struct Case {
        const char16_t* query;
        Listing expected;
    };
    // Parts are split at each ampersand, and a part with no equals sign is dropped, as "lonely"
    // and the empty part are. An empty name or value is kept. Nothing is decoded or trimmed: %20,
    // the plus sign and outer spaces stay as written.
    const Case cases[] = {
        {u"search=true&&pinch-zoom=false&lonely", {"search=true", "pinch-zoom=false"}},
        {u"k=1&k=2", {"k=1", "k=2"}},
        {u"a=b=c", {"a=b=c"}}, // checked below: the name is "a=b"
        {u"=v&n=", {"=v", "n="}},
        {u"a%20b=c+d&", {"a%20b=c+d"}},
        {u" x = y ", {" x = y "}},
        {u"", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        Features features;
        features.addFromQueryString(String(c.query));
        EXPECT_EQ(listed(features), c.expected) << String(c.query);
    }

    // The listing "a=b=c" would look the same whichever equals sign divides it, so the name is
    // asked for directly: the last one separates name from value. Repeated keys are appended, not
    // merged, so k answers "2".
    Features features;
    features.addFromQueryString(String(u"a=b=c&k=1&k=2"));
    ASSERT_NE(features.get(String(u"a=b")), nullptr);
    EXPECT_EQ(features.getValue(String(u"a=b")), u"c");
    EXPECT_EQ(features.getValue(String(u"k")), u"2");
}

TEST(FeaturesTest, CopiesOwnNewFeatureObjects) {
    Features source;
    source.add(kSearch, String(u"true"));
    source.add(kSearch, String(u"false"));
    source.add(String(u"audio-speed"), String());

    Features copy(source);
    EXPECT_EQ(listed(copy), listed(source));
    EXPECT_EQ(copy.getValue(kSearch), u"false") << "the lookup answers the last copy too";
    // Changing the copy must leave the source alone, which holds only if the feature objects
    // themselves are duplicated and not just the pointers to them.
    copy.setValue(kSearch, String(u"changed"));
    EXPECT_EQ(source.getValue(kSearch), u"false");
    EXPECT_NE(copy.get(0), source.get(0));

    Features assigned;
    assigned.add(String(u"gone"), String(u"1"));
    // Assignment replaces the former content, and the old name must vanish from the lookup as well
    // as from the list.
    assigned = source;
    EXPECT_EQ(listed(assigned), listed(source));
    EXPECT_FALSE(assigned.featureExists(String(u"gone")));

    Features& self = assigned;
    // An assignment that emptied its target before reading the source would lose everything here,
    // as both are the same object.
    assigned = self;
    EXPECT_EQ(listed(assigned), listed(source)) << "copying onto itself keeps the content";

    // Copying from no list leaves an empty one.
    assigned.copyFrom(nullptr);
    EXPECT_TRUE(assigned.isEmpty());
    EXPECT_FALSE(assigned.featureExists(kSearch));
}

TEST(FeaturesTest, EqualityComparesValuesByNameOverThisList) {
    // Builds a list from name and value pairs; a nullptr value gives a feature with a null value.
    auto make = [](std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
        Features features;
        for (const auto& [name, value] : pairs) features.add(String(name), String(value));
        return features;
    };
    Features base = make({{u"a", u"1"}, {u"b", nullptr}});
    Features same = make({{u"b", nullptr}, {u"a", u"1"}});
    EXPECT_TRUE(base.isEqual(&same)) << "order does not matter; null equals null";
    EXPECT_FALSE(base.isEqual(nullptr));

    Features otherValue = make({{u"a", u"1"}, {u"b", u""}});
    // Null and empty text are different values here, although both count as off.
    EXPECT_FALSE(base.isEqual(&otherValue));
    Features caseDiffers = make({{u"a", u"1"}, {u"B", nullptr}});
    EXPECT_FALSE(base.isEqual(&caseDiffers));
    Features longer = make({{u"a", u"1"}, {u"b", nullptr}, {u"c", u"3"}});
    // Every name of base is found in the longer list with the same value, so it is the differing
    // size that makes them unequal.
    EXPECT_FALSE(base.isEqual(&longer));

    // Only this list's names are checked, so with duplicates the test is one-sided.
    Features duplicates = make({{u"a", u"1"}, {u"a", u"1"}});
    Features distinct = make({{u"a", u"1"}, {u"b", u"2"}});
    // Both lists have two entries, and each "a" of the first finds a=1 in the second. The other
    // way round, "b" finds no partner, so swapping the operands changes the answer.
    EXPECT_TRUE(duplicates.isEqual(&distinct));
    EXPECT_FALSE(distinct.isEqual(&duplicates));
}
