// Popover presentations as models: the delegate decides how they adapt to the presenter's size
// classes and hears of the reader's closing; the desktop's size classes; the arrow's side.
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

/// A presenter with fixed size classes that answers a fixed style and wraps adapted screens.
class Presenter : public Screen, public PopoverPresentationDelegate {
public:
    // What presentationSizeClasses() answers in place of a renderer. A test that leaves it alone
    // presents with the default SizeClasses.
    SizeClasses classes;
    // None keeps the popover a popover. With FullScreen the presentation goes on to ask
    // presentationController() for a wrapper and presents that instead.
    AdaptiveStyle answer = AdaptiveStyle::None;
    int asked = 0;
    int closedByReader = 0;
    SizeClasses presentationSizeClasses() const override { return classes; }
    // Keeps the arguments as well as the count, so a test can tell that the delegate was asked
    // once and with the presenter's own classes.
    AdaptiveStyle adaptivePresentationStyle(Screen&, SizeClass horizontal, SizeClass vertical) override {
        ++asked;
        lastAsked = SizeClasses{horizontal, vertical};
        return answer;
    }
    // The presented screen becomes the root of the new controller, which is why the wrapper's
    // topViewController() is the adapted screen itself.
    std::shared_ptr<Screen> presentationController(const std::shared_ptr<Screen>& presented, AdaptiveStyle) override {
        return NavigationController::create(presented);
    }
    void popoverPresentationControllerDidDismissPopover(PopoverPresentationController&) override { ++closedByReader; }
    SizeClasses lastAsked;
};

// The style has to be set before the settings are asked for: a screen that is not a popover
// answers null, and the delegate line dereferences the answer.
std::shared_ptr<Screen> popoverFor(const std::shared_ptr<Presenter>& presenter) {
    auto screen = std::make_shared<Screen>();
    screen->modalPresentationStyle = PresentationStyle::Popover;
    screen->popoverPresentationController()->delegate = presenter;
    return screen;
}

TEST(PopoverModelTest, OnlyAPopoverHasPopoverSettings) {
    Screen plain;
    EXPECT_EQ(plain.popoverPresentationController(), nullptr);
    auto screen = std::make_shared<Screen>();
    screen->modalPresentationStyle = PresentationStyle::Popover;
    auto settings = screen->popoverPresentationController();
    ASSERT_TRUE(settings);
    // Because later calls give the same object, a delegate or arrow mask set on it before
    // presenting, as popoverFor() does, is still there when the screen is presented.
    EXPECT_EQ(settings, screen->popoverPresentationController()) << "made once";
    EXPECT_EQ(settings->presentedScreen(), screen);
    EXPECT_EQ(settings->permittedArrowDirections, unsigned(PopoverArrowDirectionAny));
}

TEST(PopoverModelTest, APopoverStaysWhenTheDelegateAnswersNoneAndIsWrappedOtherwise) {
    auto presenter = std::make_shared<Presenter>();
    // The two classes differ, so a horizontal and vertical value passed in the wrong order would
    // show in lastAsked.
    presenter->classes = SizeClasses{SizeClass::Compact, SizeClass::Regular};
    auto kept = popoverFor(presenter);
    presenter->present(kept, false);
    EXPECT_EQ(presenter->asked, 1);
    EXPECT_EQ(presenter->lastAsked, presenter->classes);
    EXPECT_EQ(presenter->presentedScreen(), kept);
    // Clears the presenter for the second half: a screen that already presents another refuses a
    // new presentation.
    presenter->dismiss(false);

    presenter->answer = AdaptiveStyle::FullScreen;
    auto adapted = popoverFor(presenter);
    presenter->present(adapted, false);
    auto wrapper = std::dynamic_pointer_cast<NavigationController>(presenter->presentedScreen());
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->topViewController(), adapted);
    // The delegate's presentationController() sets no style on the wrapper it returns, so the
    // answered style is not its doing.
    EXPECT_EQ(wrapper->modalPresentationStyle, PresentationStyle::FullScreen);
    // The wrapped screen dismisses its wrapper.
    adapted->dismiss(false);
    EXPECT_EQ(presenter->presentedScreen(), nullptr);
    EXPECT_EQ(presenter->closedByReader, 0) << "the app's own dismissal is not the reader's";
}

TEST(PopoverModelTest, TheReadersClosingDismissesAndTellsTheDelegate) {
    auto presenter = std::make_shared<Presenter>();
    auto popover = popoverFor(presenter);
    presenter->present(popover, false);
    // This is the reader's way out, which both ends the presentation and calls the delegate. The
    // app's way, dismiss(), leaves closedByReader at 0 in the test above.
    popover->popoverDismissedByUser();
    EXPECT_EQ(presenter->presentedScreen(), nullptr);
    EXPECT_EQ(presenter->closedByReader, 1);
    // Not presented any more: nothing to close.
    popover->popoverDismissedByUser();
    EXPECT_EQ(presenter->closedByReader, 1);
}

// Each side is judged by itself: 400 by 700 is compact only across, 900 by 420 only in height. The
// limit is exclusive, so a side of exactly CompactBelow still counts as regular.
TEST(PopoverModelTest, TheDesktopIsRegularUnlessNarrow) {
    EXPECT_EQ(sizeClassesFor(1280, 800), (SizeClasses{SizeClass::Regular, SizeClass::Regular}));
    EXPECT_EQ(sizeClassesFor(400, 700), (SizeClasses{SizeClass::Compact, SizeClass::Regular}));
    EXPECT_EQ(sizeClassesFor(900, 420), (SizeClasses{SizeClass::Regular, SizeClass::Compact}));
    EXPECT_EQ(sizeClassesFor(CompactBelow, CompactBelow), (SizeClasses{SizeClass::Regular, SizeClass::Regular}));
    // Without a renderer a screen counts as regular in both.
    EXPECT_EQ(Screen().presentationSizeClasses(), SizeClasses{});
}

// A direction names where the arrow points, so the popover sits on the opposite side of its
// source: an arrow pointing down belongs to a popover above it, one pointing left to a popover on
// the right.
TEST(PopoverModelTest, TheArrowSideFollowsThePermittedDirectionsInOrder) {
    using Side = PopoverPresentationController::Side;
    struct Case {
        unsigned directions;
        Side side;
    };
    // Down with Left allows both AboveSource and RightOfSource and yields AboveSource, so Down is
    // tried before Left. An empty mask still gives a side, BelowSource, the same as Any.
    const Case cases[] = {{PopoverArrowDirectionAny, Side::BelowSource},
                          {PopoverArrowDirectionDown, Side::AboveSource},
                          {PopoverArrowDirectionDown | PopoverArrowDirectionLeft, Side::AboveSource},
                          {PopoverArrowDirectionLeft, Side::RightOfSource},
                          {PopoverArrowDirectionRight, Side::LeftOfSource},
                          {0, Side::BelowSource}};
    // No presented screen is needed, as the side comes from the mask. One object serves all cases,
    // so preferredSide() must work from the current mask and not keep an earlier answer.
    PopoverPresentationController settings{{}};
    for (const Case& c : cases) {
        settings.permittedArrowDirections = c.directions;
        EXPECT_EQ(settings.preferredSide(), c.side) << c.directions;
    }
}

}  // namespace
}  // namespace platform
