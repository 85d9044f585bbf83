#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionError.h"
#include "YouVersion/YouVersionManager.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace platform {
class AlertController;
}

namespace app {

/// The base of the screens that add a Bible of the platform: the spinner each owns, the one
/// alert that tells of a failure, and the interface language's code.
class YVBaseViewController : public CommonViewController {
public:
    /// Whether the screen's spinner turns; it is not at first.
    bool activityIndicatorAnimating() const { return mSpinning; }
    void startActivityIndicator();
    void stopActivityIndicator();

    /// The alert titled "YouVersion" with the message (plain text) and an OK button, shown on
    /// the window rather than on this screen, so a screen that leaves does not take it along.
    virtual void showErrorAlert(const common::String& message);
    /// Remembers the navigation stack the screen is shown in, for an alert after it has left.
    void viewDidAppear(bool animated) override;
    /// The alert shown last; none before.
    std::shared_ptr<platform::AlertController> lastAlert() const { return mLastAlert.lock(); }

    /// The interface string of the id; the English text when the publication has none.
    common::String interfaceText(const common::String& id, const char16_t* english) const;

    /// The code of the configuration's interface language; none without one.
    static std::optional<common::String> getCurrentUiLanguageCode();

protected:
    /// Runs work over the platform client on a worker thread; then on the main queue done gets
    /// its answer, or none and the error's description. The screen is held until done has run.
    template <typename T>
    void runRequest(std::function<T(const YouVersionClient&)> work,
                    std::function<void(std::optional<T>, const common::String& error)> done);
    /// The screen's widgets follow its state (the GTK part; nothing without a window).
    virtual void redraw() {}
    /// Logged "Error: " and shown in the alert.
    void reportFailure(const common::String& error);

private:
    bool mSpinning = false;
    std::weak_ptr<platform::Screen> mShownIn;
    std::weak_ptr<platform::AlertController> mLastAlert;
};

template <typename T>
void YVBaseViewController::runRequest(std::function<T(const YouVersionClient&)> work,
                                      std::function<void(std::optional<T>, const common::String& error)> done) {
    auto self = std::static_pointer_cast<YVBaseViewController>(shared_from_this());
    std::shared_ptr<const YouVersionClient> client = YouVersionManager::shared().client();
    std::thread([self, client, work = std::move(work), done = std::move(done)] {
        auto answer = std::make_shared<std::optional<T>>();
        common::String error;
        if (!client) {
            error = common::String(u"The Bible platform cannot be reached from this build");
        } else {
            try {
                *answer = work(*client);
            } catch (const YouVersionError& failure) {
                error = failure.localizedDescription();
            } catch (const YouVersionTransportError& failure) {
                error = common::String::fromUtf8(failure.what());
            }
        }
        platform::mainQueue().post([self, answer, error, done] { done(std::move(*answer), error); });
    }).detach();
}

}  // namespace app
