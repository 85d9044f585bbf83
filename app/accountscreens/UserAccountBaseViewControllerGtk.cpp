// The GTK part of the account screens: the form rows in one column (headings in bold, texts
// wrapped, fields, main and secondary buttons), each widget named after its row. The buttons are
// off while a request waits.
#include "accountscreens/UserAccountBaseViewController.h"

#include "context/Vedodurod.h"

#include "common/config/CommonStyleName.h"
#include "platform/ui/WidgetReport.h"

#include <gtk/gtk.h>

#include <cctype>
#include <map>
#include <optional>

namespace app {

struct UserAccountBaseViewController::Native {
    GtkWidget* root = nullptr;
    std::map<std::string, GtkWidget*> widgets;
    gpointer owner = nullptr;
    /// The screen's colours (the theme's page and text), under a class of its own.
    GtkCssProvider* colours = nullptr;
    ~Native() {
        if (root) g_signal_handlers_disconnect_by_data(root, owner);
        if (root) g_object_unref(root);
        if (colours) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(colours));
            g_object_unref(colours);
        }
    }
};

namespace {

std::string css(const platform::Color& color) { return color.toCss(); }


void styleButton(GtkWidget* button, const platform::Color& background, const platform::Color& foreground) {
    GtkCssProvider* provider = gtk_css_provider_new();
    const std::string rule = "button { background: " + css(background) + "; color: " + css(foreground) + "; }";
    gtk_css_provider_load_from_data(provider, rule.c_str(), -1);
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

/// The form's page in the theme's colours: its background, its headings' and texts' colour, the
/// fields' typed text (the fields lie on the page, without a box of their own), and the outline
/// of the field or button with the keyboard (the toolkit's own is too faint on a dark page).
GtkCssProvider* themeForm(GtkWidget* scroller, const UserAccountBaseViewController::FormColours& colours) {
    static int forms = 0;
    const std::string name = "kav-account-" + std::to_string(++forms);
    gtk_widget_add_css_class(scroller, name.c_str());
    const std::string rules = "." + name + ", ." + name + " viewport { background-color: " + css(colours.page) + "; }\n." +
                              name + " viewport > box > label { color: " + css(colours.text) + "; }\n." + name +
                              " entry { background: none; color: " + css(colours.text) + "; }\n." + name +
                              " entry:focus-within, ." + name + " button:focus-visible { outline-color: " +
                              css(colours.focus) + "; }\n";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, rules.c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(provider),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return provider;
}

}  // namespace

void* UserAccountBaseViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    mNative->owner = this;
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_widget_set_margin_start(column, 24);
    gtk_widget_set_margin_end(column, 24);
    gtk_widget_set_margin_top(column, 24);
    gtk_widget_set_margin_bottom(column, 24);
    const platform::Color majorBackground = rizezivor->getBackgroundColorFromStyle(
        common::CommonStyleName::UI_SHARE_BUTTON, nullptr, true, platform::Color::white());
    const platform::Color majorText =
        rizezivor->getColorFromStyle(common::CommonStyleName::UI_SHARE_BUTTON, nullptr, true, platform::Color::black());
    const platform::Color minorText = rizezivor->getUserAccountButtonMinorTextColor();
    const FormColours colours = formColours();
    const platform::Color background = colours.page;
    GtkWidget* firstField = nullptr;
    for (const auto& row : mRows) {
        GtkWidget* widget = nullptr;
        switch (row.kind) {
            case FormRow::Kind::Heading:
            case FormRow::Kind::Text: {
                widget = gtk_label_new(row.text.toUtf8().c_str());
                gtk_label_set_wrap(GTK_LABEL(widget), TRUE);
                gtk_label_set_xalign(GTK_LABEL(widget), rizezivor->rightToLeftInterface ? 1.0f : 0.0f);
                if (row.kind == FormRow::Kind::Heading) {
                    PangoAttrList* bold = pango_attr_list_new();
                    pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
                    pango_attr_list_insert(bold, pango_attr_size_new(25 * PANGO_SCALE));
                    gtk_label_set_attributes(GTK_LABEL(widget), bold);
                    pango_attr_list_unref(bold);
                }
                break;
            }
            case FormRow::Kind::Field:
                widget = static_cast<GtkWidget*>(row.field->widget());
                if (!firstField) firstField = widget;
                break;
            case FormRow::Kind::MajorButton:
            case FormRow::Kind::MinorButton: {
                widget = gtk_button_new_with_label(row.text.toUtf8().c_str());
                const bool major = row.kind == FormRow::Kind::MajorButton;
                styleButton(widget, major ? majorBackground : background, major ? majorText : minorText);
                auto* name = new std::string(row.name);
                std::weak_ptr<platform::Screen> weak = weak_from_this();
                auto* holder = new std::weak_ptr<platform::Screen>(weak);
                g_object_set_data_full(G_OBJECT(widget), "row-name", name, [](gpointer data) {
                    delete static_cast<std::string*>(data);
                });
                g_signal_connect_data(
                    widget, "clicked", G_CALLBACK(+[](GtkButton* button, gpointer data) {
                        auto screen = std::static_pointer_cast<UserAccountBaseViewController>(
                            static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
                        auto* rowName = static_cast<std::string*>(g_object_get_data(G_OBJECT(button), "row-name"));
                        if (screen && rowName) screen->press(*rowName);
                    }),
                    holder, +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); },
                    GConnectFlags(0));
                break;
            }
        }
        if (!widget) continue;
        if (row.kind != FormRow::Kind::Field) gtk_widget_set_name(widget, row.name.c_str());
        gtk_box_append(GTK_BOX(column), widget);
        mNative->widgets[row.name] = widget;
    }
    GtkWidget* scroller = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), column);
    gtk_widget_set_name(scroller, accessibilityIdentifier.c_str());
    mNative->colours = themeForm(scroller, colours);
    mNative->root = GTK_WIDGET(g_object_ref_sink(scroller));
    // The keyboard starts in the first field once the screen is shown: on the main loop's next
    // turn, as a stack that hid the page with the focus (the button that opened this screen)
    // moves it one step forward itself, from the field it would have found focused; and before
    // the display's next events, so that what the reader types at once lands in the field.
    if (firstField) {
        // The field's box holds the caption, the entry and the bottom line.
        g_signal_connect(firstField, "map", G_CALLBACK(+[](GtkWidget* box, gpointer) {
            GtkWidget* caption = gtk_widget_get_first_child(box);
            GtkWidget* entry = caption ? gtk_widget_get_next_sibling(caption) : nullptr;
            if (!entry) return;
            g_idle_add_full(
                G_PRIORITY_HIGH,
                [](gpointer data) -> gboolean {
                    if (gtk_widget_get_mapped(GTK_WIDGET(data))) gtk_widget_grab_focus(GTK_WIDGET(data));
                    return G_SOURCE_REMOVE;
                },
                g_object_ref(entry), g_object_unref);
        }), nullptr);
    }
    g_signal_connect_swapped(mNative->root, "map", G_CALLBACK(+[](gpointer data) {
        static_cast<UserAccountBaseViewController*>(data)->formDidChange();
    }), this);
    formDidChange();
    return mNative->root;
}

void UserAccountBaseViewController::formDidChange() {
    if (!mNative || !mNative->root) return;
    for (const auto& row : mRows) {
        auto found = mNative->widgets.find(row.name);
        if (found == mNative->widgets.end()) continue;
        switch (row.kind) {
            case FormRow::Kind::Heading:
            case FormRow::Kind::Text:
                gtk_label_set_text(GTK_LABEL(found->second), row.text.toUtf8().c_str());
                break;
            case FormRow::Kind::MajorButton:
            case FormRow::Kind::MinorButton:
                gtk_widget_set_sensitive(found->second, !isBusy());
                // A button without words has nothing to offer now: not shown.
                gtk_button_set_label(GTK_BUTTON(found->second), row.text.toUtf8().c_str());
                gtk_widget_set_visible(found->second, !row.text.isEmpty());
                break;
            case FormRow::Kind::Field:
                break;
        }
    }
    // The window tests read where the rows are drawn and what they say, once the screen has
    // settled (no page sliding in).
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    platform::WidgetReport::watch(mNative->root, "account-form", [weak] {
        auto screen = std::static_pointer_cast<UserAccountBaseViewController>(weak.lock());
        return screen && screen->mNative ? std::optional(screen->formReport()) : std::nullopt;
    });
}

platform::WidgetReport::Fields UserAccountBaseViewController::formReport() const {
    platform::WidgetReport::Fields fields{platform::WidgetReport::value("screen", accessibilityIdentifier),
                                          platform::WidgetReport::value("busy", isBusy() ? "yes" : "no")};
    std::string focused;
    for (const auto& row : mRows) {
        auto found = mNative->widgets.find(row.name);
        if (found == mNative->widgets.end()) continue;
        // Keys are lower-case words: "nameField" reports as "namefield".
        std::string key = row.name;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (auto* entry = row.field ? static_cast<GtkWidget*>(row.field->entryWidget()) : nullptr;
            entry && (gtk_widget_get_state_flags(entry) & GTK_STATE_FLAG_FOCUS_WITHIN)) {
            focused = key;
        }
        const bool text = row.kind == FormRow::Kind::Heading || row.kind == FormRow::Kind::Text;
        fields.push_back(text ? platform::WidgetReport::value(key, row.text.toUtf8())
                              : platform::WidgetReport::widget(key, row.field ? row.field->entryWidget() : found->second));
        // What a field holds, for the tests that type into it; never a password's.
        if (row.field && !row.field->hasPasswordToggle()) {
            fields.push_back(platform::WidgetReport::value(key + "-text", row.field->text().toUtf8()));
        }
    }
    // The field with the keyboard, by its key; empty when none has it.
    fields.push_back(platform::WidgetReport::value("focused", focused));
    return fields;
}

}  // namespace app
