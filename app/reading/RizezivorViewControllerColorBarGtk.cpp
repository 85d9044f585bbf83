// The GTK part of the reading screen's colour bar and repeat hint. The colour bar lies under
// the page area while it shows: one square of each highlight colour, spread evenly, and the
// clear button last; while it shows, the keys 1 to 9 pick a colour, Delete clears and Escape
// closes it (each key named in its button's tooltip). The repeat hint lies over the page
// area's bottom edge while it shows. In the test build the bar reports its buttons ("color-bar"
// lines).

#include "reading/RizezivorViewController.h"

#include "actionbar/ActionBarGtk.h"
#include "screenkit/ReadingScreenViews.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

namespace app {

// Builds two GTK widgets on demand, the colour bar and the repeat hint, and keeps their native
// parts in one object that the screen owns. A click and a key press both end in colorBarKey, which
// turns a choice string into a call on the screen. The make functions build once and then hand
// back the same widget, while the update functions copy the screen's current state into it and do
// nothing before it exists. The screen is held weakly in the callbacks, so a widget that outlives
// it does not keep it alive.
struct RizezivorViewController::ColorBarNative {
    GtkWidget* revealer = nullptr;
    GtkWidget* row = nullptr;
    GtkCssProvider* css = nullptr;
    std::vector<std::pair<std::string, GtkWidget*>> buttons;
    GtkWidget* hint = nullptr;
    GtkCssProvider* hintCss = nullptr;

    ~ColorBarNative() {
        // A provider added to the display is referenced by the display too, so it has to be
        // removed as well as unreferenced, or its rules would outlive the bar. hintCss stays null
        // when no hint was ever made.
        for (GtkCssProvider* provider : {css, hintCss}) {
            if (!provider) continue;
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(provider));
            g_object_unref(provider);
        }
        // Only the revealer and the hint carry a reference of their own, taken with
        // g_object_ref_sink. The row and the buttons belong to the widget tree and must not be
        // unreferenced here.
        if (revealer) g_object_unref(revealer);
        if (hint) g_object_unref(hint);
    }
};

namespace {

using ColorBarScreen = std::weak_ptr<RizezivorViewController>;

/// The colour bar's action for a key while it shows: a colour's number, "clear", or "close".
bool colorBarKey(RizezivorViewController& screen, const std::string& choice) {
    ReadingScreenViews* shown = screen.views();
    // The shortcuts stay installed while the bar is hidden, so this test is what keeps digits,
    // Delete and Escape from being swallowed then.
    if (!shown || shown->colorBarHidden) return false;
    if (choice == "close") {
        screen.hideColorBar(true);
        return true;
    }
    // The test build hears which choice a key or a click made.
    const auto chosen = [&choice] { platform::StatusReport::report("color-bar-choice", {{"choice", choice}}); };
    if (choice == "clear") {
        screen.clearHighlightingPressed();
        chosen();
        return true;
    }
    // The choice is compared with the identifiers of the items, not with their positions. With
    // colours 1 to 5, the key for "7" matches nothing and the function returns false.
    for (const ColorBarItem& item : screen.colorBarItems()) {
        if (item.kind != ColorBarItem::Kind::Colour || item.identifier.toUtf8() != choice) continue;
        screen.colorButtonPressed(item.identifier);
        chosen();
        return true;
    }
    return false;
}

// Binds one key trigger to one choice string. The bound data is allocated per shortcut and freed
// by the action's destroy callback, so its life follows the action and not the screen.
void addColorBarShortcut(GtkShortcutController* controller, const std::string& trigger, const std::string& choice,
                         const ColorBarScreen& weak) {
    struct Bound {
        ColorBarScreen screen;
        std::string choice;
    };
    GtkShortcutAction* action = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto* bound = static_cast<Bound*>(data);
            auto screen = bound->screen.lock();
            // While handlingNow() holds, the press is reported as not handled and the choice is
            // not carried out.
            if (platform::ReturnedKeyPress::handlingNow()) return FALSE;
            return screen && colorBarKey(*screen, bound->choice) ? TRUE : FALSE;
        },
        new Bound{weak, choice}, +[](gpointer data) { delete static_cast<Bound*>(data); });
    // The shortcut takes over the trigger and the action, and the controller takes over the
    // shortcut, so nothing is unreferenced here.
    gtk_shortcut_controller_add_shortcut(controller,
                                         gtk_shortcut_new(gtk_shortcut_trigger_parse_string(trigger.c_str()), action));
}

// The key is named only for a one-character identifier: "3" gives "Highlight in colour 3 (3)",
// while "12" gives "Highlight in colour 12" with no key.
std::string colorBarTooltip(const ColorBarItem& item) {
    if (item.kind == ColorBarItem::Kind::Clear) return "Remove the highlight (Delete)";
    const std::string number = item.identifier.toUtf8();
    return number.size() == 1 ? "Highlight in colour " + number + " (" + number + ")" : "Highlight in colour " + number;
}

}  // namespace

// The items are read only on the first call, so the buttons and their colours stay as they were
// built. Later calls return the same revealer.
void* RizezivorViewController::makeColorBarWidget() {
    if (mColorBarNative) return mColorBarNative->revealer;
    auto native = std::make_shared<ColorBarNative>();
    native->row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_name(native->row, "colorBar");
    gtk_widget_set_size_request(native->row, -1, static_cast<int>(ReadingScreenViews::kColorBarHeight));
    std::string css = "#colorBar { background-color: #303030; }\n";
    const ColorBarScreen weak = weakSelf();
    int index = 0;
    for (const ColorBarItem& item : mColorBarItems) {
        if (item.kind == ColorBarItem::Kind::Space) {
            GtkWidget* space = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
            // The expanding spacers share out the spare width, which spreads the buttons along the
            // row.
            gtk_widget_set_hexpand(space, TRUE);
            gtk_box_append(GTK_BOX(native->row), space);
            continue;
        }
        // The index counts buttons only, as spacers have already been skipped. It serves to make
        // the widget name that the style rule below selects, and is not the colour's number: the
        // first button is colorBar0 whatever its identifier.
        const std::string name = "colorBar" + std::to_string(index++);
        GtkWidget* swatch = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_widget_set_name(swatch, (name + "Swatch").c_str());
        const int side = static_cast<int>(ColorBarItem::kPictureSize);
        gtk_widget_set_size_request(swatch, side, side);
        GtkWidget* button = gtk_button_new();
        gtk_button_set_child(GTK_BUTTON(button), swatch);
        gtk_widget_add_css_class(button, "flat");
        // A click on a button leaves the keyboard focus where it was.
        gtk_widget_set_focus_on_click(button, FALSE);
        gtk_widget_set_valign(button, GTK_ALIGN_CENTER);
        // A swatch is named by what it does, its key left to the tooltip.
        const std::string tip = colorBarTooltip(item);
        // The name is the tooltip cut at " (", so "Remove the highlight (Delete)" becomes "Remove
        // the highlight". With no bracket, find gives npos and substr keeps the whole text.
        platform::widgets::setAccessibleName(button, tip.substr(0, tip.find(" (")), tip);
        css += "#" + name + "Swatch { " + platform::widgets::cssColor("background-color", item.colour) + " }\n";
        const std::string choice = item.kind == ColorBarItem::Kind::Clear ? "clear" : item.identifier.toUtf8();
        platform::widgets::onClicked(button, [weak, choice] {
            if (auto screen = weak.lock()) colorBarKey(*screen, choice);
        });
        gtk_box_append(GTK_BOX(native->row), button);
        native->buttons.emplace_back(choice, button);
    }
    native->css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(native->css, css.c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native->css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    GtkEventController* keys = gtk_shortcut_controller_new();
    // The global scope lets the keys work while the focus is elsewhere in the window, and the
    // capture phase lets them act before the focused widget gets the press.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    auto* controller = GTK_SHORTCUT_CONTROLLER(keys);
    // The n-th key of the colours' row is colour n.
    const std::vector<std::string> colourKeys = ShortcutTable::accelerators(ShortcutAction::HighlightColour);
    for (std::size_t k = 0; k < colourKeys.size(); ++k) {
        // The choice is the position plus one, so the first accelerator sends "1". It picks a
        // colour only if an item has that same identifier.
        addColorBarShortcut(controller, colourKeys[k], std::to_string(k + 1), weak);
    }
    addColorBarShortcut(controller, ShortcutTable::trigger(ShortcutAction::RemoveHighlight), "clear", weak);
    addColorBarShortcut(controller, ShortcutTable::trigger(ShortcutAction::Back), "close", weak);
    gtk_widget_add_controller(native->row, keys);

    native->revealer = gtk_revealer_new();
    // Sinking the floating reference gives the native part its own hold on the revealer, so the
    // pointer stays valid even if a parent lets the widget go.
    g_object_ref_sink(native->revealer);
    gtk_revealer_set_transition_type(GTK_REVEALER(native->revealer), GTK_REVEALER_TRANSITION_TYPE_SLIDE_UP);
    gtk_revealer_set_child(GTK_REVEALER(native->revealer), native->row);
    // Closed, its buttons are not in the accessible tree.
    platform::widgets::hideRevealerWhenClosed(native->revealer);
    // The member must be set before the update call, which returns at once while it is null and
    // would leave the bar's first state unapplied.
    mColorBarNative = std::move(native);
    updateColorBarView();
    return mColorBarNative->revealer;
}

void RizezivorViewController::updateColorBarView() {
    if (!mColorBarNative || !mColorBarNative->revealer) return;
    const ReadingScreenViews* shown = views();
    const bool visible = shown && !shown->colorBarHidden;
    // Read before reveal() changes it, so that the hidden report goes out only on the change from
    // shown to hidden and not on each update of a hidden bar.
    const bool wasShown = gtk_revealer_get_reveal_child(GTK_REVEALER(mColorBarNative->revealer));
    platform::widgets::reveal(mColorBarNative->revealer, visible);
    // For the window tests, as the action bar tells its own: the bar has begun to go.
    if (wasShown && !visible && platform::StatusReport::enabled()) platform::StatusReport::report("color-bar-hidden", {});
    if (!visible) return;
    // Where each colour's button is once the bar has slid in, for the window tests.
    platform::WidgetReport::watch(mColorBarNative->revealer, "color-bar", [weak = weakSelf()]() -> std::optional<platform::WidgetReport::Fields> {
        // The callback can run after the screen has gone, so it looks the screen up again and
        // returns no fields in that case. Field names come from the choices, such as "at-3" or
        // "at-clear".
        auto screen = weak.lock();
        if (!screen || !screen->mColorBarNative) return std::nullopt;
        platform::WidgetReport::Fields fields;
        for (const auto& [choice, button] : screen->mColorBarNative->buttons) {
            fields.push_back(platform::WidgetReport::widget("at-" + choice, button));
        }
        return fields;
    }, {.stillFrames = 3});
}

void RizezivorViewController::giveSelectionBarTheKeyboard() {
    const ReadingScreenViews* shown = views();
    if (!shown) return;
    // The colour bar comes first when both bars show. The action bar gets the keyboard only if the
    // colour bar is hidden or its widget was not made.
    if (!shown->colorBarHidden && mColorBarNative) {
        ReadingKeyboard::focusBar(mColorBarNative->revealer);
    } else if (!shown->actionBarHidden && mActionBarWidget) {
        mActionBarWidget->takeKeyboard();
    }
}

std::vector<ReadingKeyboard::Host::Bar> RizezivorViewController::keyboardBars() {
    const ReadingScreenViews* shown = views();
    std::vector<ReadingKeyboard::Host::Bar> bars;
    // Looked at twice a turn; the bar is drawn again at each change of its model, not here.
    if (mActionBarWidget) bars.push_back({mActionBarWidget->madeWidget(), shown && !shown->actionBarHidden});
    // A bar that was made is listed even while hidden, with its flag false. Without views, the
    // flag is false too.
    if (mColorBarNative) bars.push_back({mColorBarNative->revealer, shown && !shown->colorBarHidden});
    return bars;
}

void* RizezivorViewController::makeRepeatHintWidget() {
    // The hint is stored in the colour bar's native part, so that part is made first, even if the
    // colour bar has not been asked for yet.
    if (!mColorBarNative) makeColorBarWidget();
    ColorBarNative& native = *mColorBarNative;
    if (native.hint) return native.hint;
    native.hint = gtk_label_new("");
    g_object_ref_sink(native.hint);
    gtk_widget_set_name(native.hint, "audioRepeatHint");
    gtk_widget_set_halign(native.hint, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(native.hint, GTK_ALIGN_END);
    gtk_widget_set_margin_bottom(native.hint, 24);
    // Pointer events pass through the hint to what lies beneath it.
    gtk_widget_set_can_target(native.hint, FALSE);
    native.hintCss = gtk_css_provider_new();
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native.hintCss),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // Needs both the label and its provider in place, since the update tests only the label before
    // it loads the style.
    updateRepeatHintView();
    return native.hint;
}

void RizezivorViewController::updateRepeatHintView() {
    if (!mColorBarNative || !mColorBarNative->hint) return;
    ColorBarNative& native = *mColorBarNative;
    gtk_label_set_text(GTK_LABEL(native.hint), mRepeatHint.text.toUtf8().c_str());
    const std::string css = "#audioRepeatHint { padding: 6px 12px; border-radius: 6px; " +
                            platform::widgets::cssColor("background-color", mRepeatHint.background) + " " +
                            platform::widgets::cssColor("color", mRepeatHint.textColour) + " " +
                            platform::widgets::cssFont(mRepeatHint.font) + " }\n";
    // Loading replaces the provider's earlier rules, so the full style is written each time and
    // old colours or fonts do not pile up.
    gtk_css_provider_load_from_data(native.hintCss, css.c_str(), -1);
    gtk_widget_set_visible(native.hint, mRepeatHint.shown);
}

}  // namespace app
