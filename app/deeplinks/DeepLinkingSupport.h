#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

#include <memory>
#include <optional>

namespace app {

class DeepLinkingDelegate;

/// The app's one deep-link support in its least form: a link or a tapped reminder that
/// arrives before the reading screen is ready waits here, and the screen follows it when it
/// has finished loading. The link services themselves (link parsing, the deep-link service,
/// notification categories) are not built yet. Main thread only.
class DeepLinkingSupport {
public:
    static DeepLinkingSupport& sharedInstance();

    /// Records the delegate to which links and reminders are handed, kept strongly as the
    /// latest one handed over; none clears it.
    void setDelegate(std::shared_ptr<DeepLinkingDelegate> delegate);
    const std::shared_ptr<DeepLinkingDelegate>& getDelegate() const { return mDelegate; }
    /// Forgets the delegate when it is this one, and the readiness with it: a reading screen
    /// that goes takes itself back, so that nothing keeps it alive or hands it links.
    void removeDelegate(const DeepLinkingDelegate* delegate);

    /// The reading screen has loaded: later links go to the delegate at once.
    void setReadyForDeepLink();
    bool isReadyForDeepLink() const { return mReady; }

    /// True while a deep link (a tapped reminder) waits for the reading screen.
    bool linkWaiting() const { return mWaitingLink.has_value(); }
    bool notificationWaiting() const { return mWaitingNotification.has_value(); }

    /// A deep link's reference: followed at once when the screen is ready and a delegate is
    /// set, otherwise it waits (a later link replaces a waiting one).
    void receiveDeepLinkReference(const rizezivor::Reference& reference, bool audioOn);
    /// A tapped reminder (category "vod" or "plan"): handed over at once when ready, else waits.
    void receiveNotificationReference(const common::String& identifier, const common::String& category);

    /// Follows the waiting link through the delegate's goToDeepLinkReference; false (nothing
    /// changes) when no link waits or there is no delegate.
    bool goToDeepLinkReference();
    /// Hands the waiting reminder to the delegate; false when none waits or there is no delegate.
    bool goToNotificationReference();

    /// Back to the state at process start: no delegate, not ready, nothing waiting.
    void reset();

private:
    struct WaitingLink {
        rizezivor::Reference reference;
        bool audioOn = false;
    };
    struct WaitingNotification {
        common::String identifier;
        common::String category;
    };

    std::shared_ptr<DeepLinkingDelegate> mDelegate;
    bool mReady = false;
    std::optional<WaitingLink> mWaitingLink;
    std::optional<WaitingNotification> mWaitingNotification;
};

}  // namespace app
