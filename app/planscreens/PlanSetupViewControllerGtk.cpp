// The GTK part of the plan setup screen: the failure line above the question page's web view.
#include "planscreens/PlanSetupViewController.h"

#include "planscreens/PlanPageReportGtk.h"
#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

namespace app {

// Builds the widgets of the plan setup screen once and hands the same root out afterwards. The
// root is a vertical box with the hidden failure label above the web view. This struct owns one
// reference to the box and gives it up in its destructor; the label belongs to the box and needs
// no release of its own. A failure set by the screen reaches the label through onFailureChanged.
struct PlanSetupViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* failure = nullptr;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

void* PlanSetupViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    // The page is loaded if no web view exists yet, so that there is a widget to put in the box.
    if (!mContent.webView()) loadHtml();
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "planSetup");
    mNative->failure = gtk_label_new("");
    gtk_widget_add_css_class(mNative->failure, "error");
    gtk_label_set_wrap(GTK_LABEL(mNative->failure), TRUE);
    gtk_widget_set_visible(mNative->failure, FALSE);
    gtk_box_append(GTK_BOX(box), mNative->failure);
    if (auto* web = static_cast<GtkWidget*>(mContent.nativeWidget())) {
        gtk_widget_set_vexpand(web, TRUE);
        gtk_widget_set_hexpand(web, TRUE);
        gtk_box_append(GTK_BOX(box), web);
    }
    std::weak_ptr<Native> native = mNative;
    // Holds the widgets weakly, so a late failure finds either a living label or nothing to
    // update.
    onFailureChanged = [this, native] {
        auto shown = native.lock();
        if (!shown || !shown->failure) return;
        const std::string message = mFailureMessage.toUtf8();
        gtk_label_set_text(GTK_LABEL(shown->failure), message.c_str());
        gtk_widget_set_visible(shown->failure, !message.empty());
        if (!message.empty()) platform::StatusReport::report("plan-failure", {{"message", message}});
    };
    reportPlanPages(mContent, mNative, "setup");
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

}  // namespace app
