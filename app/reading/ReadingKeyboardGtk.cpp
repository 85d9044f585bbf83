// The GTK part of the reading screen's keyboard owner: where the window's focus is, the page's
// web view given the keyboard, and the watches that give it back once that view is drawn and
// whenever the window becomes active again.

#include "reading/ReadingKeyboard.h"

#include "reading/ReadingPaneFocus.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <optional>

namespace app {

struct ReadingKeyboard::State {
    ReadingKeyboard* owner = nullptr;
    /// The window watched (not owned; the watch goes with it).
    GtkWidget* window = nullptr;
    bool watching = false;
    /// The page's web view that waits to be drawn (compared only, never used).
    const void* awaitsDrawn = nullptr;
    ReadingPaneFocus panes;
    /// The app itself is giving a page's text the keyboard.
    bool granting = false;
};

namespace {

using WeakState = std::weak_ptr<ReadingKeyboard::State>;

/// Connects `signal` of `instance` to `callback`, which gets a weak hold on the owner's state
/// (kept by the signal): once the owner is gone, nothing runs.
void connectWeak(gpointer instance, const char* signal, GCallback callback, const WeakState& state) {
    g_signal_connect_data(instance, signal, callback, new WeakState(state),
                          +[](gpointer data, GClosure*) { delete static_cast<WeakState*>(data); }, G_CONNECT_DEFAULT);
}

bool inside(GtkWidget* widget, GtkWidget* container) {
    return widget && container && (widget == container || gtk_widget_is_ancestor(widget, container));
}

}  // namespace

ReadingKeyboard::ReadingKeyboard(Host host) : mHost(std::move(host)), mState(std::make_shared<State>()) {
    mState->owner = this;
}

ReadingKeyboard::~ReadingKeyboard() = default;

ReadingKeyboard::Facts ReadingKeyboard::facts() const {
    Facts facts;
    auto* view = static_cast<GtkWidget*>(pageText());
    facts.pageText = view != nullptr;
    facts.comingPage = !view && mHost.comingPageText && mHost.comingPageText();
    facts.pageDrawn = view && gtk_widget_get_mapped(view);
    facts.covered = mHost.covered && mHost.covered();
    GtkRoot* root = view ? gtk_widget_get_root(view) : nullptr;
    if (!root && mState->window) root = GTK_ROOT(mState->window);
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    facts.focusLost = !focus || !gtk_widget_get_mapped(focus) || gtk_widget_get_root(focus) != root;
    // A widget the engine keeps inside a web view is no place of the reader's.
    GtkWidget* engine = focus ? gtk_widget_get_ancestor(focus, WEBKIT_TYPE_WEB_VIEW) : nullptr;
    facts.focusLost = facts.focusLost || (engine && engine != focus);
    if (mHost.bars) {
        for (const Host::Bar& bar : mHost.bars()) {
            facts.barShown = facts.barShown || bar.shown;
            if (!inside(focus, static_cast<GtkWidget*>(bar.widget))) continue;
            facts.focusInBar = facts.focusInBar || bar.shown;
            facts.focusLeftABar = facts.focusLeftABar || !bar.shown;
        }
    }
    facts.focusLost = facts.focusLost || facts.focusLeftABar;
    facts.focusTyping = focus && !facts.focusLost &&
                        (GTK_IS_EDITABLE(focus) || GTK_IS_TEXT_VIEW(focus) || gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER));
    return facts;
}

void* ReadingKeyboard::pageText() const {
    const std::vector<void*> texts = mHost.pageTexts ? mHost.pageTexts() : std::vector<void*>{};
    return texts.empty() ? nullptr : texts[mState->panes.paneTakingBack(texts.size())];
}

ReadingKeyboard::Answer ReadingKeyboard::giveBack(Moment moment) {
    if (moment == Moment::PageShown) mState->panes.pageShown();
    Answer answer = decide(moment, facts());
    auto* view = static_cast<GtkWidget*>(pageText());
    if (answer == Answer::Later) awaitDrawn(view);
    if (answer == Answer::ToBar) {
        for (const Host::Bar& bar : mHost.bars()) {
            if (bar.shown) focusBar(bar.widget);
        }
    }
    if (answer == Answer::Given) {
        mState->awaitsDrawn = nullptr;
        if (!grant(view)) answer = Answer::Kept;
    }
    if (answer == Answer::Held) answer = holdForComingPage();
    report(moment, answer);
    return answer;
}

bool ReadingKeyboard::grant(void* view) {
    mState->granting = true;
    const bool granted = gtk_widget_grab_focus(GTK_WIDGET(view));
    mState->granting = false;
    return granted;
}

ReadingKeyboard::Answer ReadingKeyboard::holdForComingPage() {
    auto* coming = static_cast<GtkWidget*>(mHost.comingPageText());
    if (grant(coming)) return Answer::Held;
    // Not drawn yet: held once drawn (the answer then is asked again).
    if (gtk_widget_get_mapped(coming)) return Answer::NoPage;
    awaitDrawn(coming);
    return Answer::Later;
}

namespace {

/// The bar's first control takes the keyboard; whether one did.
bool focusFirstControl(GtkWidget* bar) { return gtk_widget_get_mapped(bar) && gtk_widget_child_focus(bar, GTK_DIR_TAB_FORWARD); }

}  // namespace

void ReadingKeyboard::focusBar(void* bar) {
    auto* widget = static_cast<GtkWidget*>(bar);
    if (!widget || focusFirstControl(widget)) return;
    // A bar that slides in draws its controls from a frame of its slide on (not the frame it is
    // shown in): the first of them takes the keyboard then. The wait goes with the bar and ends
    // with its slide, or as it closes again.
    gtk_widget_add_tick_callback(
        widget,
        +[](GtkWidget* shown, GdkFrameClock*, gpointer) -> gboolean {
            auto* revealer = GTK_IS_REVEALER(shown) ? GTK_REVEALER(shown) : nullptr;
            if ((revealer && !gtk_revealer_get_reveal_child(revealer)) || focusFirstControl(shown)) return G_SOURCE_REMOVE;
            return revealer && !gtk_revealer_get_child_revealed(revealer) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        nullptr, nullptr);
}

void ReadingKeyboard::awaitDrawn(void* view) {
    mState->awaitsDrawn = view;
    // Loaded before it is drawn (a page built as the screen over it goes, on a loaded machine):
    // a key pressed once it shows must still reach it.
    constexpr const char* kWatched = "kav-keyboard-awaits-drawn";
    if (!view || g_object_get_data(G_OBJECT(view), kWatched)) return;
    g_object_set_data(G_OBJECT(view), kWatched, GINT_TO_POINTER(1));
    connectWeak(view, "map", G_CALLBACK(+[](GtkWidget* drawn, gpointer data) {
                          auto state = static_cast<WeakState*>(data)->lock();
                          if (!state || state->awaitsDrawn != drawn) return;
                          state->awaitsDrawn = nullptr;
                          state->owner->giveBack(Moment::PageDrawn);
                      }),
                      mState);
}

void ReadingKeyboard::watchWindow(void* widget) {
    if (mState->watching || !widget) return;
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(widget));
    if (!root || !GTK_IS_WINDOW(root)) {
        // Not in a window yet: watched once it is drawn in one.
        constexpr const char* kWaits = "kav-keyboard-window-waits";
        if (g_object_get_data(G_OBJECT(widget), kWaits)) return;
        g_object_set_data(G_OBJECT(widget), kWaits, GINT_TO_POINTER(1));
        connectWeak(widget, "map", G_CALLBACK(+[](GtkWidget* drawn, gpointer data) {
                        if (auto state = static_cast<WeakState*>(data)->lock()) state->owner->watchWindow(drawn);
                    }),
                    mState);
        return;
    }
    mState->watching = true;
    mState->window = GTK_WIDGET(root);
    connectWeak(root, "notify::is-active", G_CALLBACK(+[](GtkWindow* window, GParamSpec*, gpointer data) {
                          auto state = static_cast<WeakState*>(data)->lock();
                          if (state && gtk_window_is_active(window)) state->owner->giveBack(Moment::WindowActive);
                      }),
                      mState);
    // A key pressed anywhere in the window shows where the keyboard is, as GTK does for the keys
    // its window sees: also those a page, the gesture keys or a bar takes first (Shift+F10, the
    // Menu key and F9 gave a bar or the drawer the keyboard, and no focus ring showed it).
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(+[](GtkEventControllerKey* controller, guint, guint, GdkModifierType,
                                                          gpointer) -> gboolean {
                         GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller));
                         GtkWidget* window = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(controller));
                         if (event && !gdk_key_event_is_modifier(event)) gtk_window_set_focus_visible(GTK_WINDOW(window), TRUE);
                         return FALSE;
                     }),
                     nullptr);
    gtk_widget_add_controller(GTK_WIDGET(root), keys);
    watchFocus(root);
    // The window outlives no reading screen it watches for long; a window gone ends the watch.
    g_object_weak_ref(G_OBJECT(root), +[](gpointer data, GObject*) {
        std::unique_ptr<WeakState> held(static_cast<WeakState*>(data));
        if (auto state = held->lock()) state->window = nullptr;
    }, new WeakState(mState));
}

namespace {

/// The input as the pane focus reads it; none for an event that is no press.
std::optional<ReadingPaneFocus::Input> inputOf(GdkEvent* event) {
    switch (ShortcutKeys::pressOf(event)) {
        case ShortcutKeys::Press::Tab: return ReadingPaneFocus::Input::Tab;
        case ShortcutKeys::Press::ShiftTab: return ReadingPaneFocus::Input::ShiftTab;
        case ShortcutKeys::Press::OtherKey: return ReadingPaneFocus::Input::OtherKey;
        case ShortcutKeys::Press::Pointer: return ReadingPaneFocus::Input::Pointer;
        case ShortcutKeys::Press::None: break;
    }
    return std::nullopt;
}

/// The script the pane's page (scripts/paneVerseKeys.js) runs for a keyboard that came in.
const char* entryScript(ReadingPaneFocus::Entry entry) {
    return entry == ReadingPaneFocus::Entry::FirstStop ? "window.kavKeyboardEntered && kavKeyboardEntered(true)"
                                                       : "window.kavKeyboardEntered && kavKeyboardEntered(false)";
}

}  // namespace

void ReadingKeyboard::watchFocus(void* window) {
    // The last input the window saw, before any widget takes it: the focus a Tab moves out of a
    // page comes later, once that page has given the key up.
    GtkEventController* inputs = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(inputs, GTK_PHASE_CAPTURE);
    connectWeak(inputs, "event", G_CALLBACK(+[](GtkEventControllerLegacy*, GdkEvent* event, gpointer data) -> gboolean {
                    const auto input = inputOf(event);
                    if (!input) return FALSE;
                    if (auto state = static_cast<WeakState*>(data)->lock()) state->panes.inputSeen(*input);
                    return FALSE;
                }),
                mState);
    gtk_widget_add_controller(GTK_WIDGET(window), inputs);
    connectWeak(window, "notify::focus-widget", G_CALLBACK(+[](GtkWindow* shown, GParamSpec*, gpointer data) {
                    auto state = static_cast<WeakState*>(data)->lock();
                    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(shown));
                    if (!state || !focus || !state->owner->mHost.pageTexts) return;
                    const std::vector<void*> texts = state->owner->mHost.pageTexts();
                    for (std::size_t pane = 0; pane < texts.size(); ++pane) {
                        if (texts[pane] != focus) continue;
                        const auto entry = state->panes.entered(pane, state->granting);
                        if (entry == ReadingPaneFocus::Entry::None) return;
                        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(focus), entryScript(entry), -1, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr);
                        return;
                    }
                }),
                mState);
}

void ReadingKeyboard::report(Moment moment, Answer answer) const {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::report("keyboard", {{"after", momentName(moment)}, {"answer", answerName(answer)}});
}

}  // namespace app
