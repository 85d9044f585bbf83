#include "bookselector/TypeToFind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Characters typed within a moment make a text whose first name is found, letter case and spaces
// aside; a pause starts a new text; the same character again goes on to the next name with it.
TEST(TypeToFindTest, TheTextTypedFindsTheFirstNameThatStartsWithIt) {
    const std::vector<common::String> names{u"Genesis", u"Joshua", u"Job", u"Joel", u"Jonah", u"John", u"1 John", u"Jude"};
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
        {"a pause starts again", 0,
         {{U'j', 0, 1}, {U'o', TypeToFind::PauseMilliseconds + 1, std::nullopt}, {U'g', 2 * TypeToFind::PauseMilliseconds + 5, 0}}},
        {"the same letter again goes on", 1, {{U'j', 0, 1}, {U'j', 10, 2}, {U'j', 20, 3}}},
        {"on past the names without it, round to the first", 0,
         {{U'j', 0, 1}, {U'j', 1, 2}, {U'j', 2, 3}, {U'j', 3, 4}, {U'j', 4, 5}, {U'j', 5, 7}, {U'j', 6, 1}}},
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

}  // namespace
}  // namespace app
