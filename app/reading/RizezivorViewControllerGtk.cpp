// The GTK part of the reading screen: under its navigation bar, the page area (the tab
// container's pager, or the screen's own web view) above the selection action bar, with an error
// banner over its bottom edge that tells the reader what went wrong and the colour bar under
// it, above the audio bar
// (RizezivorViewControllerAudioGtk.cpp).

#include "reading/RizezivorViewController.h"

#include "reading/ReadingPanels.h"

#include "reading/ReadingSelectionActions.h"

#include "reading/ReadingTopBar.h"

#include "reading/SpokenSelection.h"
#include "tabs/AssistantReferenceText.h"
#include "interfaces/TabVCDelegate.h"
#include "context/Vedodurod.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include "search/SearchShortcut.h"
#include "settings/SettingsViewController.h"
#include "pages/BasePageViewController.h"
#include "tabs/TabPageViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "shortcuts/ShortcutKeys.h"
#include "shortcuts/ShortcutsOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/WebKitWebView.h"

#include <gtk/gtk.h>

#include <optional>

namespace app {

namespace {

/// The web view of pane 1 of the page the tab shows, when it shows that book and chapter; null
/// for none.
void* shownPageText(const std::shared_ptr<TabVCDelegate>& tab, std::int64_t book, int chapter) {
    auto pager = std::dynamic_pointer_cast<TabPageViewController>(tab);
    auto page = pager ? pager->getCurrentPageViewController() : nullptr;
    auto first = page ? std::dynamic_pointer_cast<WebPaneViewController>(page->webPaneView1.lock()) : nullptr;
    if (!first || first->bookNumber != book || first->chapterNumber != chapter) return nullptr;
    auto* view = dynamic_cast<platform::WebKitWebView*>(first->webView());
    return view ? view->nativeWidget() : nullptr;
}

/// The drawn web view of pane 2 of the page whose pane 1 is `pane`; null without one.
void* secondPaneText(const std::shared_ptr<WebPaneViewController>& pane) {
    auto page = pane ? std::dynamic_pointer_cast<BasePageViewController>(pane->delegate.lock()) : nullptr;
    auto second = page ? std::dynamic_pointer_cast<WebPaneViewController>(page->webPaneView2.lock()) : nullptr;
    auto* view = second ? dynamic_cast<platform::WebKitWebView*>(second->webView()) : nullptr;
    auto* widget = view ? static_cast<GtkWidget*>(view->nativeWidget()) : nullptr;
    return widget && gtk_widget_get_mapped(widget) ? widget : nullptr;
}

}  // namespace

struct RizezivorViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* banner = nullptr;
    GtkWidget* label = nullptr;
    GtkCssProvider* css = nullptr;
    /// The selection told to assistive technology, its stand-in over the page area.
    SpokenSelection spoken;

    ~Native() {
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (root) g_object_unref(root);
    }

    /// The reader closed the notice: the next one waiting follows.
    static void onClose(GtkButton*, gpointer data) {
        if (auto screen = static_cast<std::weak_ptr<RizezivorViewController>*>(data)->lock()) screen->mBanner.closed();
    }
    /// The test build's "error-banner" line: the banner's text and where it is drawn, once it
    /// has slid into view, and once it has gone.
    static void onRevealed(GtkRevealer* banner, GParamSpec*, gpointer data) {
        auto* label = static_cast<GtkWidget*>(data);
        if (!gtk_revealer_get_child_revealed(banner)) {
            platform::StatusReport::report("error-banner", {{"shown", "false"}});
            return;
        }
        // Where it is drawn once it is (it may slide in before the window is shown).
        platform::WidgetReport::watch(label, "error-banner", [label] {
            return std::optional(platform::WidgetReport::Fields{
                platform::WidgetReport::value("shown", "true"),
                platform::WidgetReport::value("text", gtk_label_get_text(GTK_LABEL(label))),
                platform::WidgetReport::widget("at", label),
                platform::WidgetReport::widget("close", gtk_widget_get_next_sibling(label))});
        }, {.stillFrames = 3, .everyChange = true});
    }
};

void* RizezivorViewController::makeNativeContent(void* pageArea) {
    if (mNative) return mNative->root;
    auto native = std::make_shared<Native>();
    // The drawer and the song selector lie over the whole content (RizezivorViewControllerNavigationGtk.cpp).
    native->root = gtk_overlay_new();
    g_object_ref_sink(native->root);
    gtk_widget_set_hexpand(native->root, TRUE);
    gtk_widget_set_vexpand(native->root, TRUE);
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_overlay_set_child(GTK_OVERLAY(native->root), content);
    // The screen's own navigation bar over the page area (ReadingTopBarGtk.cpp).
    if (auto* bar = static_cast<GtkWidget*>(topBar().makeCustomNavBarWidget())) gtk_box_append(GTK_BOX(content), bar);
    // The selection action bar lies under the page area while verses are selected.
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    if (pageArea) {
        gtk_widget_set_vexpand(GTK_WIDGET(pageArea), TRUE);
        gtk_box_append(GTK_BOX(column), GTK_WIDGET(pageArea));
    }
    gtk_box_append(GTK_BOX(column), GTK_WIDGET(mSelectionActions->actionBarNativeWidget()));
    // The highlight colours take the action bar's place (ReadingColorBar).
    gtk_box_append(GTK_BOX(column), GTK_WIDGET(colorBar().widget()));
    GtkWidget* overlay = gtk_overlay_new();
    gtk_widget_set_hexpand(overlay, TRUE);
    gtk_widget_set_vexpand(overlay, TRUE);
    gtk_overlay_set_child(GTK_OVERLAY(overlay), column);
    gtk_box_append(GTK_BOX(content), overlay);
    gtk_box_append(GTK_BOX(content), GTK_WIDGET(makeAudioBarWidget()));
    gtk_box_append(GTK_BOX(content), GTK_WIDGET(makeBottomBarWidget()));

    native->label = gtk_label_new("");
    gtk_label_set_wrap(GTK_LABEL(native->label), TRUE);
    gtk_label_set_selectable(GTK_LABEL(native->label), TRUE);
    gtk_widget_set_hexpand(native->label, TRUE);
    GtkWidget* close = gtk_button_new_from_icon_name("window-close-symbolic");
    platform::widgets::setAccessibleName(close, "Close", "Close");
    g_signal_connect_data(close, "clicked", G_CALLBACK(Native::onClose), new std::weak_ptr<RizezivorViewController>(weakSelf()),
                          +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<RizezivorViewController>*>(data); },
                          GConnectFlags(0));
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_widget_add_css_class(row, "kav-error-banner");
    gtk_label_set_justify(GTK_LABEL(native->label), GTK_JUSTIFY_CENTER);
    native->css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(native->css,
                                    ".kav-error-banner { background-color: black; color: white; border-radius: 8px;"
                                    " padding: 12px; }\n"
                                    ".kav-error-banner label { font-size: 14pt; font-weight: 500; }\n",
                                    -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native->css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    gtk_box_append(GTK_BOX(row), native->label);
    gtk_box_append(GTK_BOX(row), close);

    // The banner rests 16 points above the page area's bottom edge and slides up into view.
    native->banner = gtk_revealer_new();
    gtk_widget_set_name(native->banner, "ErrorBanner");
    gtk_revealer_set_transition_type(GTK_REVEALER(native->banner), GTK_REVEALER_TRANSITION_TYPE_SLIDE_UP);
    gtk_revealer_set_transition_duration(GTK_REVEALER(native->banner), 400);
    gtk_widget_set_valign(native->banner, GTK_ALIGN_END);
    gtk_widget_set_halign(native->banner, GTK_ALIGN_FILL);
    gtk_widget_set_margin_start(native->banner, 16);
    gtk_widget_set_margin_end(native->banner, 16);
    gtk_widget_set_margin_bottom(native->banner, 16);
    gtk_revealer_set_child(GTK_REVEALER(native->banner), row);
    // Closed, its label and button are not in the accessible tree.
    platform::widgets::hideRevealerWhenClosed(native->banner);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), native->banner);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), GTK_WIDGET(mRepeatHint.widget()));
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), GTK_WIDGET(native->spoken.widget()));
    if (platform::StatusReport::enabled()) {
        g_signal_connect(native->banner, "notify::child-revealed", G_CALLBACK(Native::onRevealed), native->label);
    }
    topBar().attachNavBarKeys(native->root);
    installSearchShortcut(native->root, [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->showSearch();
    });
    addLayoutKey(native->root);
    // The shortcuts window lists what acts over this screen, asked when it opens.
    ShortcutsOverlay::setShownKeys([weak = weakSelf()] {
        auto screen = weak.lock();
        return screen ? screen->shownKeys() : ShortcutTable::ShownKeys{};
    });
    // The window given its focus back gives the page the keyboard where it was lost.
    keyboard().watchWindow(native->root);
    mNative = std::move(native);
    mBanner.onChange([weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->updateErrorBannerView();
    });
    // A notice of the reader's text runs its time only while it can be seen.
    mBanner.watchVisibility(mNative->root);
    updateErrorBannerView();
    attachNavigationWidgets(mNative->root);
    return mNative->root;
}

void RizezivorViewController::addLayoutKey(void* root) {
    // The keyboard's way to the layout chooser, as the layout button of a page opens it; seen
    // before the page's web view, which has no use for the key.
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    auto* weak = new std::weak_ptr<RizezivorViewController>(weakSelf());
    GtkShortcutAction* action = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto screen = static_cast<std::weak_ptr<RizezivorViewController>*>(data)->lock();
            if (!platform::ReturnedKeyPress::firstSightBy(data) || !screen) return FALSE;
            screen->rizezivorPageFunction(u"layout", u"");
            return TRUE;
        },
        weak, +[](gpointer data) { delete static_cast<std::weak_ptr<RizezivorViewController>*>(data); });
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys),
                                         GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::Layouts, action)));
    gtk_widget_add_controller(GTK_WIDGET(root), keys);
}

void* RizezivorViewController::drawnRootWidget() const { return mNative ? mNative->root : nullptr; }

std::pair<int, int> RizezivorViewController::nativeContentSize() const {
    if (!mNative) return {0, 0};
    return {gtk_widget_get_width(mNative->root), gtk_widget_get_height(mNative->root)};
}

void RizezivorViewController::updateErrorBannerView() {
    if (!mNative) return;
    const std::string text = mBanner.text().toUtf8();
    gtk_label_set_text(GTK_LABEL(mNative->label), text.c_str());
    platform::widgets::reveal(mNative->banner, !text.empty());
}

ReadingKeyboard& RizezivorViewController::keyboard() {
    if (!mKeyboard) {
        ReadingKeyboard::Host host;
        std::weak_ptr<RizezivorViewController> weak = weakSelf();
        host.covered = [weak] {
            auto screen = weak.lock();
            if (!screen) return true;
            // A screen presented or pushed over this one, the drawer, the settings window.
            auto navigation = screen->navigationController();
            const bool pushedOver = navigation && navigation->topViewController() &&
                                    navigation->topViewController().get() != screen.get();
            const bool settingsOpen = screen->panels().settingsScreen() && !screen->panels().settingsScreen()->closed();
            return screen->presentedScreen() || pushedOver || screen->slideMenuVisible() || settingsOpen;
        };
        host.pageTexts = [weak] {
            auto screen = weak.lock();
            std::vector<void*> texts;
            if (void* first = screen ? screen->keyboardPageText() : nullptr) {
                texts.push_back(first);
                if (void* second = secondPaneText(screen->mKeyboardPane.lock())) texts.push_back(second);
            }
            return texts;
        };
        host.comingPageText = [weak]() -> void* {
            auto screen = weak.lock();
            return screen ? shownPageText(screen->selectedTab(), screen->mBookNumber, screen->mChapterNumber) : nullptr;
        };
        host.bars = [weak] {
            auto screen = weak.lock();
            return screen ? screen->keyboardBars() : std::vector<ReadingKeyboard::Host::Bar>{};
        };
        mKeyboard = std::make_unique<ReadingKeyboard>(std::move(host));
    }
    return *mKeyboard;
}

void* RizezivorViewController::keyboardPageText() const {
    auto pane = mKeyboardPane.lock();
    if (!pane || pane->bookNumber != mBookNumber || pane->chapterNumber != mChapterNumber) return nullptr;
    auto* view = dynamic_cast<platform::WebKitWebView*>(pane->webView());
    return view ? view->nativeWidget() : nullptr;
}

void RizezivorViewController::selectionChanged() {
    auto tab = selectedTab();
    auto ctx = context();
    if (!mNative || !tab || !ctx) return;
    auto items = tab->getSelectedTextItems();
    const std::size_t verses = items ? static_cast<std::size_t>(items->size()) : 0;
    const auto reference = verses > 0 ? tab->getSelectedReference() : std::nullopt;
    const common::String words =
        SpokenSelection::words(reference ? assistantReferenceText(*ctx, &*reference) : common::String(u""), verses);
    mNative->spoken.tell(words, keyboardPageText());
}

bool RizezivorViewController::takeKeyboard() {
    return keyboard().giveBack(ReadingKeyboard::Moment::ScreenClosed) == ReadingKeyboard::Answer::Given;
}

}  // namespace app
