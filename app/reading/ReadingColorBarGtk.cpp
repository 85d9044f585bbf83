// The GTK part of the reading screen's colour bar: a revealer under the page area holding one
// square button of each highlight colour, spread evenly, and the clear button last, each named
// by what it does and telling its key in its tooltip; the bar's keys, which act wherever the
// focus is while it shows; and a focus ring drawn in white on the bar's dark ground.

#include "reading/ReadingColorBar.h"

#include "screenkit/ReadingScreenViews.h"

#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct ReadingColorBar::Native {
    ReadingColorBar* owner = nullptr;
    GtkWidget* revealer = nullptr;
    GtkCssProvider* css = nullptr;
    std::vector<std::pair<std::string, GtkWidget*>> buttons;

    ~Native() {
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (revealer) g_object_unref(revealer);
    }

    /// Makes the choice; the test build hears which one a key or a click made.
    void choose(const std::string& choice) const {
        if (owner->choose(choice) != Outcome::None) platform::StatusReport::report("color-bar-choice", {{"choice", choice}});
    }
};

namespace {

using WeakNative = std::weak_ptr<ReadingColorBar::Native>;

struct Bound {
    WeakNative native;
    std::string choice;
};

void addKey(GtkShortcutController* controller, const ReadingColorBar::KeyChoice& key, const WeakNative& weak) {
    GtkShortcutAction* action = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto* bound = static_cast<Bound*>(data);
            auto native = bound->native.lock();
            if (!platform::ReturnedKeyPress::firstSightBy(data) || !native) return FALSE;
            if (native->owner->outcome(bound->choice) == ReadingColorBar::Outcome::None) return FALSE;
            native->choose(bound->choice);
            return TRUE;
        },
        new Bound{weak, key.choice}, +[](gpointer data) { delete static_cast<Bound*>(data); });
    gtk_shortcut_controller_add_shortcut(controller,
                                         gtk_shortcut_new(gtk_shortcut_trigger_parse_string(key.trigger.c_str()), action));
}

}  // namespace

ReadingColorBar::~ReadingColorBar() = default;

void* ReadingColorBar::madeWidget() const { return mNative ? mNative->revealer : nullptr; }

void* ReadingColorBar::widget() {
    if (mNative) return mNative->revealer;
    auto native = std::make_shared<Native>();
    native->owner = this;
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_name(row, "colorBar");
    gtk_widget_set_size_request(row, -1, static_cast<int>(ReadingScreenViews::kColorBarHeight));
    // The focus ring in the bar's own contrast: GTK's accent colour hardly shows on its ground.
    std::string css = "#colorBar { background-color: #303030; }\n"
                      "#colorBar button:focus-visible { outline: 2px solid white; outline-offset: -2px; }\n";
    const WeakNative weak = native;
    const std::vector<Button> shown = buttons();
    std::size_t index = 0;
    for (const ColorBarItem& item : mItems) {
        if (item.kind == ColorBarItem::Kind::Space) {
            GtkWidget* space = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
            gtk_widget_set_hexpand(space, TRUE);
            gtk_box_append(GTK_BOX(row), space);
            continue;
        }
        const Button& made = shown[index];
        const std::string name = "colorBar" + std::to_string(index++);
        GtkWidget* swatch = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_widget_set_name(swatch, (name + "Swatch").c_str());
        const int side = static_cast<int>(ColorBarItem::kPictureSize);
        gtk_widget_set_size_request(swatch, side, side);
        GtkWidget* button = gtk_button_new();
        // Named for the focus lines of the test build: which choice has the keyboard.
        gtk_widget_set_name(button, ("colorBar-" + made.choice).c_str());
        gtk_button_set_child(GTK_BUTTON(button), swatch);
        gtk_widget_add_css_class(button, "flat");
        gtk_widget_set_focus_on_click(button, FALSE);
        gtk_widget_set_valign(button, GTK_ALIGN_CENTER);
        platform::widgets::setAccessibleName(button, made.name, made.tooltip);
        css += "#" + name + "Swatch { " + platform::widgets::cssColor("background-color", made.colour) + " }\n";
        platform::widgets::onClicked(button, [weak, choice = made.choice] {
            if (auto native = weak.lock()) native->choose(choice);
        });
        gtk_box_append(GTK_BOX(row), button);
        native->buttons.emplace_back(made.choice, button);
    }
    native->css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(native->css, css.c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native->css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    for (const KeyChoice& key : keyChoices()) addKey(GTK_SHORTCUT_CONTROLLER(keys), key, weak);
    gtk_widget_add_controller(row, keys);

    native->revealer = gtk_revealer_new();
    g_object_ref_sink(native->revealer);
    gtk_revealer_set_transition_type(GTK_REVEALER(native->revealer), GTK_REVEALER_TRANSITION_TYPE_SLIDE_UP);
    gtk_revealer_set_child(GTK_REVEALER(native->revealer), row);
    // Closed, its buttons are not in the accessible tree.
    platform::widgets::hideRevealerWhenClosed(native->revealer);
    mNative = std::move(native);
    update();
    return mNative->revealer;
}

void ReadingColorBar::update() {
    if (!mNative) return;
    const bool visible = mHost.shown && mHost.shown();
    const bool wasShown = gtk_revealer_get_reveal_child(GTK_REVEALER(mNative->revealer));
    platform::widgets::reveal(mNative->revealer, visible);
    // For the window tests, as the action bar tells its own: the bar has begun to go.
    if (wasShown && !visible && platform::StatusReport::enabled()) platform::StatusReport::report("color-bar-hidden", {});
    if (!visible) return;
    // Where each colour's button is once the bar has slid in, for the window tests.
    platform::WidgetReport::watch(mNative->revealer, "color-bar", [weak = WeakNative(mNative)]() -> std::optional<platform::WidgetReport::Fields> {
        auto native = weak.lock();
        if (!native) return std::nullopt;
        platform::WidgetReport::Fields fields;
        for (const auto& [choice, button] : native->buttons) fields.push_back(platform::WidgetReport::widget("at-" + choice, button));
        return fields;
    }, {.stillFrames = 3});
}

}  // namespace app
