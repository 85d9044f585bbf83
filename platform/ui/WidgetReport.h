#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// When a screen's line is written (WidgetReport::watch).
struct WidgetReportOptions {
    /// Frames the line must stay the same, with no stack or revealer around the root moving,
    /// before it is written.
    int stillFrames = 2;
    /// Written again whenever the line changes (and then stands still); otherwise once.
    bool everyChange = false;
    /// Waits while a named widget is not drawn, rather than writing its place empty.
    bool allDrawn = false;
};

/// Where a screen's widgets are, for the tests that drive the built program through the display
/// server: a screen names its widgets (and adds what it shows in words) under one event, and a
/// reporter installed by the test build of the program measures them and writes the status line
/// (platform/ui/StatusReport.h) once the screen stands still. The program a reader runs installs
/// none: then a screen's call returns at once and its description is never asked for.
class WidgetReport {
public:
    /// One field of a line: a value as given, or, when `widget` is set, a point of the widget in
    /// its window ("x,y", as the display server's pointer sees it; empty while it is not drawn):
    /// its centre, or `at` in the widget's own coordinates.
    struct Field {
        std::string key;
        std::string value;
        void* widget = nullptr;
        std::optional<std::pair<double, double>> at;
    };
    using Fields = std::vector<Field>;
    /// What the screen shows now; nothing while it cannot tell (gone, or not built yet).
    using Describe = std::function<std::optional<Fields>()>;

    using Options = WidgetReportOptions;

    class Reporter {
    public:
        virtual ~Reporter() = default;
        virtual void watch(void* root, std::string event, Describe describe, Options options) = 0;
        virtual void tell(std::string event, Fields fields) = 0;
    };

    static Field value(std::string key, std::string value) {
        return {std::move(key), std::move(value), nullptr, std::nullopt};
    }
    static Field widget(std::string key, void* widget) { return {std::move(key), std::string(), widget, std::nullopt}; }
    static Field point(std::string key, void* widget, double x, double y) {
        return {std::move(key), std::string(), widget, std::make_pair(x, y)};
    }

    /// Tells `event` about the screen whose root widget is `root` (a GtkWidget*), while the root
    /// lives; nothing when no reporter is installed. A watch of the same event and root that has
    /// not been written yet, or that follows every change, gives way to this one, which tells
    /// anew (so that one change tells one line, and a screen may ask to be told again).
    static void watch(void* root, std::string event, Describe describe, Options options = {});
    /// Tells `event` now, for a screen with nothing drawn to wait for (a hidden bar); nothing when
    /// no reporter is installed.
    static void tell(std::string event, Fields fields);
    /// The switch: the test build's reporter (not owned; nullptr for none).
    static void install(Reporter* reporter);
    static bool installed();
};

}  // namespace platform
