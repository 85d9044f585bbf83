#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "accounts/RegistrationRecord.h"

#include "common/text/String.h"
#include "platform/web/WebView.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace common {
class Security;
class UsersDisplayWriter;
}  // namespace common
namespace platform {
class WebKitWebView;
}

namespace app {

class AuthorizationDelegate;
class RemoteDBDelegate;

/// The registration form the start-up gate shows when the publication asks readers to
/// register: the form page of common::UsersDisplayWriter in a web view, then, once the record is
/// stored online (anonymous sign-in first when nobody is signed in), the completed page whose
/// start button closes the screen. The page answers only by navigating; every navigation is
/// cancelled and read as a link code that depends on the page shown:
///  - on the form, a submission ("?" and its "input-" pairs, also with no pairs at all, so a
///    form without fields registers an empty record) or "SKIP" (when the page offers skipping);
///  - on the completed page, the start button's empty submission;
///  - any other code does nothing, and a web link the reader clicked opens outside.
/// One submission at a time; with no answer after RequestTimeout the form takes input again
/// with the failure said. Main thread only. The widgets are in AuthorizationViewControllerGtk.cpp.
class AuthorizationViewController : public CommonViewController {
public:
    static constexpr std::chrono::milliseconds RequestTimeout{30000};
    enum class Page { None, Form, Completed };
    enum class LinkDecision { Cancel, CancelAndOpenOutside };

    AuthorizationViewController();
    ~AuthorizationViewController() override;

    bool submittingData = false;
    RegistrationRecord user;
    std::weak_ptr<AuthorizationDelegate> authorizationDelegate;
    common::String htmlFileName{u""};
    /// The online path users are added under; null when the publication gives none.
    common::String parentPath{u"users"};
    /// Replaces the application context's remote database (tests).
    std::shared_ptr<RemoteDBDelegate> remoteOverride;
    /// Whether any network is up; default the download manager's answer.
    std::function<bool()> networkCheck;

    void viewDidLoad() override;

    /// What becomes of a navigation of the web view; a link code it carries is handled first.
    LinkDecision decidePolicy(const platform::NavigationRequest& request);
    /// The page on screen finished loading: its page file (container app) is removed.
    void didFinish();
    void handleLinkPressed(const common::String& link);
    void onSubmitUserForm(const common::String& inputText);
    static common::String getRequiredFieldsAsString(const std::vector<common::String>& titles);
    virtual void displayErrorAlert(const common::String& message);
    void addUserToDatabase();
    void addUserToDatabaseAfterSignIn();
    void doAfterAddUserToDatabase();
    void trackAddUser();
    void saveRegisteredUserId();
    void startReadingAfterRegistration();
    void skipRegistration();

    Page page() const { return mPage; }
    /// The HTML of the page shown last.
    const common::String& pageHtml() const { return mPageHtml; }

    void* nativeContentWidget() override;

private:
    RemoteDBDelegate& remote();
    common::Security* security() const;
    common::String text(const common::String& stringId) const;
    /// Shows the page in the web view (once it exists) and keeps its HTML.
    void showPage(Page page, const common::String& html);
    /// The link code of an address: the text after its last "/"; empty for none.
    static common::String linkCodeOf(const common::String& address);
    bool isSubmission(const common::String& link) const;
    /// Starts waiting for the online service; `failure` is said when no answer comes in time.
    std::uint64_t beginRequest(const common::String& failure);
    /// True when `request` is the one awaited; it then ends (submittingData false).
    bool endRequest(std::uint64_t request);
    void failRequest(const common::String& message);
    void loadIntoWebView();
    /// The keyboard goes to the page (its focused field).
    void focusPage();
    void reportPage();

    Page mPage = Page::None;
    common::String mPageHtml{u""};
    std::unique_ptr<common::UsersDisplayWriter> mWriter;
    std::uint64_t mRequest = 0;
    std::uint64_t mLastRequest = 0;
    std::uint64_t mTimeoutTask = 0;
    std::unique_ptr<platform::WebKitWebView> mWebView;
    void* mContainer = nullptr;
    bool mLoadPending = false;
};

}  // namespace app
