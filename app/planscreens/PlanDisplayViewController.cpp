#include "planscreens/PlanDisplayViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "planscreens/PlanSetupViewController.h"
#include "plans/PlansManager.h"
#include "screenkit/WholeDecimal.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/media/Image.h"
#include "common/text/PercentEncoding.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/ScriptArguments.h"
#include "platform/web/WebView.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanCalendar.h"
#include "rizezivor/plans/PlanCalendarDay.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/writer/PlanDisplayWriter.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/PlanSetupType.h"
#include "rizezivor/plans/Plans.h"

#include <algorithm>
#include <filesystem>

namespace app {

using common::String;

std::optional<PlanDisplayViewController::PlanCode> PlanDisplayViewController::parsePlanCode(const String& code) {
    const String decoded = common::PercentEncoding::decodeStrict(code);
    if (decoded.isNull() || decoded.isEmpty()) return std::nullopt;
    using Kind = PlanCode::Kind;
    if (decoded.size() > 2 && decoded[1] == u'-' && (decoded[0] == u'D' || decoded[0] == u'R' || decoded[0] == u'C')) {
        const auto index = wholeDecimal32(decoded.substring(2));
        if (!index) return std::nullopt;
        const Kind kind = decoded[0] == u'D' ? Kind::Day : decoded[0] == u'R' ? Kind::Reading : Kind::Check;
        return PlanCode{kind, *index};
    }
    static const std::pair<const char16_t*, Kind> words[] = {
        {u"PLAN-start", Kind::Start},         {u"PLAN-continue", Kind::Continue},
        {u"PLAN-setup-reminders", Kind::Reminders}, {u"PLAN-setup-dates", Kind::Dates},
        {u"PLAN-stop", Kind::Stop},
    };
    for (const auto& [word, kind] : words) {
        if (decoded == String(word)) return PlanCode{kind, 0};
    }
    return std::nullopt;
}

PlanDisplayViewController::PlanDisplayViewController() { accessibilityIdentifier = "PlanDisplay"; }

PlanDisplayViewController::~PlanDisplayViewController() = default;

void PlanDisplayViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mBackButton = setCustomBackButton([weak] {
        if (auto screen = weak.lock()) {
            PlansManager::sharedInstance().setShowBackButton(false);
            std::static_pointer_cast<PlanDisplayViewController>(screen)->backButtonPressedReturn();
        }
    });
    // The plan pages' taps set the page's location to their codes.
    mContent.pageCodesAreTaps = true;
    mContent.onLinkTapped = [weak](const String& address) {
        if (auto screen = std::static_pointer_cast<PlanDisplayViewController>(weak.lock())) screen->linkActivated(address);
    };
}

void PlanDisplayViewController::viewWillAppear(bool animated) {
    CommonViewController::viewWillAppear(animated);
    initPlanInfo();
    setTabs();
    setTitle();
    displayPlan();
}

std::shared_ptr<rizezivor::PlanDisplayWriter> PlanDisplayViewController::getDisplayWriter() const {
    if (!rizezivor || !rizezivor->getLibrary()) return nullptr;
    return std::make_shared<rizezivor::PlanDisplayWriter>(rizezivor->getLibrary());
}

void PlanDisplayViewController::initPlanInfo() {
    rizezivor::Plans* plans = PlansManager::sharedInstance().getPlans();
    plan = plans ? plans->getPlan(planId) : nullptr;
    if (!plan) return;
    if (!plan->isLoaded() && rizezivor && rizezivor->getFactory()) rizezivor->getFactory()->loadPlan(plan);
    if (!PlansManager::sharedInstance().readPlansFromLocalDatabase()) {
        setFailure(String(u"The plan's progress could not be read."));
        return;
    }
    if (planDayIndex < 1) {
        auto next = plan->getNextUncompletedPlanDay();
        planDayIndex = next ? next->getDay() : 1;
    }
    if (auto day = plan->getDay(planDayIndex)) {
        if (auto calendarDay = plan->getPlanCalendar().getFromPlanDay(day.get())) calendarDayIndex = calendarDay->getIndex();
    }
}

String PlanDisplayViewController::topImagePath() const {
    auto writer = getDisplayWriter();
    auto image = plan && writer ? writer->getPlanImageForCurrentLanguage(*plan) : nullptr;
    if (!image) return String();
    // The name comes from the plan file: only a file inside the assets folder is shown.
    const String path = common::ContainedPath::join(Vedodurod::getBaseAssetsPath(), image->getFilename(), "plan picture");
    if (path.isNull()) return path;
    std::error_code error;
    return std::filesystem::is_regular_file(path.toUtf8(), error) ? path : String();
}

void PlanDisplayViewController::setTabs() {
    mTabs = {TabType::Info, TabType::Detail};
    mSelected.reset();
    if (plan) {
        if (plan->isStarted()) mTabs.push_back(TabType::Settings);
        mSelected = plan->isStarted() ? 1 : 0;
    }
    if (onTabsChanged) onTabsChanged();
}

void PlanDisplayViewController::setTitle() {
    auto writer = getDisplayWriter();
    if (!plan || !writer) {
        navigationItem().title = rizezivor ? rizezivor->getString(rizezivor::RizezivorStringId::MENU_PLANS) : String(u"Plans");
        return;
    }
    navigationItem().title = writer->getPlanTitle(*plan);
}

void PlanDisplayViewController::selectSegment(std::size_t segment) {
    if (segment >= mTabs.size() || !plan) return;
    mSelected = segment;
    if (onTabsChanged) onTabsChanged();
    displayPlan();
}

void PlanDisplayViewController::stepTab(int step) {
    if (!mSelected || mTabs.empty()) return;
    const auto count = static_cast<int>(mTabs.size());
    selectSegment(static_cast<std::size_t>(((static_cast<int>(*mSelected) + step) % count + count) % count));
}

void PlanDisplayViewController::displayPlan() {
    auto writer = getDisplayWriter();
    if (!plan || !writer || !mSelected) return;
    String html{u""};
    switch (mTabs[*mSelected]) {
        case TabType::Info: html = writer->getHtmlForPlanDetails(*plan); break;
        case TabType::Detail: html = writer->getHtmlForPlanDayPage(*plan, calendarDayIndex); break;
        case TabType::Settings: html = writer->getHtmlForPlanConfigTab(); break;
    }
    mContent.load(html);
}

void PlanDisplayViewController::showDay(std::int32_t day) {
    if (!plan) return;
    const auto& days = plan->getPlanCalendar().getCalendarDays();
    calendarDayIndex = std::min<std::int32_t>(day, days.size());
    auto calendarDay = plan->getPlanCalendar().getFromIndex(calendarDayIndex);
    auto writer = getDisplayWriter();
    if (!calendarDay || !writer) return;
    String html = writer->getHtmlForPlanItems(calendarDay.get());
    html = html.replace(u'\n', u' ');
    if (auto* view = mContent.webView()) {
        view->callFunction(u"replaceHtmlInsideContainer", platform::ScriptArguments().add(html).json());
    }
}

void PlanDisplayViewController::goToPlanItem(std::int32_t itemIndex) {
    if (!plan || !rizezivor || !rizezivor->getLibrary()) return;
    auto calendarDay = plan->getPlanCalendar().getFromIndex(calendarDayIndex);
    if (!calendarDay || !calendarDay->hasPlanDay()) return;
    const auto& day = calendarDay->getPlanDay();
    if (itemIndex < 0 || itemIndex >= day->getItems().size()) return;
    auto item = day->getItems().get(itemIndex);
    rizezivor->getLibrary()->getCurrentPlanInfo().setInfo(plan, day, item);
    if (!item->hasReference()) return;
    PlansManager::sharedInstance().setShowBackButton(true);
    const auto& reference = *item->getReference();
    if (!reference.getBookCollectionId().isEmpty()) rizezivor->resetBookCollection(reference.getBookCollectionId());
    if (auto reader = rizezivorController.lock()) {
        reader->setForceReload(true);
        reader->gotoReference(reference, false);
    }
    // Back to the reading screen: every plan screen over it goes.
    auto navigation = navigationController();
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    while (stack.size() > 1 && (std::dynamic_pointer_cast<PlanDisplayViewController>(stack.back()) ||
                                std::dynamic_pointer_cast<PlanSetupViewController>(stack.back()) ||
                                stack.back()->accessibilityIdentifier == "PlanSelection")) {
        stack.pop_back();
    }
    navigation->setViewControllers(stack, true);
}

void PlanDisplayViewController::checkPlanItem(std::int32_t itemIndex) {
    if (!plan) return;
    auto calendarDay = plan->getPlanCalendar().getFromIndex(calendarDayIndex);
    if (!calendarDay || !calendarDay->hasPlanDay()) return;
    const auto& day = calendarDay->getPlanDay();
    if (itemIndex < 0 || itemIndex >= day->getItems().size()) return;
    auto item = day->getItems().get(itemIndex);
    if (!item || item->isCompleted()) return;
    const bool wasStarted = plan->isStarted();
    if (!PlansManager::sharedInstance().writePlanItemCompletedToPlanDatabase(plan, day, item)) {
        setFailure(String(u"The reading could not be marked as read. Try again."));
    } else {
        setFailure(String(u""));
    }
    // The last reading completes the plan: its settings tab goes.
    if (plan->isStarted() != wasStarted) setTabs();
    displayPlan();
}

void PlanDisplayViewController::openSetup(const rizezivor::PlanSetupType& type) {
    auto writer = getDisplayWriter();
    rizezivor::Plans* plans = PlansManager::sharedInstance().getPlans();
    auto navigation = navigationController();
    if (!plan || !writer || !plans || !navigation) return;
    plans->initPlanSetupQuestions(*plan, writer->getLocale(), type);
    auto setup = std::dynamic_pointer_cast<PlanSetupViewController>(
        Storyboard::instantiate(Constants::PlansStoryboard, Constants::PlanSetupViewControllerID));
    if (!setup) return;
    setup->planId = planId;
    navigation->pushViewController(setup, true);
}

void PlanDisplayViewController::continuePlan() {
    if (!plan) return;
    if (auto next = plan->getPlanCalendar().getNextUncompletedPlanDay()) calendarDayIndex = next->getIndex();
    if (mTabs.size() > 1) mSelected = 1;
    if (onTabsChanged) onTabsChanged();
    displayPlan();
}

void PlanDisplayViewController::linkActivated(const String& address) {
    if (isURLLink(address)) {
        ExternalOpener::shared().open(address);
        return;
    }
    const auto code = parsePlanCode(address.substring(address.lastIndexOf(u'/') + 1));
    if (!code) return;
    using Kind = PlanCode::Kind;
    switch (code->kind) {
        case Kind::Day: showDay(code->index); break;
        case Kind::Reading: goToPlanItem(code->index); break;
        case Kind::Check: checkPlanItem(code->index); break;
        case Kind::Start: openSetup(rizezivor::PlanSetupType::START); break;
        case Kind::Continue: continuePlan(); break;
        case Kind::Reminders: openSetup(rizezivor::PlanSetupType::REMINDERS); break;
        case Kind::Dates: openSetup(rizezivor::PlanSetupType::DATES); break;
        case Kind::Stop: confirmStopPlan(); break;
    }
}

void PlanDisplayViewController::confirmStopPlan() {
    auto text = [this](const String& id, const char16_t* fallback) {
        String shown = rizezivor ? rizezivor->getString(id) : String();
        return shown.isNull() || shown.isEmpty() ? String(fallback) : shown;
    };
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = text(rizezivor::RizezivorStringId::PLANS_STOP_PLAN_CONFIRM_TITLE, u"Stop Plan");
    alert->message = text(rizezivor::RizezivorStringId::PLANS_STOP_PLAN_CONFIRM_MESSAGE,
                          u"Do you want to stop this plan and delete all of your progress information?");
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    alert->actions.push_back({text(u"Button_Yes", u"Yes"), platform::AlertController::ActionStyle::Default, [weak] {
                                  if (auto screen = std::static_pointer_cast<PlanDisplayViewController>(weak.lock())) screen->stopPlan();
                              }});
    alert->actions.push_back({text(u"Button_No", u"No"), platform::AlertController::ActionStyle::Default, {}});
    present(alert, true);
}

void PlanDisplayViewController::stopPlan() {
    if (!plan) return;
    if (!PlansManager::sharedInstance().stopPlan(*plan)) {
        setFailure(String(u"The plan could not be stopped. Try again."));
        return;
    }
    setFailure(String(u""));
    setTabs();
    displayPlan();
}

void PlanDisplayViewController::setFailure(const String& message) {
    mFailureMessage = message;
    if (!message.isEmpty()) KAV_LOG_WARNING("PlanDisplayViewController: " + message.toUtf8());
    if (onFailureChanged) onFailureChanged();
}

}  // namespace app
