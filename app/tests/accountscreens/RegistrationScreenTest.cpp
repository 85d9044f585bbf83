// The registration form without a window, over the in-memory account service: the submitted
// link read (escapes, page file names, forged codes, sizes), the missing-fields message, the
// online steps (anonymous sign-in only when nobody is signed in, the record's key and fields,
// failures and the time-out), the link codes each page answers to, and skipping.

#include "FakeAccountService.h"

#include "../support/WiredContext.h"

#include "accounts/RegistrationFormDecoder.h"
#include "accountscreens/AuthorizationDelegate.h"
#include "accountscreens/AuthorizationViewController.h"
#include "common/access/Security.h"
#include "common/access/SecurityMode.h"
#include "common/settings/CommonPrefs.h"
#include "common/utils/StringManager.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultStrings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using accounttest::FakeAccountService;
using app::AuthorizationViewController;
using app::RegistrationFormDecoder;
using common::String;

// Writes the decoded pairs in link order with duplicates kept, so one string comparison checks
// codes, values, order and count. A refused link reads "(refused)" while an accepted link without
// usable pairs reads "", and the two must stay distinguishable.
std::string pairsText(const std::optional<RegistrationFormDecoder::Pairs>& pairs) {
    if (!pairs) return "(refused)";
    std::string out;
    for (const auto& pair : *pairs) out += "[" + pair.code.toUtf8() + "=" + pair.value.toUtf8() + "]";
    return out;
}

// Runs the decoder against a form of three fields. An unusable pair drops out alone and its
// neighbours survive, so most refusal cases carry a second, good pair to show that.
TEST(RegistrationFormDecoderTest, SubmittedLinksGiveTheFormsValues) {
    common::UserDetailFields fields;
    fields.add(u"Name", u"name");
    // The limit counts UTF-16 units. "Lyonnais" is cut to "Lyonn"; "abcd" plus an emoji is six
    // units, and a cut at five would split the surrogate pair, so the expected value is just
    // "abcd".
    fields.add(u"City", u"city")->setMaxLength(5);
    fields.add(u"Note", u"note");
    struct Case {
        const char16_t* link;
        const char* pairs;
    };
    // Only the first "=" separates code from value, so "input-note==x=y" gives "=x=y". A value
    // empty in the link is left out, but "%20%20" is tested before trimming and stays as an empty
    // value. Bytes that are no valid UTF-8 (a lone E9, the overlong C0 AF, the surrogate ED A0 80)
    // and broken escapes cost the whole pair.
    const Case cases[] = {
        {u"?input-name=Wren+Tester&input-note=A%26B", "[name=Wren Tester][note=A&B]"},
        {u"?input-note=1%2B1%3D2", "[note=1+1=2]"},
        {u"page-3.html?input-name=Wren", "[name=Wren]"},
        {u"?input-name=&input-note=kept", "[note=kept]"},
        {u"?input-note==x=y", "[note==x=y]"},
        {u"?=x&input-name&&input-note=n", "[note=n]"},
        {u"?input-name=%0A%20Wren%20%0D%0A", "[name=Wren]"},
        {u"?input-name=%20%20", "[name=]"},
        {u"?other=1&input-name=W", "[name=W]"},
        {u"?input-dateAdded=2000-01-01+00:00:00&input-addedByAdminId=me&input-name=W", "[name=W]"},
        {u"?input-name=%C3%A9l%C3%A8ve+%F0%9F%98%80", "[name=\u00e9l\u00e8ve \U0001F600]"},
        {u"?input-name=\u00e9", "[name=\u00e9]"},
        {u"?input-name=%E9&input-note=n", "[note=n]"},
        {u"?input-name=%C0%AF&input-note=n", "[note=n]"},
        {u"?input-name=%ED%A0%80&input-note=n", "[note=n]"},
        {u"?input-name=%ZZ&input-note=n", "[note=n]"},
        {u"?input-name=abc%4", ""},
        {u"?input-name=a&input-name=b", "[name=a][name=b]"},
        {u"?input-city=Lyonnais", "[city=Lyonn]"},
        {u"?input-city=abcd%F0%9F%98%80", "[city=abcd]"},
        {u"?", ""},
        {u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pairsText(RegistrationFormDecoder::decode(String(c.link), &fields)), c.pairs) << String(c.link).toUtf8();
    }
    // Without a field list there is nothing to match codes against, so the prefix alone decides
    // and the unknown code "any" passes.
    EXPECT_EQ(pairsText(RegistrationFormDecoder::decode(String(u"?input-any=1"))), "[any=1]") << "no form: every code";
    String huge(u"?input-name=");
    // The prefix adds 12 characters to a value that already has the maximum link length, so the
    // link is over the limit whatever that constant is. The result must be no value at all, not a
    // shortened one.
    huge.append(String(std::u16string(RegistrationFormDecoder::MaxLinkLength, u'a')));
    EXPECT_FALSE(RegistrationFormDecoder::decode(huge, &fields)) << "an oversized link is refused whole";
}

// Gives two lower-case digits per byte, high half first, as Python's hex() and Node's 'hex'
// encoding do: "é" (C3 A9) becomes "c3a9". Commas, colons and line breaks inside values can then
// not be taken for the separators of the compared lines.
std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be read as unsigned: where char is signed, a byte from 0x80 up would be
    // negative and index in front of the digit table.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

/// Runs a command and gives its standard output; "" when it failed.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
    // A non-zero exit discards output already read, so a script that broke off half-way cannot
    // pass for a short answer. A missing interpreter ends here too, because the shell itself then
    // exits with an error.
    return pclose(pipe) == 0 ? out : "";
}

// Links as the form encoding writes them, decoded here and by Python's parse_qsl and Node's
// URLSearchParams. The decoder differs from both only where it must: names without the prefix
// and empty values are left out, and values are trimmed.
TEST(RegistrationFormDecoderTest, DecodesAsPythonAndNodeDo) {
    const char* links[] = {
        "?input-name=Wren+Tester&input-note=A%26B%3DC%3F",
        "page-1.html?input-name=%C3%A9l%C3%A8ve&input-note=%F0%9F%98%80+%2B+%25",
        "?input-name=&input-note=%0D%0A++x++%09",
        "?input-name==%3D&input-name=again&plain=1&input-note",
        "?input-a%20b=1&input-%26=2&=3&input-x=%E2%80%AF",
        "?input-note=line%0Aline",
    };
    // The process id keeps test programs running at the same time from writing each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("registration-links-" + std::to_string(getpid()));
    {
        // The inner block closes the stream, which flushes the links to disk before either script
        // opens the file.
        std::ofstream out(file);
        for (const char* link : links) out << link << "\n";
    }
    // The script trims exactly the code points 0 to 32. A plain strip() would also take the narrow
    // no-break space (%E2%80%AF), which the decoder keeps. Emptiness is tested before trimming, so
    // a value of blanks only stays as an empty one.
    const std::string python = run(
        "python3 -c \"import sys, urllib.parse as u\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "  q = line.rstrip('\\n').split('?', 1)[-1]\n"
        "  ps = [(n[6:], v.strip(''.join(map(chr, range(33))))) for n, v in u.parse_qsl(q, keep_blank_values=True) "
        "if n.startswith('input-') and v]\n"
        "  print(','.join(n.encode().hex() + ':' + v.encode().hex() for n, v in ps))\" " + file.string());
    // Does the same with URLSearchParams and a trim written out by hand, since JavaScript's own
    // trim() removes Unicode spaces as well. The final slice drops the empty piece after the last
    // line break, which would otherwise print an extra line.
    const std::string node = run(
        "node -e \"const fs = require('fs'); const ws = [...Array(33).keys()].map(c => String.fromCharCode(c));"
        "const trim = v => { let a = 0, b = v.length; while (a < b && ws.includes(v[a])) a++; "
        "while (b > a && ws.includes(v[b - 1])) b--; return v.slice(a, b); };"
        "const hex = t => Buffer.from(t, 'utf8').toString('hex');"
        "for (const line of fs.readFileSync(process.argv[1], 'utf8').split('\\n').slice(0, -1)) {"
        "  const q = line.includes('?') ? line.slice(line.indexOf('?') + 1) : line;"
        "  const ps = [...new URLSearchParams(q)].filter(([n, v]) => n.startsWith('input-') && v);"
        "  console.log(ps.map(([n, v]) => hex(n.slice(6)) + ':' + hex(trim(v))).join(','));"
        "}\" " + file.string());
    // Removed before the first assertion, so a failing comparison leaves no file behind.
    std::filesystem::remove(file);
    std::string ours;
    for (const char* link : links) {
        // No field list is passed, so unusual codes such as "a b" and "&" get through and can be
        // compared with the scripts' output.
        auto pairs = RegistrationFormDecoder::decode(String::fromUtf8(link));
        ASSERT_TRUE(pairs);
        std::string line;
        for (const auto& pair : *pairs) {
            if (!line.empty()) line += ",";
            line += hexOf(pair.code.toUtf8()) + ":" + hexOf(pair.value.toUtf8());
        }
        // A link without pairs still adds its line break, as the scripts' print does, so line n
        // belongs to link n on all sides.
        ours += line + "\n";
    }
    ASSERT_FALSE(python.empty()) << "python3 ran";
    EXPECT_EQ(ours, python);
    // Python is required and Node optional; the skip comes after the Python comparison, so that
    // one has counted by then.
    if (node.empty()) GTEST_SKIP() << "no node";
    EXPECT_EQ(ours, node);
}

// Counts the calls and does nothing else, so a form that closes after a skip was not closed from
// here.
class Presenter : public app::AuthorizationDelegate {
public:
    void skipAuthorization() override { ++skips; }
    int skips = 0;
};

// Sets up a registration with two required fields and one optional one, and drives the controller
// through its links. Nothing moves by itself: queued work runs when the helpers run the queue, and
// the service's replies come when answer() fetches them, so a test can look at the state in
// between.
class RegistrationScreenTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        rizezivor::DefaultStrings::addDefaultTranslations(library->getConfig());
        library->getConfig().getTranslationMappings().setLanguage(u"en");
        // The manager is one object for the whole program; TearDown takes the mappings away again
        // so that later tests do not see them.
        common::StringManager::INSTANCE.setMappingsCopy(library->getConfig().getTranslationMappings());
        // The record paths are built from this name with hyphens for the dots, giving
        // "org-example-reader".
        library->setPackageName(u"org.example.reader");
        common::Security& security = library->getConfig().getSecurity();
        security.setMode(common::SecurityMode::REGISTER);
        // The order of adding is the order in which the missing-fields message names them: "Name,
        // Country".
        auto name = security.getUserDetails().add(u"Name", u"name");
        name->setRequired(true);
        auto country = security.getUserDetails().add(u"Country", u"country");
        country->setRequired(true);
        security.getUserDetails().add(u"Note", u"note");
        wireContext();
        service = std::make_shared<FakeAccountService>();
        root = std::make_shared<platform::Screen>();
    }
    void TearDown() override {
        form.reset();
        root.reset();
        common::StringManager::INSTANCE.setMappings(nullptr);
        unwire();
    }

    // Hands over the service held at this moment, so a test that wants a fresh one must replace it
    // before calling this. The network check reads the flag on each call and follows later
    // changes. Presenting under the root screen is what lets closed() see the form go.
    void open() {
        form = std::make_shared<AuthorizationViewController>();
        form->remoteOverride = service;
        form->networkCheck = [this] { return online; };
        form->authorizationDelegate = presenter;
        root->present(form, false);
        form->loadViewIfNeeded();
    }
    /// The alert's message, closed; "" without one.
    std::string closeAlert() {
        // The queue runs first because an alert may still be waiting in it, and again after the
        // button so that whatever the button queued is done before the caller checks.
        queue.runPending();
        auto alert = std::dynamic_pointer_cast<platform::AlertController>(form->presentedScreen());
        if (!alert) return "";
        const std::string message = alert->message.toUtf8();
        alert->choose(0);
        queue.runPending();
        return message;
    }
    // Replies until nothing is left to answer. One reply can start the next request, as the
    // anonymous sign-in starts the record's upload, so a single round would stop in the middle of
    // a registration.
    void answer() {
        queue.runPending();
        while (service->answer() > 0) queue.runPending();
    }
    bool closed() {
        queue.runPending();
        return root->presentedScreen() == nullptr;
    }
    // Gives a null string when nothing is stored or the stored value is no text; the tests read
    // null as "not registered".
    String registeredId() {
        auto stored = defaults.get(common::CommonPrefs::PREF_REGISTERED_USER_ID);
        return stored && stored->text() ? *stored->text() : String();
    }

    std::shared_ptr<FakeAccountService> service;
    std::shared_ptr<platform::Screen> root;
    std::shared_ptr<AuthorizationViewController> form;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    bool online = true;
};

TEST_F(RegistrationScreenTest, MissingRequiredFieldsAreNamedAndNothingIsSent) {
    open();
    ASSERT_EQ(form->page(), AuthorizationViewController::Page::Form);
    EXPECT_NE(form->pageHtml().view().find(u"input-country"), std::u16string_view::npos);
    // The name is sent but trims to nothing, and the country is not in the link at all; both count
    // as missing.
    form->handleLinkPressed(u"?input-name=%20&input-note=hello");
    EXPECT_EQ(closeAlert(), "Please complete the following fields to continue:\nName, Country");
    EXPECT_FALSE(form->submittingData);
    EXPECT_TRUE(service->asked.empty());
    EXPECT_EQ(AuthorizationViewController::getRequiredFieldsAsString({}), u"");
}

TEST_F(RegistrationScreenTest, ARegistrationSignsInAnonymouslyStoresTheRecordAndTheStartButtonCloses) {
    open();
    form->handleLinkPressed(u"?input-name=Wren+Tester&input-country=FR&input-note=A%26B&input-addedByAdminId=me"
                            u"&input-dateAdded=1999-01-01+00%3A00%3A00");
    EXPECT_TRUE(form->submittingData);
    // Sent between the submission and the first reply, the moment at which a skip would abandon a
    // registration already on its way.
    form->handleLinkPressed(u"SKIP");
    EXPECT_EQ(presenter->skips, 0) << "nothing else while the submission is under way";
    answer();
    ASSERT_EQ(service->asked, (std::vector<std::string>{"signInAnonymously", "addUser"}));
    ASSERT_EQ(service->records.count(u"/apps/org-example-reader/users/anon"), 1u);
    auto record = service->records[u"/apps/org-example-reader/users/anon"];
    // Name, country, note and the date set by the app. The submitted administrator id names no
    // field of the form and is dropped.
    EXPECT_EQ(record.size(), 4u);
    EXPECT_EQ(record[u"name"], u"Wren Tester");
    EXPECT_EQ(record[u"country"], u"FR");
    EXPECT_EQ(record[u"note"], u"A&B");
    EXPECT_NE(record[u"dateAdded"], u"1999-01-01 00:00:00") << "the fixed keys cannot be typed in";
    EXPECT_EQ(record.count(u"addedByAdminId"), 0u);
    EXPECT_EQ(registeredId(), u"anon");
    EXPECT_EQ(form->page(), AuthorizationViewController::Page::Completed);
    EXPECT_FALSE(form->submittingData);
    EXPECT_EQ(closeAlert(), "");

    form->handleLinkPressed(u"SKIP");
    form->handleLinkPressed(u"terms.html");
    EXPECT_FALSE(closed()) << "only the start button closes the completed page";
    // On the completed page "?" closes the screen, while on a form page the same link is a
    // submission without values.
    form->handleLinkPressed(u"?");
    EXPECT_TRUE(closed());
    EXPECT_EQ(presenter->skips, 0);
}

TEST_F(RegistrationScreenTest, AReaderSignedInAlreadyRegistersUnderTheAccount) {
    service->addAccount(u"wren@example.org", u"secret-1", u"Wren");
    service->signInAs(u"wren@example.org");
    const String path = u"/apps/org-example-reader/users/uid-1";
    open();
    form->handleLinkPressed(u"?input-name=Wren&input-country=CM");
    answer();
    // An existing session is used as it is; the record's key is then the account's id, not an
    // anonymous one.
    EXPECT_EQ(service->count("signInAnonymously"), 0);
    EXPECT_EQ(service->records[path][u"country"], u"CM");
    EXPECT_EQ(registeredId(), u"uid-1");
}

TEST_F(RegistrationScreenTest, FailuresAndSilenceReturnToTheFilledForm) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"offline", [this] { online = false; },
         "Please check that you have an internet connection, then press the button again to continue."},
        {"sign-in refused", [this] { service->failNext["signInAnonymously"] = 255; },
         "Sorry, we were unable to sign in to the database server."},
        {"record refused", [this] { service->failNext["addUser"] = 255; },
         "Sorry, we were unable to add this information to the online database."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the arrangement sets its failure on the service that is current when
        // it runs, so the fresh service and the reset network flag come first and open() last.
        service = std::make_shared<FakeAccountService>();
        online = true;
        c.arrange();
        open();
        form->handleLinkPressed(u"?input-name=Wren&input-country=FR");
        answer();
        EXPECT_EQ(closeAlert(), c.message);
        EXPECT_FALSE(form->submittingData);
        EXPECT_EQ(form->page(), AuthorizationViewController::Page::Form);
        EXPECT_TRUE(registeredId().isNull());
        // Takes the form down so that the next round can present its own.
        root->dismiss(false);
    }

    // No answer at all: the time-out ends the wait, and the late answer is ignored.
    service = std::make_shared<FakeAccountService>();
    open();
    form->handleLinkPressed(u"?input-name=Wren&input-country=FR");
    // One millisecond short of the limit the form still waits; the next one ends it, which fixes
    // the boundary exactly.
    queue.advance(AuthorizationViewController::RequestTimeout - std::chrono::milliseconds(1));
    EXPECT_TRUE(form->submittingData);
    queue.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(closeAlert(), "Sorry, we were unable to sign in to the database server.");
    EXPECT_FALSE(form->submittingData);
    answer();
    EXPECT_EQ(service->count("addUser"), 0) << "the late sign-in starts nothing";
    EXPECT_EQ(closeAlert(), "");
}

TEST_F(RegistrationScreenTest, OnlyTheFormsOwnCodesActOnTheFormPage) {
    // Skipping is switched on, so the lower-case "skip" below is ignored for its spelling and not
    // because the page offers none.
    library->getConfig().getSecurity().getFeatures().addOrModify(common::Security::FEATURE_REGISTER_ALLOW_SKIP, u"true");
    open();
    // The "?" must be the link's first character or follow a page file name; an escaped %3F is not
    // decoded into one.
    for (const char16_t* stray : {u"help.html", u"skip", u"x?input-name=W", u"%3Finput-name=W"}) {
        form->handleLinkPressed(stray);
        EXPECT_FALSE(closed()) << String(stray).toUtf8();
        EXPECT_EQ(closeAlert(), "") << String(stray).toUtf8();
    }
    EXPECT_TRUE(service->asked.empty());

    platform::NavigationRequest web{u"https://example.org/terms", true, true, std::nullopt};
    EXPECT_EQ(form->decidePolicy(web), AuthorizationViewController::LinkDecision::CancelAndOpenOutside);
    web.mainFrame = false;
    EXPECT_EQ(form->decidePolicy(web), AuthorizationViewController::LinkDecision::CancelAndOpenOutside)
        << "a clicked link for a new window opens outside too";
    web.userGesture = false;
    EXPECT_EQ(form->decidePolicy(web), AuthorizationViewController::LinkDecision::Cancel) << "a script opens nothing";
    // This link carries both required fields and would start a registration if it were accepted,
    // so the empty request list shows that it was dropped.
    platform::NavigationRequest frame{u"file:///assets/?input-name=W&input-country=FR", false, false, std::nullopt};
    EXPECT_EQ(form->decidePolicy(frame), AuthorizationViewController::LinkDecision::Cancel);
    EXPECT_TRUE(service->asked.empty()) << "a frame's navigation is no submission";
    // A main-frame navigation submits even without a user gesture. The message naming only Country
    // proves that the values were read although the navigation itself is cancelled.
    platform::NavigationRequest submit{u"file:///assets/?input-name=W", true, false, std::nullopt};
    EXPECT_EQ(form->decidePolicy(submit), AuthorizationViewController::LinkDecision::Cancel) << "the form stays";
    EXPECT_EQ(closeAlert(), "Please complete the following fields to continue:\nCountry");

    form->handleLinkPressed(u"SKIP");
    EXPECT_EQ(presenter->skips, 1);
    EXPECT_TRUE(closed());
}

TEST_F(RegistrationScreenTest, SkipIsIgnoredWhenThePageOffersNoSkip) {
    library->getConfig().getSecurity().getFeatures().addOrModify(common::Security::FEATURE_REGISTER_ALLOW_SKIP, u"false");
    open();
    form->handleLinkPressed(u"SKIP");
    EXPECT_EQ(presenter->skips, 0);
    EXPECT_FALSE(closed());
}

TEST_F(RegistrationScreenTest, AFormWithoutFieldsRegistersAnEmptyRecordInsteadOfComingBack) {
    library->getConfig().getSecurity().getUserDetails().clear();
    open();
    // With no fields nothing can be missing, so the empty link goes through as a complete
    // submission and the date is all the record holds.
    form->handleLinkPressed(u"?");
    answer();
    ASSERT_EQ(service->records.size(), 1u);
    auto record = service->records.begin()->second;
    EXPECT_EQ(record.size(), 1u);
    EXPECT_EQ(record.count(u"dateAdded"), 1u);
    EXPECT_EQ(form->page(), AuthorizationViewController::Page::Completed);
    EXPECT_FALSE(registeredId().isNull());
}

TEST_F(RegistrationScreenTest, TheTopLevelPathAndAPublicationWithoutAValidPackageName) {
    library->getConfig().getSecurity().getFeatures().addOrModify(common::Security::FEATURE_USERS_DATABASE_PATH,
                                                                 u"top-level");
    open();
    form->handleLinkPressed(u"?input-name=W&input-country=FR");
    answer();
    EXPECT_EQ(service->records.count(u"/users/anon"), 1u);

    library->getConfig().getSecurity().getFeatures().addOrModify(common::Security::FEATURE_USERS_DATABASE_PATH,
                                                                 u"app-specific");
    // No path can be made from this name, so the registration fails before the upload and shows
    // the same message as a refused record.
    library->setPackageName(u"../other");
    service = std::make_shared<FakeAccountService>();
    open();
    form->handleLinkPressed(u"?input-name=W&input-country=FR");
    answer();
    EXPECT_EQ(closeAlert(), "Sorry, we were unable to add this information to the online database.");
    EXPECT_EQ(service->count("addUser"), 0);
}

}  // namespace
