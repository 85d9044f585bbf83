// The GTK part of the annotation list: the failure line above the list's web view. While status
// lines are on, the page reports where the first link of each code is ("annotation-list").
#include "annotations/AnnotationListViewController.h"

#include "app/pagescripts/popupLinkSpots.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebView.h"

#include <gtk/gtk.h>

#include <utility>

namespace app {

using common::String;

struct AnnotationListViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* failure = nullptr;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

namespace {

void reportListSpots(const AnnotationListViewController& list, const String& json) {
    void* view = list.content().nativeWidget();
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    if (!body || !view) return;
    auto spots = body->find(String(u"spots"));
    auto text = body->find(String(u"text"));
    platform::WidgetReport::Fields fields{
        platform::WidgetReport::value("type", list.annotationType.toUtf8()),
        platform::WidgetReport::value("order", list.sortOrder.toUtf8()),
        platform::WidgetReport::value(
            "text-length", std::to_string(text != body->end() ? text->second.integer().value_or(0) : 0))};
    platform::PageSpots::addPoints(fields, view, spots != body->end() ? &spots->second : nullptr);
    platform::PageSpots::tell(view, "annotation-list", std::move(fields));
}

}  // namespace

void* AnnotationListViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "annotationList");
    mNative->failure = gtk_label_new("");
    gtk_widget_add_css_class(mNative->failure, "error");
    gtk_label_set_wrap(GTK_LABEL(mNative->failure), TRUE);
    gtk_widget_set_margin_top(mNative->failure, 8);
    gtk_widget_set_margin_bottom(mNative->failure, 8);
    gtk_widget_set_visible(mNative->failure, FALSE);
    gtk_box_append(GTK_BOX(box), mNative->failure);
    if (auto* web = static_cast<GtkWidget*>(mContent.nativeWidget())) {
        gtk_widget_set_vexpand(web, TRUE);
        gtk_widget_set_hexpand(web, TRUE);
        gtk_box_append(GTK_BOX(box), web);
    }
    onFailureChanged = [this] {
        if (!mNative || !mNative->failure) return;
        const std::string message = mFailureMessage.toUtf8();
        gtk_label_set_text(GTK_LABEL(mNative->failure), message.c_str());
        gtk_widget_set_visible(mNative->failure, !message.empty());
        if (platform::StatusReport::enabled() && !message.empty()) platform::StatusReport::report("annotation-list-failure", {{"message", message}});
    };
    if (platform::WidgetReport::installed()) {
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        mContent.onLoaded = [weak] {
            auto list = std::static_pointer_cast<AnnotationListViewController>(weak.lock());
            platform::WebView* view = list ? list->content().webView() : nullptr;
            if (!view) return;
            view->addMessageHandler(u"kavPopupLinks", [weak](const String& json) {
                if (auto shown = std::static_pointer_cast<AnnotationListViewController>(weak.lock())) reportListSpots(*shown, json);
            });
            view->evaluateScript(String::fromUtf8(pagescripts::popupLinkSpots()));
        };
        // The page loaded before its widget was made: report it now.
        if (mContent.webView()) mContent.onLoaded();
    }
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

}  // namespace app
