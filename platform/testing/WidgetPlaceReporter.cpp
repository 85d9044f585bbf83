#include "platform/testing/WidgetPlaceReporter.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testsupport {

namespace {

/// One watched screen: what it was last seen showing and for how many frames.
struct Watch {
    void* root;
    std::string event;
    WidgetReport::Describe describe;
    WidgetReport::Options options;
    std::string seen;
    int stillFrames = 0;
    std::string written;
};

/// The watches not yet written, by root and event: a new watch of the same takes their place.
std::map<std::pair<void*, std::string>, Watch*>& pending() {
    // Never destroyed: a root may go after the statics, at the process's end.
    static auto* watches = new std::map<std::pair<void*, std::string>, Watch*>;
    return *watches;
}

void forget(gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    auto found = pending().find({watch->root, watch->event});
    if (found != pending().end() && found->second == watch) pending().erase(found);
    delete watch;
}

std::string pointText(void* widget, std::pair<double, double> at) {
    const auto point = widgets::windowPointOf(widget, at.first, at.second);
    return point ? std::to_string(std::lround(point->first)) + "," + std::to_string(std::lround(point->second)) : "";
}

/// Where the widget's parent placed it, "x,y,width,height"; none when the parent leaves it out.
std::optional<std::string> boxText(GtkWidget* widget) {
    GtkWidget* parent = gtk_widget_get_parent(widget);
    graphene_rect_t bounds;
    if (!parent || !gtk_widget_get_child_visible(widget) || !gtk_widget_compute_bounds(widget, parent, &bounds)) {
        return std::nullopt;
    }
    return std::to_string(std::lround(bounds.origin.x)) + "," + std::to_string(std::lround(bounds.origin.y)) + "," +
           std::to_string(std::lround(bounds.size.width)) + "," + std::to_string(std::lround(bounds.size.height));
}

/// "name=x,y" for each point, apart by spaces (empty for none); none when the widget is not in
/// its window.
std::optional<std::string> pointListText(void* widget, const std::vector<WidgetReport::NamedPoint>& points) {
    if (!widgets::windowPointOf(widget, 0, 0)) return std::nullopt;
    std::string text;
    for (const auto& point : points) {
        const std::string place = pointText(widget, {point.x, point.y});
        if (place.empty()) return std::nullopt;
        if (!text.empty()) text += ' ';
        text += point.name + "=" + place;
    }
    return text;
}

/// The place a field names; none while its widget is not drawn.
std::optional<std::string> placeText(const WidgetReport::Field& field) {
    auto* widget = static_cast<GtkWidget*>(field.widget);
    // A widget given no room (a collapsed bar's button) is not drawn either.
    if (gtk_widget_get_width(widget) <= 0 || gtk_widget_get_height(widget) <= 0) return std::nullopt;
    if (field.box) return boxText(widget);
    if (field.points) return pointListText(widget, *field.points);
    std::string point = field.at ? pointText(widget, *field.at) : widgets::windowPointText(widget);
    return point.empty() ? std::nullopt : std::optional(std::move(point));
}

/// The fields with each named widget's place; nothing when one is not drawn and all must be.
std::optional<StatusReport::Fields> measure(WidgetReport::Fields described, bool allDrawn) {
    StatusReport::Fields fields;
    fields.reserve(described.size());
    for (auto& field : described) {
        if (!field.widget) {
            fields.emplace_back(std::move(field.key), std::move(field.value));
            continue;
        }
        auto place = placeText(field);
        if (!place && allDrawn) return std::nullopt;
        fields.emplace_back(std::move(field.key), place.value_or(std::string()));
    }
    return fields;
}

gboolean onTick(GtkWidget* root, GdkFrameClock*, gpointer data) {
    auto& watch = *static_cast<Watch*>(data);
    if (!StatusReport::enabled()) return G_SOURCE_REMOVE;
    if (!gtk_widget_get_mapped(root) || gtk_widget_get_width(root) <= 0 || widgets::movingAround(root)) {
        watch.stillFrames = 0;
        return G_SOURCE_CONTINUE;
    }
    auto described = watch.describe();
    auto fields = described ? measure(std::move(*described), watch.options.allDrawn) : std::nullopt;
    if (!fields) {
        // Shown again later, the screen's line is new again.
        watch.stillFrames = 0;
        watch.seen.clear();
        watch.written.clear();
        return G_SOURCE_CONTINUE;
    }
    std::string line = StatusReport::formatLine(watch.event, *fields);
    if (line != watch.seen) {
        watch.seen = std::move(line);
        watch.stillFrames = 1;
    } else {
        ++watch.stillFrames;
    }
    // A tick comes before its frame's layout: places first seen may be from before a change made
    // since (a bar above hidden in the same turn), so a line counts once a later tick, after a
    // layout, sees it again.
    if (watch.stillFrames < std::max(2, watch.options.stillFrames) || watch.seen == watch.written) return G_SOURCE_CONTINUE;
    watch.written = watch.seen;
    StatusReport::report(watch.event, *fields);
    if (watch.options.everyChange) return G_SOURCE_CONTINUE;
    pending().erase({watch.root, watch.event});
    return G_SOURCE_REMOVE;
}

}  // namespace

void WidgetPlaceReporter::watch(void* root, std::string event, WidgetReport::Describe describe,
                                WidgetReport::Options options) {
    if (!StatusReport::enabled() || !describe) return;
    auto& waiting = pending();
    if (auto found = waiting.find({root, event}); found != waiting.end()) {
        Watch& waitingWatch = *found->second;
        if (waitingWatch.written.empty()) {
            // Not written yet: the screen's newer description is what gets told, and the frames it
            // has already stood still count on (a screen that asks again on every change of its
            // own would otherwise never be told while it keeps asking).
            waitingWatch.describe = std::move(describe);
            waitingWatch.options = options;
            return;
        }
        waitingWatch = Watch{root, std::move(event), std::move(describe), options, std::string(), 0, std::string()};
        return;
    }
    auto* watch = new Watch{root, event, std::move(describe), options, std::string(), 0, std::string()};
    waiting[{root, std::move(event)}] = watch;
    gtk_widget_add_tick_callback(static_cast<GtkWidget*>(root), onTick, watch, forget);
}

void WidgetPlaceReporter::tell(std::string event, WidgetReport::Fields fields) {
    if (auto measured = measure(std::move(fields), false)) StatusReport::report(event, *measured);
}

void WidgetPlaceReporter::laidOut(void* root, std::string event, const WidgetReport::Describe& describe) {
    if (!StatusReport::enabled()) return;
    auto described = describe();
    auto measured = described ? measure(std::move(*described), false) : std::nullopt;
    if (!measured) return;
    // The last line told of the root under the event goes with the root.
    const std::string key = "kav-laid-out-" + event;
    auto* last = static_cast<std::string*>(g_object_get_data(G_OBJECT(root), key.c_str()));
    std::string line = StatusReport::formatLine(event, *measured);
    if (last && *last == line) return;
    if (!last) {
        last = new std::string;
        g_object_set_data_full(G_OBJECT(root), key.c_str(), last, +[](gpointer text) { delete static_cast<std::string*>(text); });
    }
    *last = std::move(line);
    StatusReport::report(event, *measured);
}

void WidgetPlaceReporter::installInProcess() {
    static WidgetPlaceReporter reporter;
    WidgetReport::install(&reporter);
}

}  // namespace platform::testsupport
