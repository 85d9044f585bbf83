// The GTK part of the account container: a stack of its two pages, the one that fits the
// signed-in state visible.
#include "accountscreens/UserAccountContainerViewController.h"

#include "accountscreens/UserAccountSignedInViewController.h"
#include "accountscreens/UserAccountViewController.h"

#include <gtk/gtk.h>

namespace app {

struct UserAccountContainerViewController::Native {
    GtkWidget* root = nullptr;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

void* UserAccountContainerViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    GtkWidget* stack = gtk_stack_new();
    gtk_widget_set_name(stack, "accountContainer");
    if (auto* entry = static_cast<GtkWidget*>(mEntryPage->nativeContentWidget())) {
        gtk_stack_add_named(GTK_STACK(stack), entry, "signedOut");
    }
    if (auto* signedIn = static_cast<GtkWidget*>(mSignedInPage->nativeContentWidget())) {
        gtk_stack_add_named(GTK_STACK(stack), signedIn, "signedIn");
    }
    mNative->root = GTK_WIDGET(g_object_ref_sink(stack));
    showPage();
    return mNative->root;
}

void UserAccountContainerViewController::showPage() {
    if (!mNative || !mNative->root) return;
    GtkStack* stack = GTK_STACK(mNative->root);
    GtkWidget* shown = gtk_stack_get_child_by_name(stack, mSignedInShown ? "signedIn" : "signedOut");
    GtkWidget* other = gtk_stack_get_child_by_name(stack, mSignedInShown ? "signedOut" : "signedIn");
    // The page not shown is hidden, not only behind: GTK reports a stack's other pages, and
    // their buttons, as visible.
    if (shown) {
        gtk_widget_set_visible(shown, TRUE);
        gtk_stack_set_visible_child(stack, shown);
    }
    if (other) gtk_widget_set_visible(other, FALSE);
    controlsDidChange();
}

}  // namespace app
