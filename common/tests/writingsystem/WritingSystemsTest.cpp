/*
 * Checks the ordered list of writing systems and the lookup it keeps beside the list. Entries are
 * found by the code they had when added, so list and lookup can differ after a code change, a
 * plain removal or a duplicate, and the tests fix what each operation does to both. They also
 * cover the remembered first main and gloss languages, moving entries, and the bulk operations on
 * enabling and naming. Objects are shared with the test, which compares pointers to tell which of
 * two equal codes was returned.
 */
#include "common/writingsystem/WritingSystems.h"

#include "common/langcodes/LangCodesParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using common::String;
using common::WritingSystem;
using common::WritingSystems;
using common::WritingSystemType;

namespace {

// The roles are added one at a time; with no types given, the object has no role and is passed
// over by the searches by role.
std::shared_ptr<WritingSystem> make(const char16_t* code, std::vector<WritingSystemType> types = {}) {
    auto ws = std::make_shared<WritingSystem>(code);
    for (auto type : types) ws->addType(type);
    return ws;
}

/// The codes of the list, in order, joined by spaces.
String codes(const WritingSystems& list) {
    String text(u"");
    for (const auto& ws : list) {
        // The space is written only once there is some text, so an empty code later in the list
        // shows up as two spaces in a row, and one at the front would not show at all.
        if (!text.isEmpty()) text.append(u' ');
        text.append(ws->getCode());
    }
    return text;
}

} // namespace

TEST(WritingSystemsTest, LookupByCode) {
    WritingSystems list;
    // An entry with an empty code can be in the list, but it is not found by its code: blank and
    // null codes give nullptr before or despite any match.
    auto empty = make(u"");
    auto en = make(u"en");
    list.add(empty);
    list.add(en);
    EXPECT_EQ(list.getWritingSystem(u"en"), en);
    EXPECT_EQ(list.getWritingSystem(u"EN"), nullptr);
    EXPECT_EQ(list.getWritingSystem(u""), nullptr);
    EXPECT_EQ(list.getWritingSystem(u"  "), nullptr);
    EXPECT_EQ(list.getWritingSystem(String()), nullptr);
    EXPECT_TRUE(list.hasWritingSystem(u"en"));

    // Keyed by the code at the time of adding.
    en->setCode(u"en-GB");
    EXPECT_EQ(list.getWritingSystem(u"en"), en);
    EXPECT_FALSE(list.hasWritingSystem(u"en-GB"));

    auto fr = make(u"fr");
    list.add(0, fr);
    // The two spaces surround the empty code of the entry in the middle.
    EXPECT_EQ(codes(list), u"fr  en-GB");
    EXPECT_EQ(list.getWritingSystem(u"fr"), fr);
    list.removeWritingSystem(u"xx"); // unmatched: nothing
    EXPECT_EQ(list.size(), 3);
    // Clearing empties the lookup as well as the list, so "fr" is no longer found.
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.hasWritingSystem(u"fr"));
}

// Two entries may share a code. The lookup gives the one added last, and removal by code takes out
// exactly that one; the lookup must then turn to the remaining entry, or the second removal would
// find nothing.
TEST(WritingSystemsTest, DuplicateCodes) {
    WritingSystems list;
    auto first = make(u"fr");
    auto second = make(u"fr");
    list.add(first);
    list.add(second);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.getWritingSystem(u"fr"), second);

    list.removeWritingSystem(u"fr");
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.get(0), first);
    // The one that stays is still found by its code.
    EXPECT_EQ(list.getWritingSystem(u"fr"), first);
    list.removeWritingSystem(u"fr");
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.hasWritingSystem(u"fr"));
}

TEST(WritingSystemsTest, PlainRemovalKeepsTheLookupForReinsertion) {
    WritingSystems list;
    auto a = make(u"a");
    auto b = make(u"b");
    list.add(a);
    list.add(b);
    // The app definition reader moves a language by plain removal and add at a position.
    auto found = list.getWritingSystem(u"b");
    // Only the list position is given up here. The pointer comes from "found", which keeps the
    // object alive until it is added again, and the lookup entry stays in between, unlike with
    // removeWritingSystem.
    list.remove(found.get());
    EXPECT_EQ(list.getWritingSystem(u"b"), b);
    list.add(0, found);
    EXPECT_EQ(codes(list), u"b a");
    EXPECT_EQ(list.getWritingSystem(u"b"), b);
}

// The first main language is searched for once and then remembered. Adding an entry in front
// leaves the remembered one in place, so code that inserts at a position must call
// resetFirstWritingSystems to have the new first one returned.
TEST(WritingSystemsTest, FirstVernacularAndGlossAreCached) {
    WritingSystems list;
    auto a = make(u"a", {WritingSystemType::VERNACULAR});
    list.add(make(u"none"));
    list.add(a);
    EXPECT_EQ(list.getFirstVernacularWritingSystem(), a);

    auto b = make(u"b", {WritingSystemType::VERNACULAR});
    list.add(0, b);
    EXPECT_EQ(list.getFirstVernacularWritingSystem(), a); // adding clears nothing
    list.resetFirstWritingSystems();
    EXPECT_EQ(list.getFirstVernacularWritingSystem(), b);

    // Each clearing operation makes the next call search again.
    list.reorder(0, 3);
    EXPECT_EQ(list.getFirstVernacularWritingSystem(), a);
    list.removeWritingSystem(u"a");
    EXPECT_EQ(list.getFirstVernacularWritingSystem(), b);

    // Nothing found: nothing kept, so a later main language is found without a reset.
    WritingSystems glossless;
    glossless.add(make(u"x", {WritingSystemType::VERNACULAR}));
    // This search fails before any gloss language exists. Had the failure been remembered, the
    // entry added next would not be found.
    EXPECT_EQ(glossless.getFirstGlossWritingSystem(), nullptr);
    auto gloss = make(u"g", {WritingSystemType::GLOSS});
    glossless.add(gloss);
    EXPECT_EQ(glossless.getFirstGlossWritingSystem(), gloss);
    // Clearing the list must also drop the remembered entry; otherwise a language that is no
    // longer in the list would be returned.
    glossless.clear();
    EXPECT_EQ(glossless.getFirstGlossWritingSystem(), nullptr);
}

// A language can be both main and gloss. It counts for the plain gloss search, but the two
// searches for other languages skip it, so they return nullptr until "plain" and "gloss" are
// added.
TEST(WritingSystemsTest, FirstByRoleWithoutCache) {
    WritingSystems list;
    auto both = make(u"both", {WritingSystemType::VERNACULAR, WritingSystemType::GLOSS});
    auto gloss = make(u"gloss", {WritingSystemType::GLOSS});
    auto plain = make(u"plain");
    list.add(both);
    EXPECT_EQ(list.getFirstNonVernacularWritingSystem(), nullptr);
    EXPECT_EQ(list.getFirstNonVernacularGlossWritingSystem(), nullptr);
    list.add(plain);
    list.add(gloss);
    EXPECT_EQ(list.getFirstNonVernacularWritingSystem(), plain);
    EXPECT_EQ(list.getFirstNonVernacularGlossWritingSystem(), gloss);
    EXPECT_EQ(list.getFirstGlossWritingSystem(), both);
}

// The target is a position in the list before the entry is taken out, and the entry goes in front
// of what stands there. So 0 to 2 gives B A C, 0 to 3 moves A to the end, and 1 to 2 changes
// nothing because B already stands directly before position 2.
TEST(WritingSystemsTest, Reorder) {
    struct Case {
        int from;
        int to;
        const char16_t* order;
    };
    const Case cases[] = {
        {0, 2, u"B A C"}, {2, 0, u"C A B"}, {0, 3, u"B C A"}, {1, 1, u"A B C"}, {1, 2, u"A B C"},
    };
    for (const Case& c : cases) {
        WritingSystems list;
        for (const char16_t* code : {u"A", u"B", u"C"}) list.add(make(code));
        list.reorder(c.from, c.to);
        EXPECT_EQ(codes(list), c.order) << c.from << " -> " << c.to;
    }

    // The lookup keeps pointing at the later of two equal codes, wherever they move.
    WritingSystems list;
    auto first = make(u"fr");
    auto second = make(u"fr");
    list.add(first);
    list.add(second);
    // The first entry moves behind the second, so the later one in the list is now "first"; the
    // lookup still goes by the order of adding.
    list.reorder(0, 2);
    EXPECT_EQ(list.getWritingSystem(u"fr"), second);
}

TEST(WritingSystemsTest, EnabledAndKeyboards) {
    WritingSystems list;
    // On an empty list the search gives nullptr, and no keyboard is reported.
    EXPECT_EQ(list.getFirstEnabledWritingSystem(), nullptr);
    EXPECT_FALSE(list.hasKeyboard());
    auto a = make(u"a");
    auto b = make(u"b");
    list.add(a);
    list.add(b);
    list.disableAll();
    EXPECT_EQ(list.getEnabledCount(), 0);
    EXPECT_EQ(list.getFirstEnabledWritingSystem(), nullptr);
    // With everything switched off, enabling the second entry makes it the first enabled one,
    // although it is not first in the list.
    b->setEnabled(true);
    EXPECT_EQ(list.getFirstEnabledWritingSystem(), b);
    list.enableAll();
    EXPECT_EQ(list.getEnabledCount(), list.size());

    // A blank keyboard id does not count as a keyboard.
    a->setKeyboardId(u" ");
    EXPECT_FALSE(list.hasKeyboard());
    b->setKeyboardId(u"demo_ewe");
    EXPECT_TRUE(list.hasKeyboard());
}

TEST(WritingSystemsTest, DefaultNamesComeFromTheCodeList) {
    auto langCodes = std::make_shared<common::LangCodes>();
    common::LangCodesParser parser;
    parser.setLangCodes(langCodes);
    // One tab-separated record, with the two-letter code in the fourth field and the name in the
    // seventh. Only "en" can be named from this list.
    parser.readFromLines({String(u"eng\teng\teng\ten\tI\tL\tEnglish\t")});

    WritingSystems list;
    // The language part of the code is looked up and the phonetic variant adds "IPA" to the name
    // found.
    auto ipa = std::make_shared<WritingSystem>(String(u"en-fonipa"));
    auto named = std::make_shared<WritingSystem>(String(u"en"));
    named->getNames().add(String(u"fr"), String(u"anglais"));
    auto unknown = std::make_shared<WritingSystem>(String(u"qaa"));
    list.add(ipa);
    list.add(named);
    list.add(unknown);

    // Any name already given, even in another language, keeps the default entry from being added.
    // A code that the list does not know leaves the names empty instead of falling back to the
    // code.
    list.assignDefaultNamesIfBlank(*langCodes);
    EXPECT_EQ(ipa->getNames().getString(String(u"default")), u"English IPA");
    EXPECT_TRUE(named->getNames().getString(String(u"default")).isNull()); // already named
    EXPECT_TRUE(unknown->getNames().isEmpty());                          // no name in the list
}
