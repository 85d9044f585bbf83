#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>

namespace app {

/// Orientation values of the device and the status bar.
enum OrientationValue : int {
    OrientationUnknown = 0,
    OrientationValuePortrait = 1,
    OrientationValuePortraitUpsideDown = 2,
    OrientationValueLandscapeRight = 3,
    OrientationValueLandscapeLeft = 4,
};
inline constexpr unsigned OrientationMaskPortrait = 1u << 1;
inline constexpr unsigned OrientationMaskLandscape = (1u << 3) | (1u << 4);

/// Replaces the pager's pages. With invalidateCache on a scroll pager it first shows the new
/// first page's neighbour (the page before it going forward, after it going in reverse)
/// without animation and then the wanted pages, so that the pager asks its data source again
/// for the pages beside the new one; the continuation holds the pager weakly, so when the
/// pager is gone by then nothing more happens and the completion is not called. Without a
/// neighbour the pages are set without animation. An empty list calls the completion with
/// false and keeps the pages. Otherwise (no invalidateCache, or page curl) the pages are set
/// as asked. The completion runs once.
void setViewControllers(const std::shared_ptr<platform::PageViewController>& pager,
                        const platform::PageViewController::Pages& pages,
                        platform::PageViewController::Direction direction, bool invalidateCache, bool animated,
                        platform::PageViewController::Completion completion = {});

/// For a navigation controller its visible screen; any other screen answers itself. A
/// navigation controller with an empty stack answers itself (there is no content yet).
std::shared_ptr<platform::Screen> contentViewController(const std::shared_ptr<platform::Screen>& screen);

/// The screen on top of everything: what the screen presents (followed up), else the visible
/// screen of a navigation controller or the selected screen of a tab bar controller (followed
/// up), else the screen itself. None only for none.
std::shared_ptr<platform::Screen> topMostViewController(const std::shared_ptr<platform::Screen>& screen);

/// Portrait and upside down give the portrait mask (2); every other value, unknown too,
/// gives the landscape mask (24).
unsigned orientationToMask(int orientation);
/// "portrait", "portraitUpsideDown", "landscapeRight", "landscapeLeft", else "unknown".
common::String orientationDescription(int orientation);

/// The orientation policy of every alert: never rotates, and allows the mask of the status
/// bar's orientation at the time of asking (read through the function given; a desktop
/// window stands upright, so the app passes portrait). Installed once at start-up.
void installAlertOrientationPolicy(std::function<int()> statusBarOrientation);

/// Shows the view's picture as a template (shape only, in the tint) and sets the tint. A
/// view without a picture keeps none and still gets the tint.
void setImageColor(platform::ImageView& view, const platform::Color& color);

/// The app's icon: the last name of CFBundleIcons / CFBundlePrimaryIcon / CFBundleIconFiles
/// in the app's information dictionary, loaded from the picture resources. None when any
/// step is missing or of another kind, the list is empty, or no picture has that name.
std::shared_ptr<platform::Image> appIcon(const platform::ValueDictionary& infoDictionary);

}  // namespace app
