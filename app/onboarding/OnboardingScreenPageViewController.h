#pragma once

#include "onboarding/OnboardingPagerModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PageViewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace common {
class OnboardingScreen;
}

namespace app {

class OnboardingScreenViewController;
class Vedodurod;

/// The onboarding pager: the app definition's onboarding screens as full-screen pages the
/// reader swipes through (wrapping round) or steps through with Next, with Skip and page dots.
/// Skip, or Start on the last page, stores "true" under "onboarding-completed" and dismisses
/// the pager. When onboarding is completed it dismisses itself on load, unless opened as a tour.
class OnboardingScreenPageViewController : public platform::PageViewController,
                                           public platform::PageViewController::DataSource,
                                           public platform::PageViewController::Delegate {
public:
    /// A layout rule of the pager's controls, kept so that it can be changed later: the item's
    /// edge placed `constant` points from the edge of the other item. Nested, as the chapter
    /// pages have a layout constraint of their own (pages/LayoutConstraint.h).
    struct LayoutConstraint {
        std::string item;
        std::string edge;
        std::string toItem;
        std::string toEdge;
        double constant = 0;
        bool active = false;
    };

    /// Presenters make it with the scroll style, horizontal, full screen, not animated.
    explicit OnboardingScreenPageViewController(TransitionStyle style = TransitionStyle::Scroll,
                                                NavigationOrientation orientation = NavigationOrientation::Horizontal);
    ~OnboardingScreenPageViewController() override;

    std::vector<std::shared_ptr<OnboardingScreenViewController>> pages;
    const std::shared_ptr<platform::Button> skipButton = std::make_shared<platform::Button>();
    const std::shared_ptr<platform::Button> nextOrStartButton = std::make_shared<platform::Button>();
    const std::shared_ptr<platform::PageControl> pageControl = std::make_shared<platform::PageControl>();
    std::optional<LayoutConstraint> skipButtonTopAnchor;
    std::optional<LayoutConstraint> nextButtonTopAnchor;
    std::optional<LayoutConstraint> pageControlBottomAnchor;
    int lastIndex = 0;
    int index = 0;
    bool tourStart = false;

    void viewDidLoad() override;

    virtual void setup();
    virtual void style();
    virtual void layout();
    virtual void setupOnboardingPages();
    std::shared_ptr<platform::Screen> pageBefore(PageViewController& pager,
                                                 const std::shared_ptr<platform::Screen>& page) override;
    std::shared_ptr<platform::Screen> pageAfter(PageViewController& pager,
                                                const std::shared_ptr<platform::Screen>& page) override;
    void didFinishAnimating(PageViewController& pager, bool finished, const Pages& previous, bool completed) override;
    virtual void pageControlTapped();
    virtual void skipTapped();
    virtual void nextTapped();
    virtual bool isOnboardingCompleted();
    virtual void completeOnboarding();
    virtual void animateControlsIfNeeded();

    /// Every layout rule made by layout(), in order (the three kept ones last).
    const std::vector<LayoutConstraint>& constraints() const { return mConstraints; }

private:
    /// The position of the page in pages, or none.
    std::optional<int> indexOf(const std::shared_ptr<platform::Screen>& page) const;
    std::shared_ptr<Vedodurod> context() const;

    std::vector<LayoutConstraint> mConstraints;
};

}  // namespace app
