// The GTK part of an onboarding page: the web view inside a box painted in the page's
// background colour.

#include "onboarding/OnboardingScreenViewController.h"

#include "interfaces/PageLoading.h"
#include "context/Vedodurod.h"
#include "platform/ui/Url.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

namespace app {

OnboardingScreenViewController::~OnboardingScreenViewController() {
    // Drop the handlers first: they refer to this page.
    if (mWebView) {
        mWebView->setLoadFinished({});
        mWebView->setPolicyHandler({});
    }
    if (mContainer) g_object_unref(mContainer);
}

void* OnboardingScreenViewController::nativeContentWidget() {
    if (mContainer) return mContainer;
    mWebView = std::make_unique<platform::WebKitWebView>();
    mWebView->setPolicyHandler(&OnboardingScreenViewController::handleNavigation);
    mWebView->setLoadFinished([this] { pageLoaded(); });

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "onboardingScreen");
    GtkWidget* web = platform::widgetOf(*mWebView);
    gtk_widget_set_name(web, "onboardingScreenWebView");
    gtk_widget_set_hexpand(web, TRUE);
    gtk_widget_set_vexpand(web, TRUE);
    gtk_box_append(GTK_BOX(box), web);
    GtkCssProvider* css = gtk_css_provider_new();
    const std::string rule = "box#onboardingScreen { background-color: " + getBackgroundColor().toCss() + "; }";
    gtk_css_provider_load_from_data(css, rule.c_str(), -1);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_add_provider(gtk_widget_get_style_context(box), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_unref(css);
    mContainer = g_object_ref_sink(box);

    common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    mHtmlFileName = loadHtmlString(pageHtml(), base, mWebView.get());
    return mContainer;
}

}  // namespace app
