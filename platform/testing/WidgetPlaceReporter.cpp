#include "platform/testing/WidgetPlaceReporter.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <cmath>
#include <map>
#include <utility>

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

/// The fields with each named widget's place; nothing when one is not drawn and all must be.
std::optional<StatusReport::Fields> measure(WidgetReport::Fields described, bool allDrawn) {
    StatusReport::Fields fields;
    fields.reserve(described.size());
    for (auto& field : described) {
        if (!field.widget) {
            fields.emplace_back(std::move(field.key), std::move(field.value));
            continue;
        }
        auto* widget = static_cast<GtkWidget*>(field.widget);
        // A widget given no room (a collapsed bar's button) is not drawn either.
        const bool drawn = gtk_widget_get_width(widget) > 0 && gtk_widget_get_height(widget) > 0;
        std::string place = !drawn ? std::string()
                            : field.at ? pointText(field.widget, *field.at)
                                       : widgets::windowPointText(field.widget);
        if (place.empty() && allDrawn) return std::nullopt;
        fields.emplace_back(std::move(field.key), std::move(place));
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
    if (watch.stillFrames < watch.options.stillFrames || watch.seen == watch.written) return G_SOURCE_CONTINUE;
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

void WidgetPlaceReporter::installInProcess() {
    static WidgetPlaceReporter reporter;
    WidgetReport::install(&reporter);
}

}  // namespace platform::testsupport
