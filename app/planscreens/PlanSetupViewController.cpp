/*
 * Asks a plan's setup questions as web pages and then starts the plan or stores its changed setup.
 * A tap in the page arrives as a link address, is parsed into a setup code and leads to marking an
 * answer, opening the date or time screen, moving on or finishing. viewDidLoad fetches the plan
 * before the questions, because the question list belongs to the plan. The page is written again
 * whenever the screen appears, so it is rebuilt after a date or time screen closes. The stored
 * flag decides whether leaving the screen puts the plan's earlier features back.
 */
#include "planscreens/PlanSetupViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "Notifications/NotificationManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "plans/PlanDateViewController.h"
#include "plans/PlanTimeViewController.h"
#include "plans/PlansManager.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "common/text/PercentEncoding.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NotificationCenterDelegate.h"
#include "platform/web/ScriptArguments.h"
#include "platform/web/WebView.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/writer/PlanDisplayWriter.h"
#include "rizezivor/plans/PlanSetupAnswer.h"
#include "rizezivor/plans/PlanSetupAnswers.h"
#include "rizezivor/plans/PlanSetupQuestion.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/PlanSetupType.h"
#include "rizezivor/plans/Plans.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace app {

using common::String;

namespace {

// Compares the UTF-8 bytes of both texts. The sizes are compared first because std::equal gets no
// end for the second range and would read past a shorter word. The casts to unsigned char are
// needed since std::tolower is undefined for negative char values.
bool equalsIgnoringCase(const String& text, const char* word) {
    const std::string utf8 = text.toUtf8();
    const std::string other(word);
    return utf8.size() == other.size() &&
           std::equal(utf8.begin(), utf8.end(), other.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

// Decodes first, then tries the indexed form and last the fixed words. "C%2D3" decodes to "C-3"
// and gives Checkbox with index 3; "plan-NEXT" matches the word table and gives Next with index 0.
std::optional<PlanSetupViewController::SetupCode> PlanSetupViewController::parseSetupCode(const String& code) {
    const String decoded = common::PercentEncoding::decodeStrict(code);
    if (decoded.isNull() || decoded.isEmpty()) return std::nullopt;
    // The size test makes both character reads valid and asks for something after the hyphen: a
    // bare "R-" has size 2, falls through to the words and matches none of them.
    if (decoded.size() > 2 && (decoded[0] == u'C' || decoded[0] == u'R') && decoded[1] == u'-') {
        const auto index = wholeDecimal32(decoded.substring(2));
        // A prefix without a usable number ends here, so "C-x" gives no code instead of Checkbox
        // 0.
        if (!index) return std::nullopt;
        return SetupCode{decoded[0] == u'C' ? SetupCode::Kind::Checkbox : SetupCode::Kind::Radio, *index};
    }
    static const std::pair<const char*, SetupCode::Kind> words[] = {
        {"PLAN-date", SetupCode::Kind::Date},
        {"PLAN-time", SetupCode::Kind::Time},
        {"PLAN-next", SetupCode::Kind::Next},
        {"PLAN-continue", SetupCode::Kind::Continue},
    };
    for (const auto& [word, kind] : words) {
        if (equalsIgnoringCase(decoded, word)) return SetupCode{kind, 0};
    }
    return std::nullopt;
}

PlanSetupViewController::PlanSetupViewController() { accessibilityIdentifier = "PlanSetup"; }

PlanSetupViewController::~PlanSetupViewController() = default;

void PlanSetupViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    // The back button's action and the link callback are kept by objects this screen owns. A
    // shared pointer in them would make a cycle and the screen would never be destroyed, so they
    // hold a weak one and lock it when called.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mBackButton = setCustomBackButton([weak] {
        if (auto screen = std::static_pointer_cast<PlanSetupViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
    // Without a library there is no writer: loadHtml then loads an empty page and setTitle uses
    // the general plans title.
    if (rizezivor && rizezivor->getLibrary()) displayWriter = std::make_shared<rizezivor::PlanDisplayWriter>(rizezivor->getLibrary());
    // The plan pages' taps set the page's location to their codes.
    mContent.pageCodesAreTaps = true;
    mContent.onLinkTapped = [weak](const String& address) {
        if (auto screen = std::static_pointer_cast<PlanSetupViewController>(weak.lock())) screen->linkActivated(address);
    };
    // The order matters: initPlanInfo sets the plan, initQuestions takes the question list from
    // it, and setTitle needs both the plan and the display writer.
    initPlanInfo();
    initQuestions();
    setTitle();
}

void PlanSetupViewController::viewWillAppear(bool animated) {
    CommonViewController::viewWillAppear(animated);
    loadHtml();
}

void PlanSetupViewController::viewDidDisappear(bool animated) {
    CommonViewController::viewDidDisappear(animated);
    // Still in the stack: a date or time screen lies over it. Gone unstored: put the plan back.
    auto navigation = navigationController();
    // Being covered and being left both end in this method; the navigation stack tells them apart.
    // Restoring while a date or time screen lies on top would undo a setup still in progress.
    // Without a navigation controller the screen counts as left.
    if (navigation) {
        const auto& stack = navigation->viewControllers();
        if (std::find(stack.begin(), stack.end(), shared_from_this()) != stack.end()) return;
    }
    // After a successful store the changed features are the ones to keep. The copy is dropped once
    // used, so a further disappearance cannot overwrite later changes to the plan.
    if (mStored || !plan || !mFeaturesBefore) return;
    plan->getFeatures() = *mFeaturesBefore;
    mFeaturesBefore.reset();
}

// Looks the plan up by planId, which must be set before the view loads. An unknown id leaves the
// plan null, and the other methods then show an empty page and ignore setup codes.
void PlanSetupViewController::initPlanInfo() {
    rizezivor::Plans* plans = PlansManager::sharedInstance().getPlans();
    plan = plans ? plans->getPlan(planId) : nullptr;
    if (!plan) return;
    if (!plan->isLoaded() && rizezivor && rizezivor->getFactory()) rizezivor->getFactory()->loadPlan(plan);
    // Copied after the load step, so what is put back later is the plan as loading left it.
    mFeaturesBefore = plan->getFeatures();
}

// Skips questions the plan does not show, starting from the list's current position, so that the
// first page is a question that applies. If none is left, there is no current question and
// loadHtml writes the completion page.
void PlanSetupViewController::initQuestions() {
    setupQuestions = plan ? &plan->getPlanSetupQuestions() : nullptr;
    while (auto question = getCurrentQuestion()) {
        if (question->isQuestionShown(*plan)) break;
        setupQuestions->moveToNextQuestion();
    }
}

void PlanSetupViewController::setTitle() {
    if (!plan || !displayWriter) {
        navigationItem().title = rizezivor ? rizezivor->getString(rizezivor::RizezivorStringId::MENU_PLANS) : String(u"Plans");
        return;
    }
    navigationItem().title = displayWriter->getPlanTitle(*plan);
}

std::shared_ptr<rizezivor::PlanSetupQuestion> PlanSetupViewController::getCurrentQuestion() const {
    return setupQuestions ? setupQuestions->getCurrentQuestion() : nullptr;
}

// Steps forward once, then on past hidden questions. With question 1 current, 2 hidden and 3
// shown, it returns 3. After the last one the list has no current question, which loadHtml and
// linkActivated read as the setup being complete.
std::shared_ptr<rizezivor::PlanSetupQuestion> PlanSetupViewController::moveToNextQuestion() {
    if (!plan || !setupQuestions) return nullptr;
    setupQuestions->moveToNextQuestion();
    while (auto question = getCurrentQuestion()) {
        if (question->isQuestionShown(*plan)) return question;
        setupQuestions->moveToNextQuestion();
    }
    return nullptr;
}

void PlanSetupViewController::loadHtml() {
    String html{u""};
    if (plan && displayWriter) {
        if (auto question = getCurrentQuestion()) {
            html = displayWriter->getHtmlForPlanSetupQuestion(*plan, *question);
        } else {
            // A list without a setup type, or no list at all, gets the completion page for START.
            const auto type = setupQuestions ? setupQuestions->getSetupType() : std::nullopt;
            html = displayWriter->getHtmlForPlanSetupCompleted(*plan, type.value_or(rizezivor::PlanSetupType::START));
        }
    }
    mContent.load(html);
}

// Web links leave the app before anything is parsed. For the rest, the part after the last slash
// is the code: "page/C-2" gives "C-2", which toggles the answer with index 2.
void PlanSetupViewController::linkActivated(const String& address) {
    if (isURLLink(address)) {
        ExternalOpener::shared().open(address);
        return;
    }
    const auto code = parseSetupCode(address.substring(address.lastIndexOf(u'/') + 1));
    if (!code || !plan) return;
    // No current question means the completion page is showing. There Continue is the one code
    // that acts, while during the questions it is ignored, so a plan cannot be started before its
    // last question. The check also guarantees the current question that toggleCheckbox,
    // selectRadio and openDateOrTime use without testing for null.
    const bool asking = getCurrentQuestion() != nullptr;
    using Kind = SetupCode::Kind;
    if (!asking) {
        if (code->kind == Kind::Continue) startPlanAfterSetup();
        return;
    }
    switch (code->kind) {
        case Kind::Checkbox: toggleCheckbox(code->index); break;
        case Kind::Radio: selectRadio(code->index); break;
        case Kind::Date: openDateOrTime(true); break;
        case Kind::Time: openDateOrTime(false); break;
        case Kind::Next: nextPressed(); break;
        case Kind::Continue: break;
    }
}

// The index comes from the page's code, so it is checked against the answers before use. Flipping
// the answer does not reload the page; a script call updates the one box instead.
void PlanSetupViewController::toggleCheckbox(std::int32_t index) {
    auto question = getCurrentQuestion();
    auto& answers = question->getAnswers();
    if (index < 0 || index >= answers.size()) return;
    auto answer = answers.get(index);
    answer->setSelected(!answer->isSelected());
    if (auto* view = mContent.webView()) {
        // The state is read back after the flip, so the page follows the answer object: unselected
        // answer 1 becomes selected and the script gets 1 and true.
        view->callFunction(u"changeCheckbox", platform::ScriptArguments().add(index).add(answer->isSelected()).json());
    }
}

void PlanSetupViewController::selectRadio(std::int32_t index) {
    auto& answers = getCurrentQuestion()->getAnswers();
    // Clearing the answers first leaves at most one selected. An index outside the list therefore
    // ends with none selected.
    answers.deselectAll();
    if (index >= 0 && index < answers.size()) answers.get(index)->setSelected(true);
}

// Pushes the date or time screen with the plan's id. Nothing is pushed if the storyboard does not
// give a screen of the expected class, since the cast then yields null.
void PlanSetupViewController::openDateOrTime(bool date) {
    auto navigation = navigationController();
    if (!navigation) return;
    if (date) {
        auto screen = std::dynamic_pointer_cast<PlanDateViewController>(
            Storyboard::instantiate(Constants::PlansStoryboard, Constants::PlanDateViewControllerID));
        if (!screen) return;
        screen->planId = planId;
        navigation->pushViewController(screen, true);
        return;
    }
    // A question with this id, in any letter case, asks for the second reminder time and gives 2;
    // other ids give 1. The value goes to the time screen below.
    timeQuestionIndex = equalsIgnoringCase(getCurrentQuestion()->getQuestionStringId(), "Plans_Setup_Question_Reminder_Time_2") ? 2 : 1;
    auto screen = std::dynamic_pointer_cast<PlanTimeViewController>(
        Storyboard::instantiate(Constants::PlansStoryboard, Constants::PlanTimeViewControllerID));
    if (!screen) return;
    screen->planId = planId;
    screen->timeIndex = timeQuestionIndex;
    navigation->pushViewController(screen, true);
}

void PlanSetupViewController::nextPressed() {
    // The answers are saved when no shown question is left, and before loadHtml, so the completion
    // page is written from a plan that already has them. The plan is not null here because
    // linkActivated returns early without one.
    if (!moveToNextQuestion()) plan->savePlanSetupAnswers();
    loadHtml();
}

void PlanSetupViewController::startPlanAfterSetup() {
    if (!plan) return;
    PlansManager& plans = PlansManager::sharedInstance();
    // A plan already started has just its setup written and is not started a second time.
    const bool written = plan->isStarted() ? plans.writePlanSetupToPlanDatabase(*plan) : plans.startPlan(*plan);
    // On failure the stored flag stays false: the completion page remains and Continue can be
    // tapped again, while leaving now puts the old features back.
    if (!written) {
        setFailure(String(u"The plan could not be stored. Try again."));
        return;
    }
    // Must be set before the notification step, which can pop this screen; viewDidDisappear would
    // otherwise take the plan for unstored and restore the old features.
    mStored = true;
    setFailure(String(u""));
    notificationRegister();
}

// Asks for the permission status and acts on the reply on the main queue, where this screen has to
// be used. The screen may be gone by then, so each stage locks the weak pointer again.
void PlanSetupViewController::notificationRegister() {
    platform::NotificationCenterDelegate& centre =
        systemNotificationCenter ? *systemNotificationCenter : platform::NotificationCenterDelegate::current();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    centre.getNotificationSettings([weak](platform::NotificationAuthorizationStatus status) {
        platform::mainQueue().post([weak, status] {
            auto screen = std::static_pointer_cast<PlanSetupViewController>(weak.lock());
            if (!screen) return;
            using Status = platform::NotificationAuthorizationStatus;
            NotificationManager& notifications = NotificationManager::sharedInstance();
            switch (status) {
                case Status::NotDetermined:
                    KAV_LOG_INFO("Notifications Not Determined asking now");
                    // The answer to the request takes the same way back through the main queue
                    // before it touches the screen.
                    notifications.requestNotificationAuthorization(weak, [weak](bool granted) {
                        platform::mainQueue().post([weak, granted] {
                            if (auto shown = std::static_pointer_cast<PlanSetupViewController>(weak.lock())) {
                                shown->notificationSetupSuccessful(granted);
                            }
                        });
                    });
                    break;
                case Status::Denied:
                    KAV_LOG_INFO("Notifications Denied");
                    // The app's own setting is turned off to match the refusal before the alert
                    // offers a way to the system settings.
                    notifications.setNotificationsEnabled(false);
                    screen->offerForwardToSettings();
                    break;
                case Status::Authorized:
                case Status::Provisional:
                    KAV_LOG_INFO("Notifications Authorized");
                    screen->notificationSetupSuccessful(true);
                    break;
                default: notifications.setNotificationsEnabled(false); break;
            }
        });
    });
}

void PlanSetupViewController::offerForwardToSettings() {
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The screen may be closed during the delay, in which case no alert is built. The button
    // handlers also hold the screen weakly, so they do nothing once it is gone.
    platform::mainQueue().postDelayed(std::chrono::milliseconds(100), [weak] {
        auto screen = std::static_pointer_cast<PlanSetupViewController>(weak.lock());
        if (!screen) return;
        auto alert = std::make_shared<platform::AlertController>();
        alert->title = screen->rizezivor ? screen->rizezivor->getNotificationsHeaderString() : String(u"Notifications");
        alert->message = screen->rizezivor ? screen->rizezivor->getNotificationSettingsWarningString() : String(u"");
        // OK opens the desktop's notification settings; both buttons go back to the plan page.
        auto toSettings = [weak] {
            if (auto shown = std::static_pointer_cast<PlanSetupViewController>(weak.lock())) shown->gotoSettingsAndReturn();
        };
        auto back = [weak] {
            if (auto shown = std::static_pointer_cast<PlanSetupViewController>(weak.lock())) shown->returnToPlan();
        };
        alert->actions.push_back({screen->rizezivor ? screen->rizezivor->getOKString() : String(u"OK"),
                                  platform::AlertController::ActionStyle::Default, toSettings});
        alert->actions.push_back({screen->rizezivor ? screen->rizezivor->getSearchCancelButtonTitle() : String(u"Cancel"),
                                  platform::AlertController::ActionStyle::Default, back});
        screen->present(alert, true);
    });
}

// Notifications are enabled before the reminder lists are reset. Granted or not, the reader goes
// back to the plan page, as the setup is already stored.
void PlanSetupViewController::notificationSetupSuccessful(bool granted) {
    if (granted) {
        NotificationManager::sharedInstance().setNotificationsEnabled(true);
        NotificationManager::sharedInstance().resetUserNotificationLists(false);
    }
    returnToPlan();
}

void PlanSetupViewController::gotoSettingsAndReturn() {
    // The delayed task captures nothing from the screen, so it still runs after the pop below has
    // destroyed it.
    platform::mainQueue().postDelayed(std::chrono::milliseconds(500),
                                      [] { ExternalOpener::shared().openNotificationSettings(); });
    returnToPlan();
}

void PlanSetupViewController::returnToPlan() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// The message is stored before the listener runs because the listener reads it from the screen. An
// empty message is not logged, but the listener is still called so that it can hide the failure
// line.
void PlanSetupViewController::setFailure(const String& message) {
    mFailureMessage = message;
    if (!message.isEmpty()) KAV_LOG_WARNING("PlanSetupViewController: " + message.toUtf8());
    if (onFailureChanged) onFailureChanged();
}

}  // namespace app
