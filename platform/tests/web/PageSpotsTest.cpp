// The places a page script measures, read as points of the page view's widget: only a
// dictionary with numbers "x" and "y" is a place, whole or not, and a list of named places
// keeps the page's order; in a real window (under
// `xvfb-run -a`; skips without a display) the line comes once the view is drawn, never with its
// places empty.
#include "platform/testing/MainContextLoop.h"
#include "platform/testing/WidgetPlaceReporter.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

int gView = 0;
void* const kView = &gView;

TEST(PageSpotsTest, APlaceIsADictionaryWithNumbersXAndY) {
    struct Case {
        const char16_t* json;
        std::optional<std::pair<double, double>> at;
    };
    const Case cases[] = {
        {u"{\"x\": 12, \"y\": -3}", std::make_pair(12.0, -3.0)},
        {u"{\"x\": 10.5, \"y\": 4e1, \"code\": \"L-3\"}", std::make_pair(10.5, 40.0)},
        {u"{\"x\": 0, \"y\": 0}", std::make_pair(0.0, 0.0)},
        {u"{\"x\": 12}", std::nullopt},
        {u"{\"x\": \"12\", \"y\": 3}", std::nullopt},
        {u"{\"x\": true, \"y\": 3}", std::nullopt},
        {u"[12, 3]", std::nullopt},
        {u"\"12,3\"", std::nullopt},
        {u"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = JsonValueReader::read(c.json);
        ASSERT_TRUE(read.ok && read.value) << common::String(c.json).toUtf8();
        const auto field = PageSpots::point("spot", kView, *read.value);
        SCOPED_TRACE(common::String(c.json).toUtf8());
        ASSERT_EQ(field.has_value(), c.at.has_value());
        if (!field) continue;
        EXPECT_EQ(field->key, "spot");
        EXPECT_EQ(field->widget, kView) << "a point of the page view";
        EXPECT_EQ(field->at, c.at);
        EXPECT_EQ(field->value, "");
    }
}

TEST(PageSpotsTest, TheNamedPlacesFollowTheLinesFieldsLeavingOutWhatIsNoPlace) {
    const auto read = JsonValueReader::read(
        u"{\"b-button\": {\"x\": 5, \"y\": 6}, \"a-field\": {\"x\": 1, \"y\": 2}, \"hidden\": {\"x\": 1},"
        u" \"text\": \"not a place\"}");
    ASSERT_TRUE(read.ok && read.value);
    WidgetReport::Fields fields{WidgetReport::value("page", "form")};
    PageSpots::addPoints(fields, kView, &*read.value);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].key, "page");
    EXPECT_EQ(fields[1].key, "a-field");
    EXPECT_EQ(fields[1].at, std::make_pair(1.0, 2.0));
    EXPECT_EQ(fields[2].key, "b-button");
    EXPECT_EQ(fields[2].at, std::make_pair(5.0, 6.0));

    // A page that answered nothing, or a list, adds nothing.
    PageSpots::addPoints(fields, kView, nullptr);
    const Value list{ValueList{Value(1)}};
    PageSpots::addPoints(fields, kView, &list);
    EXPECT_EQ(fields.size(), 3u);
}

// A page lists named places in its own order (verse 9 before verse 10, which sorted names would
// swap); a member without a name that the line can carry, or that is no place, is left out.
TEST(PageSpotsTest, AListOfNamedPlacesKeepsThePagesOrderLeavingOutWhatIsNoNamedPlace) {
    struct Case {
        const char16_t* json;
        std::optional<std::vector<std::string>> names;
    };
    const Case cases[] = {
        {u"[{\"name\": \"V-9\", \"x\": 1, \"y\": 2}, {\"name\": \"V-10\", \"x\": 3.5, \"y\": 4}]",
         std::vector<std::string>{"V-9", "V-10"}},
        {u"[{\"x\": 1, \"y\": 2}, {\"name\": \"\", \"x\": 1, \"y\": 2}, {\"name\": 3, \"x\": 1, \"y\": 2},"
         u" {\"name\": \"V 1\", \"x\": 1, \"y\": 2}, {\"name\": \"V=1\", \"x\": 1, \"y\": 2},"
         u" {\"name\": \"V-2\", \"x\": 1}, \"V-3=1,2\", {\"name\": \"V-4\", \"x\": 5, \"y\": 6}]",
         std::vector<std::string>{"V-4"}},
        {u"[]", std::vector<std::string>{}},
        {u"{\"V-1\": {\"x\": 1, \"y\": 2}}", std::nullopt},
        {u"\"V-1=1,2\"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(common::String(c.json).toUtf8());
        const auto read = JsonValueReader::read(c.json);
        ASSERT_TRUE(read.ok && read.value);
        const auto field = PageSpots::pointList("links", kView, &*read.value);
        ASSERT_EQ(field.has_value(), c.names.has_value());
        if (!field) continue;
        EXPECT_EQ(field->key, "links");
        EXPECT_EQ(field->widget, kView);
        ASSERT_TRUE(field->points);
        std::vector<std::string> names;
        for (const auto& point : *field->points) names.push_back(point.name);
        EXPECT_EQ(names, *c.names);
    }
    const auto read = JsonValueReader::read(u"[{\"name\": \"V-10\", \"x\": 3.5, \"y\": -4}]");
    const auto field = PageSpots::pointList("links", kView, &*read.value);
    ASSERT_TRUE(field && field->points && field->points->size() == 1u);
    EXPECT_EQ((*field->points)[0].x, 3.5);
    EXPECT_EQ((*field->points)[0].y, -4);
    EXPECT_FALSE(PageSpots::pointList("links", kView, nullptr)) << "a page that answered nothing";
}

/// The line read back from the status descriptor, if one was written.
std::vector<StatusReport::Line> linesIn(int end, std::string& written) {
    char buffer[4096];
    for (ssize_t count; (count = read(end, buffer, sizeof buffer)) > 0;) written.append(buffer, count);
    std::vector<StatusReport::Line> parsed;
    for (std::size_t start = 0, stop; (stop = written.find('\n', start)) != std::string::npos; start = stop + 1) {
        if (auto line = StatusReport::parseLine(written.substr(start, stop - start))) parsed.push_back(*line);
    }
    return parsed;
}

TEST(PageSpotsTest, AViewsPlacesAreToldOnceItIsDrawnAtItsPointsInTheWindow) {
    using namespace std::chrono_literals;
    if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    int ends[2] = {-1, -1};
    ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    StatusReport::setDescriptor(ends[1]);
    testsupport::WidgetPlaceReporter::installInProcess();
    GtkWindow* window = GTK_WINDOW(gtk_window_new());
    gtk_window_set_default_size(window, 300, 200);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* shown = gtk_label_new("shown page");
    GtkWidget* hidden = gtk_label_new("hidden page");
    gtk_widget_set_margin_top(shown, 40);
    gtk_widget_set_margin_start(shown, 30);
    gtk_widget_set_visible(hidden, FALSE);
    gtk_box_append(GTK_BOX(box), shown);
    gtk_box_append(GTK_BOX(box), hidden);
    gtk_window_set_child(window, box);
    const auto read = JsonValueReader::read(u"{\"link\": {\"x\": 7, \"y\": 3.4}}");
    ASSERT_TRUE(read.value);
    const auto listed = JsonValueReader::read(u"[{\"name\": \"V-9\", \"x\": 7, \"y\": 3.4}, {\"name\": \"V-10\", \"x\": 0, \"y\": 20}]");
    const auto none = JsonValueReader::read(u"[]");
    ASSERT_TRUE(listed.value && none.value);
    for (GtkWidget* view : {shown, hidden}) {
        WidgetReport::Fields fields{WidgetReport::value("view", view == shown ? "shown" : "hidden")};
        PageSpots::addPoints(fields, view, &*read.value);
        auto links = PageSpots::pointList("links", view, view == shown ? &*listed.value : &*none.value);
        ASSERT_TRUE(links);
        fields.push_back(std::move(*links));
        PageSpots::tell(view, "spots", std::move(fields));
    }
    std::string written;
    testsupport::runLoopFor(200ms);
    EXPECT_TRUE(linesIn(ends[0], written).empty()) << "nothing before the window is shown\n" << written;

    gtk_window_present(window);
    ASSERT_TRUE(testsupport::runLoopUntil([&] { return !linesIn(ends[0], written).empty(); }, 10s));
    testsupport::runLoopFor(300ms);
    auto got = linesIn(ends[0], written);
    ASSERT_EQ(got.size(), 1u) << "the hidden view's places wait for it\n" << written;
    EXPECT_EQ(got[0]["view"], "shown");
    const auto link = widgets::windowPointOf(shown, 7, 3.4);
    ASSERT_TRUE(link);
    EXPECT_EQ(got[0]["link"], std::to_string(std::lround(link->first)) + "," + std::to_string(std::lround(link->second)));
    EXPECT_GE(link->first, 37) << "the view's own place in the window is added";
    const auto tenth = widgets::windowPointOf(shown, 0, 20);
    ASSERT_TRUE(tenth);
    EXPECT_EQ(got[0]["links"], "V-9=" + got[0]["link"] + " V-10=" + std::to_string(std::lround(tenth->first)) + "," +
                                   std::to_string(std::lround(tenth->second)));

    gtk_widget_set_visible(hidden, TRUE);
    ASSERT_TRUE(testsupport::runLoopUntil([&] { return linesIn(ends[0], written).size() >= 2; }, 10s)) << written;
    got = linesIn(ends[0], written);
    EXPECT_EQ(got[1]["view"], "hidden");
    EXPECT_FALSE(got[1]["link"].empty());
    EXPECT_EQ(got[1]["links"], "") << "no named place in view";

    WidgetReport::install(nullptr);
    StatusReport::setDescriptor(-1);
    gtk_window_destroy(window);
    for (int end : ends) close(end);
}

}  // namespace
}  // namespace platform
