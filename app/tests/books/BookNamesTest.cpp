// A book's names as the selector, the bar and the pages show them: counted and cut by the
// characters a reader sees, never inside a letter with its marks, an emoji or a syllable.

#include "BookAudioTestSupport.h"

#include "rizezivor/config/RizezivorFeatureName.h"

namespace {

using bookaudiotest::AudioBookFixture;
using common::String;

// Characters made of several code units.
const std::string kEAcute = "e\xCC\x81";                                              // e + combining acute
// Three emoji joined by two U+200D: five code points and eight UTF-16 units that a reader sees as
// a single picture. A cut inside it would leave a lone surrogate or a dangling joiner.
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // ZWJ emoji
// Leading consonant, vowel and trailing consonant as three code points. They draw as one block, so
// the tests count them as one character.
const std::string kHangulJamo = "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8";               // one syllable as jamo
// Two indicators make one flag, four UTF-16 units in all. In a run of flags the pairs are counted
// from the start, so a cut after an odd number of indicators would split one.
const std::string kFlag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";                         // regional indicators

// Zero or fewer times gives an empty string.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class BookNames : public AudioBookFixture {};

// makeAbbrev keeps the first three characters, or the whole name when it is shorter.
// getEllipsisName leaves a name of up to 18 characters alone and cuts a longer one to 18 plus
// three dots.
TEST_F(BookNames, ShortFormsCutByCharacters) {
    struct Case {
        std::string name;
        std::string abbrev;    // makeAbbrev
        std::string ellipsis;  // getEllipsisName
    };
    // Exactly at the limit, so this name stays whole and one more letter brings the dots.
    const std::string eighteen = "Abcdefghijklmnopqr";
    // The marked names tell characters from code units: 18 accented letters are 36 units yet stay
    // uncut, while 19 lose one letter together with its accent. The family, A, B, family name is
    // four characters, so its abbreviation is the emoji plus AB.
    const std::vector<Case> cases = {
        {"Job", "Job", "Job"},
        {"Genesis", "Gen", "Genesis"},
        {"Jo", "Jo", "Jo"},
        {"", "", ""},
        {eighteen, "Abc", eighteen},
        {eighteen + "s", "Abc", eighteen + "..."},
        {"Z" + kEAcute + "phani" + kEAcute, "Z" + kEAcute + "p", "Z" + kEAcute + "phani" + kEAcute},
        {kFamily + "AB" + kFamily, kFamily + "AB", kFamily + "AB" + kFamily},
        {repeat(kHangulJamo, 4), repeat(kHangulJamo, 3), repeat(kHangulJamo, 4)},
        {repeat(kFlag, 19), repeat(kFlag, 3), repeat(kFlag, 18) + "..."},
        {repeat(kEAcute, 18), repeat(kEAcute, 3), repeat(kEAcute, 18)},
        {repeat(kEAcute, 19), repeat(kEAcute, 3), repeat(kEAcute, 18) + "..."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto book = namedBook("B" + std::to_string(++n), c.name);
        EXPECT_EQ(book->makeAbbrev().toUtf8(), c.abbrev);
        EXPECT_EQ(book->getEllipsisName().toUtf8(), c.ellipsis);
    }
    // 18 letters and three full stops make 21; a single ellipsis character would make 19.
    EXPECT_EQ(namedBook("X1", eighteen + "s")->getEllipsisName().length(), 21);
}

// The book's own abbreviation is used if it has 1 to 18 characters. An empty or longer one is
// dropped, not trimmed, and the first three characters of the name take its place: 19 times x
// gives Gen.
TEST_F(BookNames, ButtonAbbreviation) {
    struct Case {
        std::string name;
        std::string abbreviation;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Genesis", "Gn", "Gn"},
        {"Genesis", "", "Gen"},
        {"Genesis", repeat("x", 18), repeat("x", 18)},
        {"Genesis", repeat("x", 19), "Gen"},
        {"Genesis", repeat(kEAcute, 18), repeat(kEAcute, 18)},  // 36 code units, 18 characters
        {"", "", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.abbreviation);
        EXPECT_EQ(namedBook("B" + std::to_string(++n), c.name, c.abbreviation)->getButtonAbbrev().toUtf8(), c.expected);
    }
}

// The kinds grid and none ask for the abbreviation; LIST, an empty value and no value ask for the
// full name. A book without an abbreviation keeps its full name here, so Exodus is not shortened
// to Exo as getButtonAbbrev would do.
TEST_F(BookNames, ButtonTitleFollowsTheSelectorKind) {
    auto abbreviated = namedBook("GEN", "Genesis", "Gn");
    auto plain = namedBook("EXO", "Exodus", "");
    struct Case {
        const char16_t* selector;  // "book-select"; null: absent
        const char* abbreviated;
        const char* plain;
    };
    const Case cases[] = {
        {nullptr, "Genesis", "Exodus"}, {u"", "Genesis", "Exodus"},   {u"LIST", "Genesis", "Exodus"},
        {u"grid", "Gn", "Exodus"},      {u"none", "Gn", "Exodus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector ? String(c.selector).toUtf8() : "absent");
        // A value set here stays for the following rounds, so the absent case has to come first in
        // the table.
        if (c.selector) setAppFeature(rizezivor::RizezivorFeatureName::BOOK_SELECTION, c.selector);
        EXPECT_EQ(abbreviated->getButtonTitle().toUtf8(), c.abbreviated);
        EXPECT_EQ(plain->getButtonTitle().toUtf8(), c.plain);
    }
}

TEST_F(BookNames, ChapterTitleAndGroupName) {
    installStrings({{u"Chapter_Introduction_Title", u"Introduction"}, {u"Book_Group_Old_Testament", u"Old Testament"}});
    auto book = namedBook("GEN", "Genesis");
    book->setLastChapter(12);
    EXPECT_EQ(book->getFormattedBookChapter().toUtf8(), "Genesis 12");
    // Chapter 0 stands for the introduction, so the title takes the installed word in place of a
    // number.
    book->setLastChapter(0);
    EXPECT_EQ(book->getFormattedBookChapter().toUtf8(), "Genesis Introduction");

    book->getLibBook()->setGroup(u"Old Testament");
    EXPECT_EQ(book->getBookGroup().toUtf8(), "Old Testament");
    EXPECT_EQ(book->getGroupDisplayName().toUtf8(), "Old Testament");
    book->getLibBook()->setGroup(u"Apocrypha");
    // No string was installed for this group, so the expectation is whatever the context answers
    // for the key, which is the prefix Book_Group_ and the group's name.
    EXPECT_EQ(book->getGroupDisplayName(), context->getString(u"Book_Group_Apocrypha")) << "the lookup's answer";
    for (const char16_t* blank : {u"", u"   ", u"\t"}) {
        book->getLibBook()->setGroup(blank);
        EXPECT_EQ(book->getGroupDisplayName().toUtf8(), "") << "a blank group";
    }
    // A null string is a different state from the blank texts above and must end in the same empty
    // name.
    book->getLibBook()->setGroup(String());
    EXPECT_EQ(book->getGroupDisplayName().toUtf8(), "") << "no group";
}

// No strings are installed in this test, so the introduction's word comes back empty and what
// remains is the name and the separator.
TEST_F(BookNames, IntroductionTitleMissingGivesTheNameAndASpace) {
    auto book = namedBook("GEN", "Genesis");
    book->setLastChapter(0);
    EXPECT_EQ(book->getFormattedBookChapter().toUtf8(), "Genesis ");
}

TEST_F(BookNames, WithoutALibraryBookEveryTextIsEmpty) {
    app::Book book(u"C01", context, nullptr);
    for (const String& text : {book.getName(), book.getFilename(), book.getAbbrevName(), book.getBookGroup(),
                               book.getGroupDisplayName(), book.getButtonTitle(), book.getButtonAbbrev(),
                               book.makeAbbrev(), book.getEllipsisName()}) {
        // Empty is not enough: callers get a real string of length zero, never a null one, from
        // these nine getters.
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_FALSE(book.isAudioOnly());
    EXPECT_FALSE(book.hasTopImage(1));
    EXPECT_EQ(book.getTopImageFilename(1).name.toUtf8(), "");
}

}  // namespace
