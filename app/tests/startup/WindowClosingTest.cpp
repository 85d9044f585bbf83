// Closing the window over text the reader has not saved: a close the reader asks for asks first
// and each answer does what it says (a save that fails keeps the window), an end that cannot ask
// keeps the text, and text is found wherever its screen stands under the window's first screen.

#include "ApplicationCommon/Views/UnsavedText.h"
#include "startup/WindowClosing.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::WindowClosing;
using Way = WindowClosing::Way;
using Answer = WindowClosing::Answer;
using Outcome = WindowClosing::Outcome;

/// A screen holding typed text, which records what it is asked to do.
class TypedScreen : public platform::Screen, public app::UnsavedText {
public:
    bool hasUnsavedText() const override { return unsaved; }
    bool saveUnsavedText() override {
        calls.push_back(saves ? "saved" : "save refused");
        if (saves) unsaved = false;
        return saves;
    }
    void keepUnsavedText() override { calls.push_back("kept"); }
    void discardUnsavedText() override {
        calls.push_back("discarded");
        unsaved = false;
    }
    void closeQuestionShown(bool shown) override { calls.push_back(shown ? "asked" : "answered"); }

    bool unsaved = true;
    bool saves = true;
    std::vector<std::string> calls;
};

class WindowClosingTest : public ::testing::Test {
protected:
    /// The typed screen pushed over a first screen, as the editor over the reading screen.
    void SetUp() override {
        navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
        navigation->pushViewController(typed, false);
    }

    std::shared_ptr<TypedScreen> typed = std::make_shared<TypedScreen>();
    std::shared_ptr<platform::NavigationController> navigation;
    WindowClosing closing{[this] { return navigation; }};
};

TEST_F(WindowClosingTest, AClosingAskedForAsksFirstAndEachAnswerDoesWhatItSays) {
    const struct Case {
        const char* name;
        Answer answer;
        bool saves;
        Outcome outcome;
        std::vector<std::string> calls;
    } cases[] = {
        {"cancel", Answer::Cancel, true, Outcome::Stay, {"asked", "answered"}},
        {"discard", Answer::Discard, true, Outcome::Close, {"asked", "answered", "discarded"}},
        {"save", Answer::Save, true, Outcome::Close, {"asked", "answered", "saved"}},
        {"save on a full disk", Answer::Save, false, Outcome::Stay, {"asked", "answered", "save refused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typed->unsaved = true;
        typed->saves = c.saves;
        typed->calls.clear();
        EXPECT_EQ(closing.request(Way::Asked), Outcome::Ask);
        EXPECT_TRUE(closing.asking());
        EXPECT_EQ(closing.request(Way::Asked), Outcome::Stay) << "asked once, shown again";
        EXPECT_EQ(closing.answer(c.answer), c.outcome);
        EXPECT_FALSE(closing.asking());
        EXPECT_EQ(typed->calls, c.calls);
        EXPECT_EQ(closing.answer(c.answer), Outcome::Stay) << "an answer to no question does nothing";
    }
    // Asked again after the failed save: the text is still unsaved.
    EXPECT_EQ(closing.request(Way::Asked), Outcome::Ask);
    // Saved by a key while the question was shown: the answer finds nothing more to save.
    typed->unsaved = false;
    typed->calls.clear();
    EXPECT_EQ(closing.answer(Answer::Save), Outcome::Close);
    EXPECT_EQ(typed->calls, std::vector<std::string>{});
}

TEST_F(WindowClosingTest, NothingUnsavedClosesAtOnceAndAnEndThatCannotAskKeepsTheText) {
    typed->unsaved = false;
    EXPECT_EQ(closing.request(Way::Asked), Outcome::Close);
    EXPECT_EQ(closing.request(Way::Ending), Outcome::Close);
    EXPECT_EQ(typed->calls, std::vector<std::string>{});
    typed->unsaved = true;
    EXPECT_EQ(closing.request(Way::Ending), Outcome::Close);
    EXPECT_EQ(typed->calls, (std::vector<std::string>{"kept"}));
    // An end while the question is shown: kept, and the question is over.
    typed->calls.clear();
    EXPECT_EQ(closing.request(Way::Asked), Outcome::Ask);
    EXPECT_EQ(closing.request(Way::Ending), Outcome::Close);
    EXPECT_FALSE(closing.asking());
    EXPECT_EQ(typed->calls, (std::vector<std::string>{"asked", "kept", "answered"}));
}

// The text is found under the window's first screen wherever its screen stands: presented over
// another, in a tab not shown, deeper in a stack under another screen.
TEST_F(WindowClosingTest, UnsavedTextIsFoundWhereverItsScreenStands) {
    auto root = std::make_shared<platform::Screen>();
    WindowClosing underRoot{[&root] { return root; }};
    EXPECT_EQ(underRoot.request(Way::Asked), Outcome::Close);
    auto tabs = std::make_shared<platform::TabBarController>();
    auto other = std::make_shared<platform::Screen>();
    tabs->setViewControllers({other, navigation});
    tabs->setSelectedIndex(0);
    root->present(tabs, false);
    navigation->pushViewController(std::make_shared<platform::Screen>(), false);
    EXPECT_EQ(underRoot.request(Way::Asked), Outcome::Ask);
    EXPECT_EQ(underRoot.answer(Answer::Cancel), Outcome::Stay);
    EXPECT_EQ(app::unsavedTextUnder(root).size(), 1u);
    typed->unsaved = false;
    EXPECT_TRUE(app::unsavedTextUnder(root).empty());
}

// One question at a time, whichever way out asked it: a close asked for while the editor's Back
// asks about the same text stays (the question shown is shown again), and asks once that one is
// answered.
TEST_F(WindowClosingTest, OneQuestionIsShownAtATime) {
    app::UnsavedTextQuestion back([this] { return std::vector<std::shared_ptr<app::UnsavedText>>{typed}; });
    EXPECT_EQ(back.request(Way::Asked), Outcome::Ask);
    EXPECT_EQ(closing.request(Way::Asked), Outcome::Stay);
    EXPECT_FALSE(closing.asking());
    EXPECT_EQ(back.answer(Answer::Cancel), Outcome::Stay);
    EXPECT_EQ(closing.request(Way::Asked), Outcome::Ask);
    EXPECT_EQ(back.request(Way::Asked), Outcome::Stay);
    EXPECT_EQ(closing.answer(Answer::Cancel), Outcome::Stay);
    EXPECT_EQ(back.request(Way::Asked), Outcome::Ask);
    EXPECT_EQ(back.answer(Answer::Cancel), Outcome::Stay);
}

}  // namespace
