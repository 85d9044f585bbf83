/*
 * Pins down how a Translations list keeps its entries in order beside an index from language to
 * entry, and how its lookups choose between the two. Most tests build a list with makeList, which
 * files each pair in the index as it is added, then ask by language, change the list and ask
 * again. The index answers the latest entry of a language, while a scan of the list answers the
 * first. A null language or "default" may reach a default entry by that scan; an ordinary language
 * may not. Several expectations tell a null text from an empty one, so the two must not be
 * swapped.
 */
#include "common/config/Translations.h"

#include <gtest/gtest.h>

#include <memory>

using common::String;
using common::Translation;
using common::Translations;

namespace {

/// A list made of (language, text) pairs added in order; nullptr stands for null.
Translations makeList(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries) {
    // Uses add(language, text), so each entry also enters the index. A null pointer becomes a null
    // String while u"" stays an empty one, a difference the tests below depend on.
    Translations list;
    for (const auto& [language, text] : entries) list.add(String(language), String(text));
    return list;
}

} // namespace

// A null language, one of ordinary whitespace and "default" in any case all mark the default
// entry.
TEST(TranslationTest, DefaultEntryIsBlankOrDefaultInAnyCase) {
    EXPECT_TRUE(Translation(String(), u"x").isDefault());
    EXPECT_TRUE(Translation(u" \t", u"x").isDefault());
    EXPECT_TRUE(Translation(u"Default", u"x").isDefault());
    EXPECT_TRUE(Translation(u"DEFAULT", u"x").isDefault());
    EXPECT_FALSE(Translation(u"en", u"x").isDefault());
    EXPECT_FALSE(Translation(u"\u00A0", u"x").isDefault()); // no-break space is content

    // The text starts as null, and append must treat that as nothing to keep: null, then "a", then
    // "ab".
    Translation entry(u"en", String());
    entry.append(u"a");
    entry.append(u"b");
    EXPECT_EQ(entry.getText(), u"ab");
}

// add never replaces: the second "fr" becomes a new entry and takes over the index place, while
// getFirstText still goes by list order and answers "a".
TEST(TranslationsTest, AddKeepsBothEntriesAndIndexesTheLaterOne) {
    Translations list = makeList({{u"fr", u"a"}, {u"fr", u"b"}});
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.getString(u"fr"), u"b");
    EXPECT_EQ(list.getFirstText(), u"a");

    // The entry changed is the one the index holds, at position 1. The earlier "fr" keeps "a", and
    // since the language was found nothing is appended.
    list.addOrModify(u"fr", u"c");
    EXPECT_EQ(list.get(0)->getText(), u"a");
    EXPECT_EQ(list.get(1)->getText(), u"c");
    EXPECT_EQ(list.size(), 2);
}

TEST(TranslationsTest, IndexAnswersAlikeForFewAndManyLanguages) {
    // A few entries are looked up by a walk over the index, more by hashing: both must answer
    // the later entry of a repeated language, the exact language only, and follow a move.
    for (int count = 1; count <= 8; ++count) {
        // Names the list length in a failure message, which tells whether the walk or the hashing
        // gave the wrong answer.
        SCOPED_TRACE(count);
        Translations list;
        for (int i = 0; i < count; ++i) list.add(u"l" + String::number(i), u"t" + String::number(i));
        auto later = list.add(u"l0", u"again");
        EXPECT_EQ(list.getTranslation(u"l0"), later);
        // With count 1 the last language is l0 itself, which was just added again, so "again" is
        // expected. With count 3 it is l2 and its text t2.
        EXPECT_EQ(list.getString(u"l" + String::number(count - 1)), count == 1 ? u"again" : u"t" + String::number(count - 1));
        EXPECT_TRUE(list.getString(u"L0").isNull());
        EXPECT_TRUE(list.getString(u"l" + String::number(count)).isNull());
        // Two entries have the language l0 here. The one the index holds is renamed, so "moved"
        // answers "again" and not "t0".
        list.changeLanguage(u"l0", u"moved");
        EXPECT_EQ(list.getString(u"moved"), u"again");
    }
}

// A missing language answers null even when the list has a near match or a default entry. Falling
// back is the work of getStringForLanguageOrDefaultOrFirst.
TEST(TranslationsTest, LookupIsExactWithoutLanguageFallback) {
    Translations list = makeList({{u"pt", u"p"}, {u"en", u"e"}, {u"default", u"d"}});
    EXPECT_TRUE(list.getString(u"pt-BR").isNull());
    EXPECT_TRUE(list.getString(u"EN").isNull());
    EXPECT_TRUE(list.getString(u"de").isNull()); // an ordinary language never finds the default
    EXPECT_FALSE(list.hasTranslation(u"de"));
    EXPECT_EQ(list.getString(u"en"), u"e");
}

TEST(TranslationsTest, NullOrDefaultFindsTheFirstDefaultEntry) {
    // Both u"" and u"Default" count as default entries; the scan takes the one that stands
    // earlier, here "empty" at position 1.
    Translations list = makeList({{u"en", u"e"}, {u"", u"empty"}, {u"Default", u"cap"}});
    EXPECT_EQ(list.getString(String()), u"empty");
    EXPECT_EQ(list.getString(u"default"), u"empty"); // not indexed under "default": the scan finds it

    // The index holds this entry under "Default", so the exact key "default" misses, and the scan,
    // which ignores case, finds it.
    Translations capitalised = makeList({{u"en", u"e"}, {u"Default", u"cap"}});
    EXPECT_EQ(capitalised.getString(u"default"), u"cap");

    // The empty language is found through the index only.
    Translations empty = makeList({{u"", u"x"}});
    EXPECT_EQ(empty.getString(u""), u"x");
    // After initLookup the index no longer answers for u"", and that language has no scan to fall
    // back on. A null language still reaches the same entry by the scan.
    empty.initLookup();
    EXPECT_TRUE(empty.getString(u"").isNull());
    EXPECT_EQ(empty.getString(String()), u"x");
}

// Adding a ready-made entry puts it in the list without an index place, unlike add(language,
// text), which does both.
TEST(TranslationsTest, PlainListAppendIsFoundByScanOnly) {
    Translations list;
    list.add(std::make_shared<Translation>(u"fr", u"plain"));
    list.add(u"fr", u"indexed");
    // The index is asked before the list, so the indexed entry at position 1 hides the plain one
    // at position 0.
    EXPECT_EQ(list.getString(u"fr"), u"indexed");
    list.initLookup();
    EXPECT_EQ(list.getString(u"fr"), u"plain"); // the scan finds the first
}

// add and getTranslation hand out the stored entry itself, so a change made through the pointer
// shows in the next lookup without filing the entry again.
TEST(TranslationsTest, ReturnedEntryIsTheStoredOne) {
    Translations list;
    auto entry = list.add(u"en", u"a");
    entry->append(u"b");
    EXPECT_EQ(list.getString(u"en"), u"ab");
    list.getTranslation(u"en")->setText(u"c");
    EXPECT_EQ(list.getString(u"en"), u"c");
}

TEST(TranslationsTest, TextForLanguageFallsBackToDefaultThenFirstText) {
    // The order is the asked language, then the default entry. "de" is missing, so "d" wins
    // although "en" stands first in the list.
    Translations withDefault = makeList({{u"en", u"e"}, {u"default", u"d"}});
    EXPECT_EQ(withDefault.getStringForLanguageOrDefaultOrFirst(u"de"), u"d");

    // Without a default entry the first text that is not blank is taken: "en" is empty and passed
    // over, "fr" gives "f".
    Translations noDefault = makeList({{u"en", u""}, {u"fr", u"f"}});
    EXPECT_EQ(noDefault.getStringForLanguageOrDefaultOrFirst(u"de"), u"f");

    // An entry for the asked language wins even with an empty text. The fallback is for a missing
    // entry, not for a missing text.
    Translations emptyGerman = makeList({{u"de", u""}, {u"fr", u"f"}});
    EXPECT_EQ(emptyGerman.getStringForLanguageOrDefaultOrFirst(u"de"), u"");

    // A blank text is not handed out as a last resort: the answer is the empty text rather than
    // the two spaces, and it is not null.
    Translations none = makeList({{u"en", u"  "}});
    EXPECT_EQ(none.getStringForLanguageOrDefaultOrFirst(u"de"), u"");
    EXPECT_FALSE(none.getStringForLanguageOrDefaultOrFirst(u"de").isNull());
}

TEST(TranslationsTest, AddOrModifyDefaultFilesTheDefaultEntry) {
    Translations list;
    // The first call finds no default entry and adds one under exactly "default". The second finds
    // that entry and changes its text, so the size stays at 1.
    list.addOrModifyDefault(u"one");
    list.addOrModifyDefault(u"two");
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.get(0)->getLanguage(), u"default");
    EXPECT_EQ(list.getString(String()), u"two");
}

TEST(TranslationsTest, TextTests) {
    struct Case {
        const char16_t* language;
        const char16_t* text;
        bool hasText;
        bool hasLocalizedText;
    };
    // hasText asks for a text that is not blank. hasLocalizedText asks in addition for a language
    // that is not null and not exactly "default", a narrower test than isDefault, which also
    // accepts blank languages and "Default".
    const Case cases[] = {
        {u"", u"x", true, true},         // empty language is present and not "default"
        {u"Default", u"x", true, true},  // only exactly "default" is excluded
        {u"default", u"x", true, false},
        {nullptr, u"x", true, false},
        {u"en", u" ", false, false},
        {u"en", nullptr, false, false},
    };
    for (const auto& c : cases) {
        Translations list = makeList({{c.language, c.text}});
        SCOPED_TRACE(String(c.language));
        EXPECT_EQ(list.hasText(), c.hasText);
        EXPECT_EQ(list.hasLocalizedText(), c.hasLocalizedText);
    }

    Translations list = makeList({{u"en", u"Book"}, {u"fr", u" "}});
    // hasText with an argument compares the whole text exactly, while containsTextIgnoreCase looks
    // for a part in any case: "OO" is found inside "Book". A null search text matches nothing.
    EXPECT_TRUE(list.hasText(u"Book"));
    EXPECT_FALSE(list.hasText(u"book"));
    EXPECT_FALSE(list.hasText(u" ")); // blank texts never match
    EXPECT_TRUE(list.containsTextIgnoreCase(u"OO"));
    EXPECT_FALSE(list.containsTextIgnoreCase(String()));
}

// getFirstString takes the first entry as it is, blank or null; getFirstText goes on to the first
// text that is not blank.
TEST(TranslationsTest, FirstStringKeepsABlankFirstEntry) {
    Translations list = makeList({{u"en", u""}, {u"fr", u"f"}});
    EXPECT_EQ(list.getFirstString(), u"");
    EXPECT_EQ(list.getFirstText(), u"f");
    // A list without entries gives the empty text, whereas a first entry whose text is null gives
    // null.
    EXPECT_EQ(Translations().getFirstString(), u"");
    Translations nullFirst = makeList({{u"en", nullptr}});
    EXPECT_TRUE(nullFirst.getFirstString().isNull());
}

TEST(TranslationsTest, DeleteTranslationLeavesListAndIndex) {
    Translations list = makeList({{u"en", u"e"}, {u"", u"blank"}, {u"fr", u"f"}});
    // The entry removed is the u"" one at position 1. It must leave both the list and the index,
    // as u"" is looked up through the index and null through the scan.
    list.deleteTranslation(String()); // the first default entry
    EXPECT_EQ(list.size(), 2);
    EXPECT_FALSE(list.hasTranslation(u""));
    EXPECT_FALSE(list.hasTranslation(String()));

    list.deleteTranslation(u"fr");
    EXPECT_FALSE(list.hasTranslation(u"fr"));
    list.deleteTranslation(u"de"); // nothing to delete
    EXPECT_EQ(list.size(), 1);

    // A removal through the plain list operations also leaves the index.
    list.removeAt(0);
    EXPECT_FALSE(list.hasTranslation(u"en"));
}

// The entry keeps its position in the list, and the index answers for the new language and no
// longer for the old one.
TEST(TranslationsTest, ChangeLanguageMovesTheIndexPlace) {
    Translations list = makeList({{u"pt", u"p"}, {u"en", u"e"}});
    list.changeLanguage(u"pt", u"pt-BR");
    EXPECT_EQ(list.getString(u"pt-BR"), u"p");
    EXPECT_FALSE(list.hasTranslation(u"pt"));
    EXPECT_EQ(list.get(0)->getLanguage(), u"pt-BR");
}

TEST(TranslationsTest, CopiesAreDeepAndRebuildTheIndex) {
    Translations source = makeList({{u"en", u"e"}, {u"fr", u"f"}});
    Translations copy(source);
    // A copy sharing its entries with the source would change the source here too.
    copy.getTranslation(u"en")->setText(u"changed");
    EXPECT_EQ(source.getString(u"en"), u"e");
    EXPECT_EQ(copy.getString(u"fr"), u"f");

    // Clearing the target before reading the source would lose everything in this case. A null
    // source, by contrast, empties the list.
    copy.copyFrom(&copy); // a copy onto itself keeps the entries
    EXPECT_EQ(copy.size(), 2);
    copy.copyFrom(nullptr);
    EXPECT_TRUE(copy.isEmpty());

    Translations assigned;
    assigned = source;
    EXPECT_TRUE(assigned.equals(source));
}

TEST(TranslationsTest, EqualityComparesTextsLanguageByLanguage) {
    Translations enFr = makeList({{u"en", u"a"}, {u"fr", u"b"}});
    Translations frEn = makeList({{u"fr", u"b"}, {u"en", u"a"}});
    // Each language is looked up in the other list, so the order of the entries does not count.
    EXPECT_TRUE(enFr.equals(frEn));

    Translations lower = makeList({{u"en", u"a"}});
    Translations upper = makeList({{u"EN", u"a"}});
    EXPECT_FALSE(lower.equals(upper));

    // Both entries of enFr are found with equal texts in the longer list, so the sizes have to be
    // compared as well.
    Translations longer = makeList({{u"en", u"a"}, {u"fr", u"b"}, {u"de", u"c"}});
    EXPECT_FALSE(enFr.equals(longer));

    // Two null texts are equal, but a null text and an empty one are not.
    Translations nullTexts = makeList({{u"en", nullptr}});
    EXPECT_TRUE(nullTexts.equals(makeList({{u"en", nullptr}})));
    EXPECT_FALSE(nullTexts.equals(makeList({{u"en", u""}})));

    // The other list's lookup rules apply, so equality is not symmetric here.
    Translations emptyLanguage = makeList({{u"", u"x"}});
    Translations defaultLanguage = makeList({{u"default", u"x"}});
    // Asked for u"", the other list consults its index alone and finds nothing. Asked for
    // "default", it goes on to the scan, which accepts the u"" entry.
    EXPECT_FALSE(emptyLanguage.equals(defaultLanguage));
    EXPECT_TRUE(defaultLanguage.equals(emptyLanguage));
}
