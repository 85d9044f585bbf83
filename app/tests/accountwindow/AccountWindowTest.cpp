// The registration form and the account screens in the built program against the project's account
// service over the PostgreSQL of the test fixture, driven through the display server as a reader
// does: the publication asks readers to register, so the program starts on the form; the reader
// types into its fields, submits with Enter, sees the completed page and starts reading; the record
// is read back from the service's table. Then, from the drawer, the reader signs up (Enter confirms
// each form), sees name and e-mail, signs out, signs in, changes the password, then name and e-mail
// (the password asked again; the Change Profile fields carry their names over AT-SPI), and deletes
// the account; Escape goes back. The service's tables are read back over libpq; the program's log
// holds none of the typed e-mail addresses, names, passwords or form values. One service and one
// program start for the whole walk, and a second start that goes straight to reading. With
// KAV_SCREENSHOT_DIR set the pictures are written there (the ones kept beside this test). And two
// computers signed in to one account: what one writes shows on the other's open, idle page within
// the synchronisation interval, and the other is signed out, and told, once the account is deleted,
// also without any action. The session outlives a restart in a keyring daemon of the test's own;
// without a Secret Service the reader is told so once; a new address confirmed through its link is
// told as such, and the reader signs in again with it. With the keyring locked, a start says why it
// read no session and offers to sign in, and a sign-out holds; what one account left unsent goes to
// the next only once the reader agrees, the sign-out saying how much is unsent; and the notice of a
// note changed on two computers stays until it was seen (not in a minimized window) and the reader
// closes it.
#include "../support/CloudServiceProcess.h"
#include "../support/TempDataHome.h"
#include "../window/AccessibleTree.h"
#include "../window/ChatAssistantDefinition.h"
#include "../window/OwnWindowManager.h"
#include "../window/ReaderProgram.h"
#include "../window/WindowTestText.h"
#include "platform/testing/ChildProcess.h"
#include "platform/tests/support/LocalHttpServer.h"
#include "platform/testing/OwnKeyring.h"

#include "annotations/NoteDraft.h"
#include "context/Constants.h"
#include "reading/ReadingBanner.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

/// The service is slow on purpose (its password hash) and ASan makes it slower.
constexpr std::chrono::milliseconds AnswerTimeout{45000};
/// The programs synchronise every second (the shortest interval), not every few minutes: a case
/// that waits for runs by the interval waits no longer than that for each.
const std::string SyncInterval = "KAV_SYNC_INTERVAL=1";
/// The banner's notices stay 4 s, not 10: the case that waits out a notice's time in a minimized
/// window waits that long (a notice closed by the reader is closed within it).
const char* const BannerSeconds = "4";
/// What a program logs when a synchronisation cannot read the account's records.
const std::string FailedRead = "Error reading annotations from the remote database";

/// The file's bytes, read at once (a character at a time, the program's data took seconds).
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AccountWindowTest : public ::testing::Test {
protected:
    /// The service's database: one per process, as the program's shards run side by side over the
    /// one PostgreSQL.
    static std::string database() { return "accounts_window_tests_" + std::to_string(getpid()); }

    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (auto missing = testsupport::CloudServiceProcess::unavailable()) GTEST_SKIP() << *missing;
        ASSERT_TRUE(service.start(CLOUDBRIDGE_SERVICE, database())) << service.log();
        makePublication();
    }

    /// A copy of the sample that offers accounts and uses the online database, with the
    /// service's options beside it.
    void makePublication() { makePublication("publication", true, publication); }
    /// The same, in the folder `name`, with or without the registration form.
    void makePublication(const std::string& name, bool askToRegister, std::filesystem::path& made) {
        const auto sample = testenv::sourceDir() / "samples" / "web";
        const auto publication = made = home.path / name;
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
        if (askToRegister) text.insert(at, registrationSettings());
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

    /// Takes the reports of the form screens written so far: a screen tells the same report
    /// more than once (again as its rows change), so a wait for the answer to the next input
    /// could otherwise take one written before it, and act on a screen that is still going.
    static void forgetReports(ReaderProgram& program) { program.dropLinesWritten("account-form"); }

    static bool clickAt(ReaderProgram& program, const std::string& at) {
        int x = 0;
        int y = 0;
        if (std::sscanf(at.c_str(), "%d,%d", &x, &y) != 2) return false;
        forgetReports(program);
        return program.driver().click(x, y);
    }

    /// A key whose answer is a later report (see forgetReports).
    static bool key(ReaderProgram& program, const std::string& name) {
        forgetReports(program);
        return program.driver().key(name);
    }

    /// Presses a button of a screen just shown once the window has stopped changing: the screen
    /// slides in after a sign-in or a change, and a click sent during the slide is not this walk's
    /// subject (it was lost under load).
    static bool pressWhenSettled(ReaderProgram& program, const std::string& at) {
        return program.waitForSettledWindow() && clickAt(program, at);
    }

    /// Clicks the field, empties it and types the text.
    static bool fill(ReaderProgram& program, const Line& shown, const std::string& field, const std::string& text) {
        return clickAt(program, shown[field]) && program.driver().key("ctrl+a") && program.driver().key("BackSpace") &&
               program.driver().type(text);
    }

    /// Opens the account screens from the drawer; false when the drawer has no account row.
    static bool openAccount(ReaderProgram& program) {
        if (!key(program, "F9")) return false;
        auto drawer = program.waitFor("drawer");
        return drawer && clickAt(program, windowtest::drawerRow(*drawer, app::Constants::UserAccountsSegue.toUtf8()));
    }

    /// Escape leaves the account screens for the reading screen.
    static bool backToReading(ReaderProgram& program) {
        while (program.waitFor("screen", {}, std::chrono::milliseconds(0))) {
        }
        return key(program, "Escape") &&
               program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }) &&
               program.waitForSettledWindow();
    }

    /// Selects the verse at that height of the page with one click and presses the action bar's
    /// button (a page built again as the click comes keeps the verse selected).
    static bool pressOnVerse(ReaderProgram& program, int y, const std::string& action) {
        program.dropLinesRead("action-bar");
        if (!program.waitForSettledWindow() || !program.driver().click(300, y)) return false;
        auto bar = program.waitFor("action-bar");
        if (!bar) return false;
        const auto button = windowtest::actionBarButton(*bar, action);
        return button && program.driver().click(button->first, button->second);
    }

    /// The window on top of the other program's, where the clicks go.
    static bool raise(ReaderProgram& program) {
        return std::system(("xdotool windowraise " + program.driver().window()).c_str()) == 0 && program.driver().focus() &&
               program.waitForSettledWindow();
    }

    /// The annotation records of the account on the service (those of its apps' annotations,
    /// not the levels above them).
    int recordsOf(const std::string& uid) {
        PGconn* connection = PQconnectdb(service.conninfo().c_str());
        int count = -1;
        if (PQstatus(connection) == CONNECTION_OK) {
            const std::string parent = "authenticated-users/" + uid + "/apps/%/annotations";
            const char* values[] = {parent.c_str()};
            PGresult* result = PQexecParams(connection, "SELECT count(*) FROM records WHERE parent LIKE $1", 1, nullptr,
                                            values, nullptr, nullptr, 0);
            if (PQresultStatus(result) == PGRES_TUPLES_OK) count = std::atoi(PQgetvalue(result, 0, 0));
            PQclear(result);
        }
        PQfinish(connection);
        return count;
    }
    std::string uidOf(const std::string& email) {
        PGconn* connection = PQconnectdb(service.conninfo().c_str());
        std::string uid;
        if (PQstatus(connection) == CONNECTION_OK) {
            const char* values[] = {email.c_str()};
            PGresult* result = PQexecParams(connection, "SELECT uid FROM accounts WHERE email = $1", 1, nullptr, values,
                                            nullptr, nullptr, 0);
            if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) uid = PQgetvalue(result, 0, 0);
            PQclear(result);
        }
        PQfinish(connection);
        return uid;
    }
    /// Waits until the account holds that many records on the service.
    bool awaitRecords(const std::string& uid, int count) {
        const auto deadline = std::chrono::steady_clock::now() + AnswerTimeout;
        while (recordsOf(uid) != count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            usleep(100000);
        }
        return true;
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

    /// Signs up from the entry page of My Account, opened before; the signed-in page that follows.
    std::optional<Line> signUp(ReaderProgram& program, const std::string& email, const std::string& password) {
        auto entry = form(program, "accountEntry");
        if (!entry || !clickAt(program, (*entry)["signupbutton"])) return std::nullopt;
        auto page = form(program, "accountSignUp");
        if (!page || !fill(program, *page, "fullnamefield", "Keyring Tester") ||
            !fill(program, *page, "emailaddressfield", email) || !fill(program, *page, "passwordfield", password) ||
            !fill(program, *page, "confirmpassword", password) || !key(program, "Return")) {
            return std::nullopt;
        }
        return form(program, "accountSignedIn", [&](const Line& line) { return line["emailaddressfield"] == email; },
                    AnswerTimeout);
    }

    /// Signs in from the entry page of My Account, opened before; the signed-in page that follows.
    std::optional<Line> signIn(ReaderProgram& program, const std::string& email, const std::string& password) {
        auto entry = form(program, "accountEntry");
        if (!entry || !clickAt(program, (*entry)["signinbutton"])) return std::nullopt;
        auto page = form(program, "accountSignIn");
        if (!page || !fill(program, *page, "emailaddressfield", email) || !fill(program, *page, "passwordfield", password) ||
            !key(program, "Return")) {
            return std::nullopt;
        }
        return form(program, "accountSignedIn", [&](const Line& line) { return line["emailaddressfield"] == email; },
                    AnswerTimeout);
    }

    /// Asks, on the Change Profile page shown as `profile`, for the account's address to become
    /// `email`, confirmed with `password`; true once the program says the link was sent and its
    /// alert is closed.
    bool askForNewAddress(ReaderProgram& program, const Line& profile, const std::string& email,
                          const std::string& password) {
        if (!fill(program, profile, "emailaddressfield", email) || !key(program, "Return")) return false;
        auto required = form(program, "accountPasswordRequired");
        if (!required || !fill(program, *required, "userpasswordfield", password) || !key(program, "Return")) {
            return false;
        }
        return program.waitFor(
                   "alert",
                   [](const Line& line) { return line["message"].find("sent a link to your new email") != std::string::npos; },
                   AnswerTimeout) &&
               key(program, "Return");
    }

    /// Starts the program on the publication against the test's service, with `environment` (a
    /// keyring's bus, the synchronisation's interval) beside, and waits for its first page.
    void startReading(ReaderProgram& program, const std::filesystem::path& assets,
                      const std::vector<std::string>& environment = {}) {
        program.setAssets(assets);
        program.environment.insert(program.environment.end(), environment.begin(), environment.end());
        program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    }

    /// The session the program keeps in the keyring for the test's service, as any client of the
    /// keyring reads it.
    std::optional<std::string> keptSession(const platform::testsupport::OwnKeyring& keyring) const {
        return keyring.secret({{"accounts", service.url + "/identitytoolkit.googleapis.com"}, {"project", "demo-project"}});
    }

    /// The refresh token of a kept session's text.
    static std::string refreshTokenOf(const std::string& kept) {
        const std::string key = "\"refreshToken\":\"";
        const std::size_t at = kept.find(key);
        if (at == std::string::npos) return {};
        return kept.substr(at + key.size(), kept.find('"', at + key.size()) - at - key.size());
    }

    /// The files under the folder whose bytes hold the text.
    static std::vector<std::string> filesHolding(const std::filesystem::path& folder, const std::string& text) {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (!entry.is_regular_file(error)) continue;
            if (fileText(entry.path()).find(text) != std::string::npos) found.push_back(entry.path().string());
        }
        return found;
    }

    /// Two programs on one open publication, with `environment` beside, signed in to one account:
    /// signed up on the first, signed in on the second, each back on its reading page.
    void startPair(ReaderProgram& first, ReaderProgram& second, const std::string& email, const std::string& password,
                   const std::vector<std::string>& environment) {
        std::filesystem::path open;
        ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
        for (ReaderProgram* program : {&first, &second}) ASSERT_NO_FATAL_FAILURE(startReading(*program, open, environment));
        ASSERT_TRUE(raise(first));
        ASSERT_TRUE(openAccount(first)) << first.log();
        ASSERT_TRUE(signUp(first, email, password)) << first.linesOf("account-form") << first.log();
        ASSERT_TRUE(backToReading(first)) << first.linesOf("screen");
        ASSERT_TRUE(raise(second));
        ASSERT_TRUE(openAccount(second)) << second.log();
        ASSERT_TRUE(signIn(second, email, password)) << second.linesOf("account-form") << second.log();
        ASSERT_TRUE(backToReading(second)) << second.linesOf("screen");
    }

    /// The note editor of verse 2 on the program's page (the verse's note when it has one), shown.
    static std::optional<Line> openNote(ReaderProgram& program) {
        program.dropLinesRead("note-editor");
        if (!raise(program) || !pressOnVerse(program, 231, "ActionNote")) return std::nullopt;
        return program.waitFor("note-editor");
    }

    /// Puts the text on the desktop's clipboard (served by xclip until another owner takes it) and
    /// pastes it into the note editor, as a reader pastes a long text; true once the editor holds
    /// `holds` characters (the paste lands after the key).
    static bool paste(ReaderProgram& program, const std::string& text, std::size_t holds, const std::filesystem::path& folder) {
        return ReaderProgram::putOnClipboard(text, folder) &&
               program.driver().key("ctrl+v") &&
               program.waitFor("note-editor-text", [&](const Line& line) { return line["length"] == std::to_string(holds); },
                               AnswerTimeout);
    }

    /// The texts of the live notes in the program's database (its data home given).
    static std::multiset<std::string> noteTexts(const std::filesystem::path& dataHome) {
        std::multiset<std::string> texts;
        const auto file = dataHome / "org.kav.reader" / "Data" / "database.db";
        if (!std::filesystem::exists(file)) return texts;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT json_extract(details, '$.text') FROM annotations WHERE deleted = 0 AND type = 'note'",
                                   -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    const auto* text = sqlite3_column_text(statement, 0);
                    texts.insert(text ? reinterpret_cast<const char*>(text) : "");
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return texts;
    }

    /// The first value of the first row of the query on the service's database ("" when none).
    std::string serviceValue(const std::string& sql, const std::vector<std::string>& parameters) {
        PGconn* connection = PQconnectdb(service.conninfo().c_str());
        std::string value;
        std::vector<const char*> values;
        for (const auto& parameter : parameters) values.push_back(parameter.c_str());
        if (PQstatus(connection) == CONNECTION_OK) {
            PGresult* result = PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                            nullptr, nullptr, 0);
            if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
            PQclear(result);
        }
        PQfinish(connection);
        return value;
    }

    /// Writes the record under the account's annotations through the service's own formats, as an
    /// earlier version or another client of the account would: signed in with the password, a PUT
    /// of the record's fields. The HTTP status of the PUT (0 when none came).
    int putRecordAs(const std::string& email, const std::string& password, const std::string& node,
                    const std::string& fields, const std::filesystem::path& folder) {
        const auto run = [](const std::vector<std::string>& argv) {
            return platform::testsupport::runProgram(argv, std::chrono::seconds(30)).value_or("");
        };
        const std::string signedIn = run({"curl", "-s", "-X", "POST", "-H", "Content-Type: application/json", "--data-binary",
                                          "{\"email\":\"" + email + "\",\"password\":\"" + password +
                                              "\",\"returnSecureToken\":true}",
                                          service.url + "/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=" +
                                              service.apiKey});
        const std::string key = "\"idToken\":";
        std::size_t at = signedIn.find(key);
        if (at == std::string::npos) return 0;
        at = signedIn.find('"', at + key.size()) + 1;
        const std::string token = signedIn.substr(at, signedIn.find('"', at) - at);
        const auto body = folder / "record.json";
        std::ofstream(body, std::ios::trunc | std::ios::binary) << fields;
        const std::string status = run({"curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", "-X", "PUT", "-H",
                                        "Content-Type: application/json", "--data-binary", "@" + body.string(),
                                        service.url + "/" + node + ".json?auth=" + token});
        return std::atoi(status.c_str());
    }

    /// Makes the account on the service through its own sign-up, as another computer would; false
    /// when the service did not answer with a session.
    bool createAccount(const std::string& email, const std::string& password) {
        const auto answer = platform::testsupport::runProgram(
            {"curl", "-s", "-X", "POST", "-H", "Content-Type: application/json", "--data-binary",
             "{\"email\":\"" + email + "\",\"password\":\"" + password + "\",\"returnSecureToken\":true}",
             service.url + "/identitytoolkit.googleapis.com/v1/accounts:signUp?key=" + service.apiKey},
            std::chrono::seconds(30));
        return answer && answer->find("\"idToken\"") != std::string::npos;
    }

    /// The note draft the program keeps under the data home, when there is one.
    std::optional<std::filesystem::path> draftFile() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "NoteDraft.json") return entry.path();
        }
        return std::nullopt;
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

    // A session bus of the test's own, where the names the program's widgets carry are read.
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    ReaderProgram program(home.path);
    program.setAssets(publication);
    program.environment = bus.environment();
    program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    ASSERT_TRUE(program.start()) << program.log();

    // The form comes first; its first field takes the keyboard once the page has loaded, and
    // keys sent before then would miss the fields they are meant for.
    ASSERT_TRUE(program.waitFor("registration",
                                [](const Line& line) { return line["page"] == "form" && line["focused"] == "input-name"; },
                                ReaderProgram::StartTimeout))
        << program.linesOf("screen") << program.log();
    // Sent without the required name first: the alert names it, and the form stays with what
    // was typed (the submission is read, never followed). The keys go at once after each Tab, as
    // a reader types: the page takes keys in the order sent.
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
    // The keyboard is back in the town, its text selected by shift+Tab. The web engine passes
    // clicks and keys to the page apart, so a key may overtake the click still on its way and
    // replace the town: the name is typed once the click has given its field the keyboard.
    ASSERT_TRUE(program.clickToType(*filled, "registration", "input-name")) << program.linesOf("registration");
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

    ASSERT_TRUE(openAccount(program)) << "the drawer offers the account\n" << program.linesOf("drawer") << program.log();

    // Sign up.
    auto entry = form(program, "accountEntry");
    ASSERT_TRUE(entry) << program.linesOf("account-form") << program.log();
    ASSERT_TRUE(clickAt(program, (*entry)["signupbutton"]));
    auto signUp = form(program, "accountSignUp");
    ASSERT_TRUE(signUp) << program.linesOf("account-form");
    EXPECT_EQ((*signUp)["focused"], "fullnamefield") << "the keyboard starts in the first field";
    ASSERT_TRUE(fill(program, *signUp, "fullnamefield", name));
    ASSERT_TRUE(fill(program, *signUp, "emailaddressfield", email));
    ASSERT_TRUE(fill(program, *signUp, "passwordfield", password));
    ASSERT_TRUE(fill(program, *signUp, "confirmpassword", password));
    ASSERT_TRUE(key(program, "Return"));
    auto signedIn = form(program, "accountSignedIn",
                         [&](const Line& line) { return line["namefield"] == name && line["emailaddressfield"] == email; },
                         AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.linesOf("screen") << program.log() << service.log();
    EXPECT_EQ(accountsWith(email), 1);
    EXPECT_TRUE(picture(program, "account-signed-in.png"));

    // Sign out, confirmed with Enter in the question.
    ASSERT_TRUE(pressWhenSettled(program, (*signedIn)["signoutbutton"]));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "platform::AlertController"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(key(program, "Return"));
    entry = form(program, "accountEntry");
    ASSERT_TRUE(entry) << program.linesOf("account-form");

    // Sign in again.
    ASSERT_TRUE(clickAt(program, (*entry)["signinbutton"]));
    auto signIn = form(program, "accountSignIn");
    ASSERT_TRUE(signIn) << program.linesOf("account-form");
    EXPECT_EQ((*signIn)["focused"], "emailaddressfield") << "the keyboard starts in the first field";
    ASSERT_TRUE(fill(program, *signIn, "emailaddressfield", email));
    ASSERT_TRUE(fill(program, *signIn, "passwordfield", password));
    EXPECT_TRUE(picture(program, "account-sign-in.png"));
    ASSERT_TRUE(key(program, "Return"));
    signedIn = form(program, "accountSignedIn", [&](const Line& line) { return line["namefield"] == name; }, AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();

    // Change the password.
    ASSERT_TRUE(pressWhenSettled(program, (*signedIn)["changepasswordbutton"]));
    auto change = form(program, "accountChangePassword");
    ASSERT_TRUE(change) << program.linesOf("account-form") << program.linesOf("screen") << program.log();
    EXPECT_EQ((*change)["focused"], "currentpasswordfield") << "the keyboard starts in the first field";
    ASSERT_TRUE(fill(program, *change, "currentpasswordfield", password));
    ASSERT_TRUE(fill(program, *change, "newpasswordfield", newPassword));
    ASSERT_TRUE(fill(program, *change, "confirmnewpasswordfield", newPassword));
    ASSERT_TRUE(key(program, "Return"));
    signedIn = form(program, "accountSignedIn", {}, AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();

    // Change name and e-mail; the new address needs the (new) password, and the reader is told
    // that a link went to it: the address changes once the link is opened.
    ASSERT_TRUE(pressWhenSettled(program, (*signedIn)["changeprofilebutton"]));
    auto profile = form(program, "accountChangeProfile");
    ASSERT_TRUE(profile) << program.linesOf("account-form") << program.linesOf("screen") << program.log();
    // Once the screen is read over AT-SPI (its button is), its fields (the only text boxes)
    // carry their names while they hold the account's name and address, as the caption drawn
    // above each names nothing; and no control is unnamed. The reading screen under it keeps its
    // read-only stand-in that tells the selected verses, which takes no keyboard.
    auto names = windowtest::accessibleNames(bus.address, program.pid(), "Delete Account");
    ASSERT_TRUE(names && !names->empty()) << "the AT-SPI reader did not run\n" << program.log();
    ASSERT_NE(names->front().first, "#") << "no Change Profile screen: " << names->front().second;
    std::vector<std::string> textBoxes;
    for (const auto& [role, said] : *names) {
        if (role == "text" && said != "Selected verses") textBoxes.push_back(said);
    }
    EXPECT_EQ(textBoxes, (std::vector<std::string>{"Your Name", "Email Address"}));
    EXPECT_EQ(windowtest::unnamedControls(*names), std::vector<std::string>{});
    ASSERT_TRUE(fill(program, *profile, "fullnamefield", newName));
    ASSERT_TRUE(askForNewAddress(program, *profile, newEmail, newPassword))
        << program.linesOf("account-form") << program.linesOf("alert") << program.log();
    signedIn = form(program, "accountSignedIn",
                    [&](const Line& line) { return line["namefield"] == newName && line["emailaddressfield"] == email; },
                    AnswerTimeout);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();
    EXPECT_FALSE(service.mailedCode(newEmail).empty());
    EXPECT_EQ(accountsWith(email), 1);
    EXPECT_EQ(accountsWith(newEmail), 0) << "not taken before the link is opened";

    // Delete the account.
    ASSERT_TRUE(pressWhenSettled(program, (*signedIn)["changeprofilebutton"]));
    profile = form(program, "accountChangeProfile");
    ASSERT_TRUE(profile) << program.linesOf("account-form");
    ASSERT_TRUE(clickAt(program, (*profile)["deleteaccountbutton"]));
    auto deletion = form(program, "accountDeleteAccount");
    ASSERT_TRUE(deletion) << program.linesOf("account-form");
    ASSERT_TRUE(fill(program, *deletion, "passwordcontrol", newPassword));
    while (program.waitFor("screen", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(key(program, "Return"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "platform::AlertController"; },
                                AnswerTimeout))
        << program.linesOf("screen") << program.log();
    ASSERT_TRUE(key(program, "Return"));
    ASSERT_TRUE(form(program, "accountEntry")) << program.linesOf("account-form");
    EXPECT_EQ(accountsWith(email), 0);

    // Escape leaves the account screens for the reading screen.
    while (program.waitFor("screen", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(key(program, "Escape"));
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

// A reader signs out of one account and signs up another: what the device synchronised with the
// first goes to the second only once the reader agrees, asked once with the number, in a dialog.
TEST_F(AccountWindowTest, ANewAccountGetsTheAnnotationsOfTheOneBeforeOnlyOnceTheReaderAgrees) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string password = "switch-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    ReaderProgram program(home.path);
    program.setAssets(open);
    program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    auto signUpAs = [&](const std::string& email) {
        auto entry = form(program, "accountEntry");
        ASSERT_TRUE(entry && clickAt(program, (*entry)["signupbutton"])) << program.linesOf("account-form");
        auto signUp = form(program, "accountSignUp");
        ASSERT_TRUE(signUp) << program.linesOf("account-form");
        ASSERT_TRUE(fill(program, *signUp, "fullnamefield", "Switch Tester"));
        ASSERT_TRUE(fill(program, *signUp, "emailaddressfield", email));
        ASSERT_TRUE(fill(program, *signUp, "passwordfield", password));
        ASSERT_TRUE(fill(program, *signUp, "confirmpassword", password));
        ASSERT_TRUE(key(program, "Return"));
        ASSERT_TRUE(form(program, "accountSignedIn", {}, AnswerTimeout)) << program.linesOf("account-form") << program.log();
    };
    const std::string firstEmail = "first." + stamp + "@example.org";
    ASSERT_TRUE(openAccount(program)) << program.log();
    ASSERT_NO_FATAL_FAILURE(signUpAs(firstEmail));
    ASSERT_TRUE(backToReading(program)) << program.linesOf("screen");
    const std::string firstUid = uidOf(firstEmail);
    ASSERT_TRUE(pressOnVerse(program, 231, "ActionBookmark")) << program.linesOf("action-bar");
    ASSERT_TRUE(awaitRecords(firstUid, 1)) << program.log() << service.log();

    // Signed out, and signed up again as someone else.
    ASSERT_TRUE(openAccount(program)) << program.log();
    auto signedIn = form(program, "accountSignedIn");
    ASSERT_TRUE(signedIn && clickAt(program, (*signedIn)["signoutbutton"])) << program.linesOf("account-form");
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "platform::AlertController"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(key(program, "Return"));
    const std::string secondEmail = "second." + stamp + "@example.org";
    ASSERT_NO_FATAL_FAILURE(signUpAs(secondEmail));
    auto question = program.waitFor(
        "alert", [](const Line& line) { return line["message"].find("another account") != std::string::npos; },
        AnswerTimeout);
    ASSERT_TRUE(question) << program.linesOf("alert") << program.log();
    EXPECT_NE((*question)["message"].find("(1)"), std::string::npos) << (*question)["message"];
    const std::string secondUid = uidOf(secondEmail);
    EXPECT_EQ(recordsOf(secondUid), 0) << "nothing goes to the new account before the reader agrees";
    ASSERT_TRUE(key(program, "Return"));  // the default button: add them
    EXPECT_TRUE(awaitRecords(secondUid, 1)) << program.log();
    EXPECT_EQ(recordsOf(firstUid), 1);
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A chat with the assistant went on after a sign-out: the next question, from a chat opened
// afresh, carried the signed-out account's question and answer to the service. The conversation is
// the account's it was typed under, and a question of another (none, signed out) starts it anew.
TEST_F(AccountWindowTest, AChatAfterASignOutSendsNothingOfTheAccountBefore) {
    using namespace std::chrono_literals;
    LocalHttpServer ai;
    const auto answer = [](const std::string& text) {
        return LocalHttpServer::Response{
            200, "data: {\"choices\":[{\"delta\":{\"content\":\"" + text + "\"}}]}\n\ndata: [DONE]\n\n", {}, -1, true};
    };
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("chat-publication", false, open));
    std::string definition = fileText(open / "Config.xml");
    definition.insert(definition.rfind("</app-definition>"), windowtest::chatAssistantDefinition(ai.url("/v1/")));
    std::ofstream(open / "Config.xml", std::ios::trunc) << definition;
    ReaderProgram program(home.path);
    program.setAssets(open);
    program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    ASSERT_TRUE(openAccount(program)) << program.log();
    ASSERT_TRUE(signUp(program, "chat." + stamp + "@example.org", "chat-pass-" + stamp))
        << program.linesOf("account-form") << program.log() << service.log();
    ASSERT_TRUE(backToReading(program)) << program.linesOf("screen");

    // The assistant tab chosen, then a question in a chat opened from its chooser, answered; then
    // the chat is left. The chooser's line written last holds: a page shown again may not write one.
    std::optional<Line> chooser;
    const auto ask = [&](const std::string& question) {
        auto bar = program.waitFor("tab-bar", [](const Line& line) { return line["buttons"] == "2"; }, 30s);
        ASSERT_TRUE(bar) << program.linesOf("tab-bar");
        program.dropLinesRead("assistant-page");
        ASSERT_TRUE(clickAt(program, (*bar)["button-1"]));
        const auto isChooser = [](const Line& line) {
            return line["page"] == "chooser" && windowtest::pointOf(line["assistant-chat"]).has_value();
        };
        if (auto shown = program.waitFor("assistant-page", isChooser, chooser ? 5s : 30s)) chooser = shown;
        ASSERT_TRUE(chooser) << program.linesOf("assistant-page") << program.log();
        ASSERT_TRUE(program.waitForSettledWindow());
        // Only a chat page line written after the click tells of this chat.
        program.dropLinesRead("assistant-chat-page");
        ASSERT_TRUE(clickAt(program, (*chooser)["assistant-chat"]));
        auto chat = program.waitFor("assistant-chat-page", [](const Line& line) {
            return line["page"] == "chat" && windowtest::pointOf(line["assistant-query"]).has_value();
        });
        ASSERT_TRUE(chat) << program.linesOf("assistant-chat-page") << program.linesOf("assistant-page")
                          << program.linesOf("tab-bar") << program.linesOf("screen");
        ASSERT_TRUE(program.clickToType(*chat, "assistant-chat-page", "assistant-query"));
        ASSERT_TRUE(program.driver().type(question));
        program.dropLinesRead("assistant-chat-answer");
        ASSERT_TRUE(program.driver().key("Return"));
        auto end = program.waitFor("assistant-chat-answer", [](const Line& line) { return line["state"] != "streaming"; }, 20s);
        ASSERT_TRUE(end) << program.log();
        EXPECT_EQ((*end)["state"], "done") << (*end)["message"];
        program.dropLinesRead("assistant-chat-screen");
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("assistant-chat-screen", [](const Line& line) { return line["state"] == "left"; }, 10s))
            << program.log();
        ASSERT_TRUE(program.waitForSettledWindow());
    };
    ai.set("/v1/chat/completions", answer("Grace is a gift."));
    ASSERT_NO_FATAL_FAILURE(ask("What is grace?"));

    ASSERT_TRUE(openAccount(program)) << program.log();
    auto signedIn = form(program, "accountSignedIn");
    ASSERT_TRUE(signedIn && pressWhenSettled(program, (*signedIn)["signoutbutton"])) << program.linesOf("account-form");
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "platform::AlertController"; }))
        << program.linesOf("screen");
    ASSERT_TRUE(key(program, "Return"));
    ASSERT_TRUE(form(program, "accountEntry")) << program.linesOf("account-form");
    ASSERT_TRUE(backToReading(program)) << program.linesOf("screen");

    ai.set("/v1/chat/completions", answer("Mercy is kindness."));
    ASSERT_NO_FATAL_FAILURE(ask("And mercy?"));
    const auto requests = ai.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].body.find("And mercy?"), std::string::npos) << requests[1].body;
    EXPECT_EQ(requests[1].body.find("What is grace?"), std::string::npos) << "the account's question went on\n" << requests[1].body;
    EXPECT_EQ(requests[1].body.find("Grace is a gift."), std::string::npos) << "its answer went on\n" << requests[1].body;
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Two computers signed in to one account, both reading the same chapter. A note written on one
// shows on the other's open page at the other's next synchronisation by its interval (shortened
// for the test), with nothing done there. Then the account is deleted on the second: the first's
// next synchronisation finds the session ended, and it is signed out and says so, again with
// nothing done there (this part needs a service that ends a deleted account's sessions at once).
TEST_F(AccountWindowTest, TwoComputersOfOneAccountSeeEachOthersNotesAndTheOtherIsSignedOutWhenTheAccountGoes) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "pair." + stamp + "@example.org";
    const std::string password = "pair-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    TempDataHome otherHome;

    ReaderProgram first(home.path);
    first.setAssets(open);
    first.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    first.environment.push_back(SyncInterval);
    ASSERT_TRUE(first.start()) << first.log();
    ASSERT_TRUE(first.waitFor("page", {}, ReaderProgram::StartTimeout)) << first.log();
    ASSERT_TRUE(openAccount(first)) << first.log();
    auto entry = form(first, "accountEntry");
    ASSERT_TRUE(entry && clickAt(first, (*entry)["signupbutton"])) << first.linesOf("account-form");
    auto signUp = form(first, "accountSignUp");
    ASSERT_TRUE(signUp) << first.linesOf("account-form");
    ASSERT_TRUE(fill(first, *signUp, "fullnamefield", "Pair Tester"));
    ASSERT_TRUE(fill(first, *signUp, "emailaddressfield", email));
    ASSERT_TRUE(fill(first, *signUp, "passwordfield", password));
    ASSERT_TRUE(fill(first, *signUp, "confirmpassword", password));
    ASSERT_TRUE(key(first, "Return"));
    ASSERT_TRUE(form(first, "accountSignedIn", {}, AnswerTimeout)) << first.linesOf("account-form") << first.log();
    ASSERT_TRUE(backToReading(first)) << first.linesOf("screen");
    const std::string uid = uidOf(email);
    ASSERT_FALSE(uid.empty());

    ReaderProgram second(otherHome.path);
    second.setAssets(open);
    second.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    second.environment.push_back(SyncInterval);
    ASSERT_TRUE(second.start()) << second.log();
    ASSERT_TRUE(second.waitFor("page", {}, ReaderProgram::StartTimeout)) << second.log();
    ASSERT_TRUE(openAccount(second)) << second.log();
    entry = form(second, "accountEntry");
    ASSERT_TRUE(entry && clickAt(second, (*entry)["signinbutton"])) << second.linesOf("account-form");
    auto signIn = form(second, "accountSignIn");
    ASSERT_TRUE(signIn) << second.linesOf("account-form");
    ASSERT_TRUE(fill(second, *signIn, "emailaddressfield", email));
    ASSERT_TRUE(fill(second, *signIn, "passwordfield", password));
    ASSERT_TRUE(key(second, "Return"));
    ASSERT_TRUE(form(second, "accountSignedIn", {}, AnswerTimeout)) << second.linesOf("account-form") << second.log();
    ASSERT_TRUE(backToReading(second)) << second.linesOf("screen");

    // The second computer writes a note; its synchronisation sends it.
    ASSERT_TRUE(pressOnVerse(second, 231, "ActionNote")) << second.linesOf("action-bar");
    ASSERT_TRUE(second.waitFor("note-editor")) << second.linesOf("screen");
    ASSERT_TRUE(second.driver().type("Written on the second computer"));
    ASSERT_TRUE(second.driver().key("ctrl+s"));
    ASSERT_TRUE(awaitRecords(uid, 1)) << second.log() << service.log();

    // The first, its page open and nothing done there (its window not even raised): a
    // synchronisation by the interval brings the note, and the page shows its mark.
    EXPECT_TRUE(first.waitFor("links", [](const Line& line) { return !line["note"].empty(); }, AnswerTimeout))
        << "the note from the second computer shows on the open page\n" << first.linesOf("links") << first.log();

    // The service goes away for a while: a note written meanwhile on the second computer stays
    // there and its reader is told so in plain words, once; when the service is back the note
    // goes up and the reader is told when. The first, with nothing of its own to send, says
    // nothing of it.
    service.port = std::stoi(service.url.substr(service.url.rfind(':') + 1));
    const auto failedRuns = [](ReaderProgram& program) {
        const std::string log = program.log();
        std::size_t count = 0;
        for (std::size_t at = log.find(FailedRead); at != std::string::npos; at = log.find(FailedRead, at + 1)) ++count;
        return count;
    };
    const std::size_t firstFailedBefore = failedRuns(first);
    service.stop();
    ASSERT_TRUE(raise(second));
    second.dropLinesRead("error-banner");
    ASSERT_TRUE(pressOnVerse(second, 231, "ActionNote")) << second.linesOf("action-bar");
    ASSERT_TRUE(second.waitFor("note-editor")) << second.linesOf("screen");
    ASSERT_TRUE(second.driver().type(" while offline"));
    ASSERT_TRUE(second.driver().key("ctrl+s"));
    const auto saying = [](const std::string& words) {
        return [words](const Line& line) { return line["shown"] == "true" && line["text"].find(words) != std::string::npos; };
    };
    EXPECT_TRUE(second.waitFor("error-banner", saying("Your changes could not be sent"), AnswerTimeout))
        << second.linesOf("error-banner") << second.log();
    // The first computer runs its synchronisations meanwhile and they fail: it says nothing. Two
    // failed runs, so that whatever the first one had to say was said before the second began.
    ASSERT_TRUE(first.waitUntil([&] { return failedRuns(first) >= firstFailedBefore + 2; }, AnswerTimeout))
        << "the first computer's runs during the outage\n" << first.log();
    EXPECT_EQ(first.linesOf("error-banner").find("could not be sent"), std::string::npos) << first.linesOf("error-banner");
    EXPECT_EQ(first.log().find("error banner: Your changes could not be sent"), std::string::npos) << first.log();
    ASSERT_TRUE(service.start(CLOUDBRIDGE_SERVICE, database())) << service.log();
    // The banner's line may not come again for a second banner soon after the first: the screen's
    // own word on the banner it shows.
    EXPECT_TRUE(second.waitUntil([&second] { return second.log().find("error banner: Your changes were sent at ") != std::string::npos; },
                                 AnswerTimeout))
        << second.linesOf("error-banner") << second.log();

    // The account is deleted on the second computer.
    ASSERT_TRUE(raise(second));
    ASSERT_TRUE(openAccount(second)) << second.log();
    auto signedIn = form(second, "accountSignedIn");
    ASSERT_TRUE(signedIn && clickAt(second, (*signedIn)["changeprofilebutton"])) << second.linesOf("account-form");
    auto profile = form(second, "accountChangeProfile");
    ASSERT_TRUE(profile && clickAt(second, (*profile)["deleteaccountbutton"])) << second.linesOf("account-form");
    auto deletion = form(second, "accountDeleteAccount");
    ASSERT_TRUE(deletion && fill(second, *deletion, "passwordcontrol", password)) << second.linesOf("account-form");
    ASSERT_TRUE(key(second, "Return"));
    ASSERT_TRUE(second.waitFor("screen", [](const Line& line) { return line["type"] == "platform::AlertController"; },
                               AnswerTimeout))
        << second.linesOf("screen") << second.log();
    EXPECT_EQ(accountsWith(email), 0);

    // The first computer's next synchronisation, with nothing done there, finds the session
    // ended: nothing goes back under the deleted account, and the reader is told of the sign-out.
    auto told = first.waitFor("error-banner", saying("You have been signed out"), AnswerTimeout);
    EXPECT_TRUE(told && (*told)["text"].find("deleted") != std::string::npos) << first.linesOf("error-banner") << first.log();
    EXPECT_EQ(recordsOf(uid), 0) << "the deleted account's records stay gone";
    EXPECT_EQ(first.close(), 0) << first.log();
    EXPECT_EQ(second.close(), 0) << second.log();
}

// The session is kept in the desktop's keyring (a keyring daemon of the test's own, unlocked with
// a test password): closed and started again, the program finds the reader signed in, with nothing
// typed, and a note written then goes to the account. The refresh token is in no file of the
// program's data and in neither run's log; the keyring's own files hold it encrypted.
TEST_F(AccountWindowTest, TheSessionOutlivesARestartInTheKeyring) {
    if (auto missing = platform::testsupport::OwnKeyring::unavailable()) GTEST_SKIP() << *missing;
    platform::testsupport::OwnKeyring keyring;
    ASSERT_TRUE(keyring.ready()) << "the keyring daemon did not start";
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "kept." + stamp + "@example.org";
    const std::string password = "kept-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    std::string firstToken;
    {
        ReaderProgram program(home.path);
        program.setAssets(open);
        program.environment = keyring.environment();
        program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
        ASSERT_TRUE(openAccount(program)) << program.log();
        auto signedIn = signUp(program, email, password);
        ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log() << service.log();
        EXPECT_EQ((*signedIn)["sessionfield"], "") << "kept: nothing to say";
        const auto kept = keptSession(keyring);
        ASSERT_TRUE(kept) << "the session is in the keyring\n" << program.log();
        firstToken = refreshTokenOf(*kept);
        ASSERT_FALSE(firstToken.empty()) << *kept;
        EXPECT_EQ(kept->find(password), std::string::npos);
        const std::string log = program.log();
        EXPECT_EQ(log.find(firstToken), std::string::npos) << log;
        EXPECT_EQ(program.close(), 0) << program.log();
    }

    ReaderProgram again(home.path);
    again.setAssets(open);
    again.environment = keyring.environment();
    again.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    ASSERT_TRUE(again.start()) << again.log();
    ASSERT_TRUE(again.waitFor("page", {}, ReaderProgram::StartTimeout)) << again.log();
    ASSERT_TRUE(openAccount(again)) << again.log();
    auto signedIn = form(again, "accountSignedIn", [&](const Line& line) { return line["emailaddressfield"] == email; });
    ASSERT_TRUE(signedIn) << "signed in after the restart, with nothing typed\n"
                          << again.linesOf("account-form") << again.log();
    ASSERT_TRUE(backToReading(again)) << again.linesOf("screen");
    ASSERT_TRUE(pressOnVerse(again, 231, "ActionNote")) << again.linesOf("action-bar");
    ASSERT_TRUE(again.waitFor("note-editor")) << again.linesOf("screen");
    ASSERT_TRUE(again.driver().type("Written after the restart"));
    ASSERT_TRUE(again.driver().key("ctrl+s"));
    EXPECT_TRUE(awaitRecords(uidOf(email), 1)) << "the note goes to the account\n" << again.log() << service.log();

    const auto kept = keptSession(keyring);
    ASSERT_TRUE(kept);
    const std::string token = refreshTokenOf(*kept);
    EXPECT_NE(token, firstToken) << "the token renewed after the restart replaced the kept one";
    for (const std::string& secret : {firstToken, token}) {
        EXPECT_EQ(filesHolding(home.path, secret), std::vector<std::string>{}) << "in no file of the program's data";
        EXPECT_EQ(filesHolding(keyring.keyrings(), secret), std::vector<std::string>{}) << "encrypted in the keyring";
        EXPECT_EQ(again.log().find(secret), std::string::npos) << again.log();
    }
    EXPECT_EQ(again.log().find(email), std::string::npos) << again.log();
    EXPECT_EQ(again.close(), 0) << again.log();
}

// Where no Secret Service answers, the reader is told on My Account, once, that the sign-in is not
// kept and that each start asks for it again; the next start is signed out.
TEST_F(AccountWindowTest, WithoutAKeyringTheReaderIsToldOnceToSignInAtEachStart) {
    if (auto missing = platform::testsupport::OwnKeyring::unavailable()) GTEST_SKIP() << *missing;
    platform::testsupport::OwnKeyring bus(platform::testsupport::OwnKeyring::Kind::NoSecretService);
    ASSERT_TRUE(bus.ready()) << "the bus did not start";
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "unkept." + stamp + "@example.org";
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    {
        ReaderProgram program(home.path);
        program.setAssets(open);
        program.environment = bus.environment();
        program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
        ASSERT_TRUE(openAccount(program)) << program.log();
        auto signedIn = signUp(program, email, "unkept-pass-" + stamp);
        ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();
        EXPECT_NE((*signedIn)["sessionfield"].find("sign in again each time the app starts"), std::string::npos)
            << (*signedIn)["sessionfield"];
        ASSERT_TRUE(backToReading(program)) << program.linesOf("screen");
        ASSERT_TRUE(openAccount(program)) << program.log();
        signedIn = form(program, "accountSignedIn", [&](const Line& line) { return line["emailaddressfield"] == email; });
        ASSERT_TRUE(signedIn) << program.linesOf("account-form");
        EXPECT_EQ((*signedIn)["sessionfield"], "") << "said once";
        EXPECT_EQ(program.close(), 0) << program.log();
    }
    ReaderProgram again(home.path);
    again.setAssets(open);
    again.environment = bus.environment();
    again.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    ASSERT_TRUE(again.start()) << again.log();
    ASSERT_TRUE(again.waitFor("page", {}, ReaderProgram::StartTimeout)) << again.log();
    ASSERT_TRUE(openAccount(again)) << again.log();
    EXPECT_TRUE(form(again, "accountEntry")) << "signed out at the next start\n" << again.linesOf("account-form");
    EXPECT_EQ(again.close(), 0) << again.log();
}

// A session kept, and the keyring locked before the next start: that start says, once, that the
// session could not be read because the keyring is locked, and offers to sign in; Sign In opens the
// sign-in form. Signed in again, the session cannot be kept (locked, says My Account), and the
// sign-out says that the kept session stays in the locked keyring, where this app will not use it:
// with the keyring unlocked, the next start is signed out, says nothing of a session, and the kept
// one is gone.
TEST_F(AccountWindowTest, WithTheKeyringLockedAStartSaysWhyAndOffersToSignInAndASignOutHolds) {
    if (auto missing = platform::testsupport::OwnKeyring::unavailable()) GTEST_SKIP() << *missing;
    platform::testsupport::OwnKeyring keyring;
    ASSERT_TRUE(keyring.ready()) << "the keyring daemon did not start";
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "locked." + stamp + "@example.org";
    const std::string password = "locked-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    const auto start = [&](ReaderProgram& program) { startReading(program, open, keyring.environment()); };
    const std::string unread = "Your sign-in from last time could not be read";
    {
        ReaderProgram first(home.path);
        ASSERT_NO_FATAL_FAILURE(start(first));
        ASSERT_TRUE(openAccount(first)) << first.log();
        ASSERT_TRUE(signUp(first, email, password)) << first.linesOf("account-form") << first.log();
        ASSERT_TRUE(keptSession(keyring)) << first.log();
        EXPECT_EQ(first.close(), 0) << first.log();
    }
    ASSERT_TRUE(keyring.lock());
    {
        ReaderProgram locked(home.path);
        ASSERT_NO_FATAL_FAILURE(start(locked));
        auto offer = locked.waitForSinceStart(
            "alert", [&](const Line& line) { return line["message"].find(unread) != std::string::npos; }, AnswerTimeout);
        ASSERT_TRUE(offer) << "the start says why it read no session\n" << locked.linesOf("alert") << locked.log();
        EXPECT_NE((*offer)["message"].find("the keyring on this computer is locked"), std::string::npos) << (*offer)["message"];
        EXPECT_TRUE(picture(locked, "account-kept-session-unread.png"));
        ASSERT_TRUE(key(locked, "Return"));  // the default button: Sign In
        auto signIn = form(locked, "accountSignIn");
        ASSERT_TRUE(signIn) << "Sign In opens the sign-in form\n" << locked.linesOf("account-form") << locked.linesOf("screen");
        ASSERT_TRUE(fill(locked, *signIn, "emailaddressfield", email));
        ASSERT_TRUE(fill(locked, *signIn, "passwordfield", password));
        ASSERT_TRUE(key(locked, "Return"));
        auto signedIn = form(locked, "accountSignedIn", [&](const Line& line) { return line["emailaddressfield"] == email; },
                             AnswerTimeout);
        ASSERT_TRUE(signedIn) << locked.linesOf("account-form") << locked.log();
        EXPECT_EQ((*signedIn)["sessionfield"].find("The keyring on this computer is locked"), 0u) << (*signedIn)["sessionfield"];
        ASSERT_TRUE(pressWhenSettled(locked, (*signedIn)["signoutbutton"]));
        ASSERT_TRUE(locked.waitFor("alert", [](const Line& line) { return line["message"].find("sign out") != std::string::npos; }))
            << locked.linesOf("alert");
        ASSERT_TRUE(key(locked, "Return"));
        auto kept = locked.waitFor(
            "alert", [](const Line& line) { return line["message"].find("could not be removed") != std::string::npos; },
            AnswerTimeout);
        ASSERT_TRUE(kept) << "the sign-out says the kept session stays\n" << locked.linesOf("alert") << locked.log();
        EXPECT_NE((*kept)["message"].find("which is locked"), std::string::npos) << (*kept)["message"];
        EXPECT_TRUE(form(locked, "accountEntry")) << "signed out all the same\n" << locked.linesOf("account-form");
        EXPECT_TRUE(picture(locked, "account-signed-out-kept-locked.png"));
        ASSERT_TRUE(key(locked, "Return"));
        std::size_t offers = 0;
        for (const Line& line : locked.lines()) offers += line.event == "alert" && line["message"].find(unread) != std::string::npos;
        EXPECT_EQ(offers, 1u) << "said once";
        EXPECT_EQ(locked.close(), 0) << locked.log();
    }
    ASSERT_TRUE(keyring.unlock());
    ReaderProgram unlocked(home.path);
    ASSERT_NO_FATAL_FAILURE(start(unlocked));
    ASSERT_TRUE(openAccount(unlocked)) << unlocked.log();
    EXPECT_TRUE(form(unlocked, "accountEntry")) << "the session signed out of is not used\n" << unlocked.linesOf("account-form");
    EXPECT_EQ(unlocked.linesOf("alert").find(unread), std::string::npos) << unlocked.linesOf("alert");
    EXPECT_FALSE(keptSession(keyring)) << "removed by the first start that could";
    EXPECT_EQ(unlocked.close(), 0) << unlocked.log();
}

// Signed in to one account, the reader writes a note while the service is away and signs out: the
// question before the sign-out says that one change has not been sent. Signed up as another
// account once the service is back, nothing of the first goes to it before the reader agrees,
// asked with the number of both (the bookmark sent to the first and the note it never got).
TEST_F(AccountWindowTest, WhatOneAccountLeftUnsentGoesToTheNextOnlyOnceTheReaderAgrees) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string password = "unsent-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    ReaderProgram program(home.path);
    ASSERT_NO_FATAL_FAILURE(startReading(program, open));
    const std::string firstEmail = "unsent." + stamp + "@example.org";
    ASSERT_TRUE(openAccount(program)) << program.log();
    ASSERT_TRUE(signUp(program, firstEmail, password)) << program.linesOf("account-form") << program.log();
    ASSERT_TRUE(backToReading(program)) << program.linesOf("screen");
    const std::string firstUid = uidOf(firstEmail);
    ASSERT_TRUE(pressOnVerse(program, 231, "ActionBookmark")) << program.linesOf("action-bar");
    ASSERT_TRUE(awaitRecords(firstUid, 1)) << program.log() << service.log();

    service.port = std::stoi(service.url.substr(service.url.rfind(':') + 1));
    service.stop();
    program.dropLinesRead("error-banner");
    ASSERT_TRUE(pressOnVerse(program, 231, "ActionNote")) << program.linesOf("action-bar");
    ASSERT_TRUE(program.waitFor("note-editor")) << program.linesOf("screen");
    ASSERT_TRUE(program.driver().type("Written while the service was away"));
    ASSERT_TRUE(program.driver().key("ctrl+s"));
    ASSERT_TRUE(program.waitFor(
        "error-banner", [](const Line& line) { return line["text"].find("could not be sent") != std::string::npos; },
        AnswerTimeout))
        << program.linesOf("error-banner") << program.log();

    ASSERT_TRUE(openAccount(program)) << program.log();
    auto signedIn = form(program, "accountSignedIn");
    ASSERT_TRUE(signedIn && pressWhenSettled(program, (*signedIn)["signoutbutton"])) << program.linesOf("account-form");
    auto question = program.waitFor("alert", [](const Line& line) { return line["message"].find("sign out") != std::string::npos; });
    ASSERT_TRUE(question) << program.linesOf("alert");
    EXPECT_NE((*question)["message"].find("not sent to your account yet: 1."), std::string::npos) << (*question)["message"];
    EXPECT_TRUE(picture(program, "account-sign-out-unsent.png"));
    ASSERT_TRUE(key(program, "Return"));
    ASSERT_TRUE(service.start(CLOUDBRIDGE_SERVICE, database())) << service.log();

    const std::string secondEmail = "next." + stamp + "@example.org";
    ASSERT_TRUE(signUp(program, secondEmail, password)) << program.linesOf("account-form") << program.log();
    auto ask = program.waitFor(
        "alert", [](const Line& line) { return line["message"].find("another account") != std::string::npos; }, AnswerTimeout);
    ASSERT_TRUE(ask) << program.linesOf("alert") << program.log();
    EXPECT_NE((*ask)["message"].find("(2)"), std::string::npos) << (*ask)["message"];
    const std::string secondUid = uidOf(secondEmail);
    EXPECT_EQ(recordsOf(secondUid), 0) << "nothing of the first account goes to the next before the reader agrees";
    ASSERT_TRUE(key(program, "Return"));  // the default button: add them
    EXPECT_TRUE(awaitRecords(secondUid, 2)) << program.log();
    EXPECT_EQ(recordsOf(firstUid), 1) << "the first account got nothing more while signed out";
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Signed in to one account while the service is away, the reader writes two notes and two
// highlights and signs out (four unsent, the question says). Signed up as another account once the
// service is back, the reader is asked of the four and closes the question: nothing is said to be
// sent, and My Account says that four changes of another account wait on the device. Signed out and
// back in to the first account: it is asked nothing, and its four changes reach its records.
TEST_F(AccountWindowTest, AnAccountsOwnChangesLeftUnsentReachItOnceItSignsInAgain) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string password = "own-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    ReaderProgram program(home.path);
    ASSERT_NO_FATAL_FAILURE(startReading(program, open, {SyncInterval}));
    const auto signOut = [&](const std::string& unsent) {
        ASSERT_TRUE(openAccount(program)) << program.log();
        auto signedIn = form(program, "accountSignedIn");
        ASSERT_TRUE(signedIn && pressWhenSettled(program, (*signedIn)["signoutbutton"])) << program.linesOf("account-form");
        auto question =
            program.waitFor("alert", [](const Line& line) { return line["message"].find("sign out") != std::string::npos; });
        ASSERT_TRUE(question) << program.linesOf("alert");
        EXPECT_NE((*question)["message"].find(unsent), std::string::npos) << (*question)["message"];
        ASSERT_TRUE(key(program, "Return"));
        ASSERT_TRUE(form(program, "accountEntry")) << program.linesOf("account-form");
    };
    const std::string firstEmail = "own." + stamp + "@example.org";
    ASSERT_TRUE(openAccount(program)) << program.log();
    ASSERT_TRUE(signUp(program, firstEmail, password)) << program.linesOf("account-form") << program.log();
    ASSERT_TRUE(backToReading(program)) << program.linesOf("screen");
    const std::string firstUid = uidOf(firstEmail);
    auto links = program.waitForSinceStart("verse-links", [](const Line& line) { return !line["links"].empty(); });
    ASSERT_TRUE(links) << program.linesOf("verse-links");
    std::vector<int> rows;
    for (const int verse : {2, 3}) {
        const auto point = windowtest::verseNumberPoint((*links)["links"], verse);
        ASSERT_TRUE(point) << (*links)["links"];
        rows.push_back(point->second);
    }

    service.port = std::stoi(service.url.substr(service.url.rfind(':') + 1));
    service.stop();
    // Each change once the one before it is in the reader's database and its page settled.
    int stored = 0;
    const auto storedAnother = [&] {
        ++stored;
        const std::string file = (home.path / "org.kav.reader" / "Data" / "database.db").string();
        return program.waitUntil([&] {
            const auto count = platform::testsupport::runProgram(
                {"sqlite3", "-batch", file, "SELECT count(*) FROM annotations WHERE deleted = 0"}, std::chrono::seconds(10));
            return count && std::atoi(count->c_str()) >= stored;
        }) && program.waitForSettledWindow();
    };
    // The bar's button pressed once the bar has slid in (after the colours it slides in again).
    const auto act = [&](int y, const std::string& action) {
        program.dropLinesRead("action-bar");
        if (!program.waitForSettledWindow() || !program.driver().click(300, y)) return false;
        auto bar = program.waitFor("action-bar");
        const auto button = bar ? windowtest::actionBarButton(*bar, action) : std::nullopt;
        return button && program.waitForSettledWindow() && program.driver().click(button->first, button->second);
    };
    // The notice that changes cannot be sent lies over the bars: closed before the next action.
    const auto noBanner = [&] {
        std::optional<Line> last;
        for (const Line& line : program.lines()) {
            if (line.event == "error-banner") last = line;
        }
        if (!last || (*last)["shown"] != "true") return true;
        return clickAt(program, (*last)["close"]) &&
               program.waitFor("error-banner", [](const Line& line) { return line["shown"] == "false"; }) &&
               program.waitForSettledWindow();
    };
    // The verse acted on stays selected (a click on it would unselect it): Escape unselects it.
    const auto unselected = [&] {
        std::optional<Line> last;
        for (const Line& line : program.lines()) {
            if (line.event == "selection") last = line;
        }
        if (!last || (*last)["ids"].empty()) return true;
        return key(program, "Escape") &&
               program.waitFor("selection", [](const Line& line) { return line["ids"].empty(); }) &&
               program.waitForSettledWindow();
    };
    for (const int y : rows) {
        ASSERT_TRUE(noBanner()) << program.linesOf("error-banner");
        ASSERT_TRUE(act(y, "ActionHighlight")) << program.linesOf("action-bar");
        ASSERT_TRUE(program.waitFor("color-bar")) << program.linesOf("action-bar") << program.linesOf("selection");
        ASSERT_TRUE(key(program, "1"));
        ASSERT_TRUE(storedAnother()) << program.log();
        ASSERT_TRUE(unselected()) << program.linesOf("selection");
        ASSERT_TRUE(noBanner()) << program.linesOf("error-banner");
        ASSERT_TRUE(act(y, "ActionNote")) << program.linesOf("action-bar");
        ASSERT_TRUE(program.waitFor("note-editor")) << program.linesOf("screen") << program.linesOf("selection");
        ASSERT_TRUE(program.driver().type("Written while the service was away"));
        ASSERT_TRUE(program.driver().key("ctrl+s"));
        ASSERT_TRUE(storedAnother()) << program.log();
        ASSERT_TRUE(unselected()) << program.linesOf("selection");
    }
    ASSERT_NO_FATAL_FAILURE(signOut("not sent to your account yet: 4."));
    ASSERT_TRUE(service.start(CLOUDBRIDGE_SERVICE, database())) << service.log();

    const std::string secondEmail = "between." + stamp + "@example.org";
    const std::size_t logBefore = program.log().size();
    ASSERT_TRUE(signUp(program, secondEmail, password)) << program.linesOf("account-form") << program.log();
    auto ask = program.waitFor(
        "alert", [](const Line& line) { return line["message"].find("another account") != std::string::npos; }, AnswerTimeout);
    ASSERT_TRUE(ask) << program.linesOf("alert") << program.log();
    EXPECT_NE((*ask)["message"].find("(4)"), std::string::npos) << (*ask)["message"];
    ASSERT_TRUE(key(program, "Escape"));
    const std::string waiting = "Changes of another account that was signed in here wait on this device: 4.";
    auto told = form(program, "accountSignedIn",
                     [&](const Line& line) { return line["syncstatusfield"].find(waiting) != std::string::npos; }, AnswerTimeout);
    EXPECT_TRUE(told) << "My Account says how many wait, and for whom\n" << program.linesOf("account-form");
    if (told) {
        EXPECT_EQ((*told)["syncstatusfield"].find("All changes sent"), std::string::npos) << (*told)["syncstatusfield"];
    }
    EXPECT_EQ(program.log().find("error banner: Your changes were sent", logBefore), std::string::npos)
        << "nothing was sent, and nothing is said to be";
    EXPECT_EQ(recordsOf(uidOf(secondEmail)), 0);
    ASSERT_TRUE(backToReading(program)) << program.linesOf("screen");
    ASSERT_NO_FATAL_FAILURE(signOut("Do you want to sign out?"));

    const std::size_t linesBefore = program.lines().size(), logAtSignIn = program.log().size();
    ASSERT_TRUE(signIn(program, firstEmail, password)) << program.linesOf("account-form") << program.log();
    EXPECT_TRUE(awaitRecords(firstUid, 4)) << "its own four changes reach it\n" << program.log() << service.log();
    // Its run done: a question it made would be among the lines by now.
    ASSERT_TRUE(program.waitUntil(
        [&] { return program.log().find("Last synchronization with server", logAtSignIn) != std::string::npos; }));
    for (std::size_t at = linesBefore; at < program.lines().size(); ++at) {
        const Line& line = program.lines()[at];
        if (line.event == "alert") {
            EXPECT_EQ(line["message"].find("another account"), std::string::npos) << line["message"];
        }
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// Two computers of one account change one note while the service is away, each told that its
// changes wait. Both windows are minimized (under a window manager) before the service is back;
// the one that synchronises second finds the note changed on both and says so, and then that its
// changes were sent: the notice of the note does not run its time while its window is minimized
// (longer than its time passes there), shows once the window is back, and stays until the reader
// closes it (with its close button); the routine one follows it then.
TEST_F(AccountWindowTest, TheNoticeOfANoteChangedOnTwoComputersStaysUntilSeenAndTheReaderClosesIt) {
    if (auto missing = windowtest::OwnWindowManager::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnWindowManager manager;
    ASSERT_TRUE(manager.start()) << "the window manager did not start";
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "conflict." + stamp + "@example.org";
    const std::string password = "conflict-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    TempDataHome otherHome;
    ReaderProgram first(home.path);
    ReaderProgram second(otherHome.path);
    const std::string bannerTime = std::string(app::ReadingBanner::TimeVariable) + "=" + BannerSeconds;
    for (ReaderProgram* program : {&first, &second}) {
        ASSERT_NO_FATAL_FAILURE(startReading(*program, open, {SyncInterval, bannerTime}));
    }
    ASSERT_TRUE(raise(first));
    ASSERT_TRUE(openAccount(first)) << first.log();
    ASSERT_TRUE(signUp(first, email, password)) << first.linesOf("account-form") << first.log();
    ASSERT_TRUE(backToReading(first)) << first.linesOf("screen");
    ASSERT_TRUE(raise(second));
    ASSERT_TRUE(openAccount(second)) << second.log();
    ASSERT_TRUE(signIn(second, email, password)) << second.linesOf("account-form") << second.log();
    ASSERT_TRUE(backToReading(second)) << second.linesOf("screen");
    ASSERT_TRUE(pressOnVerse(second, 231, "ActionNote")) << second.linesOf("action-bar");
    ASSERT_TRUE(second.waitFor("note-editor")) << second.linesOf("screen");
    ASSERT_TRUE(second.driver().type("Written on the second computer"));
    ASSERT_TRUE(second.driver().key("ctrl+s"));
    const std::string uid = uidOf(email);
    ASSERT_TRUE(awaitRecords(uid, 1)) << second.log() << service.log();
    ASSERT_TRUE(first.waitFor("links", [](const Line& line) { return !line["note"].empty(); }, AnswerTimeout))
        << first.linesOf("links") << first.log();

    service.port = std::stoi(service.url.substr(service.url.rfind(':') + 1));
    service.stop();
    for (ReaderProgram* program : {&second, &first}) {
        ASSERT_TRUE(raise(*program));
        program->dropLinesRead("error-banner");
        ASSERT_TRUE(pressOnVerse(*program, 231, "ActionNote")) << program->linesOf("action-bar");
        ASSERT_TRUE(program->waitFor("note-editor")) << program->linesOf("screen");
        ASSERT_TRUE(program->driver().type(program == &first ? " and on the first" : " and again on the second"));
        ASSERT_TRUE(program->driver().key("ctrl+s"));
        ASSERT_TRUE(program->waitFor(
            "error-banner", [](const Line& line) { return line["text"].find("could not be sent") != std::string::npos; },
            AnswerTimeout))
            << program->linesOf("error-banner") << program->log();
    }
    for (ReaderProgram* program : {&first, &second}) {
        ASSERT_EQ(std::system(("xdotool windowminimize --sync " + program->driver().window()).c_str()), 0);
        ASSERT_TRUE(program->waitForSinceStart("error-banner-seen", [](const Line& line) { return line["seen"] == "false"; }))
            << "the program sees its window minimized\n" << program->linesOf("error-banner-seen");
    }
    const std::string changedTwice = "error banner: A note was changed on this device and on another one";
    const std::string sent = "error banner: Your changes were sent";
    // The service back, the second computer sends its change first and the first, whose change is
    // the later one, finds the note changed on both when it reads it. Left to run together, the
    // two would each read the note before either had sent (two loaded cores) and both send: the
    // one that lost finds out at its next read, with nothing more to send after the notice.
    const auto sentCount = [&](ReaderProgram& program) {
        const std::string log = program.log();
        std::size_t count = 0;
        for (auto at = log.find(sent); at != std::string::npos; at = log.find(sent, at + 1)) ++count;
        return count;
    };
    const std::size_t sentBefore = sentCount(second);
    ASSERT_TRUE(first.holdStill(true));
    ASSERT_TRUE(service.start(CLOUDBRIDGE_SERVICE, database())) << service.log();
    const bool secondSent = second.waitUntil([&] { return sentCount(second) > sentBefore; }, AnswerTimeout);
    ASSERT_TRUE(first.holdStill(false));
    ASSERT_TRUE(secondSent) << "the second computer sends its change\n" << second.log();
    ReaderProgram* told = nullptr;
    ASSERT_TRUE(first.waitUntil(
        [&] {
            for (ReaderProgram* program : {&first, &second}) {
                const std::string log = program->log();
                const std::size_t conflict = log.find(changedTwice);
                if (conflict != std::string::npos && log.find(sent, conflict) != std::string::npos) told = program;
            }
            return told != nullptr;
        },
        AnswerTimeout))
        << "a computer finds the note changed on both, then sends its changes\n" << first.log() << second.log();
    // The subject is the notice's time: longer than it passes with the window minimized, and the
    // banner is not seen to show anything else meanwhile.
    const auto replaced = [&] {
        for (const Line& line : told->lines()) {
            if (line.event == "error-banner-seen" && line["text"].rfind("A note was changed", 0) != 0 && !line["text"].empty() &&
                line["text"].rfind("Your changes could not be sent", 0) != 0) {
                return true;
            }
        }
        return false;
    };
    const auto past =
        std::chrono::steady_clock::now() + app::ReadingBanner::shownForFromVariable(BannerSeconds) + std::chrono::seconds(2);
    told->waitUntil([&] { return replaced() || std::chrono::steady_clock::now() > past; }, AnswerTimeout);
    EXPECT_FALSE(replaced()) << "the notice of the note ran its time in a minimized window\n" << told->linesOf("error-banner-seen");
    ASSERT_EQ(std::system(("xdotool windowactivate --sync " + told->driver().window()).c_str()), 0);
    ASSERT_TRUE(raise(*told));
    const auto shown = told->waitForSinceStart(
        "error-banner", [](const Line& line) { return line["shown"] == "true" && line["text"].rfind("A note was changed", 0) == 0; });
    ASSERT_TRUE(shown) << "the notice of the note shows once the window is back\n" << told->linesOf("error-banner")
                       << told->linesOf("error-banner-seen");
    ASSERT_TRUE(clickAt(*told, (*shown)["close"])) << told->linesOf("error-banner");
    EXPECT_TRUE(told->waitFor(
        "error-banner", [](const Line& line) { return line["shown"] == "true" && line["text"].find("Your changes were sent") == 0; }))
        << "closed, the routine notice follows\n" << told->linesOf("error-banner");
    EXPECT_EQ(first.close(), 0) << first.log();
    EXPECT_EQ(second.close(), 0) << second.log();
}

// A note of 100,000 characters pasted into the editor is said there, where it is written, to be
// longer than a note holds (the one bound every device reads), and its text stays; cut to 65,536
// characters it is saved, and reaches the service and the other computer whole. A record longer
// than that, as an earlier version or another client of the account wrote it, is kept aside on a
// computer that cannot read it: its reader is told on the reading screen and on My Account.
TEST_F(AccountWindowTest, ANoteTooLongIsSaidWhereItIsWrittenAndARecordTooLongIsKeptAsideAndTold) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "long." + stamp + "@example.org";
    const std::string password = "long-pass-" + stamp;
    TempDataHome otherHome;
    ReaderProgram first(home.path);
    ReaderProgram second(otherHome.path);
    ASSERT_NO_FATAL_FAILURE(startPair(first, second, email, password, {SyncInterval}));
    const std::string uid = uidOf(email);
    // A text of words, as long as asked.
    const auto words = [](std::size_t length) {
        std::string text;
        while (text.size() < length) text += "Long note " + std::to_string(text.size()) + ". ";
        return text.substr(0, length);
    };

    ASSERT_TRUE(openNote(first)) << first.linesOf("action-bar") << first.linesOf("screen");
    ASSERT_TRUE(paste(first, words(100000), 100000, home.path)) << first.linesOf("note-editor-text");
    ASSERT_TRUE(first.driver().key("ctrl+s"));
    auto refused = first.waitFor("note-editor-failure", {}, AnswerTimeout);
    ASSERT_TRUE(refused) << first.linesOf("note-editor-text");
    EXPECT_NE((*refused)["failure"].find("This note is too long to be saved: it has 100"), std::string::npos) << (*refused)["failure"];
    EXPECT_NE((*refused)["failure"].find("000 characters, and a note holds at most 65"), std::string::npos) << (*refused)["failure"];
    EXPECT_EQ((*refused)["text"].size(), 100000u) << "the text stays in the editor";
    EXPECT_FALSE(first.waitFor("note-stored", {}, std::chrono::milliseconds(0)));
    ASSERT_TRUE(picture(first, "note-too-long.png"));

    const std::string longest = words(65536);
    ASSERT_TRUE(first.driver().key("ctrl+a"));
    ASSERT_TRUE(paste(first, longest, longest.size(), home.path)) << first.linesOf("note-editor-text");
    ASSERT_TRUE(first.driver().key("ctrl+s"));
    auto stored = first.waitFor("note-stored", {}, AnswerTimeout);
    ASSERT_TRUE(stored) << "the longest note is saved\n" << first.linesOf("note-editor-text");
    EXPECT_TRUE((*stored)["text"] == longest) << "stored whole";
    ASSERT_TRUE(awaitRecords(uid, 1)) << first.log() << service.log();
    const std::string parent = "authenticated-users/" + uid + "/apps/%/annotations";
    EXPECT_EQ(serviceValue("SELECT length(fields->>'text') FROM records WHERE parent LIKE $1", {parent}), "65536");
    EXPECT_TRUE(second.waitUntil([&] { return noteTexts(otherHome.path) == std::multiset<std::string>{longest}; }, AnswerTimeout))
        << "the other computer holds the note whole\n" << second.log();

    // The same record, 100,000 characters long, written over the service's formats under another key.
    const std::string older = serviceValue(
        "SELECT jsonb_set(jsonb_set(fields, '{text}', to_jsonb($2::text)), '{id}', '\"from-an-earlier-version\"')::text "
        "FROM records WHERE parent LIKE $1",
        {parent, words(100000)});
    const std::string node = serviceValue("SELECT parent FROM records WHERE parent LIKE $1", {parent}) + "/from-an-earlier-version";
    ASSERT_EQ(putRecordAs(email, password, node, older, home.path), 200) << service.log();
    ASSERT_TRUE(awaitRecords(uid, 2));
    ASSERT_TRUE(raise(second));
    auto told = second.waitFor(
        "error-banner", [](const Line& line) { return line["shown"] == "true" && line["text"].find("could not read 1 of") != std::string::npos; },
        AnswerTimeout);
    ASSERT_TRUE(told) << "the computer that cannot read the record says so\n" << second.linesOf("error-banner") << second.log();
    EXPECT_NE((*told)["text"].find("kept aside on this device, not lost"), std::string::npos) << (*told)["text"];
    ASSERT_TRUE(picture(second, "records-kept-aside.png"));
    ASSERT_TRUE(openAccount(second)) << second.log();
    auto account = form(second, "accountSignedIn", [](const Line& line) {
        return line["syncstatusfield"].find("Kept aside on this device, not read: 1 of") != std::string::npos;
    }, AnswerTimeout);
    ASSERT_TRUE(account) << "My Account counts it\n" << second.linesOf("account-form");
    ASSERT_TRUE(picture(second, "my-account-kept-aside.png"));
    // It could not be opened or copied: My Account copies its text, whole, where the reader can paste it.
    ASSERT_FALSE((*account)["copykeptasidebutton"].empty()) << "no way to the record's text\n" << second.linesOf("account-form");
    ASSERT_TRUE(pressWhenSettled(second, (*account)["copykeptasidebutton"]));
    auto copied = form(second, "accountSignedIn", [](const Line& line) {
        return line["keptasidefield"].find("Copied 1 record kept aside") == 0;
    }, AnswerTimeout);
    ASSERT_TRUE(copied) << second.linesOf("account-form");
    EXPECT_TRUE(picture(second, "my-account-kept-aside-copied.png"));
    const auto pasted = otherHome.path / "pasted.txt";
    ASSERT_EQ(std::system(("xclip -selection clipboard -o > '" + pasted.string() + "'").c_str()), 0);
    std::ifstream read(pasted, std::ios::binary);
    const std::string clipboard((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(clipboard == words(100000)) << "the record's text, whole: " << clipboard.size() << " bytes";
    EXPECT_EQ(noteTexts(otherHome.path), std::multiset<std::string>{longest}) << "the note it reads stays";
    EXPECT_EQ(first.close(), 0) << first.log();
    EXPECT_EQ(second.close(), 0) << second.log();
}

// A draft typed under one account was given back at a start signed in to another, and Ctrl+S
// stored it in that account's records with no question. A draft keeps the account it was typed
// under; another account's (here this one's draft, marked as another's) given back under this
// account is asked about first, as the annotations of another account are: Escape keeps it out of
// the account and in its file, asked again at the next start; Add gives it back, and Ctrl+S sends
// it to this account's records.
TEST_F(AccountWindowTest, ADraftOfAnotherAccountIsAskedAboutBeforeTheAccountSignedInGetsIt) {
    if (auto missing = platform::testsupport::OwnKeyring::unavailable()) GTEST_SKIP() << *missing;
    platform::testsupport::OwnKeyring keyring;
    ASSERT_TRUE(keyring.ready()) << "the keyring daemon did not start";
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "draft." + stamp + "@example.org";
    const std::string password = "draft-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    const auto start = [&](ReaderProgram& program) { startReading(program, open, keyring.environment()); };
    const std::string typed = "Typed under one account";
    std::string uid;
    {
        ReaderProgram first(home.path);
        ASSERT_NO_FATAL_FAILURE(start(first));
        ASSERT_TRUE(openAccount(first)) << first.log();
        ASSERT_TRUE(signUp(first, email, password)) << first.linesOf("account-form") << first.log();
        ASSERT_TRUE(backToReading(first)) << first.linesOf("screen");
        uid = uidOf(email);
        ASSERT_TRUE(openNote(first)) << first.linesOf("action-bar") << first.linesOf("screen");
        ASSERT_TRUE(first.driver().type(typed));
        ASSERT_TRUE(first.waitFor("note-draft", [&](const Line& line) { return line["text"] == typed; }, AnswerTimeout))
            << first.log();
        EXPECT_EQ(first.close(), 0) << first.log();
    }
    const auto file = draftFile();
    ASSERT_TRUE(file) << "no draft kept";
    auto draft = app::NoteDraft::read(*file);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->account, common::String::fromUtf8(uid)) << "the draft keeps the account it was typed under";
    draft->account = u"another-account";
    ASSERT_TRUE(draft->write(*file));

    const auto asked = [](const Line& line) { return line["message"].find("another account") != std::string::npos; };
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add ? "added" : "kept apart");
        ReaderProgram again(home.path);
        ASSERT_NO_FATAL_FAILURE(start(again));
        auto question = again.waitForSinceStart("alert", asked, AnswerTimeout);
        ASSERT_TRUE(question) << "another account's draft was given back without a question\n"
                              << again.linesOf("note-editor") << again.log();
        EXPECT_NE((*question)["message"].find("Add it to this account?"), std::string::npos) << (*question)["message"];
        EXPECT_FALSE(again.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0))) << "given back before the answer";
        ASSERT_TRUE(key(again, add ? "Return" : "Escape"));
        if (!add) {
            ASSERT_TRUE(again.waitFor("alert-closed")) << again.log();
            EXPECT_FALSE(again.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0))) << "kept apart, yet given back";
            EXPECT_TRUE(noteTexts(home.path).empty()) << "kept apart, yet saved";
            EXPECT_EQ(again.close(), 0) << again.log();
            EXPECT_EQ(recordsOf(uid), 0) << "kept apart, yet sent";
            ASSERT_TRUE(draftFile()) << "the draft kept apart is gone";
            continue;
        }
        auto given = again.waitFor("note-editor", {}, AnswerTimeout);
        ASSERT_TRUE(given) << again.log();
        EXPECT_EQ((*given)["text"], typed);
        ASSERT_TRUE(again.waitFor("bar-items", [](const Line& line) { return line["screen"] == "app::EditNoteViewController"; }))
            << again.log();
        ASSERT_TRUE(key(again, "ctrl+s"));
        ASSERT_TRUE(again.waitFor("note-stored", {}, AnswerTimeout)) << again.log();
        EXPECT_TRUE(awaitRecords(uid, 1)) << "added by the reader, it reaches the account\n" << again.log() << service.log();
        EXPECT_EQ(again.close(), 0) << again.log();
    }
}

// The way a draft reached another account: signed in to account A, the reader types a note and
// the program gets SIGTERM, which keeps the draft. At the next start the keyring is locked, so no
// session is read; the offer to sign in is taken and account B signs in. Back on the reading page,
// A's draft is not B's without a question: Escape keeps it out of B (on the device, in its file, as
// A's), and nothing of it reaches B's records or the notes of this device.
TEST_F(AccountWindowTest, ADraftOfOneAccountReachesNoOtherSignedInFromTheOfferOfALockedStart) {
    if (auto missing = platform::testsupport::OwnKeyring::unavailable()) GTEST_SKIP() << *missing;
    platform::testsupport::OwnKeyring keyring;
    ASSERT_TRUE(keyring.ready()) << "the keyring daemon did not start";
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string password = "locked-draft-" + stamp;
    const std::string emailA = "draft.a." + stamp + "@example.org";
    const std::string emailB = "draft.b." + stamp + "@example.org";
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    ASSERT_TRUE(createAccount(emailB, password)) << service.log();
    const auto start = [&](ReaderProgram& program) { startReading(program, open, keyring.environment()); };
    const std::string typed = "Typed under account A";
    {
        ReaderProgram first(home.path);
        ASSERT_NO_FATAL_FAILURE(start(first));
        ASSERT_TRUE(openAccount(first)) << first.log();
        ASSERT_TRUE(signUp(first, emailA, password)) << first.linesOf("account-form") << first.log();
        ASSERT_TRUE(backToReading(first)) << first.linesOf("screen");
        ASSERT_TRUE(openNote(first)) << first.linesOf("action-bar") << first.linesOf("screen");
        ASSERT_TRUE(first.driver().type(typed));
        ASSERT_TRUE(first.waitFor("note-draft", [&](const Line& line) { return line["text"] == typed; }, AnswerTimeout))
            << first.log();
        EXPECT_EQ(first.close(), 0) << "SIGTERM keeps the draft\n" << first.log();
    }
    const std::string uidA = uidOf(emailA);
    const std::string uidB = uidOf(emailB);
    ASSERT_FALSE(uidB.empty());
    ASSERT_TRUE(keyring.lock());

    ReaderProgram locked(home.path);
    ASSERT_NO_FATAL_FAILURE(start(locked));
    auto offer = locked.waitForSinceStart(
        "alert", [](const Line& line) { return line["message"].find("could not be read") != std::string::npos; }, AnswerTimeout);
    ASSERT_TRUE(offer) << locked.linesOf("alert") << locked.log();
    ASSERT_TRUE(key(locked, "Return"));  // Sign In
    auto signIn = form(locked, "accountSignIn");
    ASSERT_TRUE(signIn) << locked.linesOf("account-form") << locked.linesOf("screen");
    ASSERT_TRUE(fill(locked, *signIn, "emailaddressfield", emailB));
    ASSERT_TRUE(fill(locked, *signIn, "passwordfield", password));
    ASSERT_TRUE(key(locked, "Return"));
    ASSERT_TRUE(form(locked, "accountSignedIn", [&](const Line& line) { return line["emailaddressfield"] == emailB; },
                     AnswerTimeout))
        << locked.linesOf("account-form") << locked.log();
    locked.dropLinesRead("alert");
    ASSERT_TRUE(backToReading(locked)) << locked.linesOf("screen");
    auto question = locked.waitForSinceStart(
        "alert", [](const Line& line) { return line["message"].find("another account") != std::string::npos; }, AnswerTimeout);
    ASSERT_TRUE(question) << "A's draft is asked about once B is signed in\n"
                          << locked.linesOf("alert") << locked.linesOf("note-editor") << locked.log();
    EXPECT_NE((*question)["message"].find(typed), std::string::npos) << (*question)["message"];
    EXPECT_TRUE(picture(locked, "account-draft-of-another.png"));
    EXPECT_FALSE(locked.waitForSinceStart("note-editor", {}, std::chrono::milliseconds(0))) << "given back before the answer";
    ASSERT_TRUE(key(locked, "Escape"));  // Keep on This Device Only
    ASSERT_TRUE(locked.waitFor("alert-closed")) << locked.log();
    // The reader's keys go on to what the page shows: a save there has no draft to save.
    ASSERT_TRUE(key(locked, "ctrl+s"));
    EXPECT_EQ(locked.close(), 0) << locked.log();
    EXPECT_EQ(recordsOf(uidB), 0) << "A's draft reached B's records";
    EXPECT_EQ(recordsOf(uidA), 0) << "nothing was saved";
    EXPECT_EQ(noteTexts(home.path).count(typed), 0u) << "A's draft was saved on the device";
    const auto file = draftFile();
    ASSERT_TRUE(file) << "the draft kept out of B is gone";
    auto draft = app::NoteDraft::read(*file);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->text, common::String::fromUtf8(typed));
    EXPECT_EQ(draft->account, common::String::fromUtf8(uidA)) << "the draft is still A's";
}

// Two computers of one account, the note "Base text." on both; each adds its own sentence, and the
// second saves right behind the first (the keys sent one after the other, well within a second).
// Neither text is lost: both end on both computers and on the service, the one as the note and the
// other kept apart beside it, and a reader is told where. On two loaded cores the first's read,
// upload and the second's read fall in any order.
TEST_F(AccountWindowTest, TwoComputersSavingOneNoteWithinASecondKeepBothTexts) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "within." + stamp + "@example.org";
    const std::string password = "within-pass-" + stamp;
    TempDataHome otherHome;
    ReaderProgram first(home.path);
    ReaderProgram second(otherHome.path);
    ASSERT_NO_FATAL_FAILURE(startPair(first, second, email, password, {SyncInterval}));
    const std::string uid = uidOf(email);
    ASSERT_TRUE(openNote(first)) << first.linesOf("action-bar") << first.linesOf("screen");
    ASSERT_TRUE(first.driver().type("Base text."));
    ASSERT_TRUE(first.driver().key("ctrl+s"));
    ASSERT_TRUE(first.waitFor("note-stored")) << first.log();
    ASSERT_TRUE(awaitRecords(uid, 1)) << first.log() << service.log();
    const std::multiset<std::string> base{"Base text."};
    ASSERT_TRUE(second.waitUntil([&] { return noteTexts(otherHome.path) == base; }, AnswerTimeout)) << second.log();

    for (ReaderProgram* program : {&first, &second}) {
        ASSERT_TRUE(program->waitFor("links", [](const Line& line) { return !line["note"].empty(); }, AnswerTimeout))
            << program->linesOf("links");
        const auto editor = openNote(*program);
        ASSERT_TRUE(editor) << program->linesOf("action-bar") << program->linesOf("screen");
        EXPECT_EQ((*editor)["text"], "Base text.");
        ASSERT_TRUE(program->driver().type(program == &first ? " From the first." : " From the second."));
    }
    // Saved one right behind the other: Ctrl+S in the first's window, then in the second's.
    for (ReaderProgram* program : {&first, &second}) {
        program->dropLinesRead("note-stored");
        ASSERT_TRUE(program->driver().focus() && program->driver().key("ctrl+s"));
    }
    for (ReaderProgram* program : {&first, &second}) ASSERT_TRUE(program->waitFor("note-stored", {}, AnswerTimeout)) << program->log();

    const std::multiset<std::string> both{"Base text. From the first.", "Base text. From the second."};
    EXPECT_TRUE(awaitRecords(uid, 2)) << "the note and the text kept apart on the service\n" << first.log() << second.log();
    for (const auto& computer : {std::pair{&first, home.path}, std::pair{&second, otherHome.path}}) {
        EXPECT_TRUE(computer.first->waitUntil([&] { return noteTexts(computer.second) == both; }, AnswerTimeout))
            << "both texts on each computer\n" << computer.first->log();
    }
    const std::string keptApart = "error banner: A note was changed on this device and on another one";
    EXPECT_TRUE(first.log().find(keptApart) != std::string::npos || second.log().find(keptApart) != std::string::npos)
        << "a reader is told where\n" << first.log() << second.log();
    EXPECT_EQ(first.close(), 0) << first.log();
    EXPECT_EQ(second.close(), 0) << second.log();
}

// The reader changes the address; the link mailed to it is used (in a browser, here its form sent
// to the service), which ends the account's sessions. The program's next synchronisation, with
// nothing done, says that the address changed (not that the account was deleted or its password
// changed), My Account shows the new address and its sign-in form holds it: the reader signs in
// with the password alone, and the signed-in page shows the new address.
TEST_F(AccountWindowTest, ConfirmingANewAddressSaysSoAndMyAccountShowsTheNewAddress) {
    const std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000000);
    const std::string email = "moving." + stamp + "@example.org";
    const std::string newEmail = "moved." + stamp + "@example.net";
    const std::string password = "moving-pass-" + stamp;
    std::filesystem::path open;
    ASSERT_NO_FATAL_FAILURE(makePublication("open-publication", false, open));
    ReaderProgram program(home.path);
    program.setAssets(open);
    program.environment.push_back("KAV_CLOUD_HOST=" + service.url);
    program.environment.push_back(SyncInterval);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    ASSERT_TRUE(openAccount(program)) << program.log();
    auto signedIn = signUp(program, email, password);
    ASSERT_TRUE(signedIn) << program.linesOf("account-form") << program.log();
    ASSERT_TRUE(pressWhenSettled(program, (*signedIn)["changeprofilebutton"]));
    auto profile = form(program, "accountChangeProfile");
    ASSERT_TRUE(profile) << program.linesOf("account-form");
    ASSERT_TRUE(askForNewAddress(program, *profile, newEmail, password))
        << program.linesOf("account-form") << program.linesOf("alert") << program.log();
    ASSERT_TRUE(form(program, "accountSignedIn", {}, AnswerTimeout)) << program.linesOf("account-form");

    const std::string code = service.mailedCode(newEmail);
    ASSERT_FALSE(code.empty()) << service.log();
    program.dropLinesWritten("alert");
    ASSERT_EQ(service.sendLinkForm("mode=verifyAndChangeEmail&oobCode=" + code), 200) << service.log();
    EXPECT_EQ(accountsWith(newEmail), 1);
    auto told = program.waitFor("alert", [](const Line& line) { return line["message"].find("signed out") != std::string::npos; },
                                AnswerTimeout);
    ASSERT_TRUE(told) << program.linesOf("alert") << program.log();
    EXPECT_NE((*told)["message"].find("your email address was changed"), std::string::npos) << (*told)["message"];
    EXPECT_EQ((*told)["message"].find("deleted"), std::string::npos) << (*told)["message"];
    EXPECT_EQ((*told)["message"].find("password was changed"), std::string::npos) << (*told)["message"];
    EXPECT_TRUE(program.waitUntil([&] { return program.log().find("error banner: You have been signed out: your email address was changed") !=
                                               std::string::npos; },
                                  AnswerTimeout))
        << "the reading screen says the same\n" << program.log();
    // The signed-out page under the alert.
    auto entry = form(program, "accountEntry", [&](const Line& line) { return line["newaddressfield"].find(newEmail) != std::string::npos; });
    ASSERT_TRUE(entry) << "My Account shows the new address\n" << program.linesOf("account-form");
    ASSERT_TRUE(key(program, "Return"));
    ASSERT_TRUE(pressWhenSettled(program, (*entry)["signinbutton"]));
    auto signIn = form(program, "accountSignIn");
    ASSERT_TRUE(signIn) << program.linesOf("account-form");
    EXPECT_EQ((*signIn)["emailaddressfield-text"], newEmail) << "the sign-in form holds the new address";
    ASSERT_TRUE(fill(program, *signIn, "passwordfield", password));
    ASSERT_TRUE(key(program, "Return"));
    signedIn = form(program, "accountSignedIn", [&](const Line& line) { return line["emailaddressfield"] == newEmail; },
                    AnswerTimeout);
    ASSERT_TRUE(signedIn) << "signed in with the new address the form held\n" << program.linesOf("account-form") << program.log();
    const std::string log = program.log();
    for (const std::string& secret : {email, newEmail, password}) EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
