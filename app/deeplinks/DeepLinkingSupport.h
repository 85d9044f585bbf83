#pragma once

#include "ApplicationCommon/Helpers/QueryParameters.h"
#include "interfaces/AppDelegate.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/library/Reference.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class UriFormat;
}

namespace app {

class BranchDelegate;
class DeepLinkingDelegate;

/// Turns what opens the app into a jump of the reading screen to a reference: custom-scheme
/// addresses (the reference in host and path or in the query item "ref", "audio" turning
/// chapter audio on), universal links matched against the app definition's address formats
/// of type "url", link data of the deep-linking service ("ref", "audio") and taps on
/// verse-of-the-day and plan reminders. Every jump runs on the main queue 1.0 s after it is
/// accepted, unless a later jump was accepted in that time (one jump for a burst of links); a link that comes before the reading screen is ready waits until the screen
/// asks for it, and so does a jump whose screen went before it ran; a reminder tap whose
/// screen went waits for the next delegate (the latest jump or tap only). A reminder tap that comes before a delegate is set and notification
/// set-up is complete is tried again every 3.0 s, at most ten times; after that it waits for
/// the set-up or the delegate, which take it up at once.
///
/// Addresses are outside input: one that cannot be read leads to no jump, and a link that
/// names no passage of the publication (no such book or chapter in the collection the reading
/// screen will use) shows the reader an error banner instead of a jump; the passage is checked
/// again when the jump runs, against the publication and collection of that moment. The log shows
/// addresses without their query values. One shared instance; main thread only.
class DeepLinkingSupport : public DeepLinkHandling {
public:
    static constexpr std::chrono::milliseconds JumpDelay{1000};
    static constexpr std::chrono::milliseconds NotificationRetryDelay{3000};
    static constexpr int MaxNotificationRetries = 10;
    /// The banner text for a link that names no passage of the publication.
    static const common::String LinkWithoutPassageMessage;

    static DeepLinkingSupport& sharedInstance();

    /// Reaches the deep-linking service through the binding (none: the desktop's binding).
    explicit DeepLinkingSupport(std::unique_ptr<BranchDelegate> branch = nullptr);
    ~DeepLinkingSupport() override;
    DeepLinkingSupport(const DeepLinkingSupport&) = delete;
    DeepLinkingSupport& operator=(const DeepLinkingSupport&) = delete;

    /// The reading screen, kept strongly as the latest one handed over; a reminder tap that
    /// waits is taken up once a delegate and the notification set-up are there.
    void setDelegate(std::shared_ptr<DeepLinkingDelegate> delegate);
    const std::shared_ptr<DeepLinkingDelegate>& getDelegate() const { return mDelegate; }
    /// Forgets the delegate when it is this one, and the readiness with it: a reading screen
    /// that goes takes itself back, so that nothing keeps it alive or hands it links.
    void removeDelegate(const DeepLinkingDelegate* delegate);

    /// The notification manager has its lists: reminder taps may jump.
    void setNotificationReady();
    /// The reading screen has loaded: later links jump without waiting for it.
    void setReadyForDeepLink();
    bool readyForDeepLink() const { return mLoadedEnoughToDeepLink; }
    void setBranchInUse(bool inUse) { mBranchInUse = inUse; }
    bool branchInUse() const { return mBranchInUse; }

    /// A link was received and has not been handled.
    bool linkWaiting() const { return mLinkToProcess; }
    /// A reminder tap is being handled (through its retries, and while it waits).
    bool notificationWaiting() const { return mNotificationToProcess; }
    /// The query items of the link being handled.
    const QueryParameters& getQueryParameters() const { return mQueryParameters; }

    // ---- The roads in ----
    /// An address opened in the app: offered to the service first when it is in use (claimed:
    /// false, the service brings the link data), else deepLinkReceived.
    bool deepLinkURIReceived(const common::String& url, const platform::ValueDictionary& options) override;
    /// A custom-scheme address: its items, and "ref" from host and path; jumps when ready.
    bool deepLinkReceived(const common::String& url);
    /// A universal link: offered to the service first when it is in use; its address is
    /// matched against the formats when the jump is worked out.
    bool deepLinkURLReceived(const UserActivity& activity) override;
    /// The link data of a service session event: its text values under "ref" and "audio",
    /// each at most DeepLinkParser::MaxAddressLength long (else the data is refused). Data
    /// with neither is no link and leaves a link that waits as it was.
    void branchCallback(const platform::ValueDictionary& linkData);
    /// A tapped reminder of the category "vod" or "plan".
    void goToNotificationReference(const common::String& identifier, const common::String& category) override;
    void handlePushNotifications(const platform::ValueDictionary& payload) override;
    /// Starts the service's session when the app is set up for it.
    void setupBranchSDK(const std::optional<platform::ValueDictionary>& launchOptions) override;

    // ---- The jump ----
    /// Works the waiting link out and, when it gives a reference with a book, schedules the
    /// jump JumpDelay from now; true when it did. The link is handled either way.
    bool goToDeepLinkReference();
    /// The reference of the first item "ref"; an OSIS book code the library lacks becomes
    /// the standard code. None without such an item or value.
    std::optional<rizezivor::Reference> getReference() const;
    /// Whether the reading screen can show the reference (PassageCheck, the one check of
    /// outside references).
    bool namesPassage(const rizezivor::Reference& reference) const;
    /// The app definition's address formats in their order.
    std::vector<std::shared_ptr<common::UriFormat>> getUriFormats() const;
    static bool queryValueTrue(const common::String& value);

    /// Back to the state at process start (the binding stays): no delegate, not ready,
    /// nothing waiting, no retry scheduled.
    void reset();

private:
    struct PendingNotification {
        common::String identifier;
        common::String category;
    };
    struct HeldJump {
        rizezivor::Reference reference;
        bool audioOn = false;
    };
    /// The scheduled jump of that serial, handed to the screen of the moment it runs unless a
    /// later one was scheduled.
    void runJump(unsigned serial, const rizezivor::Reference& target, bool audioOn);
    void processNotification();
    void resumeWaitingNotification();
    void cancelNotificationRetry();
    void tellReaderLinkGoesNowhere() const;

    bool mLoadedEnoughToDeepLink = false;
    bool mLinkToProcess = false;
    common::String mUrlReceived{u""};
    QueryParameters mQueryParameters;
    /// A scheduled jump whose screen went before it ran; it waits like a link.
    std::optional<HeldJump> mHeldJump;
    /// Counts the jumps scheduled and the reminder taps: only the latest waits again.
    unsigned mJumpSerial = 0;
    unsigned mTapSerial = 0;
    bool mBranchInUse = false;
    std::shared_ptr<DeepLinkingDelegate> mDelegate;
    std::unique_ptr<BranchDelegate> mBranch;
    bool mNotificationSetupComplete = false;
    bool mNotificationToProcess = false;
    std::optional<PendingNotification> mPendingNotification;
    platform::MainQueue::TaskId mNotificationRetry = 0;
    int mNotificationRetries = 0;
    /// Delayed steps run only while the instance that scheduled them lives.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app
