#include "onboarding/OnboardingScreenPageViewController.h"

#include "context/Constants.h"
#include "onboarding/OnboardingScreenViewController.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/settings/CommonPrefs.h"
#include "ios/AppLibraryIOS.h"

namespace app {

namespace {
/// The platform's standard spacing between a view and its container's edge.
constexpr double kSystemSpacing = 8;
}  // namespace

OnboardingScreenPageViewController::OnboardingScreenPageViewController(TransitionStyle style,
                                                                       NavigationOrientation orientation)
    : PageViewController(style, orientation) {}

OnboardingScreenPageViewController::~OnboardingScreenPageViewController() = default;

std::shared_ptr<Vedodurod> OnboardingScreenPageViewController::context() const {
    auto shared = Vedodurod::sharedInstance();
    if (!shared) throw std::logic_error("OnboardingScreenPageViewController: the application context does not exist yet");
    return shared;
}

void OnboardingScreenPageViewController::viewDidLoad() {
    PageViewController::viewDidLoad();
    if (OnboardingPagerModel::dismissOnLoad(isOnboardingCompleted(), tourStart)) {
        dismiss(false);
        return;
    }
    setup();
    style();
    layout();
    animateControlsIfNeeded();
}

void OnboardingScreenPageViewController::setup() {
    dataSource = this;
    delegate = this;
    accessibilityIdentifier = "onboardingPageViewController";
    auto shared = context();
    if (!shared->getLibrary()->hasOnboardingScreen()) shared->loadOnboardingConfig(Vedodurod::getBaseAssetsPath());
    std::weak_ptr<platform::Screen> weakSelf = weak_from_this();
    pageControl->addValueChangedAction([this, weakSelf] {
        if (weakSelf.lock()) pageControlTapped();
    });
    pageControl->accessibilityIdentifier = "onboardingPageControl";
    setupOnboardingPages();
    if (!pages.empty()) setViewControllers({pages.front()}, Direction::Forward, true);
}

void OnboardingScreenPageViewController::setupOnboardingPages() {
    const auto& screens = context()->getLibrary()->getOnboardingScreens();
    int count = screens.size();
    KAV_LOG_INFO("OnboardingScreenPageViewController: setupOnboardingPages: onboardingScreens count: " +
                 std::to_string(count));
    lastIndex = count - 1;
    for (int i = 0; i < count; ++i) {
        auto page = std::make_shared<OnboardingScreenViewController>();
        page->screenIndex = i;
        page->onboardingScreen = screens.get(i);
        pages.push_back(std::move(page));
    }
}

void OnboardingScreenPageViewController::style() {
    pageControl->currentPageIndicatorTintColor = platform::Color::black();
    pageControl->pageIndicatorTintColor = platform::Color::systemGray2();
    pageControl->numberOfPages = static_cast<int>(pages.size());
    pageControl->currentPage = 0;

    std::weak_ptr<platform::Screen> weakSelf = weak_from_this();
    skipButton->titleColor = platform::Color::black();
    skipButton->title = context()->getOnboardingSkipButtonString();
    skipButton->cornerRadius = 8;
    skipButton->addAction([this, weakSelf] {
        if (weakSelf.lock()) skipTapped();
    });
    skipButton->accessibilityIdentifier = "onboardingSkipButton";

    nextOrStartButton->titleColor = platform::Color::white();
    nextOrStartButton->title = context()->getOnboardingNextButtonString();
    nextOrStartButton->backgroundColor = platform::Color::darkGray();
    nextOrStartButton->cornerRadius = 12;
    nextOrStartButton->addAction([this, weakSelf] {
        if (weakSelf.lock()) nextTapped();
    });
    nextOrStartButton->accessibilityIdentifier = "onboardingNextOrStartButton";
}

void OnboardingScreenPageViewController::layout() {
    addSubview(pageControl);
    addSubview(skipButton);
    addSubview(nextOrStartButton);
    mConstraints = {
        {"pageControl", "width", "view", "width", 0, true},
        {"pageControl", "height", "", "", 20, true},
        {"pageControl", "centerX", "view", "centerX", 0, true},
        {"skipButton", "leading", "view", "leading", 2 * kSystemSpacing, true},
        {"view", "trailing", "nextOrStartButton", "trailing", 2 * kSystemSpacing, true},
    };
    skipButtonTopAnchor = LayoutConstraint{"skipButton", "bottom", "safeArea", "bottom", 0, true};
    nextButtonTopAnchor = LayoutConstraint{"nextOrStartButton", "bottom", "safeArea", "bottom", 0, true};
    pageControlBottomAnchor = LayoutConstraint{"view", "bottom", "pageControl", "bottom", 8 * kSystemSpacing, true};
    mConstraints.push_back(*skipButtonTopAnchor);
    mConstraints.push_back(*nextButtonTopAnchor);
    mConstraints.push_back(*pageControlBottomAnchor);
}

std::optional<int> OnboardingScreenPageViewController::indexOf(const std::shared_ptr<platform::Screen>& page) const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] == page) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::shared_ptr<platform::Screen> OnboardingScreenPageViewController::pageBefore(
    PageViewController&, const std::shared_ptr<platform::Screen>& page) {
    auto k = indexOf(page);
    auto before = k ? OnboardingPagerModel::indexBefore(*k, static_cast<int>(pages.size())) : std::nullopt;
    return before ? pages[static_cast<std::size_t>(*before)] : nullptr;
}

std::shared_ptr<platform::Screen> OnboardingScreenPageViewController::pageAfter(
    PageViewController&, const std::shared_ptr<platform::Screen>& page) {
    auto k = indexOf(page);
    auto after = k ? OnboardingPagerModel::indexAfter(*k, static_cast<int>(pages.size())) : std::nullopt;
    return after ? pages[static_cast<std::size_t>(*after)] : nullptr;
}

void OnboardingScreenPageViewController::didFinishAnimating(PageViewController&, bool, const Pages&, bool) {
    // Whether or not the swipe completed: the controls follow the page that is shown.
    if (viewControllers().empty()) return;
    auto k = indexOf(viewControllers().front());
    if (!k) return;
    KAV_LOG_INFO("OnboardingScreenPageViewController: pageViewController didFinishAnimating: currentIndex: " +
                 std::to_string(*k));
    index = *k;
    pageControl->currentPage = *k;
    animateControlsIfNeeded();
}

void OnboardingScreenPageViewController::pageControlTapped() {
    index = pageControl->currentPage;
    if (index >= 0 && index < static_cast<int>(pages.size())) {
        setViewControllers({pages[static_cast<std::size_t>(index)]}, Direction::Forward, true);
    }
    animateControlsIfNeeded();
}

void OnboardingScreenPageViewController::skipTapped() { completeOnboarding(); }

void OnboardingScreenPageViewController::nextTapped() {
    if (OnboardingPagerModel::nextAction(index, lastIndex) == OnboardingPagerModel::NextAction::Complete) {
        completeOnboarding();
        return;
    }
    pageControl->currentPage = OnboardingPagerModel::advancedDot(pageControl->currentPage, pageControl->numberOfPages);
    index = pageControl->currentPage;
    goToNextPage(true);
    animateControlsIfNeeded();
}

bool OnboardingScreenPageViewController::isOnboardingCompleted() {
    bool completed = OnboardingPagerModel::isCompleted(Utils::getSetting(common::CommonPrefs::PREF_ONBOARDING_COMPLETED));
    if (completed) KAV_LOG_INFO("OnboardingScreenPageViewController: isOnboardingCompleted: Onboarding is completed.");
    return completed;
}

void OnboardingScreenPageViewController::completeOnboarding() {
    Utils::setSetting(common::CommonPrefs::PREF_ONBOARDING_COMPLETED, platform::Value(u"true"));
    dismiss(true);
}

void OnboardingScreenPageViewController::animateControlsIfNeeded() {
    auto shared = context();
    bool last = OnboardingPagerModel::isLastPage(index, lastIndex);
    nextOrStartButton->title =
        last ? shared->getOnboardingStartButtonString() : shared->getOnboardingNextButtonString();
    skipButton->hidden = last;
    controlsDidChange();
}

}  // namespace app
