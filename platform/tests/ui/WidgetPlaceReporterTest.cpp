// The reporter of a screen's named widgets in a real GTK window: the line is written once the
// screen stands still, with each named widget's centre in the window; without a reporter a
// screen's description is never asked for. Run under `xvfb-run -a`; skips without a display.
#include "platform/testing/MainContextLoop.h"
#include "platform/testing/WidgetPlaceReporter.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtest/gtest.h>
#include <adwaita.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

class WidgetPlaceReporterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = testsupport::prepareWindowTestDisplay(); }

    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        StatusReport::setDescriptor(ends[1]);
        testsupport::WidgetPlaceReporter::installInProcess();
        window = GTK_WINDOW(gtk_window_new());
        gtk_window_set_default_size(window, 300, 200);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
        first = gtk_button_new_with_label("First");
        second = gtk_button_new_with_label("Second");
        gtk_box_append(GTK_BOX(box), first);
        gtk_box_append(GTK_BOX(box), second);
        gtk_window_set_child(window, box);
        root = box;
    }

    void TearDown() override {
        WidgetReport::install(nullptr);
        StatusReport::setDescriptor(-1);
        if (window) gtk_window_destroy(window);
        for (int end : ends) {
            if (end >= 0) close(end);
        }
    }

    /// The lines written so far, read back.
    std::vector<StatusReport::Line> lines() {
        char buffer[4096];
        for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) written.append(buffer, count);
        std::vector<StatusReport::Line> parsed;
        for (std::size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos; start = end + 1) {
            if (auto line = StatusReport::parseLine(written.substr(start, end - start))) parsed.push_back(*line);
        }
        return parsed;
    }

    bool waitForLines(std::size_t count) {
        return testsupport::runLoopUntil([&] { return lines().size() >= count; }, 10s);
    }

    /// Runs frames for a while, for what must not come.
    void runFrames() {
        testsupport::runLoopFor(300ms);
    }

    static bool sDisplay;
    int ends[2] = {-1, -1};
    std::string written;
    GtkWindow* window = nullptr;
    GtkWidget* root = nullptr;
    GtkWidget* first = nullptr;
    GtkWidget* second = nullptr;
};
bool WidgetPlaceReporterTest::sDisplay = false;

TEST_F(WidgetPlaceReporterTest, TheLineGivesEachNamedWidgetsCentreOnceAndOnlyOnce) {
    int asked = 0;
    WidgetReport::watch(root, "probe", [&]() -> std::optional<WidgetReport::Fields> {
        ++asked;
        return WidgetReport::Fields{WidgetReport::value("state", "ready a b"), WidgetReport::widget("first", first),
                                    WidgetReport::widget("second", second), WidgetReport::point("corner", second, 0, 0)};
    });
    gtk_window_present(window);
    ASSERT_TRUE(waitForLines(1)) << written;
    runFrames();
    const auto got = lines();
    ASSERT_EQ(got.size(), 1u) << written;
    EXPECT_EQ(got[0].event, "probe");
    EXPECT_EQ(got[0]["state"], "ready a b");
    EXPECT_EQ(got[0]["first"], widgets::windowPointText(first));
    EXPECT_EQ(got[0]["second"], widgets::windowPointText(second));
    EXPECT_FALSE(got[0]["first"].empty());
    EXPECT_NE(got[0]["first"], got[0]["second"]);
    const auto corner = widgets::windowPointOf(second, 0, 0);
    ASSERT_TRUE(corner);
    EXPECT_EQ(got[0]["corner"], std::to_string(std::lround(corner->first)) + "," +
                                    std::to_string(std::lround(corner->second)));
    const int askedAfterLine = asked;
    runFrames();
    EXPECT_EQ(asked, askedAfterLine) << "a screen told once is asked no more";
}

TEST_F(WidgetPlaceReporterTest, ANewerWatchOfTheSameEventTakesThePlaceOfOneNotYetWritten) {
    const auto says = [](std::string text) {
        return [text]() -> std::optional<WidgetReport::Fields> { return WidgetReport::Fields{WidgetReport::value("says", text)}; };
    };
    WidgetReport::watch(root, "probe", says("stale"));
    WidgetReport::watch(root, "probe", says("fresh"));
    WidgetReport::watch(root, "other", says("own"));
    gtk_window_present(window);
    ASSERT_TRUE(waitForLines(2)) << written;
    runFrames();
    auto got = lines();
    ASSERT_EQ(got.size(), 2u) << "one line for the two watches of one event\n" << written;
    EXPECT_EQ(got[0]["says"] + got[1]["says"], got[0].event == "probe" ? "freshown" : "ownfresh");
    // Once written, the same watch again is a line of its own.
    WidgetReport::watch(root, "probe", says("fresh"));
    ASSERT_TRUE(waitForLines(3)) << written;
    EXPECT_EQ(lines()[2]["says"], "fresh");
}

// A screen that asks again at each of its refreshes (a bar synced on every change around it)
// is told once its line has stood still long enough, even while it keeps asking.
TEST_F(WidgetPlaceReporterTest, AScreenThatAsksAgainEveryFrameIsStillToldOnceItsLineStandsStill) {
    const guint asking = gtk_widget_add_tick_callback(
        GTK_WIDGET(root),
        +[](GtkWidget* widget, GdkFrameClock*, gpointer) -> gboolean {
            WidgetReport::watch(widget, "busy", []() -> std::optional<WidgetReport::Fields> {
                return WidgetReport::Fields{WidgetReport::value("says", "steady")};
            }, {.stillFrames = 3});
            return G_SOURCE_CONTINUE;
        },
        nullptr, nullptr);
    gtk_window_present(window);
    const bool told = waitForLines(1);
    gtk_widget_remove_tick_callback(GTK_WIDGET(root), asking);
    ASSERT_TRUE(told) << "no line while the screen kept asking\n" << written;
    EXPECT_EQ(lines()[0]["says"], "steady");
}

TEST_F(WidgetPlaceReporterTest, EveryChangeIsWrittenOnceItStandsStillAndNeverTwice) {
    std::string state = "one";
    const auto watch = [&] {
        WidgetReport::watch(
            root, "probe",
            [&]() -> std::optional<WidgetReport::Fields> {
                if (state.empty()) return std::nullopt;  // the screen cannot tell yet
                return WidgetReport::Fields{WidgetReport::value("state", state), WidgetReport::widget("first", first)};
            },
            {.stillFrames = 2, .everyChange = true});
    };
    watch();
    gtk_window_present(window);
    ASSERT_TRUE(waitForLines(1)) << written;
    runFrames();
    EXPECT_EQ(lines().size(), 1u) << "an unchanged line is not written again\n" << written;
    state.clear();
    runFrames();
    state = "two";
    ASSERT_TRUE(waitForLines(2)) << written;
    state = "one";
    ASSERT_TRUE(waitForLines(3)) << written;
    // A screen that could not tell for a while and shows the same again is told anew.
    state.clear();
    runFrames();
    state = "one";
    ASSERT_TRUE(waitForLines(4)) << written;
    const auto got = lines();
    ASSERT_EQ(got.size(), 4u) << written;
    EXPECT_EQ(got[1]["state"], "two");
    EXPECT_EQ(got[2]["state"], "one");
    EXPECT_EQ(got[3]["state"], "one");
    // Watched again, the screen is told anew, and only once.
    watch();
    ASSERT_TRUE(waitForLines(5)) << written;
    runFrames();
    EXPECT_EQ(lines().size(), 5u) << written;
    EXPECT_EQ(lines()[4]["state"], "one");
}

TEST_F(WidgetPlaceReporterTest, AnUndrawnWidgetIsAnEmptyPlaceOrHoldsTheLineBack) {
    gtk_widget_set_visible(second, FALSE);
    // Shown but given no height: nothing there to click either.
    GtkWidget* flat = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_box_append(GTK_BOX(root), flat);
    WidgetReport::watch(root, "loose", [&]() -> std::optional<WidgetReport::Fields> {
        return WidgetReport::Fields{WidgetReport::widget("second", second), WidgetReport::widget("flat", flat)};
    });
    WidgetReport::watch(
        root, "strict",
        [&]() -> std::optional<WidgetReport::Fields> {
            return WidgetReport::Fields{WidgetReport::widget("second", second)};
        },
        {.allDrawn = true});
    gtk_window_present(window);
    ASSERT_TRUE(waitForLines(1)) << written;
    runFrames();
    auto got = lines();
    ASSERT_EQ(got.size(), 1u) << written;
    EXPECT_EQ(got[0].event, "loose");
    EXPECT_EQ(got[0]["second"], "");
    EXPECT_TRUE(gtk_widget_get_mapped(flat));
    EXPECT_EQ(got[0]["flat"], "");
    gtk_widget_set_visible(second, TRUE);
    ASSERT_TRUE(waitForLines(2)) << written;
    got = lines();
    EXPECT_EQ(got[1].event, "strict");
    EXPECT_EQ(got[1]["second"], widgets::windowPointText(second));
    EXPECT_FALSE(got[1]["second"].empty());
}

// A page of a carousel is told only while the carousel rests on it: a neighbour waiting beside
// the page shown (a chapter page before its turn) is not where a click would find it.
TEST_F(WidgetPlaceReporterTest, ACarouselsNeighbourIsToldOnlyOnceTheCarouselRestsOnIt) {
    adw_init();
    GtkWidget* carousel = GTK_WIDGET(adw_carousel_new());
    gtk_widget_set_vexpand(carousel, TRUE);
    GtkWidget* shown = gtk_button_new_with_label("Shown");
    GtkWidget* neighbour = gtk_button_new_with_label("Neighbour");
    for (GtkWidget* page : {shown, neighbour}) {
        gtk_widget_set_hexpand(page, TRUE);
        adw_carousel_append(ADW_CAROUSEL(carousel), page);
    }
    gtk_box_append(GTK_BOX(root), carousel);
    gtk_window_present(window);
    ASSERT_TRUE(testsupport::runLoopUntil([&] { return gtk_widget_get_mapped(neighbour) && gtk_widget_get_width(neighbour) > 0; }, 10s));
    WidgetReport::watch(neighbour, "neighbour", [&]() -> std::optional<WidgetReport::Fields> {
        return WidgetReport::Fields{WidgetReport::widget("button", neighbour)};
    }, {.allDrawn = true});
    runFrames();
    EXPECT_TRUE(lines().empty()) << "told beside the page shown: " << written;
    adw_carousel_scroll_to(ADW_CAROUSEL(carousel), neighbour, FALSE);
    ASSERT_TRUE(waitForLines(1)) << written;
    const auto got = lines();
    EXPECT_EQ(got[0]["button"], widgets::windowPointText(neighbour));
    const auto at = widgets::windowPointOf(neighbour, 0, 0);
    ASSERT_TRUE(at);
    EXPECT_GE(at->first, 0) << "drawn in the window";
}

// A frame's tick comes before its layout: a screen told, or shown again, in the same turn as a
// change that moves it (a bar above it hidden as it comes back) is written where it is drawn
// after that change, not where the layout before put it, even when told to write at once.
TEST_F(WidgetPlaceReporterTest, AWidgetMovedInTheTurnItIsToldIsWrittenWhereItIsDrawnAfterTheMove) {
    gtk_window_present(window);
    ASSERT_TRUE(testsupport::runLoopUntil([&] { return gtk_widget_get_mapped(second) && gtk_widget_get_width(second) > 0; }, 10s));
    runFrames();
    const std::string before = widgets::windowPointText(second);
    gtk_widget_set_visible(first, FALSE);
    WidgetReport::watch(root, "moved", [&]() -> std::optional<WidgetReport::Fields> {
        return WidgetReport::Fields{WidgetReport::widget("second", second)};
    }, {.stillFrames = 1, .allDrawn = true});
    ASSERT_TRUE(waitForLines(1)) << written;
    runFrames();
    const auto got = lines();
    ASSERT_EQ(got.size(), 1u) << written;
    EXPECT_EQ(got[0]["second"], widgets::windowPointText(second));
    EXPECT_NE(got[0]["second"], before) << "the button moved up into the hidden one's place";
}

// A screen told at each of its layouts (a page placing its panes) is measured then, and each
// layout that changes its line is a line of its own, even when a later one in the same frame
// changes it back; a layout that changes nothing is none.
TEST_F(WidgetPlaceReporterTest, EachLayoutThatChangesTheLineIsWrittenAtOnce) {
    GtkWidget* fixed = gtk_fixed_new();
    GtkWidget* placed = gtk_label_new("placed");
    gtk_widget_set_size_request(placed, 50, 40);
    gtk_fixed_put(GTK_FIXED(fixed), placed, 20, 30);
    gtk_widget_set_size_request(fixed, 100, 100);
    gtk_box_append(GTK_BOX(root), fixed);
    gtk_window_present(window);
    ASSERT_TRUE(testsupport::runLoopUntil([&] { return gtk_widget_get_mapped(placed) && gtk_widget_get_width(placed) > 0; }, 10s));
    std::string state = "one";
    const auto layout = [&](void* laidOutRoot) {
        WidgetReport::laidOut(laidOutRoot, "layout", [&]() -> std::optional<WidgetReport::Fields> {
            return WidgetReport::Fields{WidgetReport::value("state", state), WidgetReport::point("origin", fixed, 0, 0),
                                        WidgetReport::box("placed", placed)};
        });
    };
    // Written as told, without a frame in between.
    layout(fixed);
    layout(fixed);
    state = "two";
    layout(fixed);
    state = "one";
    layout(fixed);
    layout(fixed);
    // Another root's line is its own.
    layout(root);
    auto got = lines();
    ASSERT_EQ(got.size(), 4u) << written;
    EXPECT_EQ(got[0]["state"] + got[1]["state"] + got[2]["state"] + got[3]["state"], "onetwooneone");
    EXPECT_EQ(got[0]["placed"], "20,30,50,40") << "where its parent placed it";
    const auto origin = widgets::windowPointOf(fixed, 0, 0);
    ASSERT_TRUE(origin);
    EXPECT_EQ(got[0]["origin"], std::to_string(std::lround(origin->first)) + "," + std::to_string(std::lround(origin->second)));
    EXPECT_GT(origin->second, 0) << "below the buttons";

    // A child its parent leaves out has no place.
    gtk_widget_set_child_visible(placed, FALSE);
    layout(fixed);
    got = lines();
    ASSERT_EQ(got.size(), 5u) << written;
    EXPECT_EQ(got[4]["placed"], "");
    EXPECT_EQ(got[4]["state"], "one");
}

TEST_F(WidgetPlaceReporterTest, WithoutAReporterOrWithReportsOffTheScreenIsNeverAsked) {
    for (bool reporter : {false, true}) {
        if (reporter) {
            StatusReport::setDescriptor(-1);
        } else {
            WidgetReport::install(nullptr);
        }
        EXPECT_EQ(WidgetReport::installed(), reporter);
        int asked = 0;
        const auto describe = [&]() -> std::optional<WidgetReport::Fields> {
            ++asked;
            return WidgetReport::Fields{WidgetReport::widget("first", first)};
        };
        WidgetReport::watch(root, "probe", describe);
        gtk_window_present(window);
        WidgetReport::laidOut(root, "layout", describe);
        runFrames();
        EXPECT_EQ(asked, 0) << (reporter ? "reports off" : "no reporter");
        testsupport::WidgetPlaceReporter::installInProcess();
    }
    EXPECT_TRUE(lines().empty()) << written;
}

}  // namespace
}  // namespace platform
