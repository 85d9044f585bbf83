// Every icon a screen names is in what the app ships: each symbolic icon name written in the
// sources of the screens (the app, the platform's screens, the text-over-image editor) is known
// to the display's icon theme, which holds the theme the install brings (Adwaita, over hicolor)
// and the app's own pre-drawn icons. A name the theme lacks draws GTK's missing-image picture.
// Skips without a display.
#include "platform/testing/WindowTestDisplay.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Each icon name quoted in the folder's sources (tests aside), with the first file naming it.
void collectIconNames(const fs::path& root, const fs::path& folder, std::map<std::string, std::string>& names) {
    static const std::regex quoted("\"([a-z0-9][a-z0-9-]*-symbolic)\"");
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        const std::string relative = fs::relative(path, root).string();
        if (relative.find("/tests/") != std::string::npos) continue;
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it) {
            names.try_emplace((*it)[1].str(), relative);
        }
    }
}

TEST(ScreenIconNamesTest, EveryIconAScreenNamesIsInTheIconThemeOrTheAppsOwnIcons) {
    if (!platform::testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    const std::string source = testenv::sourceDir().string();
    std::map<std::string, std::string> names;
    for (const char* folder : {"app", "platform/ui", "imprint"}) collectIconNames(source, folder, names);
    ASSERT_GT(names.size(), 20u) << "the screens' icon names were not found";
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
    for (const auto& [name, file] : names) {
        EXPECT_TRUE(gtk_icon_theme_has_icon(theme, name.c_str())) << name << ", named in " << file;
    }
}

}  // namespace
