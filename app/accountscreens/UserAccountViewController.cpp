/*
 * Shows the entry page and keeps its two conditional lines current: the new address to sign in
 * with, and the sign-outs that still wait for the service. Both are rows with an empty text while
 * there is nothing to say. viewDidLoad and viewWillAppear fill them through setSessionEnd and
 * setRevocations, and the latter queues itself again while a sign-out waits. The buttons only ask
 * the container for the next page.
 */
#include "accountscreens/UserAccountViewController.h"

#include "annotations/AnnotationSyncNotices.h"
#include "context/Constants.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "platform/core/MainQueue.h"

namespace app {

using common::CommonStringId;

UserAccountViewController::UserAccountViewController() { accessibilityIdentifier = "accountEntry"; }

void UserAccountViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    addHeading("accountHeading", text(CommonStringId::ACCOUNT_LOGIN_PAGE_HEADING));
    addText("accountInfo", text(CommonStringId::ACCOUNT_LOGIN_PAGE_INFO));
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountViewController>(weak.lock()); };
    addButton("signInButton", text(CommonStringId::ACCOUNT_SIGN_IN_BUTTON), [page] {
        if (auto screen = page()) screen->signInPressed();
    });
    addButton("signUpButton", text(CommonStringId::ACCOUNT_SIGN_UP_BUTTON), [page] {
        if (auto screen = page()) screen->signUpPressed();
    });
    // Both rows must be added before the two calls below, which write to them by name.
    addText("newAddressField", common::String(u""));
    addText("revocationField", common::String(u""));
    setSessionEnd();
    setRevocations();
}

void UserAccountViewController::viewWillAppear(bool animated) {
    setSessionEnd();
    setRevocations();
    UserAccountBaseViewController::viewWillAppear(animated);
}

void UserAccountViewController::setRevocations() {
    // Said once a try could not reach the service and the sign-out has waited a while: one that
    // reaches it at once, or waits for the keyring's prompt, needs no word.
    const bool waiting = remote().revocationsPending() > 0;
    // mRevocationSeen still holds the result of the previous look, so the first look that finds a
    // waiting sign-out stays silent. If the next one finds it still waiting and a try has failed
    // to reach the service, the line appears.
    const bool said = waiting && mRevocationSeen && remote().revocationsUnreached() > 0;
    mRevocationSeen = waiting;
    setRowText("revocationField", said ? text(CommonStringId::ACCOUNT_MESSAGE_REVOCATION_PENDING) : common::String(u""));
    // A nonzero id means a look is already queued. Without this test, each appearance of the page
    // would start another chain of looks.
    if (!waiting || mRevocationCheck != 0) return;
    // The plug-in says nothing when the service answers: asked again until it has.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mRevocationCheck = platform::mainQueue().postDelayed(RevocationRecheck, [weak] {
        auto page = std::static_pointer_cast<UserAccountViewController>(weak.lock());
        if (!page) return;
        // Cleared before the call; otherwise setRevocations would take this finished task for a
        // queued one and stop looking.
        page->mRevocationCheck = 0;
        page->setRevocations();
    });
}

void UserAccountViewController::setSessionEnd() {
    const RemoteDBDelegate::SessionEnd why = remote().lastSessionEnd();
    setRowText("newAddressField", AnnotationSyncNotices::addressChanged(why)
                                      ? common::AppDefinition::getStringFormat(CommonStringId::ACCOUNT_MESSAGE_NEW_ADDRESS,
                                                                               {why.newEmail})
                                      : common::String(u""));
}

void UserAccountViewController::signInPressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserAccountSignInSegue);
}

void UserAccountViewController::signUpPressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserAccountSignUpSegue);
}

}  // namespace app
