// The GTK part of the reading screen's navigation bar (ReadingTopBar): the bar drawn over the page
// area, the keys of its buttons (GNOME's where it has one: F9 the menu, F10 More, F11 full screen
// and Escape out of it, Ctrl+F search; then Ctrl+B the book, Ctrl+L the chapter, Ctrl+Shift+A the
// text size, Ctrl+Shift+L the layout, Ctrl+M audio on or off, Alt+Home home and Shift+Alt+Home the
// first contents page), the home button's long press as a secondary click, and, in the test build,
// where the bar's buttons are drawn ("nav-bar" lines).

#include "reading/ReadingTopBar.h"

#include "reading/ReadingScreenNavBar.h"
#include "reading/RizezivorViewController.h"

#include "reading/ReadingPanels.h"

#include "CustomNavBar/CustomNavigationBarGtk.h"
#include "shortcuts/ShortcutKeys.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/WidgetReport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <optional>

namespace app {

struct ReadingScreenNavBar::Widgets {
    std::unique_ptr<CustomNavigationBarGtk> bar;
};

namespace {

using NavBarKeyAction = bool (*)(RizezivorViewController&);

/// A button of the bar that is shown now (in the bar, not in the More drop-down).
bool navBarShows(const RizezivorViewController& screen, const std::shared_ptr<NavBarButton>& button) {
    return screen.topBar().navBarShows(button);
}

/// The button's action when the bar shows it, or it waits as a row of the More drop-down.
bool tapNavBarButton(RizezivorViewController& screen, const std::shared_ptr<NavBarButton>& button) {
    if (screen.presentedScreen() || !screen.topBar().navBarOffers(button)) return false;
    button->tap();
    return true;
}

void addNavBarShortcut(GtkShortcutController* controller, ShortcutAction key, NavBarKeyAction action,
                       std::weak_ptr<RizezivorViewController> weak) {
    struct Bound {
        std::weak_ptr<RizezivorViewController> screen;
        NavBarKeyAction action;
    };
    auto* bound = new Bound{std::move(weak), action};
    GtkShortcutAction* callback = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto* target = static_cast<Bound*>(data);
            auto screen = target->screen.lock();
            if (!platform::ReturnedKeyPress::firstSightBy(data)) return FALSE;
            return screen && target->action(*screen) ? TRUE : FALSE;
        },
        bound, +[](gpointer data) { delete static_cast<Bound*>(data); });
    gtk_shortcut_controller_add_shortcut(controller,
                                         GTK_SHORTCUT(ShortcutKeys::shortcut(key, callback)));
}

void addNavBarShortcuts(GtkWidget* root, const std::weak_ptr<RizezivorViewController>& weak) {
    GtkEventController* shortcuts = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(shortcuts, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts), GTK_SHORTCUT_SCOPE_GLOBAL);
    auto* controller = GTK_SHORTCUT_CONTROLLER(shortcuts);
    addNavBarShortcut(controller, ShortcutAction::MoreMenu, [](RizezivorViewController& s) {
        return tapNavBarButton(s, s.topBar().navBar()->navMoreButton);
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::FullScreen, [](RizezivorViewController& s) {
        if (s.presentedScreen()) return false;
        if (s.fullscreen()) {
            s.setFullscreen(false);
            return true;
        }
        // Full screen from the key also where the bar offers no button for it.
        s.fullScreenButtonPressed();
        return true;
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::Back, [](RizezivorViewController& s) {
        if (!s.fullscreen() || s.presentedScreen() || s.slideMenuVisible()) return false;
        s.setFullscreen(false);
        return true;
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::Chapters, [](RizezivorViewController& s) {
        const ReadingScreenNavBar* parts = s.topBar().navBar();
        return tapNavBarButton(s, parts->navChapterButton) || tapNavBarButton(s, parts->navContentsTitleButton);
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::TextPanel, [](RizezivorViewController& s) {
        return tapNavBarButton(s, s.topBar().navBar()->navFontButtonView);
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::Settings, [](RizezivorViewController& s) {
        if (s.presentedScreen()) return false;
        s.panels().displaySettingsList();
        return true;
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::Layouts, [](RizezivorViewController& s) {
        return tapNavBarButton(s, s.topBar().navBar()->navLayoutButtonView);
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::AudioBar, [](RizezivorViewController& s) {
        return tapNavBarButton(s, s.topBar().navBar()->navAudioOffButton) || tapNavBarButton(s, s.topBar().navBar()->navAudioButton);
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::Home, [](RizezivorViewController& s) {
        return tapNavBarButton(s, s.topBar().navBar()->homeButtonCustomButton);
    }, weak);
    addNavBarShortcut(controller, ShortcutAction::HomeMenu, [](RizezivorViewController& s) {
        if (!navBarShows(s, s.topBar().navBar()->homeButtonCustomButton) || s.presentedScreen()) return false;
        s.homeButtonLongPressed();
        return true;
    }, weak);
    gtk_widget_add_controller(root, shortcuts);
}

/// The report key of a button: its identifier without spaces.
std::string navReportKey(const platform::View& view) {
    std::string key = view.accessibilityIdentifier;
    std::replace(key.begin(), key.end(), ' ', '-');
    return key;
}

/// The bar's buttons on each side with where each is and its tooltip, the button set and the
/// titles, for the window tests.
std::optional<platform::WidgetReport::Fields> describeNavBar(const std::weak_ptr<RizezivorViewController>& weak) {
    using platform::WidgetReport;
    auto screen = weak.lock();
    const ReadingScreenNavBar* parts = screen ? screen->topBar().navBar() : nullptr;
    if (!parts || !parts->widgets) return std::nullopt;
    const CustomNavigationBar& bar = *parts->customNavBar;
    WidgetReport::Fields fields{WidgetReport::value("hidden", bar.hidden ? "true" : "false"),
                                WidgetReport::value("set", screen->topBar().currentButtonSet().toUtf8())};
    auto list = [&](const char* name, const std::vector<std::shared_ptr<platform::View>>& views) {
        std::string names;
        for (const auto& view : views) {
            names.append(names.empty() ? "" : "|").append(navReportKey(*view));
            auto* widget = static_cast<GtkWidget*>(parts->widgets->bar->widgetFor(*view));
            fields.push_back(widget ? WidgetReport::widget("at-" + navReportKey(*view), widget)
                                    : WidgetReport::value("at-" + navReportKey(*view), ""));
            const char* tip = widget ? gtk_widget_get_tooltip_text(widget) : nullptr;
            fields.push_back(WidgetReport::value("tip-" + navReportKey(*view), tip ? tip : ""));
        }
        fields.push_back(WidgetReport::value(name, names));
    };
    list("left", bar.leftItems());
    list("right", bar.rightItems());
    fields.push_back(WidgetReport::value("book-title", parts->navBookButton->title.toUtf8()));
    fields.push_back(WidgetReport::value("chapter-title", parts->navChapterButton->title.toUtf8()));
    fields.push_back(WidgetReport::value("more-rows", std::to_string(parts->moreDropdownText.size())));
    if (void* book = parts->widgets->bar->widgetFor(*parts->navBookButton)) {
        const char* tip = gtk_widget_get_tooltip_text(static_cast<GtkWidget*>(book));
        fields.push_back(WidgetReport::value("book-tooltip", tip ? tip : ""));
    }
    return fields;
}

/// Where the menu and book buttons are, for the tests that click them, once the chapter shown
/// has named the bar's titles.
std::optional<platform::WidgetReport::Fields> describeReadingButtons(const std::weak_ptr<RizezivorViewController>& weak) {
    using platform::WidgetReport;
    auto screen = weak.lock();
    const ReadingScreenNavBar* parts = screen ? screen->topBar().navBar() : nullptr;
    if (!parts || !parts->widgets || parts->navChapterButton->title.isEmpty()) return std::nullopt;
    void* menu = parts->widgets->bar->widgetFor(*parts->navMenuButton);
    void* book = parts->widgets->bar->widgetFor(*parts->navBookButton);
    if (!menu || !book) return std::nullopt;
    return WidgetReport::Fields{WidgetReport::widget("drawer", menu), WidgetReport::widget("book", book)};
}

}  // namespace

void* ReadingTopBar::makeCustomNavBarWidget() {
    if (!mNavBar) return nullptr;
    if (!mNavBar->widgets) {
        auto widgets = std::make_shared<ReadingScreenNavBar::Widgets>();
        widgets->bar = std::make_unique<CustomNavigationBarGtk>(mNavBar->customNavBar);
        // The right group follows the width the bar is drawn at.
        widgets->bar->onLayout = [weak = mScreen.weakSelf(), width = 0](int drawn) mutable {
            if (drawn == width) return;
            width = drawn;
            if (auto screen = weak.lock()) screen->topBar().updateNavigationButtons();
        };
        auto* root = static_cast<GtkWidget*>(widgets->bar->widget());
        // The home button's long press is the secondary click.
        GtkGesture* secondary = gtk_gesture_click_new();
        gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(secondary), GDK_BUTTON_SECONDARY);
        g_signal_connect_data(secondary, "pressed",
                              G_CALLBACK(+[](GtkGestureClick* gesture, int, double x, double y, gpointer data) {
                                  auto* weak = static_cast<std::weak_ptr<RizezivorViewController>*>(data);
                                  auto screen = weak->lock();
                                  if (!screen || !screen->topBar().navBar()) return;
                                  GtkWidget* bar = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture));
                                  GtkWidget* picked = gtk_widget_pick(bar, x, y, GTK_PICK_DEFAULT);
                                  auto* home = static_cast<GtkWidget*>(
                                      screen->topBar().navBar()->widgets->bar->widgetFor(*screen->topBar().navBar()->homeButtonCustomButton));
                                  for (GtkWidget* at = picked; at && home; at = gtk_widget_get_parent(at)) {
                                      if (at != home) continue;
                                      screen->homeButtonLongPressed();
                                      return;
                                  }
                              }),
                              new std::weak_ptr<RizezivorViewController>(mScreen.weakSelf()),
                              +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<RizezivorViewController>*>(data); },
                              GConnectFlags(0));
        gtk_widget_add_controller(root, GTK_EVENT_CONTROLLER(secondary));
        mNavBar->widgets = std::move(widgets);
    }
    return mNavBar->widgets->bar->widget();
}

void ReadingTopBar::navBarDidChange() {
    // One refresh per turn of the main queue, however many parts of the bar changed in it: a
    // chapter change renews the titles, the left group and the right group one after another.
    if (!mNavBar || mNavBarRefreshPending) return;
    mNavBarRefreshPending = true;
    platform::mainQueue().post([weak = mScreen.weakSelf()] {
        if (auto screen = weak.lock()) screen->topBar().refreshNavBarNow();
    });
}

void ReadingTopBar::refreshNavBarNow() {
    mNavBarRefreshPending = false;
    if (!mNavBar) return;
    ++mNavBarRefreshes;
    if (!mNavBar->widgets) return;
    ReadingScreenNavBar::Widgets& widgets = *mNavBar->widgets;
    widgets.bar->refresh();
    if (mNavBar->customNavBar->hidden) {
        // Nothing is drawn to wait for.
        if (!platform::WidgetReport::installed()) return;
        if (auto fields = describeNavBar(mScreen.weakSelf())) platform::WidgetReport::tell("nav-bar", std::move(*fields));
        return;
    }
    // Told once the bar has settled; a refresh before then is told in the same line.
    platform::WidgetReport::watch(widgets.bar->widget(), "nav-bar", [weak = mScreen.weakSelf()] { return describeNavBar(weak); },
                                  {.stillFrames = 3});
    platform::WidgetReport::watch(widgets.bar->widget(), "reading-buttons",
                                  [weak = mScreen.weakSelf()] { return describeReadingButtons(weak); },
                                  {.stillFrames = 3, .allDrawn = true});
}

void ReadingTopBar::attachNavBarKeys(void* root) { addNavBarShortcuts(static_cast<GtkWidget*>(root), mScreen.weakSelf()); }

}  // namespace app
