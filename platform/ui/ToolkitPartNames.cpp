/*
 * Walks a widget tree from the root down and gives accessible names to parts recognised by their
 * GTK type. nameParts names a widget through namePart before it goes into the children, so parts
 * nested in other parts are reached too. A null root is ignored.
 */
#include "platform/ui/ToolkitPartNames.h"

#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <cstring>

namespace platform::widgets {

namespace {

/// The text of the only label inside the widget; empty when there is none or more than one.
std::string onlyLabel(GtkWidget* widget) {
    std::string found;
    int labels = 0;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GTK_IS_LABEL(child)) {
            ++labels;
            found = gtk_label_get_text(GTK_LABEL(child));
        } else if (std::string inner = onlyLabel(child); !inner.empty()) {
            ++labels;
            found = inner;
        }
    }
    return labels == 1 ? found : std::string();
}

void namePart(GtkWidget* widget, const ToolkitPartWords& words) {
    if (GTK_IS_SEARCH_ENTRY(widget)) {
        const char* hint = nullptr;
        // g_object_get hands out a copy of the string, which is freed below once the name is set.
        g_object_get(widget, "placeholder-text", &hint, nullptr);
        setAccessibleName(widget, hint && *hint ? hint : words.search);
        g_free(const_cast<char*>(hint));
    } else if (GTK_IS_MENU_BUTTON(widget)) {
        const char* label = gtk_menu_button_get_label(GTK_MENU_BUTTON(widget));
        // Its own button inside, which takes the keyboard, is labelled by it.
        setAccessibleName(widget, label && *label ? label : words.menu);
    } else if (GTK_IS_STACK_SWITCHER(widget)) {
        for (GtkWidget* button = gtk_widget_get_first_child(widget); button; button = gtk_widget_get_next_sibling(button)) {
            // An empty function would throw when called, so without one the buttons keep what they
            // have. Each title is read from the label inside the button.
            if (words.page) setAccessibleName(button, words.page(onlyLabel(button)));
        }
    } else if (GTK_IS_BUTTON(widget) && !gtk_button_get_label(GTK_BUTTON(widget))) {
        const char* icon = gtk_button_get_icon_name(GTK_BUTTON(widget));
        if (icon && std::strcmp(icon, "edit-find-symbolic") == 0) setAccessibleName(widget, words.search);
    }
}

void nameParts(GtkWidget* widget, const ToolkitPartWords& words) {
    namePart(widget, words);
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        nameParts(child, words);
    }
}

}  // namespace

void nameToolkitParts(void* root, const ToolkitPartWords& words) {
    if (root) nameParts(static_cast<GtkWidget*>(root), words);
}

}  // namespace platform::widgets
