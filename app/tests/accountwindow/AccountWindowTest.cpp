// The registration form and the account screens in the built program against the project's
// account service over the PostgreSQL of the test fixture, driven through the display server as
// a reader does: the publication asks readers to register, so the program starts on the form;
// the reader types into its fields, submits with Enter, sees the completed page and starts
// reading; the record is read back from the service's table. Then, from the drawer, the reader
// signs up (Enter confirms each form), sees name and e-mail, signs out, signs
// in, changes the password, then name and e-mail (the password asked again), and deletes the
// account; Escape goes back. The service's tables are read back over libpq; the program's log
// holds none of the typed e-mail addresses, names, passwords or form values. One service and one
// program start for the whole walk, and a second start that goes straight to reading. With KAV_SCREENSHOT_DIR set the pictures are written there (the
// ones kept beside this test).
#include "../support/CloudServiceProcess.h"
#include "../support/TempDataHome.h"
#include "../window/ReaderProgram.h"

#include "context/Constants.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

/// The service is slow on purpose (its password hash) and ASan makes it slower.
constexpr std::chrono::milliseconds AnswerTimeout{45000};

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AccountWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (auto missing = testsupport::CloudServiceProcess::unavailable()) GTEST_SKIP() << *missing;
        ASSERT_TRUE(service.start(CLOUDBRIDGE_SERVICE, "accounts_window_tests")) << service.log();
        makePublication();
    }

    /// A copy of the sample that offers accounts and uses the online database, with the
    /// service's options beside it.
    void makePublication() {
        const auto sample = std::filesystem::path(std::getenv("KAV_SOURCE_DIR")) / "samples" / "web";
        publication = home.path / "publication";
        std::filesystem::copy(sample, publication, std::filesystem::copy_options::recursive);
        std::string text = fileText(sample / "Config.xml");
        const std::string features = "<features type=\"main\">";
        auto at = text.find(features);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + features.size(), "\n    <feature name=\"user-accounts\" value=\"true\"/>");
        at = text.find("<compression");
        ASSERT_NE(at, std::string::npos);
        text.insert(at, "<firebase>\n    <features type=\"firebase\">\n      <feature name=\"firebase-database\" "
                        "value=\"true\"/>\n    </features>\n  </firebase>\n  ");
        at = text.find("<compression");
        text.insert(at, registrationSettings());
        std::ofstream(publication / "Config.xml", std::ios::trunc) << text;
        service.writeOptions(publication);
    }

    /// A form of two text fields (one required) and a list, saved under the shared path.
    static std::string registrationSettings() {
        return R"(<security mode="register">
    <features>
      <feature name="register-allow-skip" value="true"/>
      <feature name="register-skip-action" value="every-time"/>
      <feature name="users-database-path" value="top-level"/>
    </features>
    <translation-mappings default-lang="en">
      <translation-mapping id="Access_Add_User_Title"><translation lang="en">Register</translation></translation-mapping>
      <translation-mapping id="Access_Add_User_Message_Top"><translation lang="en">Tell us who you are.</translation></translation-mapping>
      <translation-mapping id="Access_Add_User_Message_Bottom"><translation lang="en">See [our terms](https://example.org/terms).</translation></translation-mapping>
      <translation-mapping id="Access_Registration_Completed_Title"><translation lang="en">Thank you</translation></translation-mapping>
      <translation-mapping id="Access_Registration_Completed_Message"><translation lang="en">Welcome, %name%.</translation></translation-mapping>
    </translation-mappings>
    <user-details>
      <user-detail code="name" type="text" required="true"><title><translation>Name</translation></title></user-detail>
      <user-detail code="town" type="text" required="false"><title><translation>Town</translation></title></user-detail>
      <user-detail code="country" type="list" required="true">
        <title><translation>Country</translation></title>
        <list-items>
          <list-item value="FR"><translation>France</translation></list-item>
          <list-item value="CM"><translation>Cameroon</translation></list-item>
        </list-items>
      </user-detail>
    </user-details>
  </security>
  )";
    }

    /// The registration records under the shared users path: key, whether the key is an
    /// anonymous account's uid, and the fields as JSON text.
    struct Registration {
        std::string key;
        bool keyIsAnAnonymousAccount = false;
        std::string fields;
    };
    std::vector<Registration> registrations() {
        PGconn* connection = PQconnectdb(service.conninfo().c_str());
        std::vector<Registration> found;
        if (PQstatus(connection) == CONNECTION_OK) {
            PGresult* result = PQexec(connection,
                                      "SELECT r.key, a.uid IS NOT NULL AND a.email IS NULL, r.fields::text FROM records r "
                                      "LEFT JOIN accounts a ON a.uid = r.key WHERE r.parent = 'users'");
            if (PQresultStatus(result) == PGRES_TUPLES_OK) {
                for (int row = 0; row < PQntuples(result); ++row) {
                    found.push_back({PQgetvalue(result, row, 0), std::string(PQgetvalue(result, row, 1)) == "t",
                                     PQgetvalue(result, row, 2)});
                }
            }
            PQclear(result);
        }
        PQfinish(connection);
        return found;
    }

    /// The next form report of the account screen `id` that `matches` accepts.
    std::optional<Line> form(ReaderProgram& program, const std::string& id,
                             std::function<bool(const Line&)> matches = {},
                             std::chrono::milliseconds timeout = ReaderProgram::StepTimeout) {
        return program.waitFor(
            "account-form",
            [&](const Line& line) { return line["screen"] == id && line["busy"] == "no" && (!matches || matches(line)); },
            timeout);
    }

    static bool clickAt(ReaderProgram& program, const std::string& at) {
        int x = 0;
        int y = 0;
        return std::sscanf(at.c_str(), "%d,%d", &x, &y) == 2 && program.driver().click(x, y);
    }

    /// Clicks the field, empties it and types the text.
    static bool fill(ReaderProgram& program, const Line& shown, const std::string& field, const std::string& text) {
        return clickAt(program, shown[field]) && program.driver().key("ctrl+a") && program.driver().key("BackSpace") &&
               program.driver().type(text);
    }

    static bool picture(ReaderProgram& program, const char* name) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return program.saveSettledPicture((keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name, 8);
    }

    /// The number of accounts with this address in the service's table.
    int accountsWith(const std::string& email) {
        PGconn* connection = PQconnectdb(service.conninfo().c_str());
        int count = -1;
        if (PQstatus(connection) == CONNECTION_OK) {
            const char* values[] = {email.c_str()};
            PGresult* result = PQexecParams(connection, "SELECT count(*) FROM accounts WHERE email = $1", 1, nullptr, values,
                                            nullptr, nullptr, 0);
            if (PQresultStatus(result) == PGRES_TUPLES_OK) count = std::atoi(PQgetvalue(result, 0, 0));
            PQclear(result);
        }
        PQfinish(connection);
        return count;
    }

    TempDataHome home;
    testsupport::CloudServiceProcess service;
    std::filesystem::path publication;
};

TEST_F(AccountWindowTest, ReaderSignsUpSignsOutSignsInChangesPasswordAndProfileAndDeletesTheAccount) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string name = "Wren Tester";
    const std::string email = "wren." + stamp + "@example.org";
    const std::string password = "first-pass-" + stamp;
    const std::string newPassword = "second-pass-" + stamp;
    const std::string newName = "Wren Q Tester";
    const std::string newEmail = "wren.q." + stamp + "@example.net";

    const std::string town = "Lyon & Co + 2 = 50% /?";

    ReaderProgram program(home.path);
    program.setAssets(publication);
    program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    ASSERT_TRUE(program.start()) << program.log();

    // The form comes first; its first field has the keyboard.
    ASSERT_TRUE(program.waitFor("registration", [](const Line& line) { return line["page"] == "form"; },
                                ReaderProgram::StartTimeout))
        << program.linesOf("screen") << program.log();
    // Sent without the required name first: the alert names it, and the form stays with what
    // was typed (the submission is read, never followed).
    ASSERT_TRUE(program.driver().key("Tab"));
    ASSERT_TRUE(program.driver().type(town));
    ASSERT_TRUE(program.driver().key("Tab"));
    ASSERT_TRUE(program.driver().type("C"));  // Cameroon, by its first letter
    ASSERT_TRUE(program.driver().key("shift+Tab"));
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["id"] == "registrationAlert"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(program.driver().key("Return"));
    auto filled = program.waitFor("registration", [](const Line& line) { return line["busy"] == "no"; });
    ASSERT_TRUE(filled && !(*filled)["input-name"].empty()) << program.linesOf("registration");
    ASSERT_TRUE(clickAt(program, (*filled)["input-name"]));
    ASSERT_TRUE(program.driver().type("  " + name));
    EXPECT_TRUE(picture(program, "registration-form.png"));
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("registration", [](const Line& line) { return line["page"] == "completed"; }, AnswerTimeout))
        << program.linesOf("registration") << program.linesOf("screen") << program.log() << service.log();
    EXPECT_TRUE(picture(program, "registration-completed.png"));
    const auto stored = registrations();
    ASSERT_EQ(stored.size(), 1u) << service.log();
    EXPECT_TRUE(stored[0].keyIsAnAnonymousAccount) << stored[0].key << " is the uid of the anonymous session";
    const std::string& fields = stored[0].fields;
    EXPECT_NE(fields.find("\"name\": \"" + name + "\""), std::string::npos) << fields;
    EXPECT_NE(fields.find("\"town\": \"" + town + "\""), std::string::npos) << fields;
    EXPECT_NE(fields.find("\"country\": \"CM\""), std::string::npos) << fields;
    EXPECT_NE(fields.find("\"dateAdded\": \"20"), std::string::npos) << fields;
    // Enter on the completed page presses its start button.
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.linesOf("screen") << program.log();

    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer) << program.log();
    std::string accountRow;
    for (int i = 0; i < std::stoi("0" + (*drawer)["items"]); ++i) {
        if ((*drawer)["segue-" + std::to_string(i)] == app::Constants::UserAccountsSegue.toUtf8()) {
            accountRow = (*drawer)["item-" + std::to_string(i)];
        }
    }
    ASSERT_FALSE(accountRow.empty()) << "the drawer offers the account\n" << program.linesOf("drawer");
    ASSERT_TRUE(clickAt(program, accountRow));

    // Sign up.
    auto entry = form(program, "accountEntry");
    ASSERT_TRUE(entry) << program.linesOf("account-form") << program.log();
    ASSERT_TRUE(clickAt(program, (*entry)["signupbutton"]));
    auto signUp = form(program, "accountSignUp");
    ASSERT_TRUE(signUp) << program.linesOf("account-form");
    ASSERT_TRUE(fill(program, *signUp, "fullnamefield", name));
    ASSERT_TRUE(fill(program, *signUp, "emailaddressfield", email));
    ASSERT_TRUE(fill(program, *signUp, "passwordfield", password));
    ASSERT_TRUE(fill(program, *signUp, "confirmpassword", password));
    ASSERT_TRUE(program.driver().key("Return"));
    auto signedIn = form(program, "accountSignedIn",
                         [&](const Line& line) { return line["namefield"] == name && line["emailaddressfield"] == email; },
                         AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.linesOf("screen") << program.log() << service.log();
    EXPECT_EQ(accountsWith(email), 1);
    EXPECT_TRUE(picture(program, "account-signed-in.png"));

    // Sign out, confirmed with Enter in the question.
    ASSERT_TRUE(clickAt(program, (*signedIn)["signoutbutton"]));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "platform::AlertController"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(program.driver().key("Return"));
    entry = form(program, "accountEntry");
    ASSERT_TRUE(entry) << program.linesOf("account-form");

    // Sign in again.
    ASSERT_TRUE(clickAt(program, (*entry)["signinbutton"]));
    auto signIn = form(program, "accountSignIn");
    ASSERT_TRUE(signIn) << program.linesOf("account-form");
    ASSERT_TRUE(fill(program, *signIn, "emailaddressfield", email));
    ASSERT_TRUE(fill(program, *signIn, "passwordfield", password));
    EXPECT_TRUE(picture(program, "account-sign-in.png"));
    ASSERT_TRUE(program.driver().key("Return"));
    signedIn = form(program, "accountSignedIn", [&](const Line& line) { return line["namefield"] == name; }, AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();

    // Change the password.
    ASSERT_TRUE(clickAt(program, (*signedIn)["changepasswordbutton"]));
    auto change = form(program, "accountChangePassword");
    ASSERT_TRUE(change) << program.linesOf("account-form");
    ASSERT_TRUE(fill(program, *change, "currentpasswordfield", password));
    ASSERT_TRUE(fill(program, *change, "newpasswordfield", newPassword));
    ASSERT_TRUE(fill(program, *change, "confirmnewpasswordfield", newPassword));
    ASSERT_TRUE(program.driver().key("Return"));
    signedIn = form(program, "accountSignedIn", {}, AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();

    // Change name and e-mail; the new address needs the (new) password.
    ASSERT_TRUE(clickAt(program, (*signedIn)["changeprofilebutton"]));
    auto profile = form(program, "accountChangeProfile");
    ASSERT_TRUE(profile) << program.linesOf("account-form");
    ASSERT_TRUE(fill(program, *profile, "fullnamefield", newName));
    ASSERT_TRUE(fill(program, *profile, "emailaddressfield", newEmail));
    ASSERT_TRUE(program.driver().key("Return"));
    auto required = form(program, "accountPasswordRequired");
    ASSERT_TRUE(required) << program.linesOf("account-form");
    ASSERT_TRUE(fill(program, *required, "userpasswordfield", newPassword));
    ASSERT_TRUE(program.driver().key("Return"));
    signedIn = form(program, "accountSignedIn",
                    [&](const Line& line) { return line["namefield"] == newName && line["emailaddressfield"] == newEmail; },
                    AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();
    EXPECT_EQ(accountsWith(email), 0);
    EXPECT_EQ(accountsWith(newEmail), 1);

    // Delete the account.
    ASSERT_TRUE(clickAt(program, (*signedIn)["changeprofilebutton"]));
    profile = form(program, "accountChangeProfile");
    ASSERT_TRUE(profile) << program.linesOf("account-form");
    ASSERT_TRUE(clickAt(program, (*profile)["deleteaccountbutton"]));
    auto deletion = form(program, "accountDeleteAccount");
    ASSERT_TRUE(deletion) << program.linesOf("account-form");
    ASSERT_TRUE(fill(program, *deletion, "passwordcontrol", newPassword));
    while (program.waitFor("screen", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "platform::AlertController"; },
                                AnswerTimeout))
        << program.linesOf("screen") << program.log();
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(form(program, "accountEntry")) << program.linesOf("account-form");
    EXPECT_EQ(accountsWith(newEmail), 0);

    // Escape leaves the account screens for the reading screen.
    while (program.waitFor("screen", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.linesOf("screen");

    const std::string log = program.log();
    for (const std::string& secret : {email, newEmail, name, newName, password, newPassword, town, std::string("Lyon")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
    }
    EXPECT_EQ(log.find("Gtk-CRITICAL"), std::string::npos) << log;
    EXPECT_EQ(program.close(), 0) << log;

    // The next start goes straight to reading: the registration is kept on the device.
    ReaderProgram again(home.path);
    again.setAssets(publication);
    again.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    ASSERT_TRUE(again.start()) << again.log();
    ASSERT_TRUE(again.waitFor("page", {}, ReaderProgram::StartTimeout)) << again.log();
    for (const Line& line : again.lines()) EXPECT_NE(line.event, "registration") << "no form at the second start";
    EXPECT_EQ(again.close(), 0) << again.log();
}

}  // namespace
