#include "bookselector/TypeToFind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Characters typed within a moment make a text whose first name is found, letter case aside,
// spaces included (and aside where nothing starts with them); a pause starts a new text; the
// same character again goes on to the next name with it.
TEST(TypeToFindTest, TheTextTypedFindsTheFirstNameThatStartsWithIt) {
    const std::vector<common::String> names{u"Genesis", u"Joshua", u"Job", u"Joel", u"Jonah", u"John", u"1 John", u"Jude",
                                            u"1 Samuel", u"Song of Songs"};
    struct Step {
        char32_t typed;
        std::int64_t at;
        std::optional<std::size_t> found;
    };
    struct Case {
        std::string name;
        std::optional<std::size_t> current;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"j o h finds John", 0, {{U'j', 0, 1}, {U'o', 100, 1}, {U'h', 200, 5}}},
        {"capitals as small letters", 0, {{U'J', 0, 1}, {U'O', 10, 1}, {U'E', 20, 3}}},
        {"a digit and a letter, the space aside", 0, {{U'1', 0, 6}, {U'j', 50, 6}}},
        {"a digit, a space and a letter", 8, {{U'1', 0, 6}, {U' ', 50, 6}, {U's', 100, 8}}},
        {"spaces within a name", 0, {{U's', 0, 9}, {U'o', 10, 9}, {U'n', 20, 9}, {U'g', 30, 9}, {U' ', 40, 9}, {U'o', 50, 9}}},
        {"a space goes on past the pause of the text", 0, {{U'1', 0, 6}, {U' ', TypeToFind::PauseMilliseconds + 1, std::nullopt}}},
        {"a pause starts again", 0,
         {{U'j', 0, 1}, {U'o', TypeToFind::PauseMilliseconds + 1, std::nullopt}, {U'g', 2 * TypeToFind::PauseMilliseconds + 5, 0}}},
        {"the same letter again goes on", 1, {{U'j', 0, 1}, {U'j', 10, 2}, {U'j', 20, 3}}},
        {"on past the names without it, round to the first", 0,
         {{U'j', 0, 1}, {U'j', 1, 2}, {U'j', 2, 3}, {U'j', 3, 4}, {U'j', 4, 5}, {U'j', 5, 7}, {U'j', 6, 1}}},
        {"the same digit again goes on", 6, {{U'1', 0, 6}, {U'1', 10, 8}, {U'1', 20, 6}}},
        {"nothing starts so", 0, {{U'x', 0, std::nullopt}}},
        {"no match ends the text's finds", 0, {{U'j', 0, 1}, {U'x', 10, std::nullopt}, {U'o', 20, std::nullopt}}},
    };
    for (const Case& c : cases) {
        TypeToFind finding(names);
        std::optional<std::size_t> current = c.current;
        for (const Step& step : c.steps) {
            const auto found = finding.type(step.typed, step.at, current);
            EXPECT_EQ(found, step.found) << c.name << ", after \"" << finding.typed().toUtf8() << "\"";
            if (found) current = found;
        }
    }
}

// A space belongs to the text only while one is being typed: alone, or after the pause, it is the
// list's own key (it opens the name with the keyboard), as are Return and Tab always; letters and
// digits are always the text's.
TEST(TypeToFindTest, ASpaceIsTheTextsOnlyWhileOneIsTyped) {
    TypeToFind finding({u"1 Samuel", u"1 John"});
    struct Ask {
        const char* what;
        char32_t key;
        std::int64_t at;
        bool taken;
    };
    EXPECT_FALSE(finding.takes(U' ', 0)) << "nothing typed yet";
    ASSERT_EQ(finding.type(U'1', 1000, std::nullopt), std::optional<std::size_t>(0));
    const Ask asks[] = {
        {"a space at once", U' ', 1100, true},
        {"a no-break space at once", U'\u00A0', 1100, true},
        {"a space at the end of the pause", U' ', 1000 + TypeToFind::PauseMilliseconds, true},
        {"a space after the pause", U' ', 1001 + TypeToFind::PauseMilliseconds, false},
        {"Return", U'\r', 1100, false},
        {"Tab", U'\t', 1100, false},
        {"a letter after the pause", U'j', 5000, true},
        {"a digit", U'2', 1100, true},
    };
    for (const Ask& ask : asks) EXPECT_EQ(finding.takes(ask.key, ask.at), ask.taken) << ask.what;
    // A space not taken leaves the text as it was.
    EXPECT_EQ(finding.type(U' ', 1001 + TypeToFind::PauseMilliseconds, 0), std::nullopt);
    EXPECT_EQ(finding.typed(), u"1");
}

}  // namespace
}  // namespace app
