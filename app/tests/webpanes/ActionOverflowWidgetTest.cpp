// The action overflow menu's GTK rows (under `xvfb-run -a`; skips without a display): one
// named button per row with its title, the timer row's title following the ticks, and a click
// that chooses the row.
#include "WebPaneFixture.h"

#include "webpanes/ActionOverflowTableViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/testing/WindowTestDisplay.h"

#include <gtk/gtk.h>

namespace {

using app::ActionOverflowTypes;

// Starts at 125 seconds, which is 2 * 60 + 5 and so shows as 2:05 in the first title.
class OverflowOwner : public app::ActionOverflowDelegate {
public:
    void overflowActionSelected(ActionOverflowTypes action) override { chosen.push_back(action); }
    std::int64_t getAudioTimeoutValue() override { return secondsLeft; }
    std::vector<ActionOverflowTypes> chosen;
    std::int64_t secondsLeft = 125;
};

// Searches below the parent but does not test the parent itself, and goes down into each child
// before its next sibling. The parent must not be null.
GtkWidget* childNamed(GtkWidget* parent, const char* name) {
    for (GtkWidget* child = gtk_widget_get_first_child(parent); child; child = gtk_widget_get_next_sibling(child)) {
        if (std::string(gtk_widget_get_name(child)) == name) return child;
        if (GtkWidget* found = childNamed(child, name)) return found;
    }
    return nullptr;
}

// Looks only at the direct children of the button's content and takes the first label, so an icon
// beside it does no harm. Without a label the text is empty and the comparison in the test fails.
std::string labelOf(GtkWidget* button) {
    for (GtkWidget* child = gtk_widget_get_first_child(gtk_button_get_child(GTK_BUTTON(button))); child;
         child = gtk_widget_get_next_sibling(child)) {
        if (GTK_IS_LABEL(child)) return gtk_label_get_text(GTK_LABEL(child));
    }
    return {};
}

class ActionOverflowWidgetTest : public testsupport::WebPaneFixture {
protected:
    static void SetUpTestSuite() {
        WebPaneFixture::SetUpTestSuite();
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        // Returns before the base SetUp, so no pane fixture is built when there is no display.
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        WebPaneFixture::SetUp();
    }
    static inline bool sDisplay = false;
};

TEST_F(ActionOverflowWidgetTest, RowsAreNamedButtonsThatFollowTheTimerAndChooseTheirAction) {
    auto menu = std::make_shared<app::ActionOverflowTableViewController>();
    auto owner = std::make_shared<OverflowOwner>();
    menu->delegate = owner;
    menu->actionArray = {ActionOverflowTypes::audioTimeout, ActionOverflowTypes::compare};
    // Asking for the content widget builds the rows, so the test needs a display but no window.
    auto* root = static_cast<GtkWidget*>(menu->nativeContentWidget());
    ASSERT_NE(root, nullptr);
    GtkWidget* timer = childNamed(root, "actionOverflow.audioTimeout");
    GtkWidget* compare = childNamed(root, "actionOverflow.compareVersions");
    // Both rows must be there before their labels are read, as labelOf does not check for null.
    ASSERT_TRUE(timer && compare);
    EXPECT_EQ(labelOf(timer), "Timer: 2:05");
    EXPECT_EQ(labelOf(compare), "Compare Versions");
    EXPECT_EQ(gtk_widget_get_next_sibling(timer), compare) << "in the presenter's order";

    owner->secondsLeft = 124;
    // The label is read from the same button as before, so the tick must change the row in place
    // and not build a new one.
    platform::NotificationCenter::defaultCenter().post(app::ActionOverflowTableViewController::AudioTimerMarkerNotification);
    EXPECT_EQ(labelOf(timer), "Timer: 2:04");

    // Emits the signal on the button itself, so no pointer input and no focus are needed.
    g_signal_emit_by_name(compare, "clicked");
    EXPECT_EQ(owner->chosen, std::vector<ActionOverflowTypes>{ActionOverflowTypes::compare});
    // This extra reference keeps the button alive once the menu is gone; without it the second
    // click could act on a freed widget.
    g_object_ref(compare);
    // Gives up the test's hold on the menu while the button lives on, so its click handler must
    // cope with a menu that no longer exists.
    menu.reset();
    g_signal_emit_by_name(compare, "clicked");
    EXPECT_EQ(owner->chosen.size(), 1u) << "a row outliving its menu chooses nothing";
    // Gives back the reference taken above, so the button is not leaked.
    g_object_unref(compare);
}

}  // namespace
