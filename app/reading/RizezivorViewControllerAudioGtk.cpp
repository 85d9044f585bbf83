// The GTK part of the reading screen's audio bar: a row of buttons under the pages, shown while
// the chapter has audio, whose keys work anywhere in the window; and, for the window tests, the
// page shown, whose verse numbers the reporter of named widgets is told of.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingAudioControls.h"

#include "books/Book.h"
#include "reading/ReadingVerseLinks.h"
#include "webpanes/WebPaneViewController.h"
#include "shortcuts/ShortcutKeys.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/WebKitWebView.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace app {

using AudioAction = ReadingScreenAudioBar::Action;

struct RizezivorViewController::AudioBarNative {
    GtkWidget* revealer = nullptr;
    GtkWidget* previous = nullptr;
    GtkWidget* playPause = nullptr;
    GtkWidget* next = nullptr;
    GtkWidget* repeat = nullptr;
    GtkWidget* speed = nullptr;
    GtkWidget* timer = nullptr;
    GtkWidget* position = nullptr;
    /// The web view of the page shown, for the window tests' verse positions.
    GWeakRef shownWebView;
    std::weak_ptr<RizezivorViewController> screen;

    AudioBarNative() { g_weak_ref_init(&shownWebView, nullptr); }
    ~AudioBarNative() {
        g_weak_ref_clear(&shownWebView);
        if (revealer) g_object_unref(revealer);
    }
};

namespace {

struct AudioButtonAction {
    std::weak_ptr<RizezivorViewController> screen;
    AudioAction action;
};

void audioBarClicked(GtkButton*, gpointer data) {
    auto* target = static_cast<AudioButtonAction*>(data);
    if (auto screen = target->screen.lock()) screen->audioControls().performAudioAction(target->action);
}

gboolean audioBarShortcut(GtkWidget*, GVariant*, gpointer data) {
    auto* target = static_cast<AudioButtonAction*>(data);
    auto screen = target->screen.lock();
    if (!platform::ReturnedKeyPress::firstSightBy(data) || !screen || !screen->audioBar().visible) return FALSE;
    screen->audioControls().performAudioAction(target->action);
    return TRUE;
}

GtkWidget* audioBarButton(GtkWidget* row, const char* icon, AudioAction action,
                          const std::weak_ptr<RizezivorViewController>& screen) {
    GtkWidget* button = icon ? gtk_button_new_from_icon_name(icon) : gtk_button_new_with_label("");
    // An icon button is named by its action; a text button (speed, timer) by what it shows.
    if (icon) platform::widgets::setAccessibleName(button, ReadingScreenAudioBar::name(action).toUtf8());
    gtk_widget_set_tooltip_text(button, ReadingScreenAudioBar::tooltip(action).toUtf8().c_str());
    gtk_widget_set_focus_on_click(button, FALSE);
    g_signal_connect_data(button, "clicked", G_CALLBACK(audioBarClicked), new AudioButtonAction{screen, action},
                          [](gpointer data, GClosure*) { delete static_cast<AudioButtonAction*>(data); },
                          GConnectFlags(0));
    gtk_box_append(GTK_BOX(row), button);
    return button;
}

void addAudioShortcut(GtkShortcutController* controller, ShortcutAction key, AudioAction action,
                      const std::weak_ptr<RizezivorViewController>& screen) {
    GtkShortcutAction* callback = gtk_callback_action_new(
        audioBarShortcut, new AudioButtonAction{screen, action}, [](gpointer data) { delete static_cast<AudioButtonAction*>(data); });
    gtk_shortcut_controller_add_shortcut(controller, GTK_SHORTCUT(ShortcutKeys::shortcut(key, callback)));
}

const char* repeatIconName(const common::String& icon) {
    if (icon == u"ic_repeat_off") return "media-playlist-consecutive-symbolic";
    if (icon == u"ic_repeat_off_stop") return "media-playback-stop-symbolic";
    if (icon == u"ic_repeat_one") return "media-playlist-repeat-song-symbolic";
    return "media-playlist-repeat-symbolic";
}

}  // namespace

void* RizezivorViewController::makeAudioBarWidget() {
    if (mAudioBarNative) return mAudioBarNative->revealer;
    auto native = std::make_shared<AudioBarNative>();
    native->screen = weakSelf();
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_widget_add_css_class(row, "toolbar");
    gtk_widget_set_halign(row, GTK_ALIGN_CENTER);
    native->previous = audioBarButton(row, "media-skip-backward-symbolic", AudioAction::PreviousSection, native->screen);
    audioBarButton(row, "media-seek-backward-symbolic", AudioAction::Back10, native->screen);
    native->playPause = audioBarButton(row, "media-playback-start-symbolic", AudioAction::PlayPause, native->screen);
    audioBarButton(row, "media-seek-forward-symbolic", AudioAction::Forward10, native->screen);
    native->next = audioBarButton(row, "media-skip-forward-symbolic", AudioAction::NextSection, native->screen);
    native->position = gtk_label_new("0:00");
    gtk_widget_add_css_class(native->position, "numeric");
    gtk_box_append(GTK_BOX(row), native->position);
    native->repeat = audioBarButton(row, "media-playlist-consecutive-symbolic", AudioAction::Repeat, native->screen);
    native->speed = audioBarButton(row, nullptr, AudioAction::Faster, native->screen);
    native->timer = audioBarButton(row, nullptr, AudioAction::Timer, native->screen);

    // The keys work wherever the focus is in the window, the pages' web views included.
    GtkEventController* shortcuts = gtk_shortcut_controller_new();
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts), GTK_SHORTCUT_SCOPE_GLOBAL);
    gtk_event_controller_set_propagation_phase(shortcuts, GTK_PHASE_CAPTURE);
    auto* controller = GTK_SHORTCUT_CONTROLLER(shortcuts);
    addAudioShortcut(controller, ShortcutAction::PlayPause, AudioAction::PlayPause, native->screen);
    addAudioShortcut(controller, ShortcutAction::PreviousSection, AudioAction::PreviousSection, native->screen);
    addAudioShortcut(controller, ShortcutAction::NextSection, AudioAction::NextSection, native->screen);
    addAudioShortcut(controller, ShortcutAction::Repeat, AudioAction::Repeat, native->screen);
    addAudioShortcut(controller, ShortcutAction::Slower, AudioAction::Slower, native->screen);
    addAudioShortcut(controller, ShortcutAction::Faster, AudioAction::Faster, native->screen);
    addAudioShortcut(controller, ShortcutAction::SleepTimer, AudioAction::Timer, native->screen);
    addAudioShortcut(controller, ShortcutAction::BackTen, AudioAction::Back10, native->screen);
    addAudioShortcut(controller, ShortcutAction::ForwardTen, AudioAction::Forward10, native->screen);
    gtk_widget_add_controller(row, shortcuts);

    native->revealer = gtk_revealer_new();
    g_object_ref_sink(native->revealer);
    gtk_revealer_set_transition_type(GTK_REVEALER(native->revealer), GTK_REVEALER_TRANSITION_TYPE_SLIDE_UP);
    gtk_revealer_set_child(GTK_REVEALER(native->revealer), row);
    // A revealer sliding up keeps its child's width even when closed: the bar, once gone, is
    // taken out of the layout, so that it does not keep the window from being made narrower.
    platform::widgets::hideRevealerWhenClosed(native->revealer);
    mAudioBarNative = std::move(native);
    updateAudioBarView();
    return mAudioBarNative->revealer;
}

void RizezivorViewController::updateAudioBarView() {
    if (!mAudioBarNative) return;
    AudioBarNative& bar = *mAudioBarNative;
    platform::widgets::reveal(bar.revealer, mAudioBar.visible);
    gtk_button_set_icon_name(GTK_BUTTON(bar.playPause),
                             mAudioBar.showsPlay ? "media-playback-start-symbolic" : "media-playback-pause-symbolic");
    for (GtkWidget* button : {bar.previous, bar.playPause, bar.next, bar.repeat, bar.speed, bar.timer}) {
        gtk_widget_set_sensitive(button, mAudioBar.enabled);
    }
    gtk_button_set_icon_name(GTK_BUTTON(bar.repeat), repeatIconName(mAudioBar.repeatIcon));
    gtk_widget_set_visible(bar.repeat, mAudioBar.repeatOffered);
    gtk_button_set_label(GTK_BUTTON(bar.speed), ReadingScreenAudioBar::speedText(mAudioBar.speed).toUtf8().c_str());
    gtk_widget_set_visible(bar.speed, mAudioBar.speedOffered);
    const common::String timer = mAudioBar.timerRemaining.isEmpty() ? mAudioBar.timerName : mAudioBar.timerRemaining;
    gtk_button_set_label(GTK_BUTTON(bar.timer), (u"\u23f2 " + timer).toUtf8().c_str());
    const std::string position = (mShown.posPlayedText + u" / " + mShown.posAudioLengthText).toUtf8();
    if (position != gtk_label_get_text(GTK_LABEL(bar.position))) {
        gtk_label_set_text(GTK_LABEL(bar.position), position.c_str());
        // The window tests follow the time the bar shows.
        platform::StatusReport::report("audio-time", {{"text", position}, {"chapter", std::to_string(mChapterNumber)}});
    }
}



void RizezivorViewController::rememberShownPane(const WebPaneViewController& pane) {
    if (!platform::WidgetReport::installed() || !mAudioBarNative || !pane.pane1) return;
    auto* view = dynamic_cast<platform::WebKitWebView*>(pane.webView());
    g_weak_ref_set(&mAudioBarNative->shownWebView, view ? view->nativeWidget() : nullptr);
}

void RizezivorViewController::reportVerseLinks() {
    if (!mAudioBarNative) return;
    auto* widget = static_cast<GtkWidget*>(g_weak_ref_get(&mAudioBarNative->shownWebView));
    if (!widget) return;
    auto current = book();
    app::reportVerseLinks(widget, current ? current->getBookId().toUtf8() : std::string(), std::to_string(mChapterNumber));
    g_object_unref(widget);
}

}  // namespace app
