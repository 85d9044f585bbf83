#pragma once

#include "platform/core/Value.h"
#include "platform/ui/WidgetReport.h"

#include <optional>
#include <string>

namespace platform {

/// The places that a page script measures inside a page, told through the reporter of named
/// widgets: the script gives each place as {"x": …, "y": …} in the page view's coordinates (one
/// place a field, or a list of named places in one field), and the reporter turns each into the
/// point of the view's widget in its window, as the display server's pointer sees it.
class PageSpots {
public:
    /// A number member of a place; none when it is missing or not a number.
    static std::optional<double> number(const ValueDictionary& place, const char16_t* key);
    /// The place as the point `key` of the view's widget `view`; none when it is not a
    /// dictionary with numbers "x" and "y".
    static std::optional<WidgetReport::Field> point(std::string key, void* view, const Value& place);
    /// Each member of `places` (a dictionary of places by name, or nothing) that is a place, as
    /// a point named after it, in the names' order.
    static void addPoints(WidgetReport::Fields& fields, void* view, const Value* places);
    /// The places of `places` (a list of {"name": …, "x": …, "y": …}, in the page's order) as the
    /// one field `key` of points of the view, each under its name; members without a name (a text
    /// without spaces or '=') or not a place are left out. None when `places` is not a list (the
    /// page answered nothing).
    static std::optional<WidgetReport::Field> pointList(std::string key, void* view, const Value* places);
    /// Tells `event` once the view is drawn and has stood still for `frames` frames, so that the
    /// points are where the reader sees them; nothing when no reporter is installed.
    static void tell(void* view, std::string event, WidgetReport::Fields fields, int frames = 2);
};

}  // namespace platform
