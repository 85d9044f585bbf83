// The action overflow menu without a window: its rows in the presenter's order, the timer and
// speed titles, the timer row following the ticks only while the menu is shown, and a chosen
// row told once before the menu closes.
#include "../support/PresentedFixture.h"

#include "webpanes/ActionOverflowTableViewController.h"
#include "platform/core/NotificationCenter.h"

namespace presentedtest {
namespace {

using app::ActionOverflowTypes;
using common::String;

// Stands in for the menu's owner: it keeps the chosen actions in order, repeats included, so a
// choice told twice would show.
class RecordingOverflowOwner : public app::ActionOverflowDelegate {
public:
    void overflowActionSelected(ActionOverflowTypes action) override { chosen.push_back(action); }
    std::int64_t getAudioTimeoutValue() override { return secondsLeft; }
    std::vector<ActionOverflowTypes> chosen;
    // The tests set the time left by hand, so no real clock is involved.
    std::int64_t secondsLeft = 0;
};

class ActionOverflowMenuTest : public PresentedFixture {
protected:
    void SetUp() override {
        PresentedFixture::SetUp();
        if (IsSkipped()) return;
        menu = std::make_shared<app::ActionOverflowTableViewController>();
        owner = std::make_shared<RecordingOverflowOwner>();
        menu->delegate = owner;
    }
    // Posts what a running audio timer would post. The tests read the row directly after it, so
    // the menu has to update before post returns.
    void tick() { platform::NotificationCenter::defaultCenter().post(app::ActionOverflowTableViewController::AudioTimerMarkerNotification); }

    std::shared_ptr<app::ActionOverflowTableViewController> menu;
    std::shared_ptr<RecordingOverflowOwner> owner;
};

TEST_F(ActionOverflowMenuTest, RowsKeepThePresentersOrderWithTheirTitlesAndNames) {
    menu->actionArray = {ActionOverflowTypes::audioSpeed, ActionOverflowTypes::audioTimeout, ActionOverflowTypes::assistant,
                         ActionOverflowTypes::compare};
    menu->loadViewIfNeeded();
    // White is only the state before any row: building the first row gives the view the layout's
    // tab colour, which is checked after the loop.
    EXPECT_EQ(menu->view->backgroundColor, platform::Color::white()) << "before the first row";
    ASSERT_EQ(menu->numberOfSections(), 1);
    ASSERT_EQ(menu->numberOfRows(), 4);
    // The entries stand in the order of actionArray above, because the loop uses one index for
    // both.
    const struct {
        const char* identifier;
        const char* title;
        const char* icon;
    } rows[] = {
        {"actionOverflow.audioSpeed", "Speed: ", "ic_speed"},  // no speed setting: the label and a blank
        {"actionOverflow.audioTimeout", "Timer: Off", "ic_timer"},
        {"actionOverflow.aiAssistant", "Ask Assistant", ""},
        {"actionOverflow.compareVersions", "Compare Versions", "ic_compare_versions"},
    };
    for (int row = 0; row < 4; ++row) {
        auto cell = menu->cellForRow(row);
        EXPECT_EQ(cell->accessibilityIdentifier, rows[row].identifier);
        EXPECT_EQ(cell->actionLabel->text.toUtf8(), rows[row].title);
        EXPECT_EQ(cell->actionIconName.toUtf8(), rows[row].icon);
        EXPECT_EQ(cell->actionType, menu->actionArray[static_cast<std::size_t>(row)]);
        EXPECT_EQ(cell->tintColor, cell->actionLabel->tintColor);
    }
    EXPECT_FALSE(menu->cellForRow(2)->actionIcon->image) << "the assistant row without its picture has none";
    EXPECT_EQ(menu->view->backgroundColor, context().getLayoutTabBackgroundColor_bc(nullptr));
    // Four rows have the indexes 0 to 3, so 4 is one past the end. It must give a bare cell and
    // not read outside the array.
    auto beyond = menu->cellForRow(4);
    EXPECT_TRUE(beyond->accessibilityIdentifier.empty());
    EXPECT_TRUE(beyond->actionLabel->text.isEmpty());
    EXPECT_TRUE(beyond->backgroundColor.has_value()) << "only the colours";

    // The row count follows the array as it is now, not as it was when the view loaded.
    menu->actionArray.clear();
    EXPECT_EQ(menu->numberOfRows(), 0);
}

TEST_F(ActionOverflowMenuTest, TheTimerTitleCountsDownInMinutesAndSecondsWhileTheMenuIsShown) {
    const struct {
        std::int64_t seconds;
        const char* title;
    } cases[] = {{0, "Timer: Off"}, {-3, "Timer: Off"}, {59, "Timer: 0:59"}, {65, "Timer: 1:05"}, {3600, "Timer: 60:00"}};
    for (const auto& c : cases) {
        owner->secondsLeft = c.seconds;
        EXPECT_EQ(menu->getTimeoutCellTitle().toUtf8(), c.title) << c.seconds;
    }
    menu->delegate.reset();
    EXPECT_EQ(menu->getTimeoutCellTitle().toUtf8(), "Timer: Off") << "no owner, no timer";
    // The owner is put back because the ticks below read the time left from it.
    menu->delegate = owner;

    menu->actionArray = {ActionOverflowTypes::audioTimeout};
    menu->loadViewIfNeeded();
    owner->secondsLeft = 10;
    tick();
    EXPECT_TRUE(menu->timeoutCell.expired()) << "a tick before the row is built changes nothing";
    // The menu keeps the timer row only weakly, so this pointer keeps it alive for the ticks that
    // follow.
    auto row = menu->cellForRow(0);
    EXPECT_EQ(row->actionLabel->text.toUtf8(), "Timer: 0:10");
    owner->secondsLeft = 9;
    tick();
    EXPECT_EQ(row->actionLabel->text.toUtf8(), "Timer: 0:09");
    owner->secondsLeft = 0;
    tick();
    EXPECT_EQ(row->actionLabel->text.toUtf8(), "Timer: Off");
    // From here the menu no longer follows the notification; if it did, the 30 seconds set next
    // would turn the title into "Timer: 0:30".
    menu->viewWillDisappear(false);
    owner->secondsLeft = 30;
    tick();
    EXPECT_EQ(row->actionLabel->text.toUtf8(), "Timer: Off") << "no ticks after the menu went";
}

TEST_F(ActionOverflowMenuTest, AChosenRowIsToldOnceAndTheMenuCloses) {
    menu->actionArray = {ActionOverflowTypes::compare, ActionOverflowTypes::assistant};
    menu->modalPresentationStyle = platform::PresentationStyle::Popover;
    // The order of the rounds matters. The owner's list is not cleared between them, so the same
    // single entry after the second round shows that nothing was told without an owner, while the
    // menu still closed.
    for (bool withOwner : {true, false}) {
        SCOPED_TRACE(withOwner ? "with its owner" : "without an owner");
        if (!withOwner) menu->delegate.reset();
        screen->present(menu, false);
        ASSERT_EQ(screen->presentedScreen(), menu);
        menu->cellForRow(0);
        menu->cellForRow(1);
        // Row 1 is the assistant and not the first entry, so a menu that ignored the row number
        // would fail here.
        menu->didSelectRow(1);
        EXPECT_EQ(owner->chosen, std::vector<ActionOverflowTypes>{ActionOverflowTypes::assistant});
        EXPECT_FALSE(screen->presentedScreen()) << "closed";
    }
}

}  // namespace
}  // namespace presentedtest
