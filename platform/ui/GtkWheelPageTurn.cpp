#include "platform/ui/GtkWheelPageTurn.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/WheelPageTurn.h"

#include <adwaita.h>
#include <gtk/gtk.h>

#include <string>
#include <utility>

namespace platform {

namespace {

struct WheelTurnState {
    WheelPageTurn rule;
    std::function<void(bool next)> turn;
    /// The test build's word that the gesture has ended (the wheel rested a pause long).
    guint rest = 0;
    ~WheelTurnState() {
        if (rest != 0) g_source_remove(rest);
    }
};

void reportRestLater(WheelTurnState& state) {
    if (!StatusReport::enabled()) return;
    if (state.rest != 0) g_source_remove(state.rest);
    state.rest = g_timeout_add_once(static_cast<guint>(WheelPageTurn::GesturePauseMilliseconds),
                                    +[](gpointer data) {
                                        static_cast<WheelTurnState*>(data)->rest = 0;
                                        StatusReport::report("wheel-rest", {});
                                    },
                                    &state);
}

gboolean wheelScrolled(GtkEventControllerScroll* controller, double, double dy, gpointer data) {
    // A touchpad scrolls smoothly: its swipes are the carousel's.
    if (gtk_event_controller_scroll_get_unit(controller) != GDK_SCROLL_UNIT_WHEEL) return FALSE;
    auto* state = static_cast<WheelTurnState*>(data);
    const auto now = static_cast<std::int64_t>(gtk_event_controller_get_current_event_time(GTK_EVENT_CONTROLLER(controller)));
    const auto next = state->rule.pull(dy, now);
    StatusReport::report("wheel-turn", {{"notches", std::to_string(static_cast<int>(dy))},
                                        {"turn", next ? (*next ? "next" : "previous") : "none"}});
    reportRestLater(*state);
    if (next && state->turn) {
        // When idle, not inside the carousel's own event: the turn rebuilds its pages.
        auto* task = new std::function<void()>([turn = state->turn, forward = *next] { turn(forward); });
        g_idle_add_full(
            G_PRIORITY_DEFAULT_IDLE,
            +[](gpointer pending) -> gboolean {
                (*static_cast<std::function<void()>*>(pending))();
                return G_SOURCE_REMOVE;
            },
            task, +[](gpointer pending) { delete static_cast<std::function<void()>*>(pending); });
    }
    return TRUE;
}

}  // namespace

void attachWheelPageTurn(void* carousel, std::function<void(bool next)> turn) {
    auto* widget = static_cast<GtkWidget*>(carousel);
    adw_carousel_set_allow_scroll_wheel(ADW_CAROUSEL(widget), FALSE);
    // After the page: only the notches its web view did not scroll with reach the carousel.
    GtkEventController* wheel = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
    gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_BUBBLE);
    auto* state = new WheelTurnState{{}, std::move(turn)};
    g_signal_connect_data(wheel, "scroll", G_CALLBACK(wheelScrolled), state,
                          +[](gpointer data, GClosure*) { delete static_cast<WheelTurnState*>(data); }, G_CONNECT_DEFAULT);
    gtk_widget_add_controller(widget, wheel);
}

}  // namespace platform
