#include "reading/ReadingColorBar.h"

#include "shortcuts/ShortcutTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

/// A bar of three colours and the clear button, spaced as the screen builds it, whose host
/// records what it is asked.
class ReadingColorBarTest : public ::testing::Test {
protected:
    ReadingColorBarTest() {
        ReadingColorBar::Host host;
        host.shown = [this] { return shown; };
        host.highlight = [this](const common::String& colour) { calls.push_back("highlight " + colour.toUtf8()); };
        host.clear = [this] { calls.push_back("clear"); };
        host.close = [this] { calls.push_back("close"); };
        bar = std::make_unique<ReadingColorBar>(std::move(host));
        using Kind = ColorBarItem::Kind;
        bar->setItems({{Kind::Colour, u"1", {1, 1, 0, 1}}, {Kind::Space, u"", {}}, {Kind::Colour, u"2", {0, 1, 1, 1}},
                       {Kind::Space, u"", {}}, {Kind::Colour, u"3", {1, 0, 1, 1}}, {Kind::Space, u"", {}},
                       {Kind::Clear, u"clear", platform::Color::white()}});
    }

    bool shown = true;
    std::vector<std::string> calls;
    std::unique_ptr<ReadingColorBar> bar;
};

// One button per colour and the clear button, in bar order without the spaces, each named by
// what it does and telling its key in its tooltip.
TEST_F(ReadingColorBarTest, EachButtonIsNamedByWhatItDoesAndItsTooltipTellsItsKey) {
    std::vector<std::string> made;
    for (const auto& button : bar->buttons()) made.push_back(button.choice + " | " + button.name + " | " + button.tooltip);
    EXPECT_EQ(made, (std::vector<std::string>{"1 | Highlight in colour 1 | Highlight in colour 1 (1)",
                                              "2 | Highlight in colour 2 | Highlight in colour 2 (2)",
                                              "3 | Highlight in colour 3 | Highlight in colour 3 (3)",
                                              "clear | Remove the highlight | Remove the highlight (Delete)"}));
    EXPECT_EQ(bar->buttons().back().colour, platform::Color::white());
}

// While the bar shows, a colour it offers highlights, "clear" clears and the way back closes it;
// a key past its last colour, and every choice while it is hidden, does nothing.
TEST_F(ReadingColorBarTest, AChoiceActsOnlyWhileTheBarShowsAndOnlyForWhatItOffers) {
    using Outcome = ReadingColorBar::Outcome;
    const struct {
        const char* choice;
        bool shown;
        Outcome outcome;
        std::vector<std::string> calls;
    } cases[] = {
        {"2", true, Outcome::Highlight, {"highlight 2"}},
        {"clear", true, Outcome::Clear, {"clear"}},
        {"4", true, Outcome::None, {}},
        {"", true, Outcome::None, {}},
        {"1", false, Outcome::None, {}},
        {"clear", false, Outcome::None, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        shown = c.shown;
        EXPECT_EQ(bar->choose(c.choice), c.outcome) << c.choice << (c.shown ? "" : " (hidden)");
        EXPECT_EQ(calls, c.calls) << c.choice << (c.shown ? "" : " (hidden)");
    }
    calls.clear();
    shown = false;
    EXPECT_FALSE(bar->close()) << "a hidden bar is no step of the way back";
    shown = true;
    EXPECT_TRUE(bar->close());
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

// The bar's keys are the table's: its n-th colour key is colour n, its clear key the clear button.
TEST_F(ReadingColorBarTest, TheKeysAreTheTablesColourKeysInOrderAndTheClearKey) {
    std::vector<std::string> keys;
    for (const auto& key : ReadingColorBar::keyChoices()) keys.push_back(key.trigger + "=" + key.choice);
    std::vector<std::string> expected;
    const auto colours = ShortcutTable::accelerators(ShortcutAction::HighlightColour);
    for (std::size_t n = 0; n < colours.size(); ++n) expected.push_back(colours[n] + "=" + std::to_string(n + 1));
    expected.push_back(ShortcutTable::trigger(ShortcutAction::RemoveHighlight) + "=clear");
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace app
