#include "rizezivor/library/Glossary.h"

#include "common/text/String.h"
#include "rizezivor/library/GlossaryEntry.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>

namespace rizezivor {
namespace {

using common::String;

Glossary glossaryOf(std::initializer_list<const char16_t*> keywords) {
    Glossary glossary;
    for (const char16_t* keyword : keywords) glossary.addEntry(keyword);
    return glossary;
}

TEST(GlossaryTest, EmptyGlossaryFindsNothing) {
    Glossary glossary;
    EXPECT_TRUE(glossary.isEmpty());
    EXPECT_EQ(glossary.getEntry(String(u"Abba")), nullptr);
    EXPECT_EQ(glossary.getEntryIndex(String(u"Abba")), -1);
    EXPECT_EQ(glossary.getEntryElements(String(u"Abba")), nullptr);
    EXPECT_EQ(glossary.getEntry(0), nullptr);

    glossary.addEntry(u"Abba");
    EXPECT_FALSE(glossary.isEmpty());
    glossary.clear();
    EXPECT_TRUE(glossary.isEmpty());
    EXPECT_EQ(glossary.getEntryIndex(String(u"Abba")), -1);
    EXPECT_EQ(glossary.getEntry(0), nullptr);
}

// A pending builder runs once, at the first look-up of any kind, not before; its own look-ups see
// what it has made so far; a builder that throws keeps what it made.
TEST(GlossaryTest, APendingBuilderFillsTheEntriesAtTheFirstLookUpOnly) {
    using LookUp = std::function<bool(const Glossary&)>;
    const std::pair<const char*, LookUp> lookUps[] = {
        {"isEmpty", [](const Glossary& g) { return !g.isEmpty(); }},
        {"getEntry(index)", [](const Glossary& g) { return g.getEntry(1) != nullptr; }},
        {"getEntry(word)", [](const Glossary& g) { return g.getEntry(String(u"amen")) != nullptr; }},
        {"getEntryIndex", [](const Glossary& g) { return g.getEntryIndex(String(u"Amen")) == 1; }},
        {"getEntryElements", [](const Glossary& g) { return g.getEntryElements(String(u"Abba")) != nullptr; }},
    };
    for (const auto& [name, lookUp] : lookUps) {
        SCOPED_TRACE(name);
        Glossary glossary;
        int runs = 0;
        int seenInside = -2;
        glossary.setPendingBuilder([&] {
            ++runs;
            glossary.addEntry(u"Abba");
            seenInside = glossary.getEntryIndex(String(u"Abba"));
            glossary.addEntry(u"Amen");
        });
        EXPECT_EQ(runs, 0) << "nothing is built before it is asked for";
        EXPECT_TRUE(lookUp(glossary));
        EXPECT_TRUE(lookUp(glossary));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(seenInside, 0);
    }
    Glossary failing;
    failing.setPendingBuilder([&failing] {
        failing.addEntry(u"Abba");
        throw std::runtime_error("unreadable glossary book");
    });
    EXPECT_EQ(failing.getEntryIndex(String(u"Abba")), 0);
    EXPECT_FALSE(failing.isEmpty());
}

// A look-up on another thread while the builder runs waits for the whole glossary.
TEST(GlossaryTest, ALookUpDuringTheBuildWaitsForIt) {
    Glossary glossary;
    std::promise<void> building;
    std::promise<void> askedElsewhere;
    glossary.setPendingBuilder([&] {
        glossary.addEntry(u"Abba");
        building.set_value();
        askedElsewhere.get_future().wait();
        glossary.addEntry(u"Amen");
    });
    std::thread builder([&glossary] { EXPECT_FALSE(glossary.isEmpty()); });
    building.get_future().wait();
    std::future<int> other = std::async(std::launch::async, [&] {
        askedElsewhere.set_value();
        return glossary.getEntryIndex(String(u"Amen"));
    });
    EXPECT_EQ(other.get(), 1);
    builder.join();
}

TEST(GlossaryTest, EntriesByIndex) {
    Glossary glossary;
    auto first = glossary.addEntry(u"Abba");
    auto second = glossary.addEntry(u"Amen");
    EXPECT_EQ(glossary.getEntry(0), first);
    EXPECT_EQ(glossary.getEntry(1), second);
    EXPECT_EQ(glossary.getEntry(2), nullptr);
    EXPECT_EQ(glossary.getEntry(-1), nullptr);
}

// The two passes side by side: keywords as stored win over keywords without end punctuation;
// only letter case is ignored, the word itself is never trimmed or folded.
TEST(GlossaryTest, WordLookupRules) {
    struct Case {
        std::initializer_list<const char16_t*> keywords;
        String word;
        int index;
    };
    const Case cases[] = {
        {{u"Abba", u"Amen.", u"Amen"}, u"amen", 2},      // whole keyword beats earlier partial
        {{u"Abba", u"Amen.", u"Amen"}, u"AMEN.", 1},     // first pass, punctuation included
        {{u"Sabbath:"}, u"sabbath", 0},                  // second pass
        {{u"Sabbath:"}, u"Sabbath:", 0},                 // first pass
        {{u"Sabbath:"}, u"sabbath,", -1},                // the word keeps its punctuation
        {{u"Sabbath:;.,"}, u"SABBATH", 0},               // however many end marks
        {{u"Abba  "}, u"Abba", 0},                       // second pass trims the keyword
        {{u"Abba"}, u" Abba", -1},                       // the word is not trimmed
        {{u"Abba"}, u"Abba ", -1},
        {{u" Abba"}, u" abba", 0},                       // unless the keyword has the space
        {{u"Caf\u00e9"}, u"Cafe", -1},                   // accents count
        {{u"Caf\u00e9"}, u"CAF\u00c9", 0},               // their case does not
        {{u"Amen", u"AMEN"}, u"amen", 0},                // the earlier of two equal keywords
        {{u"Amen."}, u"Amen.", 0},
        {{u"Amen"}, String(), -1},                       // a null word finds nothing
        {{u"Amen"}, u"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Glossary glossary = glossaryOf(c.keywords);
        EXPECT_EQ(glossary.getEntryIndex(c.word), c.index);
        auto entry = glossary.getEntry(c.word);
        EXPECT_EQ(entry, glossary.getEntry(c.index));
        if (entry) {
            EXPECT_EQ(glossary.getEntryElements(c.word), entry->getElements());
        } else {
            EXPECT_EQ(glossary.getEntryElements(c.word), nullptr);
        }
    }
}

TEST(GlossaryTest, EntryOwnsItsLists) {
    GlossaryEntry entry(u"Amen.;  ");
    EXPECT_EQ(entry.getKeywordWithoutEndPunctuation(), u"Amen.;");
    entry.setKeyword(u"  Amen.;");
    EXPECT_EQ(entry.getKeywordWithoutEndPunctuation(), u"Amen");
    ASSERT_NE(entry.getElements(), nullptr);
    EXPECT_TRUE(entry.getElements()->isEmpty());
    entry.getElements()->addElement(u"p", u"So be it.");
    EXPECT_EQ(entry.getElements()->size(), 1);
    EXPECT_TRUE(entry.getReferences().isEmpty());
    EXPECT_EQ(entry.getReferences().addReference(std::make_shared<Reference>(String(u"GEN"), 2, String(u"3"))), 0);
    EXPECT_EQ(entry.getReferences().size(), 1);
    EXPECT_TRUE(GlossaryEntry(String()).getKeywordWithoutEndPunctuation().isNull());
}

} // namespace
} // namespace rizezivor
