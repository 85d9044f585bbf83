/*
 * Builds the form as a list of named rows and lets a single numbered request be awaited at a time.
 * Derived screens add their rows in viewDidLoad; nativeContentWidget later draws them, and
 * formDidChange brings the widgets up to date after a change of text or of the busy state. A click
 * or Enter goes through press, which runs a row's action unless a request waits. Such an action
 * calls beginRequest, hands the service a callback made by answerFor, and either that callback or
 * the timer ends the request through endRequest. Callbacks hold the screen weakly, so it must be
 * owned by a shared pointer.
 */
#include "accountscreens/UserAccountBaseViewController.h"

#include "context/Vedodurod.h"

#include "common/config/CommonStringId.h"
#include "common/config/CommonStyleName.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace app {

UserAccountBaseViewController::UserAccountBaseViewController() = default;

void UserAccountBaseViewController::viewDidLoad() { CommonViewController::viewDidLoad(); }

// The segue handler's database comes first while that handler lives; otherwise the application's
// own database manager serves.
RemoteDBDelegate& UserAccountBaseViewController::remote() {
    if (auto handler = segueHandler.lock()) return handler->remoteDatabase();
    return rizezivor->getDatabaseManager();
}

common::String UserAccountBaseViewController::text(const common::String& stringId) const {
    return rizezivor->getString(stringId);
}

// Tries the accent, then the text colour, then white or black, and takes the first that stands out
// enough from the page. By the WCAG formula the ratios of white and black against one page
// multiply to 21, so the better of the two is at least about 4.58 and the last step meets the 3:1
// bound.
UserAccountBaseViewController::FormColours UserAccountBaseViewController::formColours() const {
    using common::CommonStyleName;
    FormColours colours;
    colours.page = rizezivor->getViewerBackgroundColor();
    colours.text = rizezivor->getColorFromStyle(CommonStyleName::UI_USER_ACCOUNT_TEXT, nullptr, true, platform::Color::black());
    // WCAG asks 3:1 of a focus indicator against what lies around it.
    constexpr double FocusContrast = 3;
    const platform::Color accent = rizezivor->getBackgroundColorFromStyle(CommonStyleName::UI_SHARE_BUTTON, nullptr, true,
                                                                          platform::Color::white());
    if (platform::contrastRatio(accent, colours.page) >= FocusContrast) {
        colours.focus = accent;
    } else if (platform::contrastRatio(colours.text, colours.page) >= FocusContrast) {
        colours.focus = colours.text;
    } else {
        // On a black page white gives 21 and black gives 1, so the outline is white; on a white
        // page it is the reverse.
        const bool darkPage = platform::contrastRatio(platform::Color::white(), colours.page) >
                              platform::contrastRatio(platform::Color::black(), colours.page);
        colours.focus = darkPage ? platform::Color::white() : platform::Color::black();
    }
    return colours;
}

common::String UserAccountBaseViewController::joined(const common::String& first, const common::String& second) const {
    return text(first) + u" " + text(second);
}

void UserAccountBaseViewController::displayErrorAlert(const common::String& message, const common::String& title) {
    // The alert is posted, so the screen may be gone when its turn comes; the words are copied
    // into the task and nothing is shown if the lock fails.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    const common::String ok = text(common::CommonStringId::BUTTON_OK);
    platform::mainQueue().post([weak, message, title, ok] {
        auto screen = weak.lock();
        if (!screen) return;
        auto alert = std::make_shared<platform::AlertController>();
        alert->title = title;
        alert->message = message;
        alert->accessibilityIdentifier = "accountAlert";
        // The message may quote a service's answer: it is shown, never logged.
        alert->actions.push_back({ok, platform::AlertController::ActionStyle::Default,
                                  [] { KAV_LOG_INFO("displayErrorAlert: closed"); }});
        screen->present(alert, true);
    });
}

// Unlike displayErrorAlert this presents at once. The action keeps only a weak pointer, so an open
// alert does not keep its screen alive. `then` is called without a test for emptiness, so callers
// must pass something callable.
void UserAccountBaseViewController::presentNotice(const common::String& title, const common::String& message,
                                                  const std::string& identifier, std::function<void()> then) {
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = title;
    alert->message = message;
    alert->accessibilityIdentifier = identifier;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    alert->actions.push_back({text(common::CommonStringId::BUTTON_OK), platform::AlertController::ActionStyle::Default,
                              [weak, then = std::move(then)] {
                                  if (weak.lock()) then();
                              }});
    present(alert, true);
}

UserAccount::UserInfo UserAccountBaseViewController::getUserInfo() { return UserAccount::getUserInfo(remote()); }

// An empty address ends here without a message or a request. Otherwise the outcome appears in one
// alert, and a failed send reads the same as a timeout.
void UserAccountBaseViewController::sendPasswordResetEmail(const common::String& emailAddress) {
    if (emailAddress.isEmpty()) return;
    const common::String title = text(common::CommonStringId::ACCOUNT_RESET_PASSWORD);
    const std::uint64_t request = beginRequest(joined(common::CommonStringId::ACCOUNT_MESSAGE_SIGN_IN_ERROR,
                                                      common::CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET),
                                               title);
    UserAccount::sendPasswordResetEmail(
        remote(), emailAddress,
        answerFor<UserAccountBaseViewController>(request, [title](UserAccountBaseViewController& screen, std::int64_t code) {
            // "No account" reads like a success, so that the answer discloses nothing.
            const bool neutral = code == DBErrors::None || code == DBErrors::UserNotFound;
            screen.displayErrorAlert(
                neutral ? screen.text(common::CommonStringId::ACCOUNT_MESSAGE_RESET_PASSWORD_EMAIL_SENT)
                        : screen.joined(common::CommonStringId::ACCOUNT_MESSAGE_SIGN_IN_ERROR,
                                        common::CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET),
                title);
        }));
}

// The pointer leads into mRows, so adding a row can invalidate it; use it at once. With duplicate
// names the first row wins.
const UserAccountBaseViewController::FormRow* UserAccountBaseViewController::row(const std::string& name) const {
    for (const auto& candidate : mRows) {
        if (candidate.name == name) return &candidate;
    }
    return nullptr;
}

bool UserAccountBaseViewController::press(const std::string& name) {
    const FormRow* button = row(name);
    if (!button || isBusy() || !button->action) return false;
    // The action runs from a copy, which stays valid even if it changes the rows that hold the
    // original.
    auto action = button->action;
    action();
    return true;
}

// Every row of that name takes the text, and an unknown name changes nothing. For a button an
// empty text hides it, as formDidChange shows only buttons with words.
void UserAccountBaseViewController::setRowText(const std::string& name, const common::String& value) {
    for (auto& candidate : mRows) {
        if (candidate.name == name) candidate.text = value;
    }
    formDidChange();
}

bool UserAccountBaseViewController::didGoBack() {
    // Escape on a pushed account screen: back one screen, as its back button does.
    auto navigation = navigationController();
    // False leaves the event to the caller: there is no navigation, this screen is its root, or
    // another screen lies on top.
    if (!navigation || navigation->viewControllers().size() < 2 || navigation->topViewController().get() != this) {
        return false;
    }
    backButtonPressedReturn();
    return true;
}

// Rows appear in the order they are added. Their widgets are created once, in nativeContentWidget,
// so a row added after that is not drawn.
void UserAccountBaseViewController::addHeading(std::string name, const common::String& value) {
    mRows.push_back({FormRow::Kind::Heading, std::move(name), value, nullptr, {}});
}

void UserAccountBaseViewController::addText(std::string name, const common::String& value) {
    mRows.push_back({FormRow::Kind::Text, std::move(name), value, nullptr, {}});
}

std::shared_ptr<FloatingLabelTextField> UserAccountBaseViewController::addField(std::string name,
                                                                               const common::String& placeholder,
                                                                               bool password) {
    // The name is copied here because it is moved into the row further down.
    auto field = std::make_shared<FloatingLabelTextField>(name);
    if (password) field->enablePasswordToggle();
    setupField(*field, placeholder);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    field->onActivate = [weak] {
        auto screen = std::static_pointer_cast<UserAccountBaseViewController>(weak.lock());
        if (!screen) return;
        // The button is looked up when Enter is pressed, not now, so a field may be added before
        // its button. Going through press also makes Enter do nothing while a request waits.
        for (const auto& candidate : screen->mRows) {
            if (candidate.kind == FormRow::Kind::MajorButton) {
                screen->press(candidate.name);
                return;
            }
        }
    };
    mRows.push_back({FormRow::Kind::Field, std::move(name), placeholder, field, {}});
    return field;
}

void UserAccountBaseViewController::addButton(std::string name, const common::String& title,
                                              std::function<void()> action, bool major) {
    mRows.push_back({major ? FormRow::Kind::MajorButton : FormRow::Kind::MinorButton, std::move(name), title, nullptr,
                     std::move(action)});
}

void UserAccountBaseViewController::setupField(FloatingLabelTextField& field, const common::String& placeholder) {
    const platform::Color textColor = rizezivor->getColorFromStyle(common::CommonStyleName::UI_USER_ACCOUNT_TEXT, nullptr,
                                                                   true, platform::Color::black());
    const platform::Color hint = rizezivor->getColorFromStyle(common::CommonStyleName::UI_USER_ACCOUNT_HINT, nullptr,
                                                              true, platform::Color{0.5, 0.5, 0.5, 1});
    const platform::Color bar = rizezivor->getBarBackgroundColor();
    field.setRtl(rizezivor->rightToLeftInterface);
    field.textColor = textColor;
    // The active border and the floating caption share one colour: white in a dark theme, the
    // bar's colour otherwise.
    field.activeBorderColor = rizezivor->themeIsDark() ? platform::Color::white() : bar;
    field.floatingLabelColor = field.activeBorderColor;
    field.addBottomBorder();
    field.setPlaceholderText(placeholder);
    field.placeholderColor = hint;
}

std::uint64_t UserAccountBaseViewController::beginRequest(const common::String& timeoutMessage,
                                                          const common::String& title) {
    // Numbers start at 1 and go up, leaving 0 to mean that nothing is awaited. A new request
    // replaces the old one: if 1 still waits and 2 begins, endRequest(1) returns false and the
    // answer to 1 is dropped.
    mRequest = ++mLastRequest;
    const std::uint64_t request = mRequest;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The replaced request's timer goes too, as mTimeoutTask has room for one task.
    if (mTimeoutTask) platform::mainQueue().cancel(mTimeoutTask);
    mTimeoutTask = platform::mainQueue().postDelayed(RequestTimeout, [weak, request, timeoutMessage, title] {
        auto screen = std::static_pointer_cast<UserAccountBaseViewController>(weak.lock());
        if (!screen || screen->mRequest != request) return;
        // This task is already running, so its id is cleared first and endRequest has nothing to
        // cancel. The request ends before the alert is posted, which turns the buttons on again
        // and makes a late answer fail the number check.
        screen->mTimeoutTask = 0;
        screen->endRequest(request);
        KAV_LOG_INFO("UserAccount: no answer from the online service in time");
        screen->displayErrorAlert(timeoutMessage, title);
    });
    formDidChange();
    return request;
}

bool UserAccountBaseViewController::endRequest(std::uint64_t request) {
    // While idle mRequest is 0, so without the first test a request number of 0 would pass as the
    // one awaited.
    if (request == 0 || request != mRequest) return false;
    mRequest = 0;
    if (mTimeoutTask) {
        platform::mainQueue().cancel(mTimeoutTask);
        mTimeoutTask = 0;
    }
    formDidChange();
    return true;
}

// Without a navigation controller there is nothing to pop, and the call does nothing.
void UserAccountBaseViewController::close() {
    if (navigationController()) backButtonPressedReturn();
}

}  // namespace app
