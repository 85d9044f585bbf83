#include "actionbar/ActionBarGtk.h"

#include "actionbar/ActionBarButtonView.h"
#include "actionbar/ActionBarHintView.h"
#include "actionbar/ActionBarItemView.h"
#include "actionbar/ActionBarScrollView.h"
#include "actionbar/ActionBarStackView.h"
#include "platform/ui/DrawnWidgets.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/SymbolicIcons.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

namespace {

constexpr int kActionBarHeight = 44;

/// The desktop icon that stands for an artwork name of the bar (the icon theme's symbolic
/// icons take the bar's icon colour).
const char* actionBarIconName(const std::string& artwork) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"ic_action_play", "media-playback-start-symbolic"},
        {"ic_play_repeat", "media-playlist-repeat-symbolic"},
        {"ic_image", "image-x-generic-symbolic"},
        {"ic_highlight", "color-select-symbolic"},
        {"ic_note_add", "document-edit-symbolic"},
        {"ic_action_bookmark", "bookmark-new-symbolic"},
        {"ic_copy", "edit-copy-symbolic"},
        {"square.and.arrow.up", "send-to-symbolic"},
        {"ic_more", "view-more-symbolic"},
        {"ic_wand_shine", "starred-symbolic"},
        {"ic_compare_versions", "view-dual-symbolic"},
        {"chevron.left", "go-previous-symbolic"},
        {"chevron.right", "go-next-symbolic"},
    };
    for (const auto& [name, icon] : kIcons) {
        if (artwork == name) return icon;
    }
    return "image-missing";
}

std::string cssOf(const std::optional<platform::Color>& colour, const char* fallback) {
    return colour ? colour->toCss() : std::string(fallback);
}

}  // namespace

struct ActionBarGtk::Native {
    ActionBarGtk* owner = nullptr;
    GtkWidget* revealer = nullptr;
    GtkWidget* overlay = nullptr;
    GtkCssProvider* css = nullptr;
    std::vector<GtkWidget*> children;
    struct Hint {
        GtkWidget* widget = nullptr;
        std::shared_ptr<ActionBarHintView> model;
    };
    std::vector<Hint> hints;
    std::vector<std::pair<GtkWidget*, std::shared_ptr<ActionBarButtonView>>> buttons;
    std::shared_ptr<ActionBarScrollView> scroll;
    GtkAdjustment* adjustment = nullptr;
    std::vector<const platform::View*> built;
    /// Held while the bar lives, for its report that may come after it.
    std::shared_ptr<Native*> self = std::make_shared<Native*>(this);

    ~Native() {
        if (adjustment) g_signal_handlers_disconnect_by_data(adjustment, this);
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (revealer) g_object_unref(revealer);
    }

    static void onClicked(GtkButton* button, gpointer data) {
        auto* self = static_cast<Native*>(data);
        for (const auto& [widget, model] : self->buttons) {
            // The tap may rebuild the bar: hold the model while it runs.
            if (widget == GTK_WIDGET(button)) {
                auto held = model;
                held->tap();
                return;
            }
        }
    }

    static void onScrolled(GtkAdjustment*, gpointer data) { static_cast<Native*>(data)->readScroll(); }

    /// A mouse's plain wheel over the strip scrolls it sideways, as far per notch as a sideways
    /// notch goes: the strip does not scroll up and down, and a mouse without a sideways wheel
    /// reached the buttons past the window's edge only with Shift held. A touchpad's smooth
    /// scrolling is left to the strip (its sideways swipes move it).
    static gboolean onWheel(GtkEventControllerScroll* controller, double, double dy, gpointer data) {
        auto* self = static_cast<Native*>(data);
        if (!self->adjustment || dy == 0 || gtk_event_controller_scroll_get_unit(controller) != GDK_SCROLL_UNIT_WHEEL) {
            return FALSE;
        }
        const double page = gtk_adjustment_get_page_size(self->adjustment);
        const double upper = gtk_adjustment_get_upper(self->adjustment);
        if (upper - page <= 0) return FALSE;
        const double step = std::pow(page, 2.0 / 3.0);
        gtk_adjustment_set_value(self->adjustment, std::clamp(gtk_adjustment_get_value(self->adjustment) + dy * step, 0.0, upper - page));
        return TRUE;
    }

    void readScroll() {
        if (!scroll || !adjustment) return;
        scroll->contentOffsetX = gtk_adjustment_get_value(adjustment);
        scroll->contentWidth = gtk_adjustment_get_upper(adjustment);
        scroll->frame.width = gtk_adjustment_get_page_size(adjustment);
        if (scroll->didScroll) scroll->didScroll(*scroll);
        if (owner->onGeometry) owner->onGeometry();
        // The buttons moved: their places are reported again.
        scheduleReport();
    }

    /// The buttons by name and where each is, once the bar is in view; for the window tests.
    std::optional<platform::WidgetReport::Fields> describe() const {
        using platform::WidgetReport;
        if (!overlay || !gtk_revealer_get_child_revealed(GTK_REVEALER(revealer)) || gtk_widget_get_width(overlay) <= 0) {
            return std::nullopt;
        }
        WidgetReport::Fields fields{WidgetReport::value("shown", "true")};
        std::string names;
        std::string titles;
        for (const auto& [widget, model] : buttons) {
            if (!gtk_widget_get_mapped(widget)) continue;
            const std::string& name = model->accessibilityIdentifier;
            if (!names.empty()) names += ",";
            names += name;
            titles.append(titles.empty() ? "" : ",").append(model->title.toUtf8());
            fields.push_back(WidgetReport::widget(name.empty() ? "button" : "button-" + std::to_string(model->tag), widget));
        }
        fields.insert(fields.begin() + 1, WidgetReport::value("buttons", names));
        fields.insert(fields.begin() + 2, WidgetReport::value("titles", titles));
        return fields;
    }

    void make() {
        if (revealer) return;
        revealer = gtk_revealer_new();
        g_object_ref_sink(revealer);
        gtk_revealer_set_transition_type(GTK_REVEALER(revealer), GTK_REVEALER_TRANSITION_TYPE_SLIDE_UP);
        gtk_widget_set_name(revealer, "ActionBar");
        overlay = gtk_overlay_new();
        gtk_widget_add_css_class(overlay, "kav-action-bar");
        gtk_widget_set_size_request(overlay, -1, kActionBarHeight);
        gtk_revealer_set_child(GTK_REVEALER(revealer), overlay);
        // Closed, its buttons are not in the accessible tree.
        platform::widgets::hideRevealerWhenClosed(revealer);
        css = gtk_css_provider_new();
        gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }

    /// The buttons' places are told once laid out (a scroll or a new build is laid out on the
    /// frame after it).
    void scheduleReport() {
        if (!overlay) return;
        std::weak_ptr<Native*> alive = self;
        platform::WidgetReport::watch(overlay, "action-bar", [alive]() -> std::optional<platform::WidgetReport::Fields> {
            auto native = alive.lock();
            return native ? (*native)->describe() : std::nullopt;
        });
    }

    GtkWidget* makeButton(const std::shared_ptr<ActionBarButtonView>& model) {
        GtkWidget* button = gtk_button_new();
        GtkWidget* image = gtk_image_new();
        platform::symbolicicons::setImage(image, actionBarIconName(model->iconName.toUtf8()),
                                          static_cast<int>(ActionBarButtonView::ImageSize));
        gtk_button_set_child(GTK_BUTTON(button), image);
        gtk_button_set_has_frame(GTK_BUTTON(button), FALSE);
        gtk_widget_set_name(button, model->accessibilityIdentifier.c_str());
        // An icon button: its title names it (the labels' look writes it below it too).
        platform::widgets::setAccessibleName(button, model->title.toUtf8(), model->title.toUtf8());
        g_signal_connect(button, "clicked", G_CALLBACK(onClicked), this);
        // A menu the button opens (the share menu, the media chooser) points at it.
        platform::setDrawnWidget(model, button);
        buttons.emplace_back(button, model);
        return button;
    }

    GtkWidget* makeItem(const std::shared_ptr<platform::View>& arranged, bool equal) {
        if (auto button = std::dynamic_pointer_cast<ActionBarButtonView>(arranged)) {
            GtkWidget* widget = makeButton(button);
            gtk_widget_set_hexpand(widget, equal);
            return widget;
        }
        auto item = std::dynamic_pointer_cast<ActionBarItemView>(arranged);
        if (!item || !item->button) return nullptr;
        GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, static_cast<int>(ActionBarItemView::LabelTop));
        gtk_widget_set_margin_top(column, static_cast<int>(ActionBarItemView::ButtonTop));
        GtkWidget* button = makeButton(item->button);
        gtk_widget_set_halign(button, GTK_ALIGN_CENTER);
        gtk_box_append(GTK_BOX(column), button);
        if (item->label) {
            GtkWidget* label = gtk_label_new(item->label->text.toUtf8().c_str());
            gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
            gtk_widget_add_css_class(label, "kav-action-bar-label");
            gtk_box_append(GTK_BOX(column), label);
        }
        return column;
    }

    GtkWidget* makeRow(const ActionBarStackView& stack) {
        const bool equal = stack.distribution == ActionBarStackView::Distribution::FillEqually;
        GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, static_cast<int>(stack.spacing));
        gtk_box_set_homogeneous(GTK_BOX(row), equal);
        gtk_widget_set_margin_start(row, static_cast<int>(stack.inset));
        gtk_widget_set_margin_end(row, static_cast<int>(stack.inset));
        gtk_widget_set_name(row, stack.accessibilityIdentifier.c_str());
        for (const auto& arranged : stack.arrangedSubviews) {
            if (GtkWidget* item = makeItem(arranged, equal)) gtk_box_append(GTK_BOX(row), item);
        }
        return row;
    }

    void clear() {
        if (adjustment) g_signal_handlers_disconnect_by_data(adjustment, this);
        adjustment = nullptr;
        scroll.reset();
        for (GtkWidget* child : children) {
            if (child == gtk_overlay_get_child(GTK_OVERLAY(overlay))) {
                gtk_overlay_set_child(GTK_OVERLAY(overlay), nullptr);
            } else {
                gtk_overlay_remove_overlay(GTK_OVERLAY(overlay), child);
            }
        }
        children.clear();
        hints.clear();
        buttons.clear();
    }

    void rebuild(const ActionBarView& model) {
        clear();
        built.clear();
        for (const auto& view : model.subviews) {
            built.push_back(view.get());
            if (auto scrolled = std::dynamic_pointer_cast<ActionBarScrollView>(view)) {
                GtkWidget* window = gtk_scrolled_window_new();
                gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(window), GTK_POLICY_EXTERNAL, GTK_POLICY_NEVER);
                gtk_widget_set_name(window, scrolled->accessibilityIdentifier.c_str());
                if (scrolled->content) gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(window), makeRow(*scrolled->content));
                gtk_overlay_set_child(GTK_OVERLAY(overlay), window);
                children.push_back(window);
                scroll = scrolled;
                adjustment = gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(window));
                g_signal_connect(adjustment, "value-changed", G_CALLBACK(onScrolled), this);
                g_signal_connect(adjustment, "changed", G_CALLBACK(onScrolled), this);
                // Before the strip's own handling, which takes only sideways turns.
                GtkEventController* wheel = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
                gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_CAPTURE);
                g_signal_connect(wheel, "scroll", G_CALLBACK(onWheel), this);
                gtk_widget_add_controller(window, wheel);
            } else if (auto stack = std::dynamic_pointer_cast<ActionBarStackView>(view)) {
                GtkWidget* row = makeRow(*stack);
                gtk_overlay_set_child(GTK_OVERLAY(overlay), row);
                children.push_back(row);
            } else if (auto hint = std::dynamic_pointer_cast<ActionBarHintView>(view)) {
                const bool left = hint->chevronSymbol == u"chevron.left";
                GtkWidget* band = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
                gtk_widget_set_size_request(band, static_cast<int>(ActionBarHintView::Width), -1);
                gtk_widget_set_halign(band, left ? GTK_ALIGN_START : GTK_ALIGN_END);
                gtk_widget_set_can_target(band, FALSE);
                gtk_widget_add_css_class(band, left ? "kav-action-bar-hint-left" : "kav-action-bar-hint-right");
                GtkWidget* chevron = gtk_image_new_from_icon_name(actionBarIconName(hint->chevronSymbol.toUtf8()));
                gtk_widget_set_size_request(chevron, static_cast<int>(ActionBarHintView::ChevronWidth),
                                            static_cast<int>(ActionBarHintView::ChevronHeight));
                gtk_widget_set_hexpand(chevron, TRUE);
                gtk_box_append(GTK_BOX(band), chevron);
                gtk_overlay_add_overlay(GTK_OVERLAY(overlay), band);
                children.push_back(band);
                hints.push_back({band, hint});
            }
        }
        scheduleReport();
    }

    bool sameViews(const ActionBarView& model) const {
        if (model.subviews.size() != built.size()) return false;
        for (std::size_t i = 0; i < built.size(); ++i) {
            if (model.subviews[i].get() != built[i]) return false;
        }
        return true;
    }

    void restyle(const ActionBarView& model) {
        std::optional<platform::Color> background;
        std::optional<platform::Color> icon;
        for (const auto& view : model.subviews) {
            if (auto scrolled = std::dynamic_pointer_cast<ActionBarScrollView>(view)) background = scrolled->backgroundColor;
            if (auto stack = std::dynamic_pointer_cast<ActionBarStackView>(view)) background = stack->backgroundColor;
        }
        if (!buttons.empty()) icon = buttons.front().second->tintColor;
        // The focus ring in the icons' colour: GTK's accent colour hardly shows on the bar's ground.
        std::string text = ".kav-action-bar { background-color: " + cssOf(background, "white") + "; }\n" +
                           ".kav-action-bar button, .kav-action-bar label { color: " + cssOf(icon, "gray") +
                           "; font-size: 11px; }\n" + ".kav-action-bar button:focus-visible { outline: 2px solid " +
                           cssOf(icon, "gray") + "; outline-offset: -2px; }\n";
        for (const Hint& hint : hints) {
            hint.model->frame.height = gtk_widget_get_height(overlay);
            gtk_widget_set_opacity(hint.widget, hint.model->alpha);
            const auto& gradient = hint.model->gradient;
            const bool left = hint.model->chevronSymbol == u"chevron.left";
            text += std::string(left ? ".kav-action-bar-hint-left" : ".kav-action-bar-hint-right") +
                    " { background-image: linear-gradient(to right, " + gradient.startColor.toCss() + ", " +
                    gradient.endColor.toCss() + "); color: " + cssOf(hint.model->chevronTint, "gray") + "; }\n";
        }
        gtk_css_provider_load_from_data(css, text.c_str(), -1);
    }
};

ActionBarGtk::ActionBarGtk(std::shared_ptr<ActionBarView> model) : mModel(std::move(model)) {
    mNative = std::make_unique<Native>();
    mNative->owner = this;
    mModel->onChange = [this] { refresh(); };
}

ActionBarGtk::~ActionBarGtk() {
    mModel->onChange = nullptr;
    mModel->onLayout = nullptr;
}

void* ActionBarGtk::widget() {
    mNative->make();
    refresh();
    return mNative->revealer;
}

void* ActionBarGtk::madeWidget() {
    mNative->make();
    return mNative->revealer;
}

void ActionBarGtk::setShown(bool shown) {
    mNative->make();
    const bool wasShown = gtk_revealer_get_reveal_child(GTK_REVEALER(mNative->revealer));
    platform::widgets::reveal(mNative->revealer, shown);
    if (wasShown && !shown && platform::StatusReport::enabled()) platform::StatusReport::report("action-bar-hidden", {});
    // Shown again after a rebuild or not: the buttons' places are reported once it is in view.
    if (shown) mNative->scheduleReport();
}

bool ActionBarGtk::takeKeyboard() {
    if (!mNative->revealer || !gtk_revealer_get_reveal_child(GTK_REVEALER(mNative->revealer))) return false;
    GtkWidget* strip = gtk_revealer_get_child(GTK_REVEALER(mNative->revealer));
    if (!strip) return false;
    // A bar just shown is laid out on its next frame: its buttons take the keyboard then.
    std::weak_ptr<Native*> alive = mNative->self;
    const auto focusFirst = [alive, strip] {
        auto native = alive.lock();
        if (!native || !gtk_revealer_get_reveal_child(GTK_REVEALER((*native)->revealer))) return false;
        if (!gtk_widget_child_focus(strip, GTK_DIR_TAB_FORWARD)) return false;
        if (platform::StatusReport::enabled()) {
            GtkRoot* root = gtk_widget_get_root(strip);
            GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
            platform::StatusReport::report("action-bar-keyboard", {{"button", focus ? gtk_widget_get_name(focus) : ""}});
        }
        return true;
    };
    if (gtk_widget_get_mapped(strip) && gtk_widget_get_width(strip) > 0) return focusFirst();
    platform::widgets::afterFrames(strip, 1, [focusFirst] { focusFirst(); });
    return true;
}

void ActionBarGtk::refresh() {
    if (!mNative->revealer) return;
    if (!mNative->sameViews(*mModel)) mNative->rebuild(*mModel);
    mNative->restyle(*mModel);
}

}  // namespace app
