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
    /// before it is written; never fewer than two, so that a frame's layout lies between.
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
    /// A point in a widget's own coordinates, under a name of its own.
    struct NamedPoint {
        std::string name;
        double x = 0;
        double y = 0;
    };
    /// One field of a line: a value as given, or, when `widget` is set, a place of the widget
    /// (empty while it is not drawn). A point is "x,y" in its window, as the display server's
    /// pointer sees it: the widget's centre, or `at` in its own coordinates; `points` lists
    /// points of it as "name=x,y", apart by spaces, in their order; `box` is where its parent
    /// placed it, "x,y,width,height" in the parent's coordinates.
    struct Field {
        std::string key;
        std::string value;
        void* widget = nullptr;
        std::optional<std::pair<double, double>> at;
        std::optional<std::vector<NamedPoint>> points;
        bool box = false;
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
        virtual void laidOut(void* root, std::string event, const Describe& describe) = 0;
    };

    static Field value(std::string key, std::string value) {
        Field field;
        field.key = std::move(key);
        field.value = std::move(value);
        return field;
    }
    static Field widget(std::string key, void* widget) {
        Field field;
        field.key = std::move(key);
        field.widget = widget;
        return field;
    }
    static Field point(std::string key, void* widget, double x, double y) {
        Field field = WidgetReport::widget(std::move(key), widget);
        field.at = std::make_pair(x, y);
        return field;
    }
    static Field pointList(std::string key, void* widget, std::vector<NamedPoint> points) {
        Field field = WidgetReport::widget(std::move(key), widget);
        field.points = std::move(points);
        return field;
    }
    static Field box(std::string key, void* widget) {
        Field field = WidgetReport::widget(std::move(key), widget);
        field.box = true;
        return field;
    }

    /// Tells `event` about the screen whose root widget is `root` (a GtkWidget*), while the root
    /// lives; nothing when no reporter is installed. A watch of the same event and root that has
    /// not been written yet, or that follows every change, gives way to this one, which tells
    /// anew (so that one change tells one line, and a screen may ask to be told again).
    static void watch(void* root, std::string event, Describe describe, Options options = {});
    /// Tells `event` now, for a screen with nothing drawn to wait for (a hidden bar); nothing when
    /// no reporter is installed.
    static void tell(std::string event, Fields fields);
    /// Tells `event` about the screen whose root widget is `root` now, as it lays out its
    /// children (from the root's allocation): the line is written at once when it differs from
    /// the last one told of the root under this event, so that each layout that changes it is a
    /// line of its own, and a layout that changes nothing is none. Nothing when no reporter is
    /// installed: then the description is never asked for.
    static void laidOut(void* root, std::string event, const Describe& describe);
    /// The switch: the test build's reporter (not owned; nullptr for none).
    static void install(Reporter* reporter);
    static bool installed();
};

}  // namespace platform
