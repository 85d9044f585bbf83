/*
 * Fills the signed-in page and carries out its actions. viewDidLoad creates the rows, and later
 * updates rewrite them by name through setRowText. Each appearance refreshes all of them but the
 * copy result through setUserInfo, while the sync status notification refreshes only the sync line
 * and the copy button. A sign-out goes from signOutPressed through the alert of confirmSignOutUser
 * to signOutUser, whose keyring answer is shown by the container. Which session reasons were
 * already told is kept in the user defaults, so it outlasts the page.
 */
#include "accountscreens/UserAccountSignedInViewController.h"

#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationSyncNotices.h"
#include "annotations/KeptAsideRecords.h"
#include "context/Constants.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Pasteboard.h"

#include <algorithm>
#include <map>
#include <string>

namespace app {

using common::CommonStringId;

UserAccountSignedInViewController::UserAccountSignedInViewController() { accessibilityIdentifier = "accountSignedIn"; }

void UserAccountSignedInViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    // Rows added with an empty text get their place on the page here and their content later. The
    // names must match those used in setUserInfo, setSyncStatus, setSessionKeeping and
    // copyKeptAsidePressed.
    addHeading("nameField", common::String(u""));
    addText("emailAddressField", common::String(u""));
    addText("commentsField", text(CommonStringId::ACCOUNT_LOGGED_IN_PAGE_INFO));
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountSignedInViewController>(weak.lock()); };
    // The handler writes to rows, so it moves to the main thread first, wherever the notification
    // was posted. The page is looked up only inside the inner callback: one that goes away between
    // the posting and the run is skipped.
    mSyncStatus = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), AnnotationSyncNotices::SyncStatusNotification,
        [page](const platform::Notification&) {
            platform::runOnMainThread([page] {
                if (auto screen = page()) screen->setSyncStatus();
            });
        });
    addButton("changeProfileButton", text(CommonStringId::ACCOUNT_CHANGE_PROFILE), [page] {
        if (auto screen = page()) screen->changeProfilePressed();
    }, false);
    addButton("changePasswordButton", text(CommonStringId::ACCOUNT_CHANGE_PASSWORD), [page] {
        if (auto screen = page()) screen->changePasswordPressed();
    }, false);
    addButton("signOutButton", text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON), [page] {
        if (auto screen = page()) screen->signOutPressed();
    });
    // Under the buttons: its text changes as changes are sent, which must not move a button
    // under the reader's pointer.
    addText("syncStatusField", AnnotationManager::sharedInstance().syncStatus().line());
    // Shown while records are kept aside: their texts, which cannot be opened here, to be copied.
    addButton("copyKeptAsideButton", common::String(u""), [page] {
        if (auto screen = page()) screen->copyKeptAsidePressed();
    }, false);
    addText("keptAsideField", common::String(u""));
    addText("sessionField", common::String(u""));
    navigationItem().title = text(CommonStringId::ACCOUNT_PAGE_TITLE);
}

void UserAccountSignedInViewController::viewWillAppear(bool animated) {
    // Done at each appearance, not just at loading, so that a name or address changed in the
    // meantime is picked up.
    setUserInfo();
    UserAccountBaseViewController::viewWillAppear(animated);
}

void UserAccountSignedInViewController::changeProfilePressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserChangeProfileSegue);
}

void UserAccountSignedInViewController::changePasswordPressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserChangePasswordSegue);
}

void UserAccountSignedInViewController::signOutPressed() { confirmSignOutUser(); }

void UserAccountSignedInViewController::setUserInfo() {
    const UserAccount::UserInfo info = getUserInfo();
    setRowText("nameField", info.name);
    setRowText("emailAddressField", info.email);
    setSyncStatus();
    setSessionKeeping();
}

void UserAccountSignedInViewController::setSessionKeeping() {
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    const common::String told{std::u16string(PREF_SESSION_NOT_KEPT_TOLD)};
    const std::optional<bool> kept = remote().isSessionKept();
    // Once a session is kept, the told reasons are forgotten. If keeping fails again later, the
    // reader is told anew.
    if (kept == true) {
        defaults.remove(told);
        setRowText("sessionField", common::String(u""));
        return;
    }
    // An empty optional equals neither true nor false, so an unknown state ends here and leaves
    // both the row and the stored reasons as they are.
    if (kept != false) return;
    // Any problem other than Locked counts as "no-keyring", in the stored reason as well as in the
    // text shown.
    const bool locked = remote().sessionNotKeptBecause() == RemoteDBDelegate::KeyringProblem::Locked;
    // Once said, the line stays on this page while it is open, and is not said again for the same
    // reason; each other reason is said once too. The reasons told, one a line.
    const std::u16string reason = locked ? u"locked" : u"no-keyring";
    const std::u16string before = defaults.getText(told).value_or(common::String(u"")).str();
    // Walks through the stored lines and compares each as a whole. With "locked\nno-keyring" the
    // first round compares characters 0 to 5; the second starts at 7, finds no further line break
    // and takes the size, 17, as its end. `at` then becomes 18 and the loop stops. An empty record
    // skips the loop.
    for (std::size_t at = 0; at < before.size();) {
        const std::size_t end = std::min(before.find(u'\n', at), before.size());
        if (before.compare(at, end - at, reason) == 0) return;
        at = end + 1;
    }
    setRowText("sessionField", text(locked ? CommonStringId::ACCOUNT_MESSAGE_SESSION_NOT_KEPT_LOCKED
                                           : CommonStringId::ACCOUNT_MESSAGE_SESSION_NOT_KEPT));
    // The first reason is stored bare and a later one is added after a line break: "locked"
    // becomes "locked\nno-keyring". The loop above relies on this form.
    defaults.set(told, common::String(before.empty() ? reason : before + u"\n" + reason));
    defaults.synchronize();
}

void UserAccountSignedInViewController::setSyncStatus() {
    AnnotationManager& store = AnnotationManager::sharedInstance();
    setRowText("syncStatusField", store.syncStatus().line());
    // A count without a value is treated like 0: the button gets an empty text in both cases.
    const auto kept = KeptAsideRecords::count(store.localDbManager(), store.accountNow());
    setRowText("copyKeptAsideButton", kept.value_or(0) > 0 ? common::String(u"Copy the Records Kept Aside") : common::String(u""));
}

void UserAccountSignedInViewController::copyKeptAsidePressed() {
    AnnotationManager& store = AnnotationManager::sharedInstance();
    const auto texts = KeptAsideRecords::texts(store.localDbManager(), store.accountNow());
    // No value means the reading failed. The pasteboard is then left untouched, so what the reader
    // copied before is still there.
    if (!texts) {
        setRowText("keptAsideField", common::String(u"The records kept aside could not be read. Try again."));
        return;
    }
    platform::generalPasteboard().setString(KeptAsideRecords::joined(*texts));
    // The number is that of the texts just copied, which can differ from the count setSyncStatus
    // saw earlier. One text gives "Copied 1 record kept aside", three give "Copied 3 records kept
    // aside".
    setRowText("keptAsideField", common::String::fromUtf8("Copied " + std::to_string(texts->size()) +
                                                          (texts->size() == 1 ? " record" : " records") +
                                                          " kept aside: paste where you keep your notes."));
}

void UserAccountSignedInViewController::confirmSignOutUser() {
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON);
    // The number of unsent changes is read once, when the question is built; the message does not
    // follow changes sent while the alert is open.
    alert->message = signOutQuestion(AnnotationManager::sharedInstance().unsentChanges());
    alert->accessibilityIdentifier = "signOutConfirmation";
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    alert->actions.push_back({text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON), platform::AlertController::ActionStyle::Default,
                              [weak] {
                                  auto screen = std::static_pointer_cast<UserAccountSignedInViewController>(weak.lock());
                                  if (screen) screen->signOutUser();
                              }});
    // Cancel needs no callback: nothing has been touched before the reader confirms, so there is
    // nothing to undo.
    alert->actions.push_back({text(CommonStringId::BUTTON_CANCEL), platform::AlertController::ActionStyle::Cancel, {}});
    present(alert, true);
}

common::String UserAccountSignedInViewController::signOutQuestion(std::size_t unsent) const {
    // No unsent changes give the plain question without a number; with 3, the other question is
    // filled with "3".
    if (unsent == 0) return text(CommonStringId::ACCOUNT_SIGN_OUT_CONFIRMATION);
    return common::AppDefinition::getStringFormat(CommonStringId::ACCOUNT_SIGN_OUT_CONFIRMATION_UNSENT,
                                                  {common::String::fromUtf8(std::to_string(unsent))});
}

common::String UserAccountSignedInViewController::keptAfterSignOut(RemoteDBDelegate::KeyringProblem problem) const {
    // Without a default label, a compiler that warns about unhandled enum values can point here
    // when one is added. NoKeyring and None leave the switch and share the last text; signOutUser
    // never asks for None.
    switch (problem) {
        case RemoteDBDelegate::KeyringProblem::Locked: return text(CommonStringId::ACCOUNT_MESSAGE_SIGNED_OUT_KEPT_LOCKED);
        case RemoteDBDelegate::KeyringProblem::Unmarked: return text(CommonStringId::ACCOUNT_MESSAGE_SIGNED_OUT_KEPT_UNMARKED);
        case RemoteDBDelegate::KeyringProblem::NoKeyring:
        case RemoteDBDelegate::KeyringProblem::None: break;
    }
    return text(CommonStringId::ACCOUNT_MESSAGE_SIGNED_OUT_KEPT_NO_KEYRING);
}

void UserAccountSignedInViewController::signOutUser() {
    // What the device holds up to now was this account's: another one is asked before it gets any.
    AnnotationManager::sharedInstance().accountSigningOut();
    // The callback captures this weak pointer and ready-made texts instead of the page, so it can
    // run after the page is gone and does not keep the container alive.
    std::weak_ptr<UserAccountSegueHandler> handler = segueHandler;
    using Problem = RemoteDBDelegate::KeyringProblem;
    // The words now, on this page's thread: the answer may come once the page is gone.
    const std::map<Problem, common::String> said{{Problem::Locked, keptAfterSignOut(Problem::Locked)},
                                                 {Problem::NoKeyring, keptAfterSignOut(Problem::NoKeyring)},
                                                 {Problem::Unmarked, keptAfterSignOut(Problem::Unmarked)}};
    const common::String title = text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON);
    // Two results come back: the returned bool says whether the sign-out was accepted, the
    // callback reports how the keyring dealt with the kept session.
    const bool done = remote().signOutUserWithCompletion([handler, said, title](Problem problem) {
        const auto words = said.find(problem);
        // None has no entry in `said`, so in that case nothing is shown.
        if (words == said.end()) return;
        // The container tells it: this page is not shown any more.
        auto container = std::dynamic_pointer_cast<UserAccountBaseViewController>(handler.lock());
        // The cast gives null when the container is gone or is not itself a
        // UserAccountBaseViewController; the message is then dropped.
        if (container) container->displayErrorAlert(words->second, title);
    });
    if (!done) {
        // A refused sign-out is said, not left silent.
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET), text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON));
        return;
    }
    // The same call as after a sign-in: the container is told of the changed account state this
    // way too. A refused sign-out has returned above and does not get here.
    if (auto shown = segueHandler.lock()) shown->loggedIn();
}

}  // namespace app
