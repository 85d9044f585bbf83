// The light or dark appearance: the stand-in tests set, and libadwaita's style manager under a
// real display (skipped without one).
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/AdwSystemAppearance.h"
#include "platform/ui/FakeSystemAppearance.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/SystemAppearance.h"

#include <adwaita.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

TEST(SystemAppearanceTest, TheStandInIsLightUntilASourceIsInstalled) {
    EXPECT_EQ(SystemAppearance::current().interfaceStyle(), InterfaceStyle::Light);
    FakeSystemAppearance dark(InterfaceStyle::Dark);
    SystemAppearance::setCurrent(&dark);
    EXPECT_TRUE(SystemAppearance::current().isDark());
    SystemAppearance::setCurrent(nullptr);
    EXPECT_FALSE(SystemAppearance::current().isDark());
}

TEST(SystemAppearanceTest, ObserversHearEachChangeOnceWithThePreviousAppearance) {
    FakeSystemAppearance appearance;
    std::vector<InterfaceStyle> first;
    std::vector<InterfaceStyle> second;
    // Still empty while the first observer is registered, because the second's token does not
    // exist yet. The first observer captures it by reference and so sees the value assigned later.
    std::optional<SystemAppearance::Token> secondToken;
    appearance.addObserver([&](InterfaceStyle previous) {
        first.push_back(previous);
        // An observer may remove another while the change is told.
        if (secondToken) appearance.removeObserver(*secondToken);
    });
    secondToken = appearance.addObserver([&](InterfaceStyle previous) { second.push_back(previous); });

    appearance.setInterfaceStyle(InterfaceStyle::Light);  // no change: nobody is told
    EXPECT_TRUE(first.empty());
    // Light to Dark: the first observer runs before the second, notes Light and removes it, so the
    // second stays empty. The next change, to Unspecified, notes Dark and asks to remove the same
    // token once more.
    appearance.setInterfaceStyle(InterfaceStyle::Dark);
    appearance.setInterfaceStyle(InterfaceStyle::Unspecified);
    EXPECT_EQ(first, (std::vector<InterfaceStyle>{InterfaceStyle::Light, InterfaceStyle::Dark}));
    EXPECT_TRUE(second.empty()) << "removed before its turn";
    EXPECT_FALSE(appearance.isDark()) << "only Dark counts as dark";
}

TEST(SystemAppearanceTest, LibadwaitasDarkPropertyIsFollowed) {
    if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    AdwSystemAppearance appearance;
    AdwStyleManager* manager = adw_style_manager_get_default();
    // The style manager is one object for the whole process, so its scheme is put back at the end.
    // The checks in between are EXPECTs, which carry on after a failure and still reach that line.
    const AdwColorScheme saved = adw_style_manager_get_color_scheme(manager);
    // Forcing light first gives a known start whatever the desktop prefers. The observer is added
    // only afterwards, so it records just the two changes made below.
    adw_style_manager_set_color_scheme(manager, ADW_COLOR_SCHEME_FORCE_LIGHT);
    EXPECT_EQ(appearance.interfaceStyle(), InterfaceStyle::Light);

    std::vector<InterfaceStyle> told;
    appearance.addObserver([&](InterfaceStyle previous) { told.push_back(previous); });
    adw_style_manager_set_color_scheme(manager, ADW_COLOR_SCHEME_FORCE_DARK);
    EXPECT_EQ(appearance.interfaceStyle(), InterfaceStyle::Dark);
    adw_style_manager_set_color_scheme(manager, ADW_COLOR_SCHEME_FORCE_LIGHT);
    EXPECT_EQ(told, (std::vector<InterfaceStyle>{InterfaceStyle::Light, InterfaceStyle::Dark}));
    adw_style_manager_set_color_scheme(manager, saved);
}

TEST(SystemAppearanceTest, TheDefaultLayoutDirectionFollowsTheRequest) {
    if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    const bool saved = defaultLayoutDirectionIsRightToLeft();
    setDefaultLayoutDirection(true);
    EXPECT_TRUE(defaultLayoutDirectionIsRightToLeft());
    GtkWidget* audioRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    // A new widget has a floating reference and no parent here to claim it. Sinking it makes the
    // test the owner, so the unref below releases it.
    g_object_ref_sink(audioRow);
    // The default is right-to-left at this point, so a left-to-right answer can only come from the
    // widget's own setting.
    setWidgetLayoutDirection(audioRow, false);
    EXPECT_EQ(gtk_widget_get_direction(audioRow), GTK_TEXT_DIR_LTR) << "a widget's own direction wins";
    g_object_unref(audioRow);
    setDefaultLayoutDirection(false);
    EXPECT_FALSE(defaultLayoutDirectionIsRightToLeft());
    setDefaultLayoutDirection(saved);
}

}  // namespace
}  // namespace platform
