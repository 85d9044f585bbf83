/*
 * Turns the stored window size into one that can be opened, and a closing window's size into one
 * that can be stored. At start, read takes each side from the defaults and fittedTo then cuts the
 * result to the screen; at close, closedAt builds the new placement and write stores it. closedAt
 * and fittedTo return changed copies, so their result has to be used. The `kept` flag links the
 * steps: it decides how much of the screen fittedTo allows.
 */
#include "startup/WindowPlacement.h"

#include "context/Constants.h"
#include "common/lang/Log.h"

#include <algorithm>
#include <optional>
#include <string>

namespace app {

namespace {

/// The kept side under `key`; none when absent, logged when present but unusable.
std::optional<int> keptSide(const platform::UserDefaults& defaults, const common::String& key) {
    const auto value = defaults.get(key);
    if (!value) return std::nullopt;
    const auto number = value->integer();
    // The range is checked on the wide number, before the cast to int below, so a huge stored
    // value cannot wrap into a plausible size.
    if (!number || *number < WindowPlacement::SmallestSide || *number > WindowPlacement::LargestSide) {
        KAV_LOG_WARNING("WindowPlacement: the kept " + key.toUtf8() + " is not a size from " +
                        std::to_string(WindowPlacement::SmallestSide) + " to " +
                        std::to_string(WindowPlacement::LargestSide) + "; the first start's is used");
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

/// The side brought within SmallestSide and `most` (LargestSide when `most` is 0 or less).
int withinBounds(int side, int most) {
    const int largest = most > 0 ? std::min(most, WindowPlacement::LargestSide) : WindowPlacement::LargestSide;
    // The lower bound is applied last and so wins over a small screen: with `most` at 200, a side
    // of 800 becomes 200 and then 240.
    return std::max(WindowPlacement::SmallestSide, std::min(side, largest));
}

}  // namespace

WindowPlacement WindowPlacement::read(const platform::UserDefaults& defaults) {
    WindowPlacement placement;
    const auto width = keptSide(defaults, Constants::WindowWidthKey);
    const auto height = keptSide(defaults, Constants::WindowHeightKey);
    if (width) placement.width = *width;
    if (height) placement.height = *height;
    // One usable side is still taken, but the placement then counts as a first start's: a kept
    // width of 1900 without a height is cut to 1728 on a screen 1920 wide.
    placement.kept = width && height;
    const auto maximized = defaults.get(Constants::WindowMaximizedKey);
    placement.maximized = maximized && maximized->boolean().value_or(false);
    return placement;
}

void WindowPlacement::write(platform::UserDefaults& defaults) const {
    defaults.set(Constants::WindowWidthKey, platform::Value(static_cast<std::int64_t>(width)));
    defaults.set(Constants::WindowHeightKey, platform::Value(static_cast<std::int64_t>(height)));
    defaults.set(Constants::WindowMaximizedKey, platform::Value(maximized));
}

WindowPlacement WindowPlacement::closedAt(int shownWidth, int shownHeight, bool isMaximized, int screenWidth,
                                          int screenHeight) const {
    WindowPlacement closed = *this;
    closed.width = withinBounds(shownWidth > 0 ? shownWidth : width, screenWidth);
    closed.height = withinBounds(shownHeight > 0 ? shownHeight : height, screenHeight);
    closed.maximized = isMaximized;
    closed.kept = true;
    return closed;
}

WindowPlacement WindowPlacement::fittedTo(int screenWidth, int screenHeight) const {
    WindowPlacement fitted = *this;
    // For a first start on a 1366 by 768 screen the limits are 1229 and 691, so 1024 by 768 opens
    // as 1024 by 691.
    const double share = kept ? 1.0 : MostOfScreen;
    if (screenWidth > 0) fitted.width = withinBounds(width, static_cast<int>(screenWidth * share));
    if (screenHeight > 0) fitted.height = withinBounds(height, static_cast<int>(screenHeight * share));
    return fitted;
}

}  // namespace app
