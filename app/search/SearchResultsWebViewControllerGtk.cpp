// The GTK part of the results screen: the count and progress line with its spinner above the
// results page, and the book index beside the page.

#include "search/SearchResultsWebViewController.h"

#include "search/SearchInfo.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <string>

namespace app {

// Builds the widgets of the results screen once, on the first request for them, and from then on
// copies the screen's state into them. The record here holds the widgets and is owned by the
// screen; it points back only weakly, so neither keeps the other alive. State flows one way
// through updateNative, while row taps and index scrolling come back through signal handlers that
// first lock the screen. The place and row queries measure the laid out widgets, and reports that
// depend on layout wait for a painted frame.
struct SearchResultsWebViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* count = nullptr;
    GtkWidget* progress = nullptr;
    GtkWidget* spinner = nullptr;
    GtkWidget* indexScroller = nullptr;
    GtkWidget* index = nullptr;
    std::int64_t rowsShown = 0;
    std::weak_ptr<platform::Screen> owner;

    // The reference on root is given up last: it keeps the scroller and the list alive while their
    // handlers are removed.
    ~Native() {
        // The widgets may outlive this record in a window: their handlers must not reach it.
        if (indexScroller) {
            g_signal_handlers_disconnect_by_data(
                gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(indexScroller)), this);
        }
        if (index) g_signal_handlers_disconnect_by_data(index, this);
        if (root) g_object_unref(root);
    }

    // Index rows are only ever appended, in the order of the book index, so a row's position is
    // the number rowSelected expects. Once the screen is gone the lock yields null and the tap
    // does nothing.
    static void onRowActivated(GtkListBox*, GtkListBoxRow* row, gpointer data) {
        auto* native = static_cast<Native*>(data);
        auto screen = std::dynamic_pointer_cast<SearchResultsWebViewController>(native->owner.lock());
        if (screen) screen->rowSelected(gtk_list_box_row_get_index(row));
    }

    static void onIndexScrolled(GtkAdjustment*, gpointer data) {
        auto* native = static_cast<Native*>(data);
        auto screen = std::dynamic_pointer_cast<SearchResultsWebViewController>(native->owner.lock());
        if (screen) screen->reportShown("search-index-scrolled");
    }

    /// The number of the last index row wholly inside the index's visible area; -1 for none.
    /// Rows are placed in the list's own coordinates; the visible part is the adjustment's
    /// range, which is already up to date while a scroll is handled.
    int lastVisibleRow() const {
        GtkAdjustment* adjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(indexScroller));
        const double top = gtk_adjustment_get_value(adjustment);
        const double page = gtk_adjustment_get_page_size(adjustment);
        // Before the first layout the page size can be 0; the scroller's own height then stands in
        // for it.
        const double bottom = top + (page > 0 ? page : gtk_widget_get_height(indexScroller));
        int last = -1;
        for (int i = 0;; ++i) {
            GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(index), i);
            if (!row) break;
            graphene_rect_t bounds;
            if (!gtk_widget_compute_bounds(GTK_WIDGET(row), index, &bounds)) continue;
            const double rowTop = graphene_rect_get_y(&bounds);
            // Half a point of tolerance on both edges absorbs fractional positions. With rows
            // exactly 30 high, top 60 and page 90, bottom is 150: row 4 spans 120 to 150 and
            // counts, row 5 ends at 180 and does not, so the result is 4.
            if (rowTop + 0.5 >= top && rowTop + graphene_rect_get_height(&bounds) <= bottom + 0.5) last = i;
        }
        return last;
    }
};

// Gives null until GTK is initialized, so the code below checks for a WebKit view before it uses
// one.
std::unique_ptr<platform::WebView> SearchResultsWebViewController::makeNativeWebView() {
    if (!gtk_is_initialized()) return nullptr;
    return std::make_unique<platform::WebKitWebView>();
}

void* SearchResultsWebViewController::nativeContentWidget() {
    // Later calls return the same widget tree. The page is placed only while the tree is built, so
    // the web view has to exist before the first call.
    if (mNative) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    auto native = std::make_shared<Native>();
    // Needs a screen already held by a shared_ptr; otherwise the owner stays empty and the
    // handlers do nothing.
    native->owner = weak_from_this();
    native->root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // Takes over the floating reference, so the tree survives being taken out of a window. The
    // record's destructor gives it back.
    g_object_ref_sink(native->root);
    gtk_widget_set_hexpand(native->root, TRUE);
    gtk_widget_set_vexpand(native->root, TRUE);

    GtkWidget* line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_widget_set_margin_start(line, 12);
    gtk_widget_set_margin_end(line, 12);
    gtk_widget_set_margin_top(line, 6);
    gtk_widget_set_margin_bottom(line, 6);
    native->count = gtk_label_new("");
    native->progress = gtk_label_new("");
    native->spinner = gtk_spinner_new();
    gtk_widget_set_hexpand(native->progress, TRUE);
    gtk_label_set_xalign(GTK_LABEL(native->progress), 0);
    // The stop at the hit limit is a sentence: it wraps in a narrow window.
    gtk_label_set_wrap(GTK_LABEL(native->progress), TRUE);
    gtk_box_append(GTK_BOX(line), native->count);
    gtk_box_append(GTK_BOX(line), native->progress);
    gtk_box_append(GTK_BOX(line), native->spinner);
    gtk_box_append(GTK_BOX(native->root), line);

    GtkWidget* body = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_vexpand(body, TRUE);
    if (auto* engine = dynamic_cast<platform::WebKitWebView*>(mWebView.get())) {
        GtkWidget* page = platform::widgetOf(*engine);
        gtk_widget_set_hexpand(page, TRUE);
        gtk_widget_set_vexpand(page, TRUE);
        gtk_box_append(GTK_BOX(body), page);
    }
    native->index = gtk_list_box_new();
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(native->index), GTK_SELECTION_NONE);
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(native->index), TRUE);
    // The raw pointer stays valid when the shared_ptr is moved into mNative below: the move
    // changes the holder, not the record's address.
    g_signal_connect(native->index, "row-activated", G_CALLBACK(Native::onRowActivated), native.get());
    native->indexScroller = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(native->indexScroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(native->indexScroller), native->index);
    // As tall as its rows up to the space it is given, never taller: a minimum height would
    // make the window grow past the screen, and the rows below it could not be scrolled to.
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(native->indexScroller), TRUE);
    g_signal_connect(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(native->indexScroller)), "value-changed",
                     G_CALLBACK(Native::onIndexScrolled), native.get());
    // Keeps a short index at the top of the body instead of stretching it to the page's height.
    gtk_widget_set_valign(native->indexScroller, GTK_ALIGN_START);
    gtk_widget_set_visible(native->indexScroller, FALSE);
    gtk_box_append(GTK_BOX(body), native->indexScroller);
    gtk_box_append(GTK_BOX(native->root), body);

    // Titles are measured in the label font the index rows use.
    measureTitle = [](const common::String& title) {
        // The probe never enters a window, so its floating reference is sunk here and dropped
        // after measuring, which destroys it. A natural width of 40 gives 56.
        GtkWidget* probe = gtk_label_new(title.toUtf8().c_str());
        g_object_ref_sink(probe);
        int minimum = 0;
        int natural = 0;
        gtk_widget_measure(probe, GTK_ORIENTATION_HORIZONTAL, -1, &minimum, &natural, nullptr, nullptr);
        g_object_unref(probe);
        return static_cast<double>(natural) + 16;
    };
    mNative = std::move(native);
    // Must follow the assignment of mNative, without which it returns at once. It fills in texts
    // and rows gathered before the widgets existed.
    updateNative();
    return mNative->root;
}

double SearchResultsWebViewController::nativeViewHeight() const {
    if (!mNative) return 0;
    const int height = gtk_widget_get_height(mNative->root);
    // Not laid out yet: the index may take the window's usual height.
    return height > 0 ? height : 700;
}

std::string SearchResultsWebViewController::nativePagePlace() const {
    auto* engine = dynamic_cast<platform::WebKitWebView*>(mWebView.get());
    if (!mNative || !engine) return "";
    GtkWidget* page = platform::widgetOf(*engine);
    graphene_point_t origin = GRAPHENE_POINT_INIT(60, 24);
    graphene_point_t point;
    if (!gtk_widget_compute_point(page, GTK_WIDGET(gtk_widget_get_root(page)), &origin, &point)) return "";
    return std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
}

void SearchResultsWebViewController::updateNative() {
    if (!mNative) return;
    gtk_label_set_text(GTK_LABEL(mNative->count), mCountText.toUtf8().c_str());
    gtk_label_set_text(GTK_LABEL(mNative->progress), mProgressText.toUtf8().c_str());
    gtk_spinner_set_spinning(GTK_SPINNER(mNative->spinner), mActivityShown);
    gtk_widget_set_visible(mNative->spinner, mActivityShown);
    // Adds only the rows not yet drawn: with 3 shown and 5 in the index, rows 3 and 4 are
    // appended. A row already drawn is not touched again, so a later change to its title would not
    // appear.
    for (; mNative->rowsShown < numberOfRows(); ++mNative->rowsShown) {
        GtkWidget* label = gtk_label_new(titleForRow(mNative->rowsShown).toUtf8().c_str());
        gtk_widget_set_size_request(label, -1, static_cast<int>(IndexRowHeight));
        gtk_list_box_append(GTK_LIST_BOX(mNative->index), label);
    }
    gtk_widget_set_visible(mNative->indexScroller, mIndexShown);
    if (mIndexShown) {
        gtk_widget_set_size_request(mNative->indexScroller, static_cast<int>(mIndexWidth), -1);
        // The height is a cap, not a request, and fractions are cut off. A computed height of 0,
        // possible in a very low window, becomes 1.
        gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(mNative->indexScroller),
                                                   std::max(1, static_cast<int>(mIndexHeight)));
    }
}

void SearchResultsWebViewController::nativeFocusHit() {
    auto* engine = dynamic_cast<platform::WebKitWebView*>(mWebView.get());
    if (!mNative || !engine) return;
    GtkWidget* page = platform::widgetOf(*engine);
    // Link numbers start at 1, so a selectedIndex of 0 leads to the first hit and 7 leads to
    // "R-7".
    const std::int64_t hit = std::max<std::int64_t>(searchInfo->selectedIndex, 1);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // Once the page stands in the window again: the window's keyboard to the page, the page's to
    // the hit's link (brought into view if it is not).
    platform::widgets::afterFrames(page, 1, [weak, page, hit] {
        auto screen = std::dynamic_pointer_cast<SearchResultsWebViewController>(weak.lock());
        // The page is held as a raw pointer, so it is touched only after the screen and its web
        // view are found to be still there.
        if (!screen || !screen->mWebView) return;
        gtk_widget_grab_focus(page);
        const common::String script = u"(function () { var a = document.querySelector('div > a[href=\"R-" +
                                      common::String::number(hit) + u"\"]'); if (!a) return ''; a.focus(); return a.getAttribute('href'); })()";
        // The answer arrives later, so the screen is locked anew. The focus is set whether or not
        // reporting is enabled; only the report depends on that.
        screen->mWebView->evaluateScript(script, [weak](const platform::ScriptResult& result) {
            auto shown = std::dynamic_pointer_cast<SearchResultsWebViewController>(weak.lock());
            if (!shown || !platform::StatusReport::enabled()) return;
            std::string focused = result.json ? result.json->toUtf8() : std::string();
            // The script's string comes back as JSON with its quotes: "R-7" in quotes has 5
            // characters, and the 3 between them are kept. The size check keeps an absent result
            // from being cut.
            if (focused.size() >= 2 && focused.front() == '"') focused = focused.substr(1, focused.size() - 2);
            platform::StatusReport::report("search-returned", {{"query", shown->searchInfo->searchString().toUtf8()},
                                                               {"count", std::to_string(shown->searchInfo->getResultCount())},
                                                               {"entries", std::to_string(shown->searchInfo->entryCount())},
                                                               {"focused", focused}});
        });
    });
}

std::string SearchResultsWebViewController::nativeIndexPlace() const {
    if (!mNative || !gtk_widget_get_visible(mNative->indexScroller)) return "";
    GtkWidget* root = GTK_WIDGET(gtk_widget_get_root(mNative->indexScroller));
    graphene_rect_t bounds;
    if (!root || !gtk_widget_compute_bounds(mNative->indexScroller, root, &bounds)) return "";
    const auto number = [](float value) { return std::to_string(static_cast<int>(value)); };
    return number(graphene_rect_get_x(&bounds)) + "," + number(graphene_rect_get_y(&bounds)) + "," +
           number(graphene_rect_get_width(&bounds)) + "," + number(graphene_rect_get_height(&bounds)) + "," +
           std::to_string(gtk_widget_get_height(root));
}

namespace {

// Belongs to its signal connection, whose destroy callback deletes it, also when the clock goes
// away before a frame is painted.
struct PendingReport {
    std::function<void()> report;
    gulong handler = 0;
};

void reportAfterPaint(GdkFrameClock* clock, gpointer data) {
    auto* pending = static_cast<PendingReport*>(data);
    // Copied out first, because disconnecting gives up the record that holds it. Disconnecting
    // before the call makes the report run for one frame only.
    const auto report = pending->report;
    g_signal_handler_disconnect(clock, pending->handler);  // frees the record
    report();
}

}  // namespace

// The event text is kept as a pointer until the frame is painted, so it must live that long, as a
// string literal does.
void SearchResultsWebViewController::reportShownWhenDrawn(const char* event) {
    GtkWidget* widget = mNative ? mNative->root : nullptr;
    // An unmapped widget gets no frame to wait for, so it is treated like a missing clock and
    // reported at once.
    GdkFrameClock* clock = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_frame_clock(widget) : nullptr;
    if (!clock) {
        reportShown(event);
        return;
    }
    // The frame's after-paint phase follows its layout: the index has its place by then.
    auto* pending = new PendingReport{[weak = weak_from_this(), event] {
        if (auto screen = std::dynamic_pointer_cast<SearchResultsWebViewController>(weak.lock())) screen->reportShown(event);
    }};
    pending->handler = g_signal_connect_data(
        clock, "after-paint", G_CALLBACK(reportAfterPaint), pending,
        +[](gpointer held, GClosure*) { delete static_cast<PendingReport*>(held); }, GConnectFlags(0));
    // Asks for a frame: in an idle window none might come, and the report would stay pending.
    gtk_widget_queue_draw(widget);
}

std::int64_t SearchResultsWebViewController::nativeLastVisibleRow() const {
    return mNative && gtk_widget_get_visible(mNative->indexScroller) ? mNative->lastVisibleRow() : -1;
}

}  // namespace app
