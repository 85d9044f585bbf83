// The GTK side of the text appearance panel: every widget sits where the state class places
// it, on a fixed canvas as wide as the panel. With status reports on, the panel reports its
// values and where its sliders and theme buttons lie (window coordinates), for the window
// tests' pointer.
#include "settings/TextSizeViewController.h"

#include "context/Vedodurod.h"

#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace app {

using common::String;

namespace {

/// What the panel's widgets show, kept on its root widget.
struct PanelScene {
    std::weak_ptr<TextSizeViewController> panel;
    GtkWidget* stack = nullptr;
    GtkWidget* fixed = nullptr;
    /// The font picker's page while it is shown, with its rows and buttons by name.
    GtkWidget* pickerPage = nullptr;
    std::vector<std::pair<std::string, GtkWidget*>> pickerWidgets;
    GtkWidget* textSize = nullptr;
    GtkWidget* lineHeight = nullptr;
    std::vector<GtkWidget*> fontButtons;
    std::vector<GtkWidget*> themeButtons;
    GtkCssProvider* css = nullptr;
    /// The whole values last handed on: a drag reports many positions between two sizes.
    int lastTextSize = -1;
    int lastLineHeight = -1;
    bool syncing = false;
};

PanelScene* panelSceneOf(void* root) {
    return root ? static_cast<PanelScene*>(g_object_get_data(G_OBJECT(root), "kav-text-panel")) : nullptr;
}

std::shared_ptr<TextSizeViewController> panelOf(PanelScene& scene) { return scene.panel.lock(); }

void place(GtkWidget* fixed, GtkWidget* widget, const TextSizeViewController::Frame& frame) {
    const bool shown = frame.width > 0 && frame.height > 0;
    if (gtk_widget_get_parent(widget) == fixed) {
        gtk_fixed_move(GTK_FIXED(fixed), widget, frame.x, frame.y);
    } else {
        gtk_fixed_put(GTK_FIXED(fixed), widget, frame.x, frame.y);
    }
    gtk_widget_set_visible(widget, shown);
    if (shown) {
        gtk_widget_set_size_request(widget, static_cast<int>(std::lround(frame.width)),
                                    static_cast<int>(std::lround(frame.height)));
    }
}

GtkWidget* scaleOf(GtkWidget* row);

/// A point on the slider's trough, `fraction` of the way along.
platform::WidgetReport::Field sliderPoint(std::string key, GtkWidget* scale, double fraction) {
    if (!scale || !gtk_widget_get_mapped(scale)) return platform::WidgetReport::value(std::move(key), "");
    // The trough lies inside the scale's padding; a point an eighth of a thumb in from each end
    // still lands on it.
    const double inset = 12;
    const double width = gtk_widget_get_width(scale);
    return platform::WidgetReport::point(std::move(key), scale, inset + (width - 2 * inset) * fraction,
                                         gtk_widget_get_height(scale) / 2.0);
}

/// What the panel shows and where, for the window tests.
std::optional<platform::WidgetReport::Fields> describePanel(PanelScene& scene) {
    using platform::WidgetReport;
    auto panel = panelOf(scene);
    if (!panel || !gtk_widget_get_mapped(scene.fixed) || gtk_widget_get_width(scene.fixed) <= 0) return std::nullopt;
    WidgetReport::Fields fields;
    fields.push_back(WidgetReport::value("size", std::to_string(std::lround(panel->textSizeRow().value))));
    fields.push_back(sliderPoint("size-from", scaleOf(scene.textSize), 0));
    fields.push_back(sliderPoint("size-to", scaleOf(scene.textSize), 1));
    // The panel's corners, to tell whether it lies inside the window.
    fields.push_back(WidgetReport::point("top-left", scene.fixed, 0, 0));
    fields.push_back(WidgetReport::point("bottom-right", scene.fixed, gtk_widget_get_width(scene.fixed),
                                         gtk_widget_get_height(scene.fixed)));
    fields.push_back(WidgetReport::value("line-height", std::to_string(std::lround(panel->lineHeightRow().value))));
    std::string themes;
    for (std::size_t i = 0; i < scene.themeButtons.size() && i < panel->themeButtons().size(); ++i) {
        const std::string name = panel->themeButtons()[i].theme.toUtf8();
        themes += (themes.empty() ? "" : ",") + name;
        fields.push_back(WidgetReport::widget("theme-" + name, scene.themeButtons[i]));
    }
    fields.push_back(WidgetReport::value("themes", themes));
    std::string chosen;
    for (const auto& theme : panel->themeButtons()) {
        if (theme.chosen) chosen = theme.theme.toUtf8();
    }
    fields.push_back(WidgetReport::value("theme-chosen", chosen));
    for (std::size_t i = 0; i < scene.fontButtons.size() && i < panel->fontRows().size(); ++i) {
        const auto& row = panel->fontRows()[i];
        const std::string number = std::to_string(i + 1);
        fields.push_back(WidgetReport::value("font-" + number, row.shown ? row.title.toUtf8() : std::string()));
        fields.push_back(row.shown ? WidgetReport::widget("at-font-" + number, scene.fontButtons[i])
                                   : WidgetReport::value("at-font-" + number, ""));
    }
    fields.push_back(WidgetReport::value("width", std::to_string(gtk_widget_get_width(scene.fixed))));
    fields.push_back(WidgetReport::value("height", std::to_string(gtk_widget_get_height(scene.fixed))));
    return fields;
}

/// The font picker's rows and buttons and the family chosen, while it is shown.
std::optional<platform::WidgetReport::Fields> describePicker(PanelScene& scene) {
    using platform::WidgetReport;
    auto panel = panelOf(scene);
    if (!panel || !panel->picker() || !scene.pickerPage || !gtk_widget_get_mapped(scene.pickerPage) ||
        gtk_stack_get_transition_running(GTK_STACK(scene.stack))) {
        return std::nullopt;
    }
    WidgetReport::Fields fields;
    std::string names;
    for (const auto& [name, widget] : scene.pickerWidgets) {
        fields.push_back(WidgetReport::widget("at-" + name, widget));
        names += (names.empty() ? "" : ",") + name;
    }
    std::string selected;
    for (const auto& row : panel->picker()->rows()) {
        if (row.selected) selected = row.family.toUtf8();
    }
    fields.push_back(WidgetReport::value("rows", names));
    fields.push_back(WidgetReport::value("selected", selected));
    return fields;
}

/// Watches the panel or its picker for the window tests: told once it has stood still for two
/// frames (its first frames lay it out), again on every change, and anew when watched again.
void watchScene(GtkWidget* root, const char* event, std::optional<platform::WidgetReport::Fields> (*describe)(PanelScene&)) {
    platform::WidgetReport::watch(root, event, [root, describe]() -> std::optional<platform::WidgetReport::Fields> {
        PanelScene* scene = panelSceneOf(root);
        return scene ? describe(*scene) : std::nullopt;
    }, {.stillFrames = 3, .everyChange = true, .allDrawn = describe == describePicker});
}

/// The picker's page: Cancel and OK over one row a family, the chosen one ticked.
GtkWidget* buildPicker(PanelScene& scene, const std::shared_ptr<TextSizeViewController>& panel) {
    scene.pickerWidgets.clear();
    auto picker = panel->picker();
    GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_widget_set_name(page, "FontPicker");
    gtk_widget_set_margin_start(page, 10);
    gtk_widget_set_margin_end(page, 10);
    gtk_widget_set_margin_top(page, 10);
    gtk_widget_set_margin_bottom(page, 10);
    GtkWidget* bar = gtk_center_box_new();
    GtkWidget* cancel = gtk_button_new_with_label("Cancel");
    GtkWidget* ok = gtk_button_new_with_label("OK");
    gtk_widget_set_name(cancel, "FontCancel");
    gtk_widget_set_name(ok, "FontOK");
    gtk_widget_add_css_class(ok, "suggested-action");
    gtk_center_box_set_start_widget(GTK_CENTER_BOX(bar), cancel);
    gtk_center_box_set_end_widget(GTK_CENTER_BOX(bar), ok);
    gtk_box_append(GTK_BOX(page), bar);
    std::weak_ptr<TextSizeViewController> weak = panel;
    platform::widgets::onClicked(cancel, [weak] {
        if (auto shown = weak.lock(); shown && shown->picker()) shown->pickerClosed(shown->picker()->cancelButtonPressed());
    });
    platform::widgets::onClicked(ok, [weak] {
        if (auto shown = weak.lock(); shown && shown->picker()) shown->pickerClosed(shown->picker()->okButtonPressed());
    });
    const auto rows = picker->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        GtkWidget* button = gtk_button_new();
        GtkWidget* line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        GtkWidget* label = gtk_label_new(row.displayName.toUtf8().c_str());
        gtk_widget_set_hexpand(label, TRUE);
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        GtkWidget* tick = gtk_image_new_from_icon_name("object-select-symbolic");
        gtk_widget_set_opacity(tick, row.selected ? 1 : 0);
        gtk_box_append(GTK_BOX(line), label);
        gtk_box_append(GTK_BOX(line), tick);
        gtk_button_set_child(GTK_BUTTON(button), line);
        gtk_widget_add_css_class(button, "flat");
        gtk_widget_set_name(button, ("FontChoice" + std::to_string(i)).c_str());
        platform::widgets::setAccessibleName(button, row.accessibilityId.toUtf8());
        const int index = static_cast<int>(i);
        GtkWidget* stack = scene.stack;
        platform::widgets::onClicked(button, [weak, index, stack] {
            auto shown = weak.lock();
            if (!shown || !shown->picker()) return;
            shown->picker()->select(index);
            // The ticks follow the picker's rows.
            PanelScene* found = panelSceneOf(stack);
            if (!found) return;
            const auto now = shown->picker()->rows();
            for (std::size_t r = 0; r < now.size() && r + 2 < found->pickerWidgets.size() + 2; ++r) {
                GtkWidget* choice = found->pickerWidgets[r].second;
                GtkWidget* image = gtk_widget_get_last_child(gtk_button_get_child(GTK_BUTTON(choice)));
                gtk_widget_set_opacity(image, now[r].selected ? 1 : 0);
                platform::widgets::setAccessibleName(choice, now[r].accessibilityId.toUtf8());
            }
            watchScene(stack, "fontpicker", describePicker);
        });
        gtk_box_append(GTK_BOX(page), button);
        scene.pickerWidgets.emplace_back("font-" + row.family.toUtf8(), button);
    }
    scene.pickerWidgets.emplace_back("ok", ok);
    scene.pickerWidgets.emplace_back("cancel", cancel);
    return page;
}

void onTextSizeMoved(GtkRange* range, gpointer data) {
    auto* scene = static_cast<PanelScene*>(data);
    auto panel = panelOf(*scene);
    if (!panel || scene->syncing) return;
    const int whole = static_cast<int>(std::trunc(gtk_range_get_value(range)));
    if (whole == scene->lastTextSize) return;
    scene->lastTextSize = whole;
    const double rested = panel->changeTextSize(gtk_range_get_value(range));
    // The thumb rests on the whole size the configuration keeps.
    scene->syncing = true;
    gtk_range_set_value(range, rested);
    scene->syncing = false;
}

void onLineHeightMoved(GtkRange* range, gpointer data) {
    auto* scene = static_cast<PanelScene*>(data);
    auto panel = panelOf(*scene);
    if (!panel || scene->syncing) return;
    const int whole = static_cast<int>(std::trunc(gtk_range_get_value(range)));
    if (whole == scene->lastLineHeight) return;
    scene->lastLineHeight = whole;
    panel->lineSpacingChanged(gtk_range_get_value(range));
}

/// The pointer let go of a slider (the end of a drag or a click): its values are written out.
gboolean onSliderEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer data) {
    if (gdk_event_get_event_type(event) == GDK_BUTTON_RELEASE) {
        if (auto panel = panelOf(*static_cast<PanelScene*>(data))) panel->sliderReleased();
    }
    return FALSE;
}

GtkWidget* makeSlider(PanelScene& scene, const char* name, const char* spoken, const char* icon, GCallback moved) {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    GtkWidget* image = gtk_image_new_from_icon_name(icon);
    GtkWidget* scale = gtk_scale_new(GTK_ORIENTATION_HORIZONTAL, nullptr);
    gtk_widget_set_name(scale, name);
    gtk_widget_set_hexpand(scale, TRUE);
    gtk_widget_set_valign(scale, GTK_ALIGN_CENTER);
    gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
    gtk_range_set_increments(GTK_RANGE(scale), 1, 5);
    gtk_range_set_round_digits(GTK_RANGE(scale), 0);
    platform::widgets::setAccessibleName(scale, spoken);
    g_signal_connect(scale, "value-changed", moved, &scene);
    GtkEventController* release = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(release, GTK_PHASE_CAPTURE);
    g_signal_connect(release, "event", G_CALLBACK(onSliderEvent), &scene);
    gtk_widget_add_controller(scale, release);
    gtk_box_append(GTK_BOX(row), image);
    gtk_box_append(GTK_BOX(row), scale);
    return row;
}

GtkWidget* scaleOf(GtkWidget* row) { return gtk_widget_get_last_child(row); }

std::string panelCss(const TextSizeViewController& panel) {
    Vedodurod& context = *panel.rizezivor;
    std::string css = "#kav-text-panel { background-color: " + context.getPopupBackgroundColor().toCss() + "; }\n";
    const std::string progress = context.getColorFromString_name(u"SliderProgressColor").toCss();
    const std::string bar = context.getColorFromString_name(u"SliderBarColor").toCss();
    css += "#kav-text-panel scale trough { background-color: " + bar + "; }\n";
    css += "#kav-text-panel scale highlight, #kav-text-panel scale slider { background-color: " + progress + "; }\n";
    css += "#kav-text-panel image { color: " + context.getColorFromString_name(u"TextColor").toCss() + "; }\n";
    for (std::size_t i = 0; i < panel.fontRows().size(); ++i) {
        const auto& row = panel.fontRows()[i];
        if (!row.shown) continue;
        const std::string colour = context.getColorFromString_name(row.textColor).toCss();
        css += "#FontRow" + std::to_string(i + 1) + " { color: " + colour + "; border: 1px solid " + colour +
               "; border-radius: 5px;";
        if (!row.fontName.isEmpty()) {
            css += " font-family: \"" + platform::widgets::cssSafe(row.fontName.toUtf8()) + "\"; font-size: 18px;";
        }
        css += " }\n";
    }
    css += "#kav-text-panel .kav-theme-name { font-size: 10px; }\n";
    for (std::size_t i = 0; i < panel.themeButtons().size(); ++i) {
        const String& theme = panel.themeButtons()[i].theme;
        const platform::Color swatch = context.getThemeSelectorButtonBackgroundColorForTheme(theme);
        // The name and the ring in black on a light swatch, in white on a dark one.
        const bool light = 0.2126 * swatch.red + 0.7152 * swatch.green + 0.0722 * swatch.blue > 0.5;
        const std::string ink = light ? "rgba(0,0,0,0.87)" : "rgba(255,255,255,0.95)";
        const std::string id = "#ThemeButton" + std::to_string(i);
        css += id + " { background: " + swatch.toCss() + "; color: " + ink +
               "; border: 1px solid rgba(142,142,147,1); border-radius: 0; min-height: 0; min-width: 0; padding: 0; }\n";
        css += id + ".chosen { box-shadow: inset 0 0 0 3px " + ink + "; }\n";
        css += id + ".chosen .kav-theme-name { font-weight: bold; }\n";
    }
    return css;
}

void buildPanel(GtkWidget*, PanelScene& scene, TextSizeViewController& panel) {
    GtkWidget* fixed = scene.fixed;
    scene.syncing = true;
    const auto& size = panel.textSizeRow();
    place(fixed, scene.textSize, size.frame);
    gtk_range_set_range(GTK_RANGE(scaleOf(scene.textSize)), size.minimum, std::max(size.minimum, size.maximum));
    gtk_range_set_value(GTK_RANGE(scaleOf(scene.textSize)), size.value);
    scene.lastTextSize = static_cast<int>(std::trunc(size.value));
    const auto& height = panel.lineHeightRow();
    place(fixed, scene.lineHeight, height.frame);
    gtk_range_set_range(GTK_RANGE(scaleOf(scene.lineHeight)), height.minimum, std::max(height.minimum, height.maximum));
    gtk_range_set_value(GTK_RANGE(scaleOf(scene.lineHeight)), height.value);
    scene.lastLineHeight = static_cast<int>(std::trunc(height.value));
    for (std::size_t i = 0; i < scene.fontButtons.size(); ++i) {
        const auto& row = panel.fontRows()[i];
        gtk_button_set_label(GTK_BUTTON(scene.fontButtons[i]), row.title.toUtf8().c_str());
        place(fixed, scene.fontButtons[i], row.frame);
    }
    for (GtkWidget* button : scene.themeButtons) gtk_fixed_remove(GTK_FIXED(fixed), button);
    scene.themeButtons.clear();
    std::weak_ptr<TextSizeViewController> weak = std::static_pointer_cast<TextSizeViewController>(panel.shared_from_this());
    for (std::size_t i = 0; i < panel.themeButtons().size(); ++i) {
        const auto& theme = panel.themeButtons()[i];
        GtkWidget* button = gtk_button_new();
        gtk_widget_set_name(button, ("ThemeButton" + std::to_string(i)).c_str());
        // The swatch shows the theme's name; the one shown now is ringed and pressed, for the
        // eye and for assistive tools.
        GtkWidget* name = gtk_label_new(theme.theme.toUtf8().c_str());
        gtk_label_set_ellipsize(GTK_LABEL(name), PANGO_ELLIPSIZE_END);
        gtk_widget_add_css_class(name, "kav-theme-name");
        gtk_button_set_child(GTK_BUTTON(button), name);
        if (theme.chosen) gtk_widget_add_css_class(button, "chosen");
        platform::widgets::setAccessibleName(button, theme.label.toUtf8(), theme.label.toUtf8());
        gtk_accessible_update_state(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_STATE_PRESSED,
                                    theme.chosen ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
        g_object_set_data_full(G_OBJECT(button), "kav-theme", g_strdup(theme.theme.toUtf8().c_str()), g_free);
        platform::widgets::onClicked(button, [weak, name = theme.theme] {
            if (auto shown = weak.lock()) shown->selectTheme(name);
        });
        place(fixed, button, theme.frame);
        scene.themeButtons.push_back(button);
    }
    const auto whole = panel.getSize();
    gtk_widget_set_size_request(scene.fixed, static_cast<int>(whole.width), static_cast<int>(whole.height));
    gtk_css_provider_load_from_data(scene.css, panelCss(panel).c_str(), -1);
    scene.syncing = false;
    if (scene.pickerPage) {
        gtk_stack_remove(GTK_STACK(scene.stack), scene.pickerPage);
        scene.pickerPage = nullptr;
        scene.pickerWidgets.clear();
    }
    if (panel.picker()) {
        scene.pickerPage = buildPicker(scene, std::static_pointer_cast<TextSizeViewController>(panel.shared_from_this()));
        gtk_stack_add_named(GTK_STACK(scene.stack), scene.pickerPage, "picker");
        gtk_stack_set_visible_child_name(GTK_STACK(scene.stack), "picker");
    } else {
        gtk_stack_set_visible_child_name(GTK_STACK(scene.stack), "rows");
    }
}

}  // namespace

TextSizeViewController::~TextSizeViewController() {
    if (mNative) g_object_unref(mNative);
}

void* TextSizeViewController::nativeContentWidget() {
    if (mNative) return mNative;
    auto* scene = new PanelScene;
    scene->panel = std::static_pointer_cast<TextSizeViewController>(shared_from_this());
    GtkWidget* root = gtk_stack_new();
    gtk_stack_set_vhomogeneous(GTK_STACK(root), FALSE);
    scene->stack = root;
    scene->fixed = gtk_fixed_new();
    gtk_widget_set_name(scene->fixed, "kav-text-panel");
    gtk_stack_add_named(GTK_STACK(root), scene->fixed, "rows");
    scene->css = gtk_css_provider_new();
    gtk_style_context_add_provider_for_display(gtk_widget_get_display(root), GTK_STYLE_PROVIDER(scene->css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    scene->textSize = makeSlider(*scene, "TextSizeSlider", "Text size", "format-text-rich-symbolic", G_CALLBACK(onTextSizeMoved));
    scene->lineHeight = makeSlider(*scene, "LineHeightSlider", "Line spacing", "format-justify-fill-symbolic", G_CALLBACK(onLineHeightMoved));
    for (int index = 0; index < 3; ++index) {
        GtkWidget* button = gtk_button_new_with_label("");
        gtk_widget_set_name(button, ("FontRow" + std::to_string(index + 1)).c_str());
        std::weak_ptr<TextSizeViewController> weak = scene->panel;
        platform::widgets::onClicked(button, [weak, index] {
            if (auto shown = weak.lock()) shown->fontButtonPressed(index);
        });
        scene->fontButtons.push_back(button);
    }
    g_object_set_data_full(G_OBJECT(root), "kav-text-panel", scene, +[](gpointer data) {
        auto* gone = static_cast<PanelScene*>(data);
        if (gone->css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(gone->css));
            g_object_unref(gone->css);
        }
        delete gone;
    });
    watchScene(root, "textpanel", describePanel);
    watchScene(root, "fontpicker", describePicker);
    mNative = g_object_ref_sink(root);
    syncNative();
    return mNative;
}

void TextSizeViewController::syncNative() {
    PanelScene* scene = panelSceneOf(mNative);
    if (!scene) return;
    buildPanel(static_cast<GtkWidget*>(mNative), *scene, *this);
}

}  // namespace app
