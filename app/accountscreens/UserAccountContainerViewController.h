#pragma once

#include "accountscreens/UserAccountBaseViewController.h"
#include "accountscreens/UserAccountSegueHandler.h"

#include "platform/core/NotificationObservation.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace app {

class UserAccountViewController;
class UserAccountSignedInViewController;

/// The account screens' frame, pushed on the reading screen's navigation stack from the menu:
/// it shows the signed-out entry page or the signed-in page, makes and pushes the account
/// screens by segue identifier (handing itself to each), and starts the annotation
/// synchronisation while an e-mail account is signed in. An e-mail account counts as signed in
/// even without a display name, so that a reader whose name failed to be stored still reaches
/// the signed-in page (to sign out or set the name). Main thread only.
class UserAccountContainerViewController : public UserAccountBaseViewController,
                                           public UserAccountSegueHandler {
public:
    UserAccountContainerViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void segueToNext(const common::String& identifier) override;
    void loggedIn() override;
    void synchronizeAnnotations(bool resetLastSync) override;
    RemoteDBDelegate& remoteDatabase() override;
    void returnToContainer() override;

    /// The remote database of every account screen (tests); none: the context's.
    std::shared_ptr<RemoteDBDelegate> remoteOverride;
    /// Replaces the annotation store's synchronisation (tests).
    std::function<void(bool resetLastSync)> annotationSync;
    /// Replaces the annotation store's taking of the answer on another account's annotations (tests).
    std::function<void(bool add)> otherAccountAnswer;
    /// Runs when the reader leaves the account screens (back button or Escape): the reading
    /// screen rebuilds its pages, which may show another account's annotations now.
    std::function<void()> onLeave;

    /// Leaves the account screens for the screen they were opened from.
    void backButtonPressed();
    /// The service ended the session: back to the container's own page, now the signed-out
    /// one, with the reason in an alert (nothing when the signed-out page is shown already).
    void signedOutByService();
    /// A synchronisation left `count` annotations of another account on the device: the reader
    /// is asked, once, whether they go to this account too (also when the container opens
    /// while the question waits).
    void askAboutOtherAccountAnnotations(std::size_t count);

    bool isSignedInShown() const { return mSignedInShown; }
    const std::shared_ptr<UserAccountViewController>& entryPage() const { return mEntryPage; }
    const std::shared_ptr<UserAccountSignedInViewController>& signedInPage() const { return mSignedInPage; }
    /// The page shown, for the gestures and the window's report.
    std::shared_ptr<platform::Screen> shownChildScreen() const override;
    bool didGoBack() override;
    void* nativeContentWidget() override;

private:
    std::shared_ptr<UserAccountSegueHandler> handler();
    void showPage();

    std::shared_ptr<UserAccountViewController> mEntryPage;
    std::shared_ptr<UserAccountSignedInViewController> mSignedInPage;
    bool mSignedInShown = false;
    platform::NotificationObservation mSignedOutByService;
    platform::NotificationObservation mOtherAccountAnnotations;
    bool mOtherAccountAsked = false;

    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
