// The registration form's decisions: which navigations are link codes, the submitted form, the
// online steps with their time-out, the completed page and closing. The widgets are in
// AuthorizationViewControllerGtk.cpp.

#include "accountscreens/AuthorizationViewController.h"

#include "ApplicationCommon/AnalyticsManager.h"
#include "ApplicationCommon/System/ExternalOpener.h"
#include "DB/RemoteDBDelegate.h"
#include "Downloads/DownloadManager.h"
#include "accounts/RegistrationFormDecoder.h"
#include "accountscreens/AuthorizationDelegate.h"
#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
#include "ios/AppLibraryIOS.h"

#include "common/access/Security.h"
#include "common/access/SecurityMode.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "common/text/StringUtils.h"
#include "common/users/UserDetails.h"
#include "common/users/UsersDisplayWriter.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/web/WebKitWebView.h"
#include "rizezivor/config/Config.h"

namespace app {

AuthorizationViewController::AuthorizationViewController() { accessibilityIdentifier = "registration"; }

// remoteOverride wins when set; otherwise the context's manager is looked up on each call, which
// needs rizezivor to be set.
RemoteDBDelegate& AuthorizationViewController::remote() {
    return remoteOverride ? *remoteOverride : rizezivor->getDatabaseManager();
}

// This is the address of an object owned by the configuration, so it is not null and callers
// dereference it without a test.
common::Security* AuthorizationViewController::security() const { return &rizezivor->getConfig().getSecurity(); }

common::String AuthorizationViewController::text(const common::String& stringId) const {
    return rizezivor->getString(stringId);
}

void AuthorizationViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    auto library = rizezivor->getLibrary();
    if (!library) {
        KAV_LOG_WARNING("AuthorizationViewController: no publication; the screen stays empty");
        // mWriter stays null on this path, which is why later code tests it before use.
        return;
    }
    mWriter = std::make_unique<common::UsersDisplayWriter>(library);
    showPage(Page::Form, mWriter->getHtmlForAddUserScreen());
    parentPath = library->getUsersDatabasePath();
}

common::String AuthorizationViewController::linkCodeOf(const common::String& address) {
    const std::size_t slash = address.view().rfind(u'/');
    if (slash == std::u16string_view::npos) return common::String(u"");
    return common::String(address.view().substr(slash + 1));
}

AuthorizationViewController::LinkDecision AuthorizationViewController::decidePolicy(
    const platform::NavigationRequest& request) {
    if (request.url.isEmpty()) return LinkDecision::Cancel;
    if (isURLLink(request.url)) {
        // Only a link the reader clicked leaves the app (also one asking for a new window); a
        // script cannot open pages outside.
        return request.userGesture && ExternalOpener::mayOpen(request.url) ? LinkDecision::CancelAndOpenOutside
                                                                           : LinkDecision::Cancel;
    }
    // This test comes after the outside links, since a clicked one may ask for a new window; link
    // codes count only from the main frame.
    if (!request.mainFrame) return LinkDecision::Cancel;
    const common::String link = linkCodeOf(request.url);
    // The page file's own address is the page loading, not a press. An empty htmlFileName has
    // nothing to compare with, so that test is then left out.
    if (!link.isEmpty() && !(!htmlFileName.isEmpty() && link == htmlFileName)) handleLinkPressed(link);
    // The form's own navigations would leave the page: they are read, never followed.
    return LinkDecision::Cancel;
}

void AuthorizationViewController::didFinish() {
    deleteHtmlFile(htmlFileName);
    reportPage();
}

bool AuthorizationViewController::isSubmission(const common::String& link) const {
    // "?" and the pairs, after the page file's name when the page was loaded from a file.
    const std::size_t mark = link.view().find(u'?');
    if (mark == std::u16string_view::npos) return false;
    // "?input-a=b" passes with the mark at 0. "page.html?input-a=b" passes only while htmlFileName
    // is "page.html"; another name before the mark is no submission.
    return mark == 0 || (!htmlFileName.isEmpty() && link.view().substr(0, mark) == htmlFileName.view());
}

void AuthorizationViewController::handleLinkPressed(const common::String& link) {
    // From the submission until its outcome, further presses are dropped; a second one would
    // otherwise replace user while a request for it is running. Every path that ends a submission
    // must clear the flag, or the page stops responding.
    if (submittingData) return;
    if (mPage == Page::Form) {
        if (isSubmission(link)) {
            // The skip code counts only while the settings show the skip button, because a
            // navigation can carry the code without any button on the page.
            onSubmitUserForm(link);
        } else if (link == common::UsersDisplayWriter::SKIP_CODE && mWriter && mWriter->isSkipButtonDisplayed(*security())) {
            skipRegistration();
        } else {
            KAV_LOG_INFO("AuthorizationViewController: a link of the form page does nothing");
        }
        return;
    }
    // The completed page's pairs are not decoded: its submission merely means that the reader
    // wants to go on.
    if (mPage == Page::Completed && isSubmission(link)) {
        startReadingAfterRegistration();
        return;
    }
    KAV_LOG_INFO("AuthorizationViewController: a link does nothing on this page");
}

common::String AuthorizationViewController::getRequiredFieldsAsString(const std::vector<common::String>& titles) {
    common::String joined(u"");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i) joined += u", ";
        joined += titles[i];
    }
    return joined;
}

// Runs the local checks in order: decode, required fields, network. Only when all pass does it go
// online. Each early exit goes through failRequest, which clears submittingData again.
void AuthorizationViewController::onSubmitUserForm(const common::String& inputText) {
    // The form's values stay out of the log.
    KAV_LOG_INFO("AuthorizationViewController:onSubmitUserForm inputText=(" + std::to_string(inputText.size()) +
                 " characters)");
    submittingData = true;
    const common::UserDetailFields& fields = security()->getUserDetails();
    auto pairs = RegistrationFormDecoder::decode(inputText, &fields);
    auto details = std::make_shared<common::UserDetails>();
    // A refused link counts as an empty form, so its required fields are reported as missing
    // instead of failing silently.
    for (auto& pair : pairs.value_or(RegistrationFormDecoder::Pairs{})) details->add(pair.code, pair.value);

    std::vector<common::String> missing;
    for (const auto& field : fields) {
        // This runs over the form's fields and not over the pairs, since a field left empty yields
        // no pair at all. The titles keep the form's order.
        if (!field || !field->isRequired() || details->hasNonEmptyDetail(field->getFieldCode())) continue;
        const common::String title = field->getTitle().getFirstText();
        // A field without a title is named by its code, so that the reader still sees which.
        missing.push_back(title.isNull() ? field->getFieldCode() : title);
    }
    if (!missing.empty()) {
        failRequest(text(common::CommonStringId::USER_MISSING_FIELDS) + u"\n" + getRequiredFieldsAsString(missing));
        return;
    }
    // A fresh record, so that a retry carries over neither the id nor the details of a failed
    // attempt.
    user = RegistrationRecord();
    user.setDateAdded();
    user.setDetails(details);
    // networkCheck, when set, replaces the download manager's answer.
    const bool connected = networkCheck ? networkCheck() : DownloadManager::sharedInstance().isConnectedToNetwork(false);
    if (!connected) {
        failRequest(text(common::CommonStringId::USER_CHECK_INTERNET));
        return;
    }
    addUserToDatabase();
}

// Starts waiting for one online answer and returns its number. mLastRequest only grows, while
// mRequest holds the number being waited for, or 0 for none, so an answer or a time-out can tell
// whether it still matters. A new request replaces the one before it along with its timer.
std::uint64_t AuthorizationViewController::beginRequest(const common::String& failure) {
    mRequest = ++mLastRequest;
    const std::uint64_t request = mRequest;
    if (mTimeoutTask) platform::mainQueue().cancel(mTimeoutTask);
    // The delayed task holds the screen weakly, so a closed screen can be freed while the timer is
    // still pending.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mTimeoutTask = platform::mainQueue().postDelayed(RequestTimeout, [weak, request, failure] {
        auto screen = std::static_pointer_cast<AuthorizationViewController>(weak.lock());
        if (!screen || screen->mRequest != request) return;
        // The task is already running, so its handle is cleared first; endRequest then has nothing
        // to cancel.
        screen->mTimeoutTask = 0;
        KAV_LOG_INFO("AuthorizationViewController: no answer from the online service in time");
        screen->endRequest(request);
        screen->failRequest(failure);
    });
    return request;
}

// The first caller for a request gets true and settles it; later ones get false and must do
// nothing. If request 1 times out, mRequest becomes 0 and its late answer is dropped. After a
// retry as request 2, an answer to 1 still does not match and leaves the timer of 2 running.
bool AuthorizationViewController::endRequest(std::uint64_t request) {
    if (request == 0 || request != mRequest) return false;
    mRequest = 0;
    if (mTimeoutTask) platform::mainQueue().cancel(mTimeoutTask);
    mTimeoutTask = 0;
    return true;
}

void AuthorizationViewController::failRequest(const common::String& message) {
    displayErrorAlert(message);
    // mPage is unchanged, so with the flag cleared the reader can correct the form and submit it
    // again.
    submittingData = false;
    reportPage();
}

// Adding a user takes up to two requests: an anonymous sign-in when nobody is signed in, then the
// write itself. Each has its own number, time-out and failure text.
void AuthorizationViewController::addUserToDatabase() {
    RemoteDBDelegate& database = remote();
    if (database.isSignedIn()) {
        addUserToDatabaseAfterSignIn();
        return;
    }
    const common::String failure = text(common::CommonStringId::USER_DATABASE_SIGN_IN_ERROR);
    const std::uint64_t request = beginRequest(failure);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    database.signInAnonymously([weak, request, failure](common::String userId, RemoteDBDelegate::Error error) {
        // The answer is passed on through runOnMainThread, since it touches the screen's members
        // and widgets.
        platform::runOnMainThread([weak, request, failure, userId, error] {
            auto screen = std::static_pointer_cast<AuthorizationViewController>(weak.lock());
            // This comes before the error is looked at: it stops the timer and drops an answer
            // that arrives after the time-out has already shown its alert.
            if (!screen || !screen->endRequest(request)) return;
            if (error) {
                KAV_LOG_INFO("signInAnonymously error: the service refused");
                screen->failRequest(failure);
                return;
            }
            KAV_LOG_INFO("signInAnonymously successful: (" + std::to_string(userId.size()) + " characters)");
            screen->addUserToDatabaseAfterSignIn();
        });
    });
}

void AuthorizationViewController::addUserToDatabaseAfterSignIn() {
    RemoteDBDelegate& database = remote();
    user.setId(database.getCurrentUserId());
    const common::String failure = text(common::CommonStringId::USER_DATABASE_ADD_USER_ERROR);
    // Tested before beginRequest, so no timer is left running for a write that is not sent.
    if (parentPath.isNull()) {
        // The publication's package name cannot be part of an online path.
        failRequest(failure);
        return;
    }
    const common::String userId = user.hasId() ? user.getId() : common::String(u"");
    const std::uint64_t request = beginRequest(failure);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // addUser returns the record's key at once, while the outcome arrives later in the callback.
    // asDictionary hands over the values as they are now.
    const common::String key =
        database.addUser(parentPath, userId, user.asDictionary(), [weak, request, failure](RemoteDBDelegate::Error error) {
            platform::runOnMainThread([weak, request, failure, error] {
                auto screen = std::static_pointer_cast<AuthorizationViewController>(weak.lock());
                if (!screen || !screen->endRequest(request)) return;
                if (error) {
                    KAV_LOG_INFO("addUserToDatabaseAfterSignIn error: the service refused");
                    screen->failRequest(failure);
                    return;
                }
                screen->doAfterAddUserToDatabase();
            });
        });
    // The completion runs from the main queue, after this: the key is in place by then.
    if (mRequest == request) user.setId(key);
}

// Reached only after an accepted write. In REGISTER mode the id is saved and the completed page
// shown; in other modes the form stays and accepts presses again.
void AuthorizationViewController::doAfterAddUserToDatabase() {
    trackAddUser();
    if (security()->getMode() == common::SecurityMode::REGISTER) {
        saveRegisteredUserId();
    } else {
        submittingData = false;
    }
}

void AuthorizationViewController::trackAddUser() {
    AnalyticsManager& analytics = rizezivor->getAnalyticsManager();
    if (!analytics.isAnalyticsEnabled()) return;
    const common::String name = Vedodurod::getAppName();
    auto library = rizezivor->getLibrary();
    // A missing library or a null version name is sent as an empty version.
    const common::String version =
        library && !library->getIpaVersionName().isNull() ? library->getIpaVersionName() : common::String(u"");
    KAV_LOG_INFO("AuthorizationViewController::trackAddUser: name=" + name.toUtf8() + " version=" + version.toUtf8());
    common::AnalyticsEventRegisterUser event;
    event.withAttribute(common::AnalyticsEventRegisterUser::KEY_REG_USER_APP_NAME, name);
    event.withAttribute(common::AnalyticsEventRegisterUser::KEY_REG_USER_APP_VERSION, version);
    event.withAttribute(common::AnalyticsEventRegisterUser::KEY_REG_USER_ID, user.getId());
    analytics.onRegisterUser(event);
}

void AuthorizationViewController::saveRegisteredUserId() {
    platform::standardUserDefaults().set(common::CommonPrefs::PREF_REGISTERED_USER_ID, platform::Value(user.getId()));
    if (mWriter) showPage(Page::Completed, mWriter->getHtmlForRegistrationCompletedScreen(&user.getCommonUser()));
    // Cleared last: showPage has by now set mPage to Completed, so another submit press closes the
    // screen and does not register the reader twice.
    submittingData = false;
}

void AuthorizationViewController::startReadingAfterRegistration() { dismiss(true); }

void AuthorizationViewController::skipRegistration() {
    // The delegate is held weakly and may be gone; the screen closes either way. It is told before
    // the dismissal starts.
    if (auto delegate = authorizationDelegate.lock()) delegate->skipAuthorization();
    dismiss(true);
}

void AuthorizationViewController::displayErrorAlert(const common::String& message) {
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = common::String(u"");
    alert->message = message;
    alert->accessibilityIdentifier = "registrationAlert";
    // The alert's action outlives this call, so it holds the screen weakly and does nothing once
    // the screen is gone.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    alert->actions.push_back({text(common::CommonStringId::BUTTON_OK), platform::AlertController::ActionStyle::Default,
                              [weak] {
                                  KAV_LOG_INFO("AuthorizationViewController: alert closed");
                                  // Once the alert has gone, the keyboard is back in the form.
                                  platform::mainQueue().post([weak] {
                                      auto screen = std::static_pointer_cast<AuthorizationViewController>(weak.lock());
                                      if (screen) screen->focusPage();
                                  });
                              }});
    present(alert, true);
}

// The page, its HTML and the pending mark are set before loading starts, so that a navigation
// caused by the load is judged by the new page and not by the previous one.
void AuthorizationViewController::showPage(Page page, const common::String& html) {
    mPage = page;
    mPageHtml = html;
    mLoadPending = true;
    loadIntoWebView();
}

}  // namespace app
