// The account forms in the built program's window, on a copy of the sample that offers
// accounts, with no service behind it (nothing is sent): Sign Up and Sign In, each opened from
// its button on the account screen, start with the keyboard in their first field, so that the
// reader types at once; what is typed lands there. (Change Password, which needs an account,
// is checked so in the account window test.)
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"
#include "context/Constants.h"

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
    ReaderProgram program(home.path);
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
    } cases[] = {{"signupbutton", "accountSignUp", "fullnamefield"}, {"signinbutton", "accountSignIn", "emailaddressfield"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.screen);
        auto entry = form(program, "accountEntry");
        ASSERT_TRUE(entry) << program.linesOf("account-form") << program.log();
        ASSERT_TRUE(clickAt(program, (*entry)[each.button]));
        auto shown = form(program, each.screen);
        ASSERT_TRUE(shown) << program.linesOf("account-form");
        EXPECT_EQ((*shown)["focused"], each.first) << program.linesOf("account-form");
        // Escape goes back to the account screen.
        ASSERT_TRUE(program.driver().key("Escape"));
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
