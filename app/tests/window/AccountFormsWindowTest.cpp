// The account forms in the built program's window, on a copy of the sample that offers
// accounts, with no service behind it (nothing is sent): Sign Up and Sign In, each opened from
// its button on the account screen, start with the keyboard in their first field, so that the
// reader types at once: what is typed right after the click lands there. Every field carries
// its name over AT-SPI, also while it holds text (the caption drawn above it names nothing). In
// the Dark theme the forms are dark too (they stayed white).
// (Change Password, which needs an account, is checked so in the account window test.)
#include "AccessibleTree.h"
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"
#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class AccountFormsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The sample with user accounts offered.
    std::filesystem::path accountsPublication() const {
        return windowtest::sampleWithMainFeature(home.path / "publication", "user-accounts");
    }

    static bool clickAt(ReaderProgram& program, const std::string& point) {
        auto at = windowtest::pointOf(point);
        return at && program.driver().click(at->first, at->second);
    }

    std::optional<Line> form(ReaderProgram& program, const std::string& id) {
        return program.waitFor("account-form", [&](const Line& line) { return line["screen"] == id && line["busy"] == "no"; });
    }

    TempDataHome home;
};

TEST_F(AccountFormsWindowTest, SignUpAndSignInStartWithTheKeyboardInTheirFirstField) {
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    {
        // The Dark theme, as the settings screen would store it.
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::CommonConstants::ThemeKey, platform::Value(common::String(u"Dark")));
        ASSERT_TRUE(defaults.synchronize());
    }
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    program.setAssets(accountsPublication());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << program.log();
    ASSERT_TRUE(clickAt(program, windowtest::drawerRow(*drawer, app::Constants::UserAccountsSegue.toUtf8())))
        << "the drawer offers the account\n" << program.linesOf("drawer");

    const struct Case {
        const char* button;
        const char* screen;
        const char* first;
        const char* second;
    } cases[] = {{"signupbutton", "accountSignUp", "fullnamefield", "Email Address"},
                 {"signinbutton", "accountSignIn", "emailaddressfield", "Password"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.screen);
        auto entry = form(program, "accountEntry");
        ASSERT_TRUE(entry) << program.linesOf("account-form") << program.log();
        // Typed at once, as the form slides in: the keyboard is in the field before the keys.
        const std::string typed = std::string(each.first) + "-text";
        const auto button = windowtest::pointOf((*entry)[each.button]);
        ASSERT_TRUE(button) << (*entry)[each.button];
        ASSERT_TRUE(program.driver().clickThenKeys(button->first, button->second, {"a", "b"}));
        auto shown = program.waitFor("account-form", [&](const Line& line) {
            return line["screen"] == each.screen && line["busy"] == "no" && !line[typed].empty();
        });
        ASSERT_TRUE(shown) << "what is typed lands in no field\n" << program.linesOf("account-form");
        EXPECT_EQ((*shown)["focused"], each.first) << program.linesOf("account-form");
        EXPECT_EQ((*shown)[typed], "ab") << program.linesOf("account-form");
        // The form lies on the theme's dark page, under its first field too.
        const auto field = windowtest::pointOf((*shown)[each.first]);
        auto picture = program.driver().capture();
        ASSERT_TRUE(field && picture) << (*shown)[each.first];
        const std::size_t at = (std::size_t(field->second) * picture->width + field->first) * 3;
        ASSERT_LT(at + 2, picture->rgb.size());
        const int brightness = (picture->rgb[at] + picture->rgb[at + 1] + picture->rgb[at + 2]) / 3;
        EXPECT_LT(brightness, 96) << "the form is light in the Dark theme";
        // The fields carry their names over AT-SPI, the one holding text too.
        auto names = windowtest::accessibleNames(bus.address, program.pid(), each.second);
        ASSERT_TRUE(names) << "the AT-SPI reader did not run\n" << program.log();
        ASSERT_NE(names->front().first, "#") << "no field named \"" << each.second << "\": " << names->front().second;
        EXPECT_EQ(windowtest::unnamedControls(*names), std::vector<std::string>{});
        // Escape goes back to the account screen: the next case waits for a report the entry
        // screen writes after it, not for one it wrote before (it tells one more than once).
        program.dropLinesWritten("account-form");
        ASSERT_TRUE(program.driver().key("Escape"));
    }
    EXPECT_EQ(program.close(), 0) << program.log();
    // The copy's icons and fonts are its own files: none is refused as leading out of its folder.
    EXPECT_EQ(program.log().find("leads outside the assets folder"), std::string::npos) << program.log();
}

}  // namespace
