#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "accounts/UserAccount.h"
#include "accountscreens/FloatingLabelTextField.h"
#include "accountscreens/UserAccountSegueHandler.h"

#include "common/text/String.h"
#include "platform/ui/Color.h"
#include "platform/ui/WidgetReport.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

/// The base of every account screen: the form it shows (a column of headings, texts, fields and
/// buttons, drawn by UserAccountBaseViewControllerGtk.cpp), the error alert, the reader's name
/// and e-mail, the password-reset e-mail, and the one request a screen may have under way.
///
/// A request is numbered; while it waits the screen's buttons are off (a second tap sends
/// nothing), and after RequestTimeout with no answer the screen shows its failure and takes
/// input again. An answer that comes later, or for an earlier request, is ignored.
class UserAccountBaseViewController : public CommonViewController {
public:
    static constexpr std::chrono::milliseconds RequestTimeout{30000};

    /// One row of the form, top to bottom.
    struct FormRow {
        enum class Kind { Heading, Text, Field, MajorButton, MinorButton };
        Kind kind = Kind::Text;
        std::string name;
        common::String text{u""};
        std::shared_ptr<FloatingLabelTextField> field;
        std::function<void()> action;
    };

    UserAccountBaseViewController();

    std::weak_ptr<UserAccountSegueHandler> segueHandler;

    void viewDidLoad() override;

    /// Shows the message in an alert with one OK button, after the current event.
    virtual void displayErrorAlert(const common::String& message, const common::String& title = common::String(u""));
    /// An alert with one OK that goes on with `then` while this screen lives (what was done, and
    /// where the account screens go next).
    void presentNotice(const common::String& title, const common::String& message, const std::string& identifier,
                       std::function<void()> then);
    UserAccount::UserInfo getUserInfo();
    /// Sends the reset e-mail; the outcome is shown (the same message whether or not an account
    /// has the address, so that the screen tells nobody which addresses have accounts).
    void sendPasswordResetEmail(const common::String& emailAddress);

    const std::vector<FormRow>& formRows() const { return mRows; }
    /// The row of that name, or none.
    const FormRow* row(const std::string& name) const;
    /// Runs the action of the button row of that name, as a click does (nothing while busy).
    bool press(const std::string& name);
    /// True while a request waits for its answer.
    bool isBusy() const { return mRequest != 0; }
    /// The text shown in a text or heading row changed.
    void setRowText(const std::string& name, const common::String& text);

    /// The form's colours in the current theme: its page, its texts, and the outline of the
    /// field or button that has the keyboard (the theme's accent where it stands out from the
    /// page by 3:1, as a focus indicator must, else the text colour).
    struct FormColours {
        platform::Color page;
        platform::Color text;
        platform::Color focus;
    };
    FormColours formColours() const;

    bool didGoBack() override;
    void* nativeContentWidget() override;

protected:
    RemoteDBDelegate& remote();
    common::String text(const common::String& stringId) const;
    /// text(first) + " " + text(second).
    common::String joined(const common::String& first, const common::String& second) const;

    void addHeading(std::string name, const common::String& text);
    void addText(std::string name, const common::String& text);
    /// A field with its caption; Enter in it runs the screen's first main button.
    std::shared_ptr<FloatingLabelTextField> addField(std::string name, const common::String& placeholder,
                                                     bool password = false);
    void addButton(std::string name, const common::String& title, std::function<void()> action, bool major = true);

    /// Starts a request; `timeoutMessage` is shown under `title` when no answer comes in time.
    std::uint64_t beginRequest(const common::String& timeoutMessage, const common::String& title);
    /// True when `request` is the one awaited; it then ends.
    bool endRequest(std::uint64_t request);

    /// Wraps a completion so that it runs only for the request awaited and while the screen lives.
    template <typename Screen, typename Body>
    auto answerFor(std::uint64_t request, Body body) {
        std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(shared_from_this());
        return [weak, request, body](auto&&... arguments) {
            auto screen = weak.lock();
            if (!screen || !screen->endRequest(request)) return;
            body(*screen, arguments...);
        };
    }

    /// Pops the screen (after a success).
    void close();

private:
    void setupField(FloatingLabelTextField& field, const common::String& placeholder);
    void formDidChange();
    /// What the form shows, for the window tests: each row's text, or where it is drawn.
    platform::WidgetReport::Fields formReport() const;

    std::vector<FormRow> mRows;
    std::uint64_t mRequest = 0;
    std::uint64_t mLastRequest = 0;
    std::uint64_t mTimeoutTask = 0;

    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
