#include "platform/ui/GestureRouter.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace platform {

namespace {

std::shared_ptr<Screen> innerScreen(const Screen& screen) {
    if (auto* navigation = dynamic_cast<const NavigationController*>(&screen)) return navigation->topViewController();
    if (auto* pager = dynamic_cast<const PageViewController*>(&screen)) {
        return pager->viewControllers().empty() ? nullptr : pager->viewControllers().front();
    }
    if (auto* tabs = dynamic_cast<const TabBarController*>(&screen)) return tabs->selectedViewController();
    return screen.shownChildScreen();
}

}  // namespace

std::string screenTypeName(const Screen& screen) {
    const char* mangled = typeid(screen).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::vector<std::shared_ptr<Screen>> GestureRouter::shownScreens(const std::shared_ptr<Screen>& root) {
    std::vector<std::shared_ptr<Screen>> outward;
    // Bounded: a container holding itself must not loop forever.
    constexpr std::size_t MaxDepth = 64;
    for (auto screen = root; screen && outward.size() < MaxDepth;) {
        outward.push_back(screen);
        auto next = screen->presentedScreen();
        if (!next) next = innerScreen(*screen);
        screen = next;
    }
    return {outward.rbegin(), outward.rend()};
}

bool GestureRouter::answered(const std::shared_ptr<Screen>& screen) {
    mLastScreen = screen ? screenTypeName(*screen) : std::string();
    return screen != nullptr;
}

std::shared_ptr<Screen> GestureRouter::route(const Ask& ask) const {
    for (const auto& screen : shownScreens(mRoot)) {
        if (ask(*screen)) return screen;
    }
    return nullptr;
}

bool GestureRouter::swipe(SwipeDirection direction, bool fromPointer) {
    if (fromPointer) {
        const bool sideways = direction == SwipeDirection::Left || direction == SwipeDirection::Right;
        for (const auto& screen : shownScreens(mRoot)) {
            auto* pager = dynamic_cast<PageViewController*>(screen.get());
            if (pager && sideways == (pager->navigationOrientation() == PageViewController::NavigationOrientation::Horizontal)) {
                return answered(nullptr);
            }
        }
    }
    return answered(route([direction](Screen& screen) { return screen.didSwipe(direction); }));
}

bool GestureRouter::edgePan() {
    return answered(route([](Screen& screen) { return screen.didEdgePan(); }));
}

bool GestureRouter::back() {
    for (const auto& screen : shownScreens(mRoot)) {
        if (screen->didGoBack()) return answered(screen);
        // What lies under a presented screen is not the reader's to leave.
        if (screen->presentingScreen()) break;
    }
    return answered(nullptr);
}

bool GestureRouter::keyboardBack() {
    for (const auto& screen : shownScreens(mRoot)) {
        if (screen->takeKeyboard()) return answered(screen);
        if (screen->presentingScreen()) break;
    }
    return answered(nullptr);
}

bool GestureRouter::pageKey(PageKey key) {
    return answered(route([key](Screen& screen) { return screen.pageKey(key); }));
}

bool GestureRouter::longPress(const PointIn& pointIn) {
    return answered(route([&pointIn](Screen& screen) { return screen.didLongPress(pointIn(screen)); }));
}

bool GestureRouter::tap(const PointIn& pointIn) {
    return answered(route([&pointIn](Screen& screen) { return screen.didTap(pointIn(screen)); }));
}

bool GestureRouter::doubleTap(const PointIn& pointIn) {
    return answered(route([&pointIn](Screen& screen) { return screen.didDoubleTap(pointIn(screen)); }));
}

bool GestureRouter::pinchBegan() {
    auto owner = route([](Screen& screen) { return screen.pinchBegan(1.0); });
    mPinchOwner = owner;
    return answered(owner);
}

bool GestureRouter::pinchChanged(double scale) {
    auto owner = mPinchOwner.lock();
    return answered(owner && owner->pinchChanged(scale) ? owner : nullptr);
}

bool GestureRouter::pinchEnded(double scale) {
    auto owner = mPinchOwner.lock();
    mPinchOwner.reset();
    return answered(owner && owner->pinchEnded(scale) ? owner : nullptr);
}

bool GestureRouter::pinchReset() {
    return answered(route([](Screen& screen) { return screen.pinchReset(); }));
}

bool GestureRouter::lineSpacingStep(bool wider) {
    return answered(route([wider](Screen& screen) { return screen.lineSpacingStep(wider); }));
}

bool GestureRouter::pinchStep(double scale) {
    if (!pinchBegan()) return false;
    const std::string owner = mLastScreen;
    pinchChanged(scale);
    pinchEnded(scale);
    mLastScreen = owner;
    return true;
}

}  // namespace platform
