// The account screens without a window, over an in-memory account service that holds its
// answers: the reader's ways through them (sign up, sign out, sign in, profile, password,
// deletion), the checks on the device, the messages chosen by the service's codes, one request
// at a time, a time-out when no answer comes (and the late answer ignored), the sign-up whose
// name failed, and the reset e-mail's one message.

#include "FakeAccountService.h"

#include "../support/WiredContext.h"

#include "accountscreens/UserAccountChangePasswordViewController.h"
#include "accountscreens/UserAccountChangeProfileViewController.h"
#include "accountscreens/UserAccountContainerViewController.h"
#include "accountscreens/UserAccountDeleteAccountViewController.h"
#include "accountscreens/UserAccountPasswordRequiredViewController.h"
#include "accountscreens/UserAccountSignInViewController.h"
#include "accountscreens/UserAccountSignUpViewController.h"
#include "accountscreens/UserAccountSignedInViewController.h"
#include "accountscreens/UserAccountViewController.h"
#include "platform/ui/AlertController.h"
#include "annotations/AnnotationSyncNotices.h"
#include "common/utils/StringManager.h"
#include "common/config/TranslationMappings.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultStrings.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"

#include "context/Constants.h"

#include <gtest/gtest.h>

namespace {

using accounttest::FakeAccountService;
using common::String;

// Wires a context for each test and puts the account screens on a navigation stack over a fake
// service. A test usually fills the service, calls openContainer(), types and presses on the top
// screen, lets answer() deliver what the service holds back, and reads the outcome from
// closeAlert(), from the container's page and from the requests the service recorded. Nothing
// moves by itself: the main queue runs when a helper or the test runs it, and its time passes
// through queue.advance().
class AccountScreensTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        // The steps below use the library that wireUp() prepares, so a failure there has to end
        // SetUp at once. GoogleTest then skips the test's body too.
        ASSERT_NO_FATAL_FAILURE(wireUp());
        // The built-in English texts, as a loaded publication has them.
        rizezivor::DefaultStrings::addDefaultTranslations(library->getConfig());
        library->getConfig().getTranslationMappings().setLanguage(u"en");
        // The texts are added and the language is chosen before StringManager gets the mappings,
        // so that what it is given is complete. The tests compare alerts with the English texts.
        common::StringManager::INSTANCE.setMappingsCopy(library->getConfig().getTranslationMappings());
        wireContext();
        service = std::make_shared<FakeAccountService>();
        root = std::make_shared<platform::Screen>();
        navigation = platform::NavigationController::create(root);
    }
    void TearDown() override {
        // The screens are let go while the context is still wired, and the context is taken down
        // last. StringManager::INSTANCE is shared by all the tests, so its mappings are taken away
        // here and do not reach the next one.
        navigation.reset();
        container.reset();
        common::StringManager::INSTANCE.setMappings(nullptr);
        unwire();
    }

    void openContainer() {
        // May be called more than once in a test: a new container then goes on top of the earlier
        // ones, and the container field follows it. Tests use this to act out a later start of the
        // app.
        container = std::make_shared<app::UserAccountContainerViewController>();
        // The fake service and the recorder of synchronisations go in before the view loads,
        // because loading already looks at the session and may ask for a synchronisation.
        container->remoteOverride = service;
        container->annotationSync = [this](bool reset) { syncs.push_back(reset); };
        navigation->pushViewController(container, false);
        container->loadViewIfNeeded();
        queue.runPending();
    }

    template <typename Screen>
    std::shared_ptr<Screen> top() {
        // Null when the top screen is of another type, so a test can tell from the result whether
        // the expected screen opened.
        return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    }

    /// The sign-in screen opened from the container's page, loaded, with what is given typed in.
    std::shared_ptr<app::UserAccountSignInViewController> openSignIn(const char16_t* email = nullptr,
                                                                     const char16_t* password = nullptr) {
        container->entryPage()->signInPressed();
        auto signIn = top<app::UserAccountSignInViewController>();
        if (!signIn) return nullptr;
        signIn->loadViewIfNeeded();
        // A null argument leaves its field as the screen made it, which is not the same as typing
        // an empty text.
        if (email) signIn->emailAddressField->setText(email);
        if (password) signIn->passwordField->setText(password);
        return signIn;
    }

    /// The alert a screen of the stack shows (after the queued work ran), or none.
    std::shared_ptr<platform::AlertController> alert() {
        queue.runPending();
        for (const auto& screen : navigation->viewControllers()) {
            // An alert may be shown over another presented screen, so the whole chain above each
            // screen of the stack is followed, not just its first link.
            for (auto shown = screen->presentedScreen(); shown; shown = shown->presentedScreen()) {
                if (auto found = std::dynamic_pointer_cast<platform::AlertController>(shown)) return found;
            }
        }
        // The container's two pages are its children and do not stand in the navigation stack, so
        // an alert shown by one of them would be missed by the loop above. This needs an open
        // container: alert() and closeAlert() must not be called before openContainer().
        for (const auto& page : {std::static_pointer_cast<platform::Screen>(container->entryPage()),
                                 std::static_pointer_cast<platform::Screen>(container->signedInPage())}) {
            if (auto found = std::dynamic_pointer_cast<platform::AlertController>(page->presentedScreen())) return found;
        }
        return nullptr;
    }
    /// The alert's message, closed with its first button; "" without one.
    std::string closeAlert() {
        auto shown = alert();
        if (!shown) return "";
        // The text is taken before the button is chosen, as the choice closes the alert and may
        // move the screens.
        const std::string message = shown->message.toUtf8();
        shown->choose(0);
        queue.runPending();
        return message;
    }
    /// Lets the service answer and the main queue run.
    void answer() {
        // One answer can lead to the next request: after createUser is answered, the sign-up asks
        // for updateDisplayName. So the queue runs after each round and the service is asked
        // again, until a round delivers nothing.
        queue.runPending();
        while (service->answer() > 0) queue.runPending();
    }

    // Stops before the answer, so the caller decides when the service replies. An ASSERT in a
    // helper leaves the helper alone and not the test, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void signUpAs(const String& name, const String& email, const String& password) {
        container->entryPage()->signUpPressed();
        auto signUp = top<app::UserAccountSignUpViewController>();
        ASSERT_TRUE(signUp);
        signUp->loadViewIfNeeded();
        signUp->fullNameField->setText(name);
        signUp->emailAddressField->setText(email);
        signUp->passwordField->setText(password);
        signUp->confirmPassword->setText(password);
        ASSERT_TRUE(signUp->press("signUpButton"));
    }

    // Reads the row of the signed-in page whether or not that page is the one shown. Tests check
    // isSignedInShown() for that.
    std::string shownName() { return container->signedInPage()->row("nameField")->text.toUtf8(); }
    std::string shownEmail() { return container->signedInPage()->row("emailAddressField")->text.toUtf8(); }

    std::shared_ptr<FakeAccountService> service;
    std::shared_ptr<platform::Screen> root;
    std::shared_ptr<platform::NavigationController> navigation;
    // Null until openContainer() has run. The helpers that read pages or look for alerts use it
    // without a check.
    std::shared_ptr<app::UserAccountContainerViewController> container;
    // One entry for each synchronisation the container asked for, in order. True means that the
    // time of the last synchronisation is to be reset first, so that all records are read again.
    std::vector<bool> syncs;
};

TEST_F(AccountScreensTest, SignUpShowsNameAndEmailSignOutAndSignInAgain) {
    openContainer();
    EXPECT_FALSE(container->isSignedInShown());
    EXPECT_TRUE(syncs.empty()) << "nobody signed in: no synchronisation";

    ASSERT_NO_FATAL_FAILURE(signUpAs(u"Ada Reader", u"ada@example.org", u"secret1"));
    answer();
    // An empty text means that no alert was found: a successful sign-up closes its screen without
    // a word.
    EXPECT_EQ(closeAlert(), "");
    // The whole list is compared, so an extra request or another order fails as well. The name can
    // be stored once the account exists, hence createUser comes first.
    EXPECT_EQ(service->asked, (std::vector<std::string>{"createUser", "updateDisplayName"}));
    ASSERT_TRUE(container->isSignedInShown());
    EXPECT_EQ(shownName(), "Ada Reader");
    EXPECT_EQ(shownEmail(), "ada@example.org");
    EXPECT_EQ(navigation->topViewController(), container) << "the sign-up screen closed";
    ASSERT_FALSE(syncs.empty());
    EXPECT_TRUE(syncs.front()) << "the new account reads every record: the last sync time is reset first";

    container->signedInPage()->signOutPressed();
    auto confirm = alert();
    ASSERT_TRUE(confirm);
    // The confirmation has two buttons, the sign-out at 0 and cancel at 1. closeAlert() chooses 0,
    // so using it here would sign out.
    ASSERT_EQ(confirm->actions.size(), 2u);
    confirm->choose(1);  // cancel
    queue.runPending();
    EXPECT_TRUE(container->isSignedInShown()) << "cancelling changes nothing";
    container->signedInPage()->signOutPressed();
    alert()->choose(0);
    queue.runPending();
    EXPECT_FALSE(container->isSignedInShown());

    // Emptied so that front() below is the first synchronisation of the new sign-in and not the
    // one left by the sign-up.
    syncs.clear();
    auto signIn = openSignIn(u"ada@example.org", u"secret1");
    ASSERT_TRUE(signIn);
    ASSERT_TRUE(signIn->press("signInButton"));
    answer();
    EXPECT_EQ(closeAlert(), "");
    EXPECT_TRUE(container->isSignedInShown());
    EXPECT_EQ(shownName(), "Ada Reader");
    ASSERT_FALSE(syncs.empty());
    EXPECT_TRUE(syncs.front());
}

TEST_F(AccountScreensTest, SignUpChecksOnTheDeviceFirstFailingRuleAndClearsOnlyItsFields) {
    // The rules run in the order name, address, password, confirmation, and the first to fail
    // gives the message. The first row breaks all four, yet just the name is reported and both
    // passwords stay. A name of three spaces passes, so the second row gets as far as the address.
    // "five5" has five characters and fails, while "secret1" passes. "Secret1" against "secret1"
    // shows that case counts, and there the confirmation alone is cleared.
    const struct {
        const char16_t* name;
        const char16_t* email;
        const char16_t* password;
        const char16_t* confirmation;
        const char* message;
        const char* passwordAfter;
        const char* confirmationAfter;
    } cases[] = {
        {u"", u"bad", u"x", u"y", "Please enter your name.", "x", "y"},
        {u"   ", u"no-dot@host", u"secret1", u"secret1", "Please enter a valid email address.", "secret1", "secret1"},
        {u"A", u"ends@dot.", u"secret1", u"secret1", "Please enter a valid email address.", "secret1", "secret1"},
        {u"A", u"@example.org", u"secret1", u"secret1", "Please enter a valid email address.", "secret1", "secret1"},
        {u"A", u"a@example.org", u"five5", u"five5", "Please enter a valid password.", "", ""},
        {u"A", u"a@example.org", u"", u"", "Please enter a valid password.", "", ""},
        {u"A", u"a@example.org", u"Secret1", u"secret1", "Your password confirmation did not match", "Secret1", ""},
    };
    openContainer();
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.name).toUtf8() + " / " + String(c.email).toUtf8() + " / " + String(c.password).toUtf8());
        container->entryPage()->signUpPressed();
        auto signUp = top<app::UserAccountSignUpViewController>();
        ASSERT_TRUE(signUp);
        signUp->loadViewIfNeeded();
        signUp->fullNameField->setText(c.name);
        signUp->emailAddressField->setText(c.email);
        signUp->passwordField->setText(c.password);
        signUp->confirmPassword->setText(c.confirmation);
        signUp->press("signUpButton");
        // rfind with position 0 compares the beginning only, so the alert may go on after the
        // expected sentence. Without an alert the text is empty and the check fails.
        EXPECT_EQ(closeAlert().rfind(c.message, 0), 0u);
        EXPECT_EQ(signUp->passwordField->text().toUtf8(), c.passwordAfter);
        EXPECT_EQ(signUp->confirmPassword->text().toUtf8(), c.confirmationAfter);
        // The refused sign-up screen is still on top. Taking it off lets each row begin with a new
        // screen and empty fields.
        navigation->popViewController(false);
    }
    EXPECT_TRUE(service->asked.empty()) << "nothing is sent before the fields pass";
}

TEST_F(AccountScreensTest, PasswordLengthCountsCharactersAsTheReaderSeesThem) {
    openContainer();
    container->entryPage()->signUpPressed();
    auto signUp = top<app::UserAccountSignUpViewController>();
    signUp->loadViewIfNeeded();
    signUp->fullNameField->setText(u"A");
    signUp->emailAddressField->setText(u"a@example.org");
    // Six characters, the last an e with a combining acute accent (seven code units).
    const String six = u"abcde\u0065\u0301";
    signUp->passwordField->setText(six);
    signUp->confirmPassword->setText(six);
    signUp->press("signUpButton");
    // Six characters are enough, where the five of "five5" are refused. The request is left
    // unanswered, since the test asks no more than that it was sent.
    EXPECT_EQ(closeAlert(), "");
    EXPECT_EQ(service->count("createUser"), 1);
}

TEST_F(AccountScreensTest, SignInMessageFollowsTheServiceCode) {
    // An unknown address, a wrong password and a malformed address share one text, so the reader
    // is not told which of the two entries was wrong. The other codes lead to the text about the
    // connection.
    const struct {
        std::int64_t code;
        const char* message;
    } cases[] = {
        {app::DBErrors::UserNotFound, "Sorry, we cannot find this email address and/or password. Please try again."},
        {app::DBErrors::WrongPassword, "Sorry, we cannot find this email address and/or password. Please try again."},
        {app::DBErrors::InvalidEmail, "Sorry, we cannot find this email address and/or password. Please try again."},
        {app::DBErrors::UserDisabled, "Sorry, we were unable to sign you in. Please check your internet connection."},
        {app::DBErrors::Other, "Sorry, we were unable to sign you in. Please check your internet connection."},
    };
    // The account exists and the typed password is right, so a failure in the loop can come from
    // failNext alone.
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    openContainer();
    auto signIn = openSignIn(u"ada@example.org", u"secret1");
    ASSERT_TRUE(signIn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A code set in failNext is used up by one request, so it is set again for each row.
        // Elsewhere a retry after a single setting goes through.
        service->failNext["signInUser"] = c.code;
        // The same screen serves all rows. That the button works again in the next round also
        // shows that a failure ends the busy state.
        ASSERT_TRUE(signIn->press("signInButton"));
        answer();
        EXPECT_EQ(closeAlert(), c.message);
        EXPECT_EQ(signIn->emailAddressField->text(), u"ada@example.org") << "the fields keep what was typed";
        EXPECT_EQ(navigation->topViewController(), signIn);
    }
    EXPECT_FALSE(container->isSignedInShown());
}

TEST_F(AccountScreensTest, OneRequestAtATimeAndNoAnswerEndsInTheFailureAfterTheTimeOut) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    openContainer();
    auto signIn = openSignIn(u"ada@example.org", u"secret1");
    ASSERT_TRUE(signIn);
    ASSERT_TRUE(signIn->press("signInButton"));
    EXPECT_TRUE(signIn->isBusy());
    EXPECT_FALSE(signIn->press("signInButton")) << "a second tap while the first waits sends nothing";
    // Activating the password field is a second way to submit the form, and it has to respect the
    // waiting request just as the button does. The count of one below covers both attempts.
    signIn->passwordField->onActivate();
    EXPECT_EQ(service->count("signInUser"), 1);

    // The limit is tested from both sides: one millisecond short of RequestTimeout there is no
    // alert, and with the last millisecond it appears. The time is the queue's own, so the test
    // does not wait for real.
    queue.advance(app::UserAccountBaseViewController::RequestTimeout - std::chrono::milliseconds(1));
    EXPECT_EQ(alert(), nullptr);
    queue.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(closeAlert(), "Sorry, we were unable to sign you in. Please check your internet connection.");
    EXPECT_FALSE(signIn->isBusy()) << "the reader can try again";

    // The answer of the request given up on comes late: ignored.
    answer();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(navigation->topViewController(), signIn);
    // The service accepted the sign-in in its late answer, but the reader was already told that it
    // failed, so the pages stay as they are.
    EXPECT_FALSE(container->isSignedInShown());
}

TEST_F(AccountScreensTest, SignInAnsweredAfterTheReaderWentBackStillShowsTheAccount) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    openContainer();
    {
        auto signIn = openSignIn(u"ada@example.org", u"secret1");
        ASSERT_TRUE(signIn);
        ASSERT_TRUE(signIn->press("signInButton"));
        navigation->popViewController(false);
    }
    // Running the queue alone delivers no answer. This proves that the page changes because of the
    // service's reply and not because the screen was left.
    queue.runPending();
    EXPECT_FALSE(container->isSignedInShown());
    answer();
    EXPECT_TRUE(container->isSignedInShown());
    EXPECT_EQ(shownName(), "Ada");
    ASSERT_FALSE(syncs.empty());
    EXPECT_TRUE(syncs.front());
    EXPECT_EQ(navigation->topViewController(), container);
}

TEST_F(AccountScreensTest, SignUpWhoseNameFailedCountsAsSignedInAndRetriesOnlyTheName) {
    openContainer();
    // Creating the account succeeds and storing the name fails, which leaves an account that
    // exists without a name.
    service->failNext["updateDisplayName"] = app::DBErrors::Other;
    ASSERT_NO_FATAL_FAILURE(signUpAs(u"Ada", u"ada@example.org", u"secret1"));
    answer();
    EXPECT_EQ(closeAlert(), "Sorry, we were unable to sign you up.");
    EXPECT_TRUE(container->isSignedInShown()) << "an e-mail account without a name still reaches the signed-in page";
    auto signUp = top<app::UserAccountSignUpViewController>();
    ASSERT_TRUE(signUp) << "the screen stays for the retry";
    // The retry is pressed with the fields unchanged. The screen remembers that the account for
    // this address was made and goes straight to the name, so createUser stays at one request
    // while updateDisplayName reaches two.
    ASSERT_TRUE(signUp->press("signUpButton"));
    answer();
    EXPECT_EQ(closeAlert(), "");
    EXPECT_EQ(service->count("createUser"), 1) << "not asked again for the same address (it would be in use)";
    EXPECT_EQ(service->count("updateDisplayName"), 2);
    EXPECT_EQ(shownName(), "Ada");
    EXPECT_EQ(navigation->topViewController(), container);
}

TEST_F(AccountScreensTest, SignUpMessageFollowsTheServiceCode) {
    // Unlike at sign-in, the reader is told what was wrong with the entries. For
    // OperationNotAllowed the alert ends with the text that came with the service's error, here
    // "refused".
    const struct {
        std::int64_t code;
        const char* message;
    } cases[] = {
        {app::DBErrors::InvalidEmail, "Please enter a valid email address."},
        {app::DBErrors::EmailAlreadyInUse, "This email address is already in use."},
        {app::DBErrors::WeakPassword, "Please enter a valid password."},
        {app::DBErrors::OperationNotAllowed, "Sorry, we were unable to sign you up. Please report the following database error: refused"},
        {app::DBErrors::Other, "Sorry, we were unable to sign you up. Please check your internet connection."},
    };
    openContainer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        service->failNext["createUser"] = c.code;
        ASSERT_NO_FATAL_FAILURE(signUpAs(u"Ada", u"ada@example.org", u"secret1"));
        answer();
        EXPECT_EQ(closeAlert().rfind(c.message, 0), 0u);
        // A failed sign-up leaves its screen open, and signUpAs() opens another one each time, so
        // the old one is taken off first.
        navigation->popViewController(false);
    }
    EXPECT_FALSE(container->isSignedInShown());
}

TEST_F(AccountScreensTest, ResetEmailSaysTheSameWhetherOrNotAnAccountHasTheAddress) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    openContainer();
    auto signIn = openSignIn();
    ASSERT_TRUE(signIn);
    ASSERT_TRUE(signIn->row("forgotPasswordButton"));
    EXPECT_EQ(signIn->row("forgotPasswordButton")->text, signIn->rizezivor->getString(u"Account_Forgot_Password"))
        << "the button has its caption";
    EXPECT_FALSE(signIn->row("forgotPasswordButton")->text.isEmpty());
    const std::string sent = "We have sent you an email to reset your password.";
    // One address has an account and the other has none. The same sentence for both keeps the
    // screen from telling who has an account.
    for (const char16_t* address : {u"ada@example.org", u"nobody@example.org"}) {
        signIn->emailAddressField->setText(address);
        signIn->press("forgotPasswordButton");
        answer();
        EXPECT_EQ(closeAlert(), sent) << String(address).toUtf8();
    }
    // The field still holds the second address from the loop, so the request is sent and the
    // failure comes from the service.
    service->failNext["sendPasswordResetEmail"] = app::DBErrors::Other;
    signIn->press("forgotPasswordButton");
    answer();
    EXPECT_EQ(closeAlert(), "Sorry, we were unable to sign you in. Please check your internet connection.")
        << "a failed request is said, not left silent";
    signIn->emailAddressField->setText(u"");
    signIn->press("forgotPasswordButton");
    EXPECT_EQ(closeAlert(), "Please enter a valid email address.");
    // Two addresses and the failed try make three. The empty address was stopped on the device and
    // added no request.
    EXPECT_EQ(service->count("sendPasswordResetEmail"), 3);
}

TEST_F(AccountScreensTest, RefusedSignOutIsSaid) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    // Signed in before the container opens, so the container finds the session while loading and
    // begins on the signed-in page.
    service->signInAs(u"ada@example.org");
    service->refuseSignOut = true;
    openContainer();
    // Called directly, which goes past the confirmation that signOutPressed() shows. The alert
    // found next is therefore the one about the refusal.
    container->signedInPage()->signOutUser();
    EXPECT_EQ(closeAlert(), "Please check your internet connection.");
    EXPECT_TRUE(container->isSignedInShown());
}

// A sign-out holds whatever the keyring's state, and says so where the kept session stays in it:
// the reader is signed out, and told why it could not be removed. The line on keeping the session
// names the keyring's state too: locked, or none answering.
TEST_F(AccountScreensTest, ASignOutThatLeavesTheSessionInTheKeyringAndASessionNotKeptSayWhy) {
    using Problem = app::RemoteDBDelegate::KeyringProblem;
    // Each row gives the text at sign-out and the text shown while the session is not kept.
    // NoKeyring and Unmarked share the second one, as they differ only in what the sign-out could
    // write.
    const struct {
        Problem problem;
        const char* signedOut;
        const char* notKept;
    } cases[] = {
        {Problem::Locked, "could not be removed from the keyring on this computer, which is locked",
         "The keyring on this computer is locked, so your sign-in cannot be kept"},
        {Problem::NoKeyring, "could not be removed from the keyring, as no keyring answered",
         "No keyring answered on this computer, so your sign-in cannot be kept"},
        // Nor could the mark that keeps this installation from using it be written.
        {Problem::Unmarked, "and this app could not note that it must not use it again",
         "No keyring answered on this computer, so your sign-in cannot be kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signedOut);
        // The reasons already told are remembered in the user defaults, which outlast a container.
        // Without this removal the third row, which has the same text as the second, could find
        // its line already said and empty.
        platform::standardUserDefaults().remove(String(std::u16string(app::UserAccountSignedInViewController::PREF_SESSION_NOT_KEPT_TOLD)));
        service->addAccount(u"ada@example.org", u"secret1", u"Ada");
        service->signInAs(u"ada@example.org");
        service->kept = false;
        service->notKeptBecause = c.problem;
        openContainer();
        ASSERT_TRUE(container->isSignedInShown());
        EXPECT_EQ(container->signedInPage()->row("sessionField")->text.toUtf8().find(c.notKept), 0u)
            << container->signedInPage()->row("sessionField")->text.toUtf8();

        // Set after the container opened: notKeptBecause explains the line on the page, while
        // forgetProblem decides what the sign-out reports.
        service->forgetProblem = c.problem;
        container->signedInPage()->signOutUser();
        EXPECT_FALSE(container->isSignedInShown()) << "signed out all the same";
        answer();
        const std::string said = closeAlert();
        EXPECT_NE(said.find(c.signedOut), std::string::npos) << said;
        // Compares two truths: the promise must be in the text for Locked and NoKeyring, and must
        // be missing for Unmarked, where the app could not write the mark that the promise rests
        // on.
        EXPECT_EQ(said.find("This app will not use it again") != std::string::npos, c.problem != Problem::Unmarked) << said;
    }
    service->forgetProblem = Problem::None;
    service->signInAs(u"ada@example.org");
    // Tells the open container about the new session, so the last case needs no further container.
    container->loggedIn();
    container->signedInPage()->signOutUser();
    answer();
    // The session is still marked as not kept here, yet nothing is said: the alert after a
    // sign-out depends on the problem of removing it and not on whether it was kept.
    EXPECT_EQ(closeAlert(), "") << "a session removed from the keyring needs no word";
}

// A sign-out while the service could not be reached: the signed-out page says that it has not
// reached the service yet, and the line goes once it has, with nothing done. One on its way for
// longer (the keyring's unlock prompt waits for the reader, a try takes long) is not said to be
// unreachable until a try found it so.
TEST_F(AccountScreensTest, ASignOutThatHasNotReachedTheServiceIsSaidUntilItHas) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    // The fake reports one sign-out still on its way. The count of those that a try found unable
    // to get through is held apart in unreached, and it is this one that brings up the line.
    service->revocations = 1;
    container->signedInPage()->signOutUser();
    answer();
    ASSERT_FALSE(container->isSignedInShown());
    // Reads the row anew at each call, as its text changes while the page stays open.
    const auto line = [&] { return container->entryPage()->row("revocationField")->text.toUtf8(); };
    EXPECT_EQ(line(), "") << "a sign-out on its way needs no word yet";
    for (int check = 0; check < 3; ++check) {
        // The page looks at the service again after each RevocationRecheck. Three rounds show that
        // waiting alone, however often it is checked, does not bring up the line.
        queue.advance(app::UserAccountViewController::RevocationRecheck);
        EXPECT_EQ(line(), "") << "still on its way (the keyring asks the reader): nothing found the service unreachable";
    }
    service->unreached = 1;  // its try could not reach the service
    queue.advance(app::UserAccountViewController::RevocationRecheck);
    EXPECT_EQ(line().find("Your last sign-out has not reached the service yet"), 0u) << line();
    service->revocations = service->unreached = 0;  // the service answered
    // The line goes at the next check, without a press or a reopened page.
    queue.advance(app::UserAccountViewController::RevocationRecheck);
    EXPECT_EQ(line(), "");
}

// That the session cannot be kept is said once for each reason: the keyring locked at one start,
// none answering at a later one, each said once; a session kept since lets them be said again.
TEST_F(AccountScreensTest, ASessionNotKeptIsSaidOnceForEachReason) {
    using Problem = app::RemoteDBDelegate::KeyringProblem;
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    service->kept = false;
    // Opens a new container for each call, because the line is settled when the signed-in page is
    // set up. What was said before is known to the next container through the stored preference
    // alone.
    const auto shownAt = [&](Problem why) {
        service->notKeptBecause = why;
        openContainer();  // as at a later start
        return container->signedInPage()->row("sessionField")->text.toUtf8();
    };
    const std::string locked = "The keyring on this computer is locked", none = "No keyring answered on this computer";
    EXPECT_EQ(shownAt(Problem::Locked).find(locked), 0u);
    EXPECT_EQ(shownAt(Problem::Locked), "") << "said once";
    EXPECT_EQ(shownAt(Problem::NoKeyring).find(none), 0u) << "another reason is said too";
    EXPECT_EQ(shownAt(Problem::NoKeyring), "");
    // The sequence is Locked, Locked, NoKeyring, NoKeyring, Locked. Were just the latest reason
    // remembered, this fifth opening would say Locked again, so the reasons must be remembered
    // side by side.
    EXPECT_EQ(shownAt(Problem::Locked), "") << "each reason once";
    service->kept = true;
    // This opening does more than show an empty line: finding a kept session, it clears the
    // reasons already told. Without it the last expectation would get an empty text.
    EXPECT_EQ(shownAt(Problem::Locked), "");
    service->kept = false;
    EXPECT_EQ(shownAt(Problem::Locked).find(locked), 0u) << "a session kept since lets it be said again";
}

TEST_F(AccountScreensTest, ContainerPageAndSynchronisationFollowTheSession) {
    // The service has a session here, but one without an account. The container must not take the
    // mere presence of a session for a signed-in reader.
    service->anonymous = true;
    openContainer();
    EXPECT_FALSE(container->isSignedInShown()) << "an anonymous session is not an account";
    EXPECT_TRUE(syncs.empty());
    EXPECT_EQ(container->shownChildScreen(), container->entryPage());

    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    container->loggedIn();
    EXPECT_TRUE(container->isSignedInShown());
    // A session that was already there is synchronised without a reset, so false. Signing in or up
    // through the screens gives true.
    EXPECT_EQ(syncs, std::vector<bool>{false});
    EXPECT_EQ(shownName(), "Ada");
}

// The service ends the session while an account screen is open (the account deleted or its
// password changed on another computer): the reader is back on the container's page, now the
// signed-out one, and told why.
TEST_F(AccountScreensTest, ASessionTheServiceEndedShowsTheSignedOutPageAndWhy) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    ASSERT_TRUE(container->isSignedInShown());
    // Opens a screen above the container, so that the test can see the stack being cleared back to
    // it.
    ASSERT_TRUE(container->signedInPage()->press("changeProfileButton"));
    ASSERT_NE(navigation->topViewController(), container);
    // The session is gone before the notification is posted, because the container looks at the
    // service when it hears of it. In the other order it would still find the reader signed in.
    service->signOutUser();  // the client signed out when the service ended the session
    platform::NotificationCenter::defaultCenter().post(app::Constants::SignedOutByServiceNotification);
    queue.runPending();
    EXPECT_EQ(navigation->topViewController(), container);
    EXPECT_FALSE(container->isSignedInShown());
    EXPECT_EQ(container->shownChildScreen(), container->entryPage());
    EXPECT_NE(closeAlert().find("You have been signed out"), std::string::npos);
}

// A synchronisation left annotations of another account on the device: the reader is asked,
// once, with their number, whether they go to this account too; the answer goes to the store.
TEST_F(AccountScreensTest, TheReaderIsAskedOnceWhetherAnotherAccountsAnnotationsGoToThisOne) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    std::vector<bool> answers;
    // Takes the place of the store, so that the answer is recorded here and changes no
    // annotations.
    container->otherAccountAnswer = [&answers](bool add) { answers.push_back(add); };
    // Posts what a synchronisation would post, with the number of annotations under CountKey. The
    // 7 comes back in the alert's text as "(7)".
    auto tell = [] {
        platform::NotificationCenter::defaultCenter().post(
            app::AnnotationSyncNotices::OtherAccountAnnotationsNotification, std::nullopt,
            platform::ValueDictionary{{app::AnnotationSyncNotices::CountKey, platform::Value(std::int64_t{7})}});
    };
    tell();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->message.toUtf8().find("of another account that was signed in here before are on this device (7),"), std::string::npos)
        << shown->message.toUtf8();
    ASSERT_EQ(shown->actions.size(), 2u);
    EXPECT_EQ(shown->actions[0].title.toUtf8(), "Keep on This Device Only");
    // Keeping the annotations on the device is the cancel action, so dismissing the question
    // without a choice does not send them to the account.
    EXPECT_EQ(shown->actions[0].style, platform::AlertController::ActionStyle::Cancel);
    EXPECT_EQ(shown->actions[1].title.toUtf8(), "Add to This Account");
    shown->choose(1);
    queue.runPending();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The same notification a second time brings no alert and adds no answer, although the
    // reader's first answer has long been given.
    tell();
    EXPECT_FALSE(alert()) << "asked once";
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AccountScreensTest, ChangeProfileSendsOnlyWhatChangedAndAsksThePasswordBeforeALinkGoesToANewAddress) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    container->signedInPage()->changeProfilePressed();
    auto profile = top<app::UserAccountChangeProfileViewController>();
    ASSERT_TRUE(profile);
    profile->loadViewIfNeeded();
    EXPECT_EQ(profile->emailAddressField->text(), u"ada@example.org");
    EXPECT_EQ(profile->fullNameField->text(), u"Ada");

    // A change of letter case only counts as no change: closed with no request.
    profile->emailAddressField->setText(u"ADA@example.org");
    profile->press("saveChangesButton");
    queue.runPending();
    // signInAs() sets up the session without a recorded request, so an empty list means that
    // saving sent nothing.
    EXPECT_TRUE(service->asked.empty());
    EXPECT_EQ(navigation->topViewController(), container);

    // Saving closed the profile screen, so each of the following parts opens a new one, filled
    // again from the account.
    container->signedInPage()->changeProfilePressed();
    profile = top<app::UserAccountChangeProfileViewController>();
    profile->loadViewIfNeeded();
    profile->fullNameField->setText(u"Ada L");
    profile->press("saveChangesButton");
    answer();
    // With the address unchanged, the new name goes out alone and no password is asked for.
    EXPECT_EQ(service->asked, std::vector<std::string>{"updateDisplayName"});
    EXPECT_EQ(shownName(), "Ada L");

    container->signedInPage()->changeProfilePressed();
    profile = top<app::UserAccountChangeProfileViewController>();
    profile->loadViewIfNeeded();
    profile->emailAddressField->setText(u"ada@example.net");
    profile->press("saveChangesButton");
    // No answer() stands before this: the password screen opens at once, on the device, and
    // nothing has been sent to the service yet.
    auto password = top<app::UserAccountPasswordRequiredViewController>();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->emailAddress, u"ada@example.net");
    EXPECT_EQ(password->userName, u"") << "an unchanged name is left alone";
    password->loadViewIfNeeded();
    // A wrong password comes first. The screen stays open with its request ended, so the right
    // password can be submitted on the same screen.
    password->userPasswordField->setText(u"wrong");
    password->press("submitButton");
    answer();
    EXPECT_EQ(closeAlert(), "Sorry, we cannot find this email address and/or password. Please try again.");
    password->userPasswordField->setText(u"secret1");
    password->press("submitButton");
    answer();
    // Holds exactly one address, so the try with the wrong password sent no link.
    EXPECT_EQ(service->linksSent, std::vector<String>{u"ada@example.net"});
    EXPECT_EQ(closeAlert(), "We have sent a link to your new email address. Your address changes once you open it.");
    EXPECT_EQ(navigation->topViewController(), container) << "both account-change screens closed";
    EXPECT_EQ(shownEmail(), "ada@example.org") << "the address changes once the link is opened";

    // With a new name too: the name is stored after the link is sent, then the reader is told.
    container->signedInPage()->changeProfilePressed();
    profile = top<app::UserAccountChangeProfileViewController>();
    profile->loadViewIfNeeded();
    profile->fullNameField->setText(u"Ada King");
    profile->emailAddressField->setText(u"ada@example.com");
    profile->press("saveChangesButton");
    password = top<app::UserAccountPasswordRequiredViewController>();
    ASSERT_TRUE(password);
    // Now both fields changed. The password screen carries the name along with the address, and
    // the name must not get lost while the link is being sent.
    password->loadViewIfNeeded();
    password->userPasswordField->setText(u"secret1");
    password->press("submitButton");
    answer();
    answer();
    EXPECT_EQ(service->linksSent.back(), u"ada@example.com");
    EXPECT_EQ(closeAlert(), "We have sent a link to your new email address. Your address changes once you open it.");
    EXPECT_EQ(navigation->topViewController(), container);
    EXPECT_EQ(shownName(), "Ada King");
}

TEST_F(AccountScreensTest, ChangeProfileChecksNameFirstThenAddress) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    container->signedInPage()->changeProfilePressed();
    auto profile = top<app::UserAccountChangeProfileViewController>();
    profile->loadViewIfNeeded();
    // Both fields are wrong, so the message shows which check runs first. Unlike in most of these
    // tests the alert is kept open, as its title is compared too.
    profile->fullNameField->setText(u"");
    profile->emailAddressField->setText(u"bad");
    profile->press("saveChangesButton");
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, u"Please enter your name.");
    EXPECT_EQ(shown->title, u"Sorry, we were unable to change your profile.") << "the failure text is the title";
}

TEST_F(AccountScreensTest, ChangePasswordChecksTheNewPasswordAndNeedsTheCurrentOne) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    container->signedInPage()->changePasswordPressed();
    auto change = top<app::UserAccountChangePasswordViewController>();
    ASSERT_TRUE(change);
    change->loadViewIfNeeded();
    // Five characters again, one too few. The refused text is cleared, so the reader has to type
    // both new entries afresh.
    change->newPasswordField->setText(u"short");
    change->confirmNewPasswordField->setText(u"short");
    change->press("changePasswordButton");
    EXPECT_EQ(closeAlert().rfind("Please enter a valid password.", 0), 0u);
    EXPECT_TRUE(change->newPasswordField->text().isEmpty());

    change->currentPasswordField->setText(u"wrong1");
    change->newPasswordField->setText(u"better1");
    change->confirmNewPasswordField->setText(u"better1");
    change->press("changePasswordButton");
    answer();
    // The alert does not name the current password as the cause. The account in the fake is looked
    // at next, to be sure that the old password still holds.
    EXPECT_EQ(closeAlert(), "Sorry, we were unable to change your password. Please check your internet connection.");
    EXPECT_EQ(service->accounts[u"ada@example.org"].password, u"secret1");

    // Just the current password is typed again. That the change to "better1" then succeeds shows
    // that the two new fields kept their text after the failure, unlike after a failed check.
    change->currentPasswordField->setText(u"secret1");
    change->press("changePasswordButton");
    answer();
    EXPECT_EQ(closeAlert(), "");
    EXPECT_EQ(service->accounts[u"ada@example.org"].password, u"better1");
    EXPECT_EQ(navigation->topViewController(), container);

    // The reset goes to the account's own address, whatever the fields hold.
    container->signedInPage()->changePasswordPressed();
    change = top<app::UserAccountChangePasswordViewController>();
    change->loadViewIfNeeded();
    change->press("forgotPasswordButton");
    // The address is recorded when the request is made, so no answer is needed. The fields of the
    // new screen were left empty, and the address comes from the session.
    EXPECT_EQ(service->resetAddresses, std::vector<String>{u"ada@example.org"});
}

TEST_F(AccountScreensTest, DeleteAccountWithAWrongPasswordKeepsItAndTheRightOneRemovesIt) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    container->signedInPage()->changeProfilePressed();
    auto profile = top<app::UserAccountChangeProfileViewController>();
    profile->loadViewIfNeeded();
    // Deletion is reached from the profile screen, so two screens lie above the container, and
    // both must be gone at the end.
    profile->press("deleteAccountButton");
    auto deletion = top<app::UserAccountDeleteAccountViewController>();
    ASSERT_TRUE(deletion);
    deletion->loadViewIfNeeded();
    deletion->passwordControl->setText(u"wrong");
    deletion->press("deleteAccountButton");
    answer();
    EXPECT_EQ(closeAlert().rfind("Sorry, we were unable to delete your account.", 0), 0u);
    // The wrong password is stopped before the deletion, so the account is still there for the
    // second try.
    EXPECT_EQ(service->accounts.count(u"ada@example.org"), 1u);
    EXPECT_EQ(service->deletedPath, u"/authenticated-users");

    deletion->passwordControl->setText(u"secret1");
    deletion->press("deleteAccountButton");
    answer();
    // alert() and not closeAlert(): the message has to stay open while the test checks that the
    // signed-in page is still shown.
    auto success = alert();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->message, u"Your account was deleted successfully.");
    EXPECT_TRUE(container->isSignedInShown()) << "nothing moves before OK";
    success->choose(0);
    queue.runPending();
    EXPECT_FALSE(container->isSignedInShown());
    EXPECT_EQ(navigation->topViewController(), container);
    EXPECT_EQ(service->accounts.count(u"ada@example.org"), 0u);
}

TEST_F(AccountScreensTest, DeletionThatFailsAfterThePasswordSaysTheDataMayBeGoneAndCanBeRetried) {
    service->addAccount(u"ada@example.org", u"secret1", u"Ada");
    service->signInAs(u"ada@example.org");
    openContainer();
    auto deletion = std::make_shared<app::UserAccountDeleteAccountViewController>();
    // The screen is made here directly instead of through the profile screen, so the test hands it
    // the container as its segueHandler, through which it reaches the other account screens.
    deletion->segueHandler = std::static_pointer_cast<app::UserAccountSegueHandler>(container);
    navigation->pushViewController(deletion, false);
    deletion->loadViewIfNeeded();
    deletion->passwordControl->setText(u"secret1");
    // The password is right, so the failure falls on the last step, when removal of the reader's
    // data may already have begun. The message must therefore not claim that nothing happened.
    service->failNext["deleteUser"] = app::DBErrors::Other;
    deletion->press("deleteAccountButton");
    answer();
    const std::string message = closeAlert();
    EXPECT_NE(message.find("will be deleted"), std::string::npos) << message;
    EXPECT_EQ(deletion->passwordControl->text(), u"secret1") << "kept for the retry";
    deletion->press("deleteAccountButton");
    answer();
    ASSERT_TRUE(alert());
    // The first look left the alert open, so asking again finds the same one.
    EXPECT_EQ(alert()->message, u"Your account was deleted successfully.");
}

TEST_F(AccountScreensTest, EscapeGoesBackOneAccountScreen) {
    openContainer();
    int left = 0;
    container->onLeave = [&left] { ++left; };
    container->entryPage()->signInPressed();
    auto signIn = top<app::UserAccountSignInViewController>();
    ASSERT_TRUE(signIn);
    // The first step back leaves the sign-in screen and the second leaves the container. Since the
    // count ends at one, uncovering the container does not count as leaving it.
    EXPECT_TRUE(navigation->didGoBack());
    EXPECT_EQ(navigation->topViewController(), container);
    EXPECT_TRUE(navigation->didGoBack());
    EXPECT_EQ(navigation->topViewController(), root) << "and from the container back to where it opened";
    EXPECT_EQ(left, 1) << "the reading screen hears of it once, to draw its pages again";
}

}  // namespace

namespace {

// The outline of the field or button that has the keyboard stands out from the form's page by
// 3:1 in every built-in theme, as WCAG asks of a focus indicator (the toolkit's own, a faint blue,
// was 1.8:1 on the Dark theme's black page), and the texts by 4.5:1.
TEST_F(AccountScreensTest, TheFocusOutlineAndTheTextsStandOutFromTheFormInEveryTheme) {
    for (const char16_t* theme : {u"Normal", u"Sepia", u"Dark", u"Sage", u"Rose", u"Charcoal"}) {
        SCOPED_TRACE(String(theme).toUtf8());
        // The theme is set before the screen is made, and each theme gets a screen of its own, so
        // its colours cannot come from the theme before.
        library->getConfig().setCurrentColorTheme(String(theme));
        const auto colours = std::make_shared<app::UserAccountSignInViewController>()->formColours();
        // Both ratios are taken against the page's colour, which is what surrounds the outline and
        // the texts. On a failure the two colours are printed as CSS.
        EXPECT_GE(platform::contrastRatio(colours.focus, colours.page), 3.0)
            << colours.focus.toCss() << " on " << colours.page.toCss();
        EXPECT_GE(platform::contrastRatio(colours.text, colours.page), 4.5)
            << colours.text.toCss() << " on " << colours.page.toCss();
    }
}

// The ratio as WCAG 2 defines it, at its ends and at the toolkit's outline once measured.
TEST(ContrastRatioTest, IsWcagsRatioOfRelativeLuminances) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) of the relative luminances. Black and white
    // give 1.05 / 0.05 = 21, the highest value, and a colour against itself gives 1, the lowest.
    EXPECT_DOUBLE_EQ(platform::contrastRatio(platform::Color::black(), platform::Color::white()), 21.0);
    EXPECT_DOUBLE_EQ(platform::contrastRatio(platform::Color::white(), platform::Color::white()), 1.0);
    const platform::Color outline{0x0E / 255.0, 0x38 / 255.0, 0x6C / 255.0, 1};
    // The outline's luminance is about 0.040, so the ratio is 0.090 / 0.05, about 1.8. Here black
    // is the second argument and above it was the first: the order does not matter.
    EXPECT_NEAR(platform::contrastRatio(outline, platform::Color::black()), 1.8, 0.05);
}

}  // namespace
