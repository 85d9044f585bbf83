// The GTK part of the annotation list: the failure line above the list's web view, and the
// offer to undo a deletion (a toast with Undo over the list). While status lines are on, the
// page reports where the first link of each code is and what has the keyboard
// ("annotation-list"), and the offer where its button is ("annotation-list-undo").
#include "annotations/AnnotationListViewController.h"

#include "app/pagescripts/popupLinkSpots.h"
#include "platform/ui/DrawnWidgets.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebView.h"

#include <adwaita.h>
#include <gtk/gtk.h>

#include <string>
#include <utility>

namespace app {

using common::String;

struct AnnotationListViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* failure = nullptr;
    /// The offer to undo shown now (a reference held), or none.
    AdwToast* undoOffer = nullptr;
    void dropOffer() {
        if (!undoOffer) return;
        g_signal_handlers_disconnect_by_data(undoOffer, this);
        AdwToast* offer = undoOffer;
        undoOffer = nullptr;
        adw_toast_dismiss(offer);
        g_object_unref(offer);
    }
    ~Native() {
        dropOffer();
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
    const auto textOf = [body](const char16_t* key) {
        auto found = body->find(String(key));
        return found != body->end() ? found->second.text().value_or(u"").toUtf8() : std::string();
    };
    platform::WidgetReport::Fields fields{
        platform::WidgetReport::value("focus", textOf(u"focus")),
        platform::WidgetReport::value("focus-control", textOf(u"control")),
        platform::WidgetReport::value("focus-shown", textOf(u"focusShown")),
        platform::WidgetReport::value("focus-place", textOf(u"focusPlace")),
        platform::WidgetReport::value("type", list.annotationType.toUtf8()),
        platform::WidgetReport::value("order", list.sortOrder.toUtf8()),
        platform::WidgetReport::value(
            "text-length", std::to_string(text != body->end() ? text->second.integer().value_or(0) : 0))};
    platform::PageSpots::addPoints(fields, view, spots != body->end() ? &spots->second : nullptr);
    platform::PageSpots::tell(view, "annotation-list", std::move(fields));
}

/// The button of the offer to undo, inside the overlay's toast; nullptr while none is drawn.
GtkWidget* undoButtonIn(GtkWidget* widget) {
    if (GTK_IS_BUTTON(widget)) {
        const char* label = gtk_button_get_label(GTK_BUTTON(widget));
        if (label && std::string(label) == "_Undo") return widget;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = undoButtonIn(child)) return found;
    }
    return nullptr;
}

}  // namespace

void AnnotationListViewController::showUndoOffer() {
    if (!mNative || !mNative->root || !mDeleted) return;
    // An earlier offer ends with the next deletion: only the last one can be undone.
    mNative->dropOffer();
    AdwToast* offer = adw_toast_new(deletedMessage().toUtf8().c_str());
    adw_toast_set_button_label(offer, "_Undo");
    // The offer stays until the reader undoes, closes it or deletes again: no time limit to act in.
    adw_toast_set_timeout(offer, 0);
    mNative->undoOffer = ADW_TOAST(g_object_ref(offer));
    g_signal_connect(offer, "button-clicked", G_CALLBACK(+[](AdwToast*, gpointer data) {
        auto* list = static_cast<AnnotationListViewController*>(data);
        list->undoDeletion();
    }), this);
    g_signal_connect(offer, "dismissed", G_CALLBACK(+[](AdwToast* toast, gpointer data) {
        auto* list = static_cast<AnnotationListViewController*>(data);
        if (!list->mNative || list->mNative->undoOffer != toast) return;
        g_signal_handlers_disconnect_by_data(toast, data);
        list->mNative->undoOffer = nullptr;
        g_object_unref(toast);
        list->forgetDeletion();
    }), this);
    adw_toast_overlay_add_toast(ADW_TOAST_OVERLAY(mNative->root), offer);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    platform::WidgetReport::Options options;
    options.allDrawn = true;
    platform::WidgetReport::watch(
        mNative->root, "annotation-list-undo",
        [weak]() -> std::optional<platform::WidgetReport::Fields> {
            auto list = std::static_pointer_cast<AnnotationListViewController>(weak.lock());
            if (!list || !list->mNative || !list->mNative->undoOffer) return std::nullopt;
            return platform::WidgetReport::Fields{
                platform::WidgetReport::value("message", list->deletedMessage().toUtf8()),
                platform::WidgetReport::widget("undo", undoButtonIn(list->mNative->root))};
        },
        options);
}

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
        platform::setDrawnWidget(mShareAnchor, web);
    }
    GtkWidget* overlay = adw_toast_overlay_new();
    adw_toast_overlay_set_child(ADW_TOAST_OVERLAY(overlay), box);
    onDeleted = [this] { showUndoOffer(); };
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
    mNative->root = GTK_WIDGET(g_object_ref_sink(overlay));
    return mNative->root;
}

}  // namespace app
