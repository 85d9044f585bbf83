// A verse selection told to assistive technology as a screen reader hears it that follows the
// keyboard and so asks nothing of the stand-in text that tells the selection ("Selected
// verses"): each change reaches it as a change of that text and of its selection, not only as a
// change of the page's description (GTK told no event of an object no listener had asked for).
#include "AccessibleTree.h"
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

/// Presses the keys and waits until the verses selected are `ids`.
bool selectionAfter(ReaderProgram& program, const std::vector<std::string>& keys, const std::string& ids) {
    program.dropLinesWritten("selection");
    for (const std::string& key : keys) {
        if (!program.driver().key(key)) return false;
    }
    return program.waitFor("selection", [&ids](const Line& line) { return line["ids"] == ids; }).has_value();
}

/// A line of `kind` about `name` whose last field is `words`.
std::function<bool(const std::string&)> told(const std::string& kind, const std::string& name, const std::string& words) {
    return [kind, name, words](const std::string& line) {
        return line.rfind(kind + "\t" + name + "\t", 0) == 0 && line.substr(line.rfind('\t') + 1) == words;
    };
}

TEST(SpokenSelectionWindowTest, AScreenReaderThatAsksNothingOfTheStandInHearsEachChangeOfTheSelection) {
    if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    TempDataHome home;
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of the test's own";
    ASSERT_TRUE(ReaderProgram::storePlace("PSA", 119));
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "PSA"; })) << program.log();
    windowtest::SelectionListener listener(bus.address, program.pid(), "-");
    ASSERT_TRUE(listener.ready()) << listener.heard();

    // GTK tells a new listener its events a moment after it registered: verse 1 is selected and
    // unselected until the listener hears the page described by the selection.
    ASSERT_TRUE(selectionAfter(program, {"Tab", "Return"}, "1")) << program.linesOf("selection");
    bool listening = false;
    for (int tries = 0; tries < 20 && !listening; ++tries) {
        listening = listener.next(told("description", "filler", "Psalms 119:1 selected"), std::chrono::milliseconds(2000))
                        .has_value();
        if (listening) break;
        ASSERT_TRUE(selectionAfter(program, {"Escape"}, "")) << program.linesOf("selection");
        ASSERT_TRUE(selectionAfter(program, {"Return"}, "1")) << program.linesOf("selection");
    }
    ASSERT_TRUE(listening) << "the listener never heard the page described\n" << listener.heard();

    struct Step {
        std::vector<std::string> keys;
        std::string ids;
        std::string words;
    };
    const std::vector<Step> steps{{{"shift+Down"}, "1,2", "Psalms 119:1-2 selected"},
                                  {{"Escape"}, "", "No verses selected"},
                                  {{"Return"}, "2", "Psalms 119:2 selected"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.words);
        listener.dropHeard();
        ASSERT_TRUE(selectionAfter(program, step.keys, step.ids)) << program.linesOf("selection");
        EXPECT_TRUE(listener.next(told("text-changed", "Selected verses", step.words))) << listener.heard();
        EXPECT_TRUE(listener.next(told("text-selection", "Selected verses", step.words))) << listener.heard();
    }
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
