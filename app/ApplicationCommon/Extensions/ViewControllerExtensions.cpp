#include "ApplicationCommon/Extensions/ViewControllerExtensions.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

namespace app {

using platform::PageViewController;

void setViewControllers(const std::shared_ptr<PageViewController>& pager, const PageViewController::Pages& pages,
                        PageViewController::Direction direction, bool invalidateCache, bool animated,
                        PageViewController::Completion completion) {
    if (!pager) return;
    if (pages.empty()) {
        if (completion) completion(false);
        return;
    }
    if (!invalidateCache || pager->transitionStyle() != PageViewController::TransitionStyle::Scroll) {
        pager->setViewControllers(pages, direction, animated, std::move(completion));
        return;
    }
    std::shared_ptr<platform::Screen> neighbour;
    if (pager->dataSource != nullptr) {
        neighbour = direction == PageViewController::Direction::Forward
                        ? pager->dataSource->pageBefore(*pager, pages.front())
                        : pager->dataSource->pageAfter(*pager, pages.front());
    }
    if (!neighbour) {
        pager->setViewControllers(pages, direction, false, std::move(completion));
        return;
    }
    std::weak_ptr<PageViewController> weakPager = pager;
    pager->setViewControllers(
        {neighbour}, direction, false,
        [weakPager, pages, direction, animated, completion = std::move(completion)](bool) {
            if (auto strong = weakPager.lock()) strong->setViewControllers(pages, direction, animated, completion);
        });
}

std::shared_ptr<platform::Screen> contentViewController(const std::shared_ptr<platform::Screen>& screen) {
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(screen)) {
        if (auto visible = navigation->visibleViewController()) return visible;
    }
    return screen;
}

std::shared_ptr<platform::Screen> topMostViewController(const std::shared_ptr<platform::Screen>& screen) {
    if (!screen) return nullptr;
    if (auto presented = screen->presentedScreen()) return topMostViewController(presented);
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(screen)) {
        auto visible = navigation->visibleViewController();
        return visible ? topMostViewController(visible) : screen;
    }
    if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(screen)) {
        auto selected = tabs->selectedViewController();
        return selected ? topMostViewController(selected) : screen;
    }
    return screen;
}

unsigned orientationToMask(int orientation) {
    switch (orientation) {
    case OrientationValuePortrait:
    case OrientationValuePortraitUpsideDown: return OrientationMaskPortrait;
    default: return OrientationMaskLandscape;
    }
}

common::String orientationDescription(int orientation) {
    switch (orientation) {
    case OrientationValuePortrait: return u"portrait";
    case OrientationValuePortraitUpsideDown: return u"portraitUpsideDown";
    case OrientationValueLandscapeRight: return u"landscapeRight";
    case OrientationValueLandscapeLeft: return u"landscapeLeft";
    default: return u"unknown";
    }
}

void installAlertOrientationPolicy(std::function<int()> statusBarOrientation) {
    if (!statusBarOrientation) statusBarOrientation = [] { return int(OrientationValuePortrait); };
    platform::AlertController::setOrientationPolicy(
        [] { return false; }, [statusBarOrientation] { return orientationToMask(statusBarOrientation()); });
}

void setImageColor(platform::ImageView& view, const platform::Color& color) {
    if (view.image) view.image = view.image->asTemplate();
    view.tintColor = color;
}

std::shared_ptr<platform::Image> appIcon(const platform::ValueDictionary& infoDictionary) {
    auto find = [](const platform::ValueDictionary& dictionary, const char16_t* key) -> const platform::Value* {
        auto entry = dictionary.find(common::String(key));
        return entry == dictionary.end() ? nullptr : &entry->second;
    };
    const platform::Value* icons = find(infoDictionary, u"CFBundleIcons");
    if (!icons || !icons->dictionary()) return nullptr;
    const platform::Value* primary = find(*icons->dictionary(), u"CFBundlePrimaryIcon");
    if (!primary || !primary->dictionary()) return nullptr;
    const platform::Value* files = find(*primary->dictionary(), u"CFBundleIconFiles");
    if (!files || !files->list() || files->list()->empty()) return nullptr;
    auto name = files->list()->back().text();
    if (!name) return nullptr;
    return platform::Image::named(*name);
}

}  // namespace app
