#include "platform/ui/GtkScreenWindow.h"

#include "common/lang/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRouter.h"
#include "platform/ui/DrawnWidgets.h"
#include "platform/ui/GtkGestureInput.h"
#include "platform/ui/GtkImageTexture.h"
#include "platform/ui/GtkWheelPageTurn.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/PagerRebuilds.h"
#include "platform/ui/PointerRepick.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StaleTooltipGuard.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/SymbolicIcons.h"
#include "platform/ui/WidgetSupport.h"

#include <adwaita.h>
#include <gtk/gtk.h>
#include <unistd.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace platform {

namespace {

/// Frames within which a rebuilt carousel brings its current page into view; after them the
/// reader's swipes count again whatever it shows.
constexpr int kSettleFrames = 60;

/// Connects a click (or any no-argument signal) to a C++ function that the signal owns.
void connectAction(GtkWidget* widget, const char* signal, std::function<void()> action) {
    auto* boxed = new std::function<void()>(std::move(action));
    g_signal_connect_data(
        widget, signal, G_CALLBACK(+[](GtkWidget*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }),
        boxed, +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, G_CONNECT_DEFAULT);
}

void clearBox(GtkWidget* box) {
    while (GtkWidget* child = gtk_widget_get_first_child(box)) gtk_box_remove(GTK_BOX(box), child);
}

std::string pointerName(const void* pointer) {
    std::ostringstream name;
    name << "screen-" << pointer;
    return name.str();
}

}  // namespace

struct GtkScreenWindow::Native {
    struct Bar {
        GtkWidget* box = nullptr;
        GtkWidget* header = nullptr;
        GtkWidget* title = nullptr;
        GtkWidget* stack = nullptr;
        GtkCssProvider* css = nullptr;
        std::string cssClass;
        std::string cssText;
        /// Shown inside a popover: a bar with nothing on it is not drawn there.
        bool inPopover = false;
    };
    struct Pager {
        GtkWidget* overlay = nullptr;
        GtkWidget* carousel = nullptr;
        GtkWidget* controls = nullptr;
        GtkCssProvider* css = nullptr;
        std::vector<std::shared_ptr<Screen>> slots;
        int currentSlot = 0;
        PagerRebuilds rebuilds;
    };

    std::shared_ptr<Screen> root;
    GtkWidget* window = nullptr;
    GtkWidget* layers = nullptr;
    std::vector<Screen*> layerOrder;
    std::map<const Screen*, GtkWidget*> content;
    /// The screens drawn, so that the entries of screens that are gone can be dropped before
    /// their addresses are reused.
    std::map<const Screen*, std::weak_ptr<Screen>> owners;
    std::map<const Screen*, Bar> bars;
    std::map<const Screen*, Pager> pagers;
    std::map<const View*, GtkWidget*> controls;
    std::map<const View*, std::weak_ptr<View>> controlOwners;
    /// Each with a reference of its own: the desktop may close a dialog (GTK then destroys it)
    /// whose alert is gone and will never dismiss it, and the window destroys it again as it goes.
    std::map<const Screen*, GtkWidget*> dialogs;
    /// Screens shown as popovers, with their GtkPopover (referenced; unparented once closed).
    std::map<const Screen*, GtkWidget*> popovers;
    /// Popovers closed and waiting, with their content, for the pointer to move (referenced).
    std::vector<GtkWidget*> closingPopovers;
    guint closingSource = 0;
    /// The window's motion controller that lets closed popovers go.
    GtkEventController* pointerWatch = nullptr;
    /// The widget under a resting pointer picked again once a pager's new page is laid out.
    std::unique_ptr<PointerRepick> pointerRepick;
    std::unique_ptr<GtkGestureInput> input;
    /// The innermost screen shown, as last reported in the status lines.
    std::weak_ptr<Screen> reportedScreen;
    /// Idle callbacks test it so that they do nothing once the window is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int nextClass = 0;

    GtkWidget* widgetFor(Screen& screen);
    GtkWidget* buildNavigation(NavigationController& navigation);
    GtkWidget* buildPager(PageViewController& pager);
    void syncStack(NavigationController& navigation, bool animated);
    void syncHeader(NavigationController& navigation);
    void writeBarCss(NavigationController& navigation);
    GtkWidget* itemWidget(const std::shared_ptr<BarButtonItem>& item);
    void rebuildCarousel(PageViewController& pager);
    /// A pointer resting over the window lies over `screen`, shown again in `stack` as the layer
    /// or the pushed screen over it closed, from the first frame that draws it in place (GTK
    /// picked at the closing, in the layout before it).
    void repickOverShown(GtkWidget* stack, const Screen* screen);
    void syncControls(PageViewController& pager);
    void showDialog(AlertController& alert);
    /// The status line of an alert shown: its texts and actions ("alert").
    void reportAlert(GtkWidget* dialog, const AlertController& alert) const;
    void showPopover(Screen& presented);
    /// Gives the popover content of a presented screen the size the screen asks for.
    void sizePopoverContent(Screen& presented);
    /// The status line of a popover shown: where it points, in the window.
    void reportPopover(GtkWidget* anchor, const GdkRectangle& rect, GtkPositionType side) const;
    /// Moves a popover above or below its anchor along that side so that it lies in the window.
    /// The status line of the way back a header bar shows ("back-button").
    void reportBackButton(GtkWidget* back, const Screen& top) const;
    /// The status line of the bar's items and where they are drawn ("bar-items").
    void reportBarItems(const std::vector<std::pair<std::string, GtkWidget*>>& drawn, const Screen& top) const;
    GtkWidget* popoverAnchor(const PopoverPresentationController* popover, GdkRectangle& rect);
    void closePopover(GtkWidget* popover);
    void dropClosedPopovers();
    void dropAfterPointerMoved();
    void takeFromClosedPopover(GtkWidget* content);
    void forgetDeadScreens();
    void reportShownScreen();
    /// Once what covered the screens shown has gone, after the event that closed it (and GTK's
    /// own moves of the focus in it, such as a closed popover's to its button) but before the
    /// next input event, so that a key typed right after Escape reaches the page: the keyboard
    /// goes back to them.
    void keyboardBack();
    guint keyboardSource = 0;
};

void GtkScreenWindow::Native::keyboardBack() {
    if (keyboardSource != 0) return;
    // Above the display's events: an idle source of the default priority waits behind every
    // event and redraw, and a key already queued went to the old focus.
    keyboardSource = g_idle_add_full(
        G_PRIORITY_HIGH,
        +[](gpointer data) -> gboolean {
            auto* native = static_cast<Native*>(data);
            native->keyboardSource = 0;
            GestureRouter(native->root).keyboardBack();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void GtkScreenWindow::Native::reportShownScreen() {
    if (!StatusReport::enabled() || !root) return;
    auto shown = GestureRouter::shownScreens(root);
    if (shown.empty() || shown.front() == reportedScreen.lock()) return;
    reportedScreen = shown.front();
    StatusReport::report("screen", {{"type", screenTypeName(*shown.front())}, {"id", shown.front()->accessibilityIdentifier}});
}

namespace {

/// The window's X11 id in the status lines, so that a test drives the window it means.
void reportWindowMapped(GtkWidget* window, gpointer) {
    std::string id;
#ifdef GDK_WINDOWING_X11
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    if (surface && GDK_IS_X11_SURFACE(surface)) {
        std::ostringstream hex;
        hex << "0x" << std::hex << gdk_x11_surface_get_xid(surface);
        id = hex.str();
    }
#endif
    StatusReport::report("window", {{"xid", id}, {"pid", std::to_string(getpid())}});
}

}  // namespace

void GtkScreenWindow::Native::repickOverShown(GtkWidget* stack, const Screen* screen) {
    if (!pointerRepick) return;
    std::weak_ptr<bool> weakAlive = alive;
    auto* self = this;
    // Referenced while the repick waits: a presented screen's stack may go with it meanwhile.
    std::shared_ptr<GtkStack> held(GTK_STACK(g_object_ref(stack)), [](GtkStack* gone) { g_object_unref(gone); });
    pointerRepick->repickWhenDrawn(
        [self, weakAlive, held, screen]() -> GtkWidget* {
            if (weakAlive.expired()) return nullptr;
            auto drawn = self->content.find(screen);
            const bool shown = drawn != self->content.end() && gtk_stack_get_visible_child(held.get()) == drawn->second &&
                               gtk_widget_get_mapped(drawn->second) && !gtk_stack_get_transition_running(held.get());
            return shown ? drawn->second : nullptr;
        },
        kSettleFrames);
}

void GtkScreenWindow::Native::forgetDeadScreens() {
    GdkDisplay* display = gdk_display_get_default();
    for (auto owner = owners.begin(); owner != owners.end();) {
        if (!owner->second.expired()) {
            ++owner;
            continue;
        }
        const Screen* gone = owner->first;
        if (auto drawn = content.find(gone); drawn != content.end()) {
            if (GtkWidget* parent = gtk_widget_get_parent(drawn->second); parent && GTK_IS_STACK(parent)) {
                gtk_stack_remove(GTK_STACK(parent), drawn->second);
            }
            g_object_unref(drawn->second);
            content.erase(drawn);
        }
        if (auto bar = bars.find(gone); bar != bars.end()) {
            gtk_style_context_remove_provider_for_display(display, GTK_STYLE_PROVIDER(bar->second.css));
            g_object_unref(bar->second.css);
            bars.erase(bar);
        }
        if (auto pager = pagers.find(gone); pager != pagers.end()) {
            gtk_style_context_remove_provider_for_display(display, GTK_STYLE_PROVIDER(pager->second.css));
            g_object_unref(pager->second.css);
            pagers.erase(pager);
        }
        owner = owners.erase(owner);
    }
    for (auto owner = controlOwners.begin(); owner != controlOwners.end();) {
        if (!owner->second.expired()) {
            ++owner;
            continue;
        }
        if (auto drawn = controls.find(owner->first); drawn != controls.end()) {
            g_object_unref(drawn->second);
            controls.erase(drawn);
        }
        owner = controlOwners.erase(owner);
    }
}

GtkWidget* GtkScreenWindow::Native::widgetFor(Screen& screen) {
    if (auto found = content.find(&screen); found != content.end()) return found->second;
    GtkWidget* widget = nullptr;
    if (auto* navigation = dynamic_cast<NavigationController*>(&screen)) {
        widget = buildNavigation(*navigation);
    } else if (auto* pager = dynamic_cast<PageViewController*>(&screen)) {
        widget = buildPager(*pager);
    } else if (void* native = screen.nativeContentWidget()) {
        widget = static_cast<GtkWidget*>(native);
    } else {
        widget = gtk_label_new(screen.navigationItem().title.toUtf8().c_str());
    }
    g_object_ref_sink(widget);
    content[&screen] = widget;
    if (auto owner = screen.weak_from_this(); !owner.expired()) owners[&screen] = owner;
    if (auto* navigation = dynamic_cast<NavigationController*>(&screen)) syncStack(*navigation, false);
    if (auto* pager = dynamic_cast<PageViewController*>(&screen)) {
        rebuildCarousel(*pager);
        syncControls(*pager);
    }
    return widget;
}

GtkWidget* GtkScreenWindow::Native::buildNavigation(NavigationController& navigation) {
    Bar bar;
    bar.box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    bar.header = gtk_header_bar_new();
    gtk_header_bar_set_show_title_buttons(GTK_HEADER_BAR(bar.header), FALSE);
    bar.title = gtk_label_new("");
    gtk_widget_add_css_class(bar.title, "kav-title");
    gtk_header_bar_set_title_widget(GTK_HEADER_BAR(bar.header), bar.title);
    bar.cssClass = "kav-bar-" + std::to_string(++nextClass);
    gtk_widget_add_css_class(bar.header, bar.cssClass.c_str());
    bar.stack = gtk_stack_new();
    gtk_widget_set_vexpand(bar.stack, TRUE);
    gtk_box_append(GTK_BOX(bar.box), bar.header);
    gtk_box_append(GTK_BOX(bar.box), bar.stack);
    bar.css = gtk_css_provider_new();
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(bar.css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    bars[&navigation] = bar;
    writeBarCss(navigation);
    return bar.box;
}

void GtkScreenWindow::Native::writeBarCss(NavigationController& navigation) {
    auto found = bars.find(&navigation);
    if (found == bars.end()) return;
    Bar& bar = found->second;
    const NavigationBar& model = navigation.navigationBar();
    const BarAppearance& look = model.standardAppearance;
    std::ostringstream css;
    std::string selector = "headerbar." + bar.cssClass;
    css << selector << " {";
    if (look.backgroundColor) {
        css << " background: " << look.backgroundColor->toCss() << "; background-image: none;";
        if (look.opaqueBackground) css << " box-shadow: none;";
    }
    if (model.tintColor) css << " color: " << model.tintColor->toCss() << ";";
    css << " }\n";
    const TextAttributes& title = look.titleTextAttributes;
    css << selector << " .kav-title {";
    if (title.foregroundColor) css << " color: " << title.foregroundColor->toCss() << ";";
    css << widgets::cssFont(title.font) << " }\n";
    const TextAttributes& buttons = look.plainButtonTitleAttributes;
    css << selector << " button {";
    if (buttons.foregroundColor) css << " color: " << buttons.foregroundColor->toCss() << ";";
    css << widgets::cssFont(buttons.font) << " }\n";
    bar.cssText = css.str();
    gtk_css_provider_load_from_data(bar.css, bar.cssText.c_str(), -1);
}

GtkWidget* GtkScreenWindow::Native::itemWidget(const std::shared_ptr<BarButtonItem>& item) {
    GtkWidget* button = gtk_button_new();
    gtk_widget_add_css_class(button, "flat");
    auto custom = std::dynamic_pointer_cast<Button>(item->customView);
    GdkTexture* texture = custom && custom->image ? newTextureOf(*custom->image) : nullptr;
    if (texture) {
        GtkWidget* picture = gtk_image_new_from_paintable(GDK_PAINTABLE(texture));
        g_object_unref(texture);
        gtk_button_set_child(GTK_BUTTON(button), picture);
    } else if (!item->iconName.empty()) {
        // Also a custom view without its picture (one the publication does not have): a button
        // with neither picture nor title would be an empty place to click blindly.
        gtk_button_set_icon_name(GTK_BUTTON(button), item->iconName.c_str());
    } else {
        gtk_button_set_label(GTK_BUTTON(button), (custom ? custom->title : item->title).toUtf8().c_str());
    }
    if (!item->accessibilityIdentifier.empty()) gtk_widget_set_name(button, item->accessibilityIdentifier.c_str());
    gtk_widget_set_sensitive(button, item->enabled);
    // A picture or icon button is named by its title, or else by its tooltip's words before the key.
    std::string name = (custom ? custom->title : item->title).toUtf8();
    const std::string tip = item->toolTip.toUtf8();
    if (name.empty()) name = tip.substr(0, tip.find(" ("));
    widgets::setAccessibleName(button, name, tip);
    std::weak_ptr<BarButtonItem> weakItem = item;
    std::weak_ptr<Button> weakCustom = custom;
    connectAction(button, "clicked", [weakItem, weakCustom] {
        if (auto tapped = weakCustom.lock()) tapped->tap();
        else if (auto entry = weakItem.lock(); entry && entry->action) entry->action();
    });
    return button;
}

void GtkScreenWindow::Native::syncHeader(NavigationController& navigation) {
    auto found = bars.find(&navigation);
    if (found == bars.end()) return;
    Bar& bar = found->second;
    // The header bar keeps what is packed into it: the items live in two boxes packed once.
    GtkWidget* header = bar.header;
    // A screen that draws its own bar hides this one (the model's flag); then nothing is drawn
    // above its own bar.
    const bool hidden = navigation.navigationBar().hidden;
    gtk_widget_set_visible(header, !hidden);
    auto top = navigation.topViewController();
    gtk_label_set_text(GTK_LABEL(bar.title), top ? top->navigationItem().title.toUtf8().c_str() : "");
    GtkWidget* start = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(header), "kav-start"));
    GtkWidget* end = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(header), "kav-end"));
    if (start == nullptr) {
        start = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
        end = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
        gtk_header_bar_pack_start(GTK_HEADER_BAR(header), start);
        gtk_header_bar_pack_end(GTK_HEADER_BAR(header), end);
        g_object_set_data(G_OBJECT(header), "kav-start", start);
        g_object_set_data(G_OBJECT(header), "kav-end", end);
    }
    clearBox(start);
    clearBox(end);
    if (!top) return;
    const NavigationItem& item = top->navigationItem();
    GtkWidget* backWidget = nullptr;
    if (!item.hidesBackButton && navigation.viewControllers().size() > 1) {
        GtkWidget* back = gtk_button_new_from_icon_name("go-previous-symbolic");
        widgets::setAccessibleName(back, "Back", "Back (Alt+Left)");
        backWidget = back;
        std::weak_ptr<Screen> weakNavigation = navigation.weak_from_this();
        connectAction(back, "clicked", [weakNavigation] {
            if (auto strong = std::dynamic_pointer_cast<NavigationController>(weakNavigation.lock())) {
                strong->popViewController(true);
            }
        });
        gtk_box_append(GTK_BOX(start), back);
    }
    std::vector<std::pair<std::string, GtkWidget*>> drawnItems;
    for (const auto& left : item.leftBarButtonItems) {
        if (!left) continue;
        GtkWidget* drawn = itemWidget(left);
        if (left->goesBack && !backWidget) backWidget = drawn;
        gtk_box_append(GTK_BOX(start), drawn);
        drawnItems.emplace_back(left->accessibilityIdentifier, drawn);
    }
    if (item.rightBarButtonItem) {
        GtkWidget* drawn = itemWidget(item.rightBarButtonItem);
        if (item.rightBarButtonItem->goesBack && !backWidget) backWidget = drawn;
        gtk_box_append(GTK_BOX(end), drawn);
        drawnItems.emplace_back(item.rightBarButtonItem->accessibilityIdentifier, drawn);
    }
    const bool empty = item.title.isEmpty() && !gtk_widget_get_first_child(start) && !gtk_widget_get_first_child(end);
    const bool shown = !hidden && !(bar.inPopover && empty);
    gtk_widget_set_visible(header, shown);
    if (shown && backWidget) reportBackButton(backWidget, *top);
    if (shown) reportBarItems(drawnItems, *top);
}

void GtkScreenWindow::Native::reportBarItems(const std::vector<std::pair<std::string, GtkWidget*>>& drawn,
                                             const Screen& top) const {
    if (!StatusReport::enabled() || drawn.empty()) return;
    // The bar's items by their identifiers, with where each is drawn once laid out ("bar-items").
    GtkWidget* last = drawn.back().second;
    // The items are held until the line is written (or the wait is dropped with its widget).
    using Items = std::vector<std::pair<std::string, GtkWidget*>>;
    std::shared_ptr<Items> items(new Items(drawn), [](Items* held) {
        for (auto& entry : *held) g_object_unref(entry.second);
        delete held;
    });
    for (auto& entry : *items) g_object_ref(entry.second);
    std::string screen = screenTypeName(top);
    widgets::afterSettled(last, 2, [items, screen] {
        StatusReport::Fields fields{{"screen", screen}};
        std::string names;
        for (std::size_t i = 0; i < items->size(); ++i) {
            names += (i ? "," : "") + (*items)[i].first;
            fields.emplace_back("item-" + std::to_string(i), widgets::windowPointText((*items)[i].second));
        }
        fields.emplace_back("items", names);
        StatusReport::report("bar-items", fields);
    });
}

void GtkScreenWindow::Native::reportBackButton(GtkWidget* back, const Screen& top) const {
    if (!StatusReport::enabled()) return;
    // Where the way back is drawn once laid out, and what shows it (an icon, a picture, a title).
    const char* look = "none";
    if (GtkWidget* child = gtk_button_get_child(GTK_BUTTON(back))) {
        if (GTK_IS_IMAGE(child)) {
            look = gtk_image_get_storage_type(GTK_IMAGE(child)) == GTK_IMAGE_ICON_NAME ? "icon" : "picture";
        } else if (GTK_IS_LABEL(child) && *gtk_label_get_text(GTK_LABEL(child)) != '\0') {
            look = "label";
        }
    }
    StatusReport::Fields fields{{"screen", screenTypeName(top)}, {"look", look}};
    const char* tip = gtk_widget_get_tooltip_text(back);
    fields.emplace_back("tip", tip ? tip : "");
    widgets::afterSettled(back, 2, [back, fields]() mutable {
        fields.emplace_back("at", widgets::windowPointText(back));
        fields.emplace_back("width", std::to_string(gtk_widget_get_width(back)));
        fields.emplace_back("height", std::to_string(gtk_widget_get_height(back)));
        StatusReport::report("back-button", fields);
    });
}

void GtkScreenWindow::Native::syncStack(NavigationController& navigation, bool animated) {
    auto found = bars.find(&navigation);
    if (found == bars.end()) return;
    GtkStack* stack = GTK_STACK(found->second.stack);
    // Drop pages whose screens left the stack.
    std::vector<GtkWidget*> stale;
    for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(stack)); child;
         child = gtk_widget_get_next_sibling(child)) {
        bool kept = false;
        for (const auto& screen : navigation.viewControllers()) {
            auto drawn = content.find(screen.get());
            kept = kept || (drawn != content.end() && drawn->second == child);
        }
        if (!kept) stale.push_back(child);
    }
    // A page that leaves with the keyboard (the note editor's text after Ctrl+S) hands it to the
    // page shown next: a focus left on a removed widget would take the window's keys with it.
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(stack));
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    bool focusLeaves = false;
    for (GtkWidget* child : stale) focusLeaves = focusLeaves || (focus && (focus == child || gtk_widget_is_ancestor(focus, child)));
    for (GtkWidget* child : stale) gtk_stack_remove(stack, child);
    if (!stale.empty()) keyboardBack();
    for (const auto& screen : navigation.viewControllers()) {
        GtkWidget* page = widgetFor(*screen);
        if (gtk_widget_get_parent(page) == nullptr) gtk_stack_add_named(stack, page, pointerName(screen.get()).c_str());
    }
    if (auto top = navigation.topViewController()) {
        gtk_stack_set_transition_type(stack, animated ? GTK_STACK_TRANSITION_TYPE_SLIDE_LEFT_RIGHT
                                                      : GTK_STACK_TRANSITION_TYPE_NONE);
        GtkWidget* shownPage = widgetFor(*top);
        gtk_stack_set_visible_child(stack, shownPage);
        // Unless the page gave the keyboard a place of its own as it was shown (the book list, to
        // the book whose chapters were left), its first control takes it: moved on from there,
        // the keyboard went past that place.
        GtkWidget* taker = focusLeaves && root ? gtk_root_get_focus(root) : nullptr;
        if (focusLeaves && !(taker && (taker == shownPage || gtk_widget_is_ancestor(taker, shownPage)))) {
            gtk_widget_child_focus(shownPage, GTK_DIR_TAB_FORWARD);
        }
        if (!stale.empty()) repickOverShown(GTK_WIDGET(stack), top.get());
    }
    syncHeader(navigation);
}

GtkWidget* GtkScreenWindow::Native::buildPager(PageViewController& pager) {
    Pager parts;
    parts.overlay = gtk_overlay_new();
    parts.carousel = GTK_WIDGET(adw_carousel_new());
    adw_carousel_set_allow_long_swipes(ADW_CAROUSEL(parts.carousel), FALSE);
    // A wheel turns a page only by a deliberate pull past the page's edge, once a gesture.
    attachWheelPageTurn(parts.carousel, [weak = pager.weak_from_this()](bool next) {
        if (auto model = std::dynamic_pointer_cast<PageViewController>(weak.lock())) {
            model->swipe(next ? PageViewController::Direction::Forward : PageViewController::Direction::Reverse);
        }
    });
    // Pages are swapped in and out on every change: without a reveal animation the removed
    // ones give up their place at once, so positions stay those of the pages shown.
    adw_carousel_set_reveal_duration(ADW_CAROUSEL(parts.carousel), 0);
    if (pager.navigationOrientation() == PageViewController::NavigationOrientation::Vertical) {
        gtk_orientable_set_orientation(GTK_ORIENTABLE(parts.carousel), GTK_ORIENTATION_VERTICAL);
    }
    gtk_widget_set_vexpand(parts.carousel, TRUE);
    gtk_widget_set_hexpand(parts.carousel, TRUE);
    gtk_overlay_set_child(GTK_OVERLAY(parts.overlay), parts.carousel);
    parts.controls = gtk_center_box_new();
    gtk_widget_set_valign(parts.controls, GTK_ALIGN_END);
    gtk_widget_set_margin_start(parts.controls, 16);
    gtk_widget_set_margin_end(parts.controls, 16);
    gtk_widget_set_margin_bottom(parts.controls, 16);
    gtk_overlay_add_overlay(GTK_OVERLAY(parts.overlay), parts.controls);
    parts.css = gtk_css_provider_new();
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(parts.css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    std::weak_ptr<Screen> weakPager = pager.weak_from_this();
    std::weak_ptr<bool> alive = this->alive;
    auto* self = this;
    auto* handler = new std::function<void(int)>([self, weakPager, alive](int index) {
        auto strong = std::dynamic_pointer_cast<PageViewController>(weakPager.lock());
        if (!strong || alive.expired()) return;
        auto found = self->pagers.find(strong.get());
        if (found == self->pagers.end()) return;
        // The carousel's own scrolls while the newest rebuild settles are no swipe.
        const auto rebuild = found->second.rebuilds.readerChange();
        if (!rebuild) return;
        // Which page the carousel settled on decides, not its index: indexes shift while the
        // neighbours are swapped, and settling on the page shown is no swipe.
        GtkWidget* page = adw_carousel_get_nth_page(ADW_CAROUSEL(found->second.carousel), static_cast<guint>(index));
        const auto& slots = found->second.slots;
        int slot = -1;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            auto drawn = self->content.find(slots[i].get());
            if (drawn != self->content.end() && drawn->second == page) slot = static_cast<int>(i);
        }
        if (slot < 0 || slot == found->second.currentSlot) return;
        auto direction = slot > found->second.currentSlot ? PageViewController::Direction::Forward
                                                          : PageViewController::Direction::Reverse;
        // The reader's swipe goes to the model after the carousel has settled, unless the model
        // has moved meanwhile: the direction was from the page shown before.
        auto* task = new std::function<void()>([self, weakPager, alive, direction, taken = *rebuild] {
            auto again = std::dynamic_pointer_cast<PageViewController>(weakPager.lock());
            if (!again || alive.expired()) return;
            auto parts = self->pagers.find(again.get());
            if (parts != self->pagers.end() && parts->second.rebuilds.newest(taken)) again->swipe(direction);
        });
        g_idle_add_full(
            G_PRIORITY_DEFAULT_IDLE,
            +[](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_REMOVE;
            },
            task, +[](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    });
    g_signal_connect_data(
        parts.carousel, "page-changed",
        G_CALLBACK(+[](AdwCarousel*, guint index, gpointer data) {
            (*static_cast<std::function<void(int)>*>(data))(static_cast<int>(index));
        }),
        handler, +[](gpointer data, GClosure*) { delete static_cast<std::function<void(int)>*>(data); },
        G_CONNECT_DEFAULT);
    pagers[&pager] = parts;
    return parts.overlay;
}

void GtkScreenWindow::Native::rebuildCarousel(PageViewController& pager) {
    auto found = pagers.find(&pager);
    if (found == pagers.end()) return;
    Pager& parts = found->second;
    const std::uint64_t rebuild = parts.rebuilds.begin();
    AdwCarousel* carousel = ADW_CAROUSEL(parts.carousel);
    parts.slots.clear();
    parts.currentSlot = 0;
    if (pager.viewControllers().empty()) {
        while (adw_carousel_get_n_pages(carousel) > 0) adw_carousel_remove(carousel, adw_carousel_get_nth_page(carousel, 0));
    } else {
        auto current = pager.viewControllers().front();
        std::shared_ptr<Screen> before;
        std::shared_ptr<Screen> after;
        if (pager.dataSource != nullptr) {
            before = pager.dataSource->pageBefore(pager, current);
            after = pager.dataSource->pageAfter(pager, current);
        }
        // With two pages both neighbours are the same page, which can be shown only once.
        if (before && (before == after || before == current)) before = nullptr;
        if (after == current) after = nullptr;
        if (before) parts.slots.push_back(before);
        parts.currentSlot = static_cast<int>(parts.slots.size());
        parts.slots.push_back(current);
        if (after) parts.slots.push_back(after);
        // The current page stays where it is when the carousel already holds it (the reader
        // swiped to it), so the carousel keeps it in view while its neighbours change.
        GtkWidget* currentWidget = widgetFor(*current);
        gtk_widget_set_hexpand(currentWidget, TRUE);
        gtk_widget_set_vexpand(currentWidget, TRUE);
        // Only the page shown takes the keyboard: an arrow key that moves the focus would
        // otherwise move it into a neighbour (which the pager may hold loaded), and the
        // carousel would turn to it.
        gtk_widget_set_can_focus(currentWidget, TRUE);
        for (guint i = adw_carousel_get_n_pages(carousel); i > 0; --i) {
            GtkWidget* page = adw_carousel_get_nth_page(carousel, i - 1);
            if (page != currentWidget) adw_carousel_remove(carousel, page);
        }
        if (gtk_widget_get_parent(currentWidget) == nullptr) adw_carousel_append(carousel, currentWidget);
        for (std::size_t i = 0; i < parts.slots.size(); ++i) {
            if (static_cast<int>(i) == parts.currentSlot) continue;
            GtkWidget* widget = widgetFor(*parts.slots[i]);
            gtk_widget_set_hexpand(widget, TRUE);
            gtk_widget_set_vexpand(widget, TRUE);
            gtk_widget_set_can_focus(widget, FALSE);
            adw_carousel_insert(carousel, widget, static_cast<int>(i));
        }
        adw_carousel_scroll_to(carousel, adw_carousel_get_nth_page(carousel, static_cast<guint>(parts.currentSlot)),
                               FALSE);
        // Pages just added have no place until the carousel lays them out, after the frame's
        // tick (at once when animations are off, over a few frames when pages are revealed), and
        // laying them out can shift the position: scroll again on each frame until the page has
        // stayed in view across a layout, and take the carousel's page changes for the reader's
        // only after that. The wait of an earlier rebuild stops, scrolling no more: its scrolls
        // before the new pages are laid out report pages the carousel does not stay on.
        std::weak_ptr<Screen> weakPager = pager.weak_from_this();
        std::weak_ptr<bool> alive = this->alive;
        auto* self = this;
        // A pointer resting over the pager lies over the page shown from the first frame that
        // draws it there.
        if (pointerRepick) {
            pointerRepick->repickWhenDrawn(
                [self, weakPager, alive, rebuild]() -> GtkWidget* {
                    auto strong = std::dynamic_pointer_cast<PageViewController>(weakPager.lock());
                    if (!strong || alive.expired()) return nullptr;
                    auto again = self->pagers.find(strong.get());
                    if (again == self->pagers.end() || !again->second.rebuilds.newest(rebuild)) return nullptr;
                    // Laid out where the carousel shows it: its corner on the carousel's.
                    const auto& slots = again->second.slots;
                    const auto slot = static_cast<std::size_t>(again->second.currentSlot);
                    auto drawn = slot < slots.size() ? self->content.find(slots[slot].get()) : self->content.end();
                    if (drawn == self->content.end()) return nullptr;
                    const graphene_point_t corner = GRAPHENE_POINT_INIT(0.0f, 0.0f);
                    graphene_point_t at;
                    const bool inPlace = gtk_widget_compute_point(drawn->second, again->second.carousel, &corner, &at) &&
                                         std::abs(at.x) < 1.0f && std::abs(at.y) < 1.0f;
                    return inPlace ? again->second.carousel : nullptr;
                },
                kSettleFrames);
        }
        auto* task = new std::function<bool()>([self, weakPager, alive, rebuild, frames = 0, steady = 0]() mutable {
            auto strong = std::dynamic_pointer_cast<PageViewController>(weakPager.lock());
            if (!strong || alive.expired()) return true;
            auto again = self->pagers.find(strong.get());
            if (again == self->pagers.end() || !again->second.rebuilds.newest(rebuild)) return true;
            AdwCarousel* settled = ADW_CAROUSEL(again->second.carousel);
            const auto slot = static_cast<guint>(again->second.currentSlot);
            if (slot < adw_carousel_get_n_pages(settled)) {
                adw_carousel_scroll_to(settled, adw_carousel_get_nth_page(settled, slot), FALSE);
            }
            const bool inView = std::lround(adw_carousel_get_position(settled)) == static_cast<long>(slot);
            steady = inView ? steady + 1 : 0;
            if (steady < 2 && ++frames < kSettleFrames) return false;
            again->second.rebuilds.settled(rebuild);
            // A pointer resting over the pager lies now over the page shown.
            if (self->pointerRepick) self->pointerRepick->settled(again->second.carousel);
            return true;
        });
        gtk_widget_add_tick_callback(
            parts.carousel,
            +[](GtkWidget*, GdkFrameClock*, gpointer data) -> gboolean {
                return (*static_cast<std::function<bool()>*>(data))() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
            },
            task, +[](gpointer data) { delete static_cast<std::function<bool()>*>(data); });
        return;
    }
    parts.rebuilds.settled(rebuild);
}

void GtkScreenWindow::Native::syncControls(PageViewController& pager) {
    auto found = pagers.find(&pager);
    if (found == pagers.end()) return;
    Pager& parts = found->second;
    std::ostringstream css;
    int buttons = 0;
    for (const auto& view : pager.subviews()) {
        GtkWidget*& widget = controls[view.get()];
        controlOwners[view.get()] = view;
        std::string cssClass = "kav-control-" + std::to_string(reinterpret_cast<std::uintptr_t>(view.get()));
        if (auto button = std::dynamic_pointer_cast<Button>(view)) {
            if (widget == nullptr) {
                widget = g_object_ref_sink(gtk_button_new());
                gtk_widget_add_css_class(widget, cssClass.c_str());
                std::weak_ptr<Button> weakButton = button;
                connectAction(widget, "clicked", [weakButton] {
                    if (auto strong = weakButton.lock()) strong->tap();
                });
                if (buttons++ == 0) {
                    gtk_center_box_set_start_widget(GTK_CENTER_BOX(parts.controls), widget);
                } else {
                    gtk_center_box_set_end_widget(GTK_CENTER_BOX(parts.controls), widget);
                }
            }
            gtk_button_set_label(GTK_BUTTON(widget), button->title.toUtf8().c_str());
            css << "button." << cssClass << " {";
            if (button->titleColor) css << " color: " << button->titleColor->toCss() << ";";
            css << " background: " << (button->backgroundColor ? button->backgroundColor->toCss() : "none")
                << "; background-image: none; border-radius: " << button->cornerRadius << "px; }\n";
        } else if (auto dots = std::dynamic_pointer_cast<PageControl>(view)) {
            if (widget == nullptr) {
                widget = g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2));
                gtk_widget_add_css_class(widget, cssClass.c_str());
                gtk_center_box_set_center_widget(GTK_CENTER_BOX(parts.controls), widget);
            }
            clearBox(widget);
            for (int i = 0; i < dots->numberOfPages; ++i) {
                GtkWidget* dot = gtk_button_new_with_label("\u25CF");
                gtk_widget_add_css_class(dot, "flat");
                gtk_widget_add_css_class(dot, i == dots->currentPage ? "kav-dot-current" : "kav-dot");
                std::weak_ptr<PageControl> weakDots = dots;
                connectAction(dot, "clicked", [weakDots, i] {
                    if (auto strong = weakDots.lock()) strong->select(i);
                });
                gtk_box_append(GTK_BOX(widget), dot);
            }
            if (dots->currentPageIndicatorTintColor) {
                css << "." << cssClass << " .kav-dot-current { color: " << dots->currentPageIndicatorTintColor->toCss()
                    << "; }\n";
            }
            if (dots->pageIndicatorTintColor) {
                css << "." << cssClass << " .kav-dot { color: " << dots->pageIndicatorTintColor->toCss() << "; }\n";
            }
        }
        if (widget != nullptr) {
            gtk_widget_set_visible(widget, !view->hidden);
            if (!view->accessibilityIdentifier.empty()) gtk_widget_set_name(widget, view->accessibilityIdentifier.c_str());
        }
    }
    gtk_css_provider_load_from_data(parts.css, css.str().c_str(), -1);
}

void GtkScreenWindow::Native::showDialog(AlertController& alert) {
    // An alert to assistive technology, named by its title and described by its message (a
    // message alone names it).
    const std::string title = alert.title.toUtf8(), message = alert.message.toUtf8();
    GtkWidget* dialog = GTK_WIDGET(g_object_new(GTK_TYPE_MESSAGE_DIALOG, "use-header-bar", FALSE, "message-type", GTK_MESSAGE_OTHER,
                                                "buttons", GTK_BUTTONS_NONE, "text", title.c_str(), "modal", TRUE,
                                                "transient-for", window, "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT_DIALOG,
                                                nullptr));
    if (!message.empty()) {
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", message.c_str());
    }
    widgets::setAccessibleName(dialog, title.empty() ? message : title);
    if (!title.empty() && !message.empty()) {
        gtk_accessible_update_property(GTK_ACCESSIBLE(dialog), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, message.c_str(), -1);
    }
    std::weak_ptr<Screen> weakAlert = alert.weak_from_this();
    if (alert.toggle) {
        GtkWidget* check = gtk_check_button_new_with_mnemonic(alert.toggle->label.toUtf8().c_str());
        gtk_check_button_set_active(GTK_CHECK_BUTTON(check), alert.toggle->on);
        g_signal_connect_data(
            check, "toggled",
            G_CALLBACK(+[](GtkCheckButton* button, gpointer data) {
                auto strong = std::dynamic_pointer_cast<AlertController>(static_cast<std::weak_ptr<Screen>*>(data)->lock());
                if (strong && strong->toggle) strong->toggle->on = gtk_check_button_get_active(button);
            }),
            new std::weak_ptr<Screen>(weakAlert),
            +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<Screen>*>(data); }, G_CONNECT_DEFAULT);
        gtk_box_append(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), check);
    }
    // Enter answers with the default action, Escape (or closing) with the cancelling one.
    int cancelAction = -1;
    for (std::size_t i = 0; i < alert.actions.size(); ++i) {
        const std::string words = alert.actions[i].title.toUtf8();
        // Read once, by its words.
        widgets::setOnlyAccessibleName(gtk_dialog_add_button(GTK_DIALOG(dialog), words.c_str(), static_cast<int>(i)), words);
        if (alert.actions[i].style == AlertController::ActionStyle::Default) {
            gtk_dialog_set_default_response(GTK_DIALOG(dialog), static_cast<int>(i));
        }
        if (alert.actions[i].style == AlertController::ActionStyle::Cancel && cancelAction < 0) {
            cancelAction = static_cast<int>(i);
        }
    }
    auto* handler = new std::function<void(int)>([weakAlert, cancelAction](int response) {
        auto strong = std::dynamic_pointer_cast<AlertController>(weakAlert.lock());
        if (!strong) return;
        if (response < 0) response = cancelAction;
        if (response >= 0) {
            strong->choose(static_cast<std::size_t>(response));
        } else {
            strong->dismiss(true);
        }
    });
    g_signal_connect_data(
        dialog, "response",
        G_CALLBACK(+[](GtkDialog*, int response, gpointer data) {
            (*static_cast<std::function<void(int)>*>(data))(response);
        }),
        handler, +[](gpointer data, GClosure*) { delete static_cast<std::function<void(int)>*>(data); },
        G_CONNECT_DEFAULT);
    if (auto stale = dialogs.find(&alert); stale != dialogs.end()) {
        // The dialog of an alert gone without a dismissal, whose address the new one took.
        gtk_window_destroy(GTK_WINDOW(stale->second));
        g_object_unref(stale->second);
        dialogs.erase(stale);
    }
    dialogs[&alert] = GTK_WIDGET(g_object_ref(dialog));
    gtk_window_present(GTK_WINDOW(dialog));
    // The keyboard starts on the default button, so that Enter takes it (on the switch, Enter
    // would only flip the switch).
    for (std::size_t i = 0; i < alert.actions.size(); ++i) {
        if (alert.actions[i].style != AlertController::ActionStyle::Default) continue;
        if (GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), static_cast<int>(i))) {
            gtk_widget_add_css_class(button, "suggested-action");
            gtk_widget_grab_focus(button);
        }
        break;
    }
    reportAlert(dialog, alert);
}

void GtkScreenWindow::Native::reportAlert(GtkWidget* dialog, const AlertController& alert) const {
    if (!StatusReport::enabled()) return;
    // What the alert says and offers, once it is drawn and can take keys ("alert").
    StatusReport::Fields fields{{"title", alert.title.toUtf8()}, {"message", alert.message.toUtf8()},
                                {"actions", std::to_string(alert.actions.size())}};
    for (std::size_t i = 0; i < alert.actions.size(); ++i) {
        const char* style = alert.actions[i].style == AlertController::ActionStyle::Default  ? "default"
                            : alert.actions[i].style == AlertController::ActionStyle::Cancel ? "cancel"
                                                                                             : "other";
        fields.emplace_back("action-" + std::to_string(i), alert.actions[i].title.toUtf8());
        fields.emplace_back("style-" + std::to_string(i), style);
    }
    widgets::afterSettled(dialog, 2, [fields] { StatusReport::report("alert", fields); });
}

namespace {

/// What a popover's "closed" handler needs: the window's parts while they live, and the screen.
struct PopoverClosed {
    GtkScreenWindow::Native* native;
    std::weak_ptr<bool> alive;
    std::weak_ptr<Screen> screen;
};

GtkPositionType positionFor(PopoverPresentationController::Side side) {
    switch (side) {
    case PopoverPresentationController::Side::AboveSource: return GTK_POS_TOP;
    case PopoverPresentationController::Side::RightOfSource: return GTK_POS_RIGHT;
    case PopoverPresentationController::Side::LeftOfSource: return GTK_POS_LEFT;
    case PopoverPresentationController::Side::BelowSource: break;
    }
    return GTK_POS_BOTTOM;
}

}  // namespace

GtkWidget* GtkScreenWindow::Native::popoverAnchor(const PopoverPresentationController* popover, GdkRectangle& rect) {
    GtkWidget* anchor = layers;
    Rect source = popover ? popover->sourceRect : Rect{};
    if (popover) {
        if (auto view = popover->sourceView.lock()) {
            if (auto drawn = controls.find(view.get()); drawn != controls.end() && gtk_widget_get_root(drawn->second)) {
                anchor = drawn->second;
            } else if (auto bounds = widgetBounds(drawnWidget(*view), layers)) {
                // A view a screen draws itself (a web pane): its rectangle moved into the window.
                source = source.width > 0 || source.height > 0
                             ? Rect{bounds->x + source.x, bounds->y + source.y, source.width, source.height}
                             : *bounds;
            }
        }
    }
    if (source.width > 0 || source.height > 0) {
        rect = GdkRectangle{static_cast<int>(source.x), static_cast<int>(source.y),
                            std::max(1, static_cast<int>(source.width)), std::max(1, static_cast<int>(source.height))};
    } else if (anchor == layers) {
        // No place to point at: the middle of the window's top edge.
        rect = GdkRectangle{gtk_widget_get_width(layers) / 2, 0, 1, 1};
    } else {
        rect = GdkRectangle{0, 0, std::max(1, gtk_widget_get_width(anchor)), std::max(1, gtk_widget_get_height(anchor))};
    }
    // A stack (the layers, a drawn control that is one) holds only its pages: its page shown
    // takes the popover.
    return static_cast<GtkWidget*>(widgets::popoverParent(anchor));
}

void GtkScreenWindow::Native::sizePopoverContent(Screen& presented) {
    constexpr int DefaultWidth = 360;
    constexpr int DefaultHeight = 320;
    // A navigation controller asks for what its top screen asks for.
    const Screen* asking = &presented;
    if (auto* navigation = dynamic_cast<NavigationController*>(&presented);
        navigation && navigation->preferredContentWidth <= 0 && navigation->preferredContentHeight <= 0) {
        if (auto top = navigation->topViewController()) asking = top.get();
    }
    gtk_widget_set_size_request(widgetFor(presented),
                                asking->preferredContentWidth > 0 ? static_cast<int>(asking->preferredContentWidth) : DefaultWidth,
                                asking->preferredContentHeight > 0 ? static_cast<int>(asking->preferredContentHeight) : DefaultHeight);
}

void GtkScreenWindow::Native::showPopover(Screen& presented) {
    auto model = presented.popoverPresentationController();
    GdkRectangle rect{};
    GtkWidget* anchor = popoverAnchor(model.get(), rect);
    GtkWidget* child = widgetFor(presented);
    sizePopoverContent(presented);
    if (auto* navigation = dynamic_cast<NavigationController*>(&presented)) {
        if (auto bar = bars.find(navigation); bar != bars.end()) bar->second.inPopover = true;
        syncHeader(*navigation);
    }
    takeFromClosedPopover(child);
    GtkWidget* popover = gtk_popover_new();
    g_object_ref_sink(popover);
    gtk_widget_set_name(popover, GtkGestureInput::ScreenPopoverName);
    gtk_widget_set_parent(popover, anchor);
    gtk_popover_set_child(GTK_POPOVER(popover), child);
    gtk_popover_set_has_arrow(GTK_POPOVER(popover), TRUE);
    gtk_popover_set_pointing_to(GTK_POPOVER(popover), &rect);
    gtk_popover_set_position(GTK_POPOVER(popover),
                             positionFor(model ? model->preferredSide() : PopoverPresentationController::Side::BelowSource));
    // Escape and a click outside close an autohiding popover; the model hears it here.
    auto* closed = new PopoverClosed{this, alive, presented.weak_from_this()};
    g_signal_connect_data(
        popover, "closed",
        G_CALLBACK(+[](GtkPopover* widget, gpointer data) {
            auto* info = static_cast<PopoverClosed*>(data);
            if (info->alive.expired()) return;
            auto screen = info->screen.lock();
            if (!screen) return;
            auto shown = info->native->popovers.find(screen.get());
            // Not drawn any more: the model dismissed it itself.
            if (shown == info->native->popovers.end() || shown->second != GTK_WIDGET(widget)) return;
            screen->popoverDismissedByUser();
        }),
        closed, +[](gpointer data, GClosure*) { delete static_cast<PopoverClosed*>(data); }, G_CONNECT_DEFAULT);
    widgets::keepPopoverInWindow(popover, anchor, rect.x + rect.width / 2.0, child);
    popovers[&presented] = popover;
    gtk_popover_popup(GTK_POPOVER(popover));
    reportPopover(anchor, rect, gtk_popover_get_position(GTK_POPOVER(popover)));
}

void GtkScreenWindow::Native::reportPopover(GtkWidget* anchor, const GdkRectangle& rect, GtkPositionType side) const {
    if (!StatusReport::enabled()) return;
    // The spot pointed at, in the window's coordinates (those of the tests' clicks).
    graphene_point_t from = GRAPHENE_POINT_INIT(static_cast<float>(rect.x), static_cast<float>(rect.y));
    graphene_point_t to = from;
    if (!gtk_widget_compute_point(anchor, window, &from, &to)) to = from;
    double surfaceX = 0;
    double surfaceY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(window), &surfaceX, &surfaceY);
    to.x += static_cast<float>(surfaceX);
    to.y += static_cast<float>(surfaceY);
    StatusReport::report("popover", {{"x", std::to_string(static_cast<int>(std::lround(to.x)))},
                                     {"y", std::to_string(static_cast<int>(std::lround(to.y)))},
                                     {"width", std::to_string(rect.width)},
                                     {"height", std::to_string(rect.height)},
                                     {"side", side == GTK_POS_TOP ? "above" : side == GTK_POS_BOTTOM ? "below" : "beside"}});
}

void GtkScreenWindow::Native::closePopover(GtkWidget* popover) {
    gtk_popover_popdown(GTK_POPOVER(popover));
    // The closed popover keeps its content and its place until the pointer has moved in the
    // window. Closed from a key, the pointer rests where the popover was and the window's pointer
    // focus stays on a widget of its content; the window's next layout asks that widget for its
    // surface, which a widget out of every window has none of (a crash in
    // gdk_surface_request_motion). The reader's next move of the pointer moves the focus into
    // the window; the popover goes after it (dropAfterPointerMoved).
    closingPopovers.push_back(popover);
    // The keyboard leaves it too: the window's keys (F9, the shortcuts) reach the window again.
    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
    if (focus && gtk_widget_is_ancestor(focus, popover)) gtk_root_set_focus(GTK_ROOT(window), nullptr);
}

void GtkScreenWindow::Native::dropAfterPointerMoved() {
    // Unparenting inside an event's or a popover's own emission is not safe: do it when idle.
    if (closingPopovers.empty() || closingSource != 0) return;
    closingSource = g_idle_add_once(
        +[](gpointer data) {
            auto* native = static_cast<Native*>(data);
            native->closingSource = 0;
            native->dropClosedPopovers();
        },
        this);
}

/// The content of a screen shown again, taken back from the closed popover that still holds it.
void GtkScreenWindow::Native::takeFromClosedPopover(GtkWidget* content) {
    for (GtkWidget* closed : closingPopovers) {
        if (gtk_popover_get_child(GTK_POPOVER(closed)) == content) gtk_popover_set_child(GTK_POPOVER(closed), nullptr);
    }
}

void GtkScreenWindow::Native::dropClosedPopovers() {
    for (GtkWidget* widget : closingPopovers) {
        if (gtk_widget_get_parent(widget)) gtk_widget_unparent(widget);
        g_object_unref(widget);
    }
    closingPopovers.clear();
}

bool GtkScreenWindow::initializeDisplay() {
    static const bool ready = [] {
        // GTK's settings load the theme they name as they are made, and the adaptive widgets then
        // replace it with their own empty one ("Adwaita-empty") and their stylesheet: made under
        // that name, the settings skip parsing GTK's default theme (about 15 ms of the start).
        // The end state is the adaptive widgets' own. A theme the user chose is left alone. The
        // name is set in the process's environment only here, before the first thread and child
        // process of the start, and taken away before any is made.
        if (g_getenv("GTK_THEME")) return static_cast<bool>(gtk_init_check());
        g_setenv("GTK_THEME", "Adwaita-empty", TRUE);
        const bool opened = gtk_init_check();
        if (opened) gtk_settings_get_default();
        g_unsetenv("GTK_THEME");
        return opened;
    }();
    return ready;
}

bool GtkScreenWindow::initialize() {
    static const bool ready = [] {
        if (!initializeDisplay()) return false;
        adw_init();
        symbolicicons::install();
        StaleTooltipGuard::install();
        return true;
    }();
    return ready;
}

void GtkScreenWindow::setAnimationsEnabled(bool enabled) {
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-enable-animations", enabled ? TRUE : FALSE, nullptr);
}

GtkScreenWindow::GtkScreenWindow(std::shared_ptr<Screen> root) : mNative(std::make_unique<Native>()) {
    if (!initialize()) throw std::runtime_error("GtkScreenWindow: no display");
    mNative->root = std::move(root);
    mNative->window = gtk_window_new();
    g_object_ref_sink(mNative->window);
    gtk_window_set_default_size(GTK_WINDOW(mNative->window), 400, 700);
    mNative->layers = gtk_stack_new();
    gtk_window_set_child(GTK_WINDOW(mNative->window), mNative->layers);
    Screen::setRenderer(this);
    if (mNative->root) {
        mNative->root->loadViewIfNeeded();
        mNative->root->viewWillAppear(false);
        GtkWidget* page = mNative->widgetFor(*mNative->root);
        gtk_stack_add_named(GTK_STACK(mNative->layers), page, pointerName(mNative->root.get()).c_str());
        mNative->layerOrder.push_back(mNative->root.get());
        mNative->root->viewDidAppear(false);
    }
    Native* native = mNative.get();
    mNative->input = std::make_unique<GtkGestureInput>(mNative->window, mNative->root, [native](const Screen& screen) {
        auto drawn = native->content.find(&screen);
        return drawn == native->content.end() ? nullptr : static_cast<void*>(drawn->second);
    });
    g_signal_connect(mNative->window, "map", G_CALLBACK(&reportWindowMapped), nullptr);
    // Closed popovers go once the pointer has moved in the window (closePopover).
    GtkEventController* pointer = gtk_event_controller_motion_new();
    mNative->pointerWatch = pointer;
    g_signal_connect_swapped(pointer, "motion", G_CALLBACK(+[](Native* self) { self->dropAfterPointerMoved(); }), native);
    g_signal_connect_swapped(pointer, "enter", G_CALLBACK(+[](Native* self) { self->dropAfterPointerMoved(); }), native);
    g_signal_connect_swapped(pointer, "leave", G_CALLBACK(+[](Native* self) { self->dropAfterPointerMoved(); }), native);
    gtk_widget_add_controller(mNative->window, pointer);
    mNative->pointerRepick = std::make_unique<PointerRepick>(mNative->window);
    mNative->reportShownScreen();
}

GtkScreenWindow::~GtkScreenWindow() {
    if (Screen::renderer() == this) Screen::setRenderer(nullptr);
    mNative->alive.reset();
    mNative->input.reset();
    mNative->pointerRepick.reset();
    g_signal_handlers_disconnect_by_data(mNative->pointerWatch, mNative.get());
    for (auto& [alert, dialog] : mNative->dialogs) {
        gtk_window_destroy(GTK_WINDOW(dialog));
        g_object_unref(dialog);
    }
    for (auto& [screen, popover] : mNative->popovers) {
        gtk_popover_set_child(GTK_POPOVER(popover), nullptr);
        if (gtk_widget_get_parent(popover)) gtk_widget_unparent(popover);
        g_object_unref(popover);
    }
    if (mNative->closingSource != 0) g_source_remove(mNative->closingSource);
    if (mNative->keyboardSource != 0) g_source_remove(mNative->keyboardSource);
    mNative->dropClosedPopovers();
    gtk_window_destroy(GTK_WINDOW(mNative->window));
    g_object_unref(mNative->window);
    GdkDisplay* display = gdk_display_get_default();
    for (auto& [navigation, bar] : mNative->bars) {
        gtk_style_context_remove_provider_for_display(display, GTK_STYLE_PROVIDER(bar.css));
        g_object_unref(bar.css);
    }
    for (auto& [pager, parts] : mNative->pagers) {
        gtk_style_context_remove_provider_for_display(display, GTK_STYLE_PROVIDER(parts.css));
        g_object_unref(parts.css);
    }
    for (auto& [view, widget] : mNative->controls) g_object_unref(widget);
    for (auto& [screen, widget] : mNative->content) g_object_unref(widget);
}

void GtkScreenWindow::processEvents(int milliseconds) {
    gint64 deadline = g_get_monotonic_time() + gint64(milliseconds) * 1000;
    guint tick = g_timeout_add(5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
}

bool GtkScreenWindow::processEventsUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const gint64 deadline = g_get_monotonic_time() + gint64(timeoutMilliseconds) * 1000;
    // Looked at after every event dispatched, so that a wait ends at the event it waits for;
    // the tick wakes the loop now and then, so that the deadline is seen with no event coming.
    // It runs below every other source: when `done` takes longer than the tick's period, a tick
    // of GLib's default priority is always due and starves the frame clock, which runs below it.
    const guint tick = g_timeout_add_full(G_PRIORITY_LOW, 5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; },
                                          nullptr, nullptr);
    while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    return done();
}

void GtkScreenWindow::show() { gtk_window_present(GTK_WINDOW(mNative->window)); }

void* GtkScreenWindow::nativeWindow() const { return mNative->window; }

std::string GtkScreenWindow::headerBarCss(const NavigationController& navigation) const {
    auto found = mNative->bars.find(&navigation);
    return found == mNative->bars.end() ? std::string() : found->second.cssText;
}

std::string GtkScreenWindow::headerTitle(const NavigationController& navigation) const {
    auto found = mNative->bars.find(&navigation);
    return found == mNative->bars.end() ? std::string() : gtk_label_get_text(GTK_LABEL(found->second.title));
}

std::optional<Color> GtkScreenWindow::headerTitleColor(const NavigationController& navigation) const {
    auto found = mNative->bars.find(&navigation);
    if (found == mNative->bars.end()) return std::nullopt;
    GdkRGBA rgba{};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_get_color(gtk_widget_get_style_context(found->second.title), &rgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return Color{rgba.red, rgba.green, rgba.blue, rgba.alpha};
}

void* GtkScreenWindow::visiblePageWidget(const Screen& container) const {
    if (auto bar = mNative->bars.find(&container); bar != mNative->bars.end()) {
        return gtk_stack_get_visible_child(GTK_STACK(bar->second.stack));
    }
    auto pager = mNative->pagers.find(&container);
    if (pager == mNative->pagers.end()) return nullptr;
    AdwCarousel* carousel = ADW_CAROUSEL(pager->second.carousel);
    if (adw_carousel_get_n_pages(carousel) == 0) return nullptr;
    auto position = static_cast<guint>(std::lround(adw_carousel_get_position(carousel)));
    return adw_carousel_get_nth_page(carousel, std::min(position, adw_carousel_get_n_pages(carousel) - 1));
}

bool GtkScreenWindow::pagerSettled(const Screen& pager) const {
    auto found = mNative->pagers.find(&pager);
    return found != mNative->pagers.end() && !found->second.rebuilds.settling();
}

void* GtkScreenWindow::contentWidget(const Screen& screen) const {
    auto found = mNative->content.find(&screen);
    return found == mNative->content.end() ? nullptr : found->second;
}

void* GtkScreenWindow::controlWidget(const View& control) const {
    auto found = mNative->controls.find(&control);
    return found == mNative->controls.end() ? nullptr : found->second;
}

bool GtkScreenWindow::activate(void* widget) {
    if (widget == nullptr) return false;
    // A button's own activation clicks only after a short press animation: click at once.
    if (GTK_IS_BUTTON(widget)) {
        g_signal_emit_by_name(widget, "clicked");
        return true;
    }
    return gtk_widget_activate(static_cast<GtkWidget*>(widget));
}

std::string GtkScreenWindow::buttonLabel(void* widget) {
    if (widget == nullptr || !GTK_IS_BUTTON(widget)) return {};
    const char* label = gtk_button_get_label(GTK_BUTTON(widget));
    return label ? label : "";
}

bool GtkScreenWindow::isVisible(void* widget) {
    return widget != nullptr && gtk_widget_get_visible(static_cast<GtkWidget*>(widget));
}

void GtkScreenWindow::screenPresented(Screen&, Screen& presented, bool) {
    mNative->forgetDeadScreens();
    if (auto* alert = dynamic_cast<AlertController*>(&presented)) {
        mNative->showDialog(*alert);
        mNative->reportShownScreen();
        return;
    }
    if (presented.modalPresentationStyle == PresentationStyle::Popover) {
        mNative->showPopover(presented);
        mNative->reportShownScreen();
        return;
    }
    GtkWidget* page = mNative->widgetFor(presented);
    if (gtk_widget_get_parent(page) == nullptr) {
        gtk_stack_add_named(GTK_STACK(mNative->layers), page, pointerName(&presented).c_str());
    }
    mNative->layerOrder.push_back(&presented);
    gtk_stack_set_visible_child(GTK_STACK(mNative->layers), page);
    // The keyboard goes with the screen shown over the others (its Escape, its arrows), also
    // when it was opened from a key.
    gtk_widget_child_focus(page, GTK_DIR_TAB_FORWARD);
    mNative->reportShownScreen();
}

void GtkScreenWindow::screenDismissed(Screen&, Screen& dismissed, bool) {
    if (auto dialog = mNative->dialogs.find(&dismissed); dialog != mNative->dialogs.end()) {
        GtkWidget* widget = dialog->second;
        mNative->dialogs.erase(dialog);
        gtk_window_destroy(GTK_WINDOW(widget));
        g_object_unref(widget);
        // Which alert went, and when: a test tells an alert the reader closed from one replaced.
        if (StatusReport::enabled()) {
            if (auto* alert = dynamic_cast<AlertController*>(&dismissed)) {
                StatusReport::report("alert-closed", {{"title", alert->title.toUtf8()}, {"message", alert->message.toUtf8()}});
            }
        }
        mNative->keyboardBack();
        mNative->reportShownScreen();
        return;
    }
    if (auto popover = mNative->popovers.find(&dismissed); popover != mNative->popovers.end()) {
        GtkWidget* widget = popover->second;
        mNative->popovers.erase(popover);
        mNative->closePopover(widget);
        mNative->keyboardBack();
        mNative->reportShownScreen();
        return;
    }
    auto& order = mNative->layerOrder;
    order.erase(std::remove(order.begin(), order.end(), &dismissed), order.end());
    if (auto drawn = mNative->content.find(&dismissed); drawn != mNative->content.end()) {
        if (gtk_widget_get_parent(drawn->second) == mNative->layers) gtk_stack_remove(GTK_STACK(mNative->layers), drawn->second);
    }
    if (!order.empty()) {
        if (auto drawn = mNative->content.find(order.back()); drawn != mNative->content.end()) {
            gtk_stack_set_visible_child(GTK_STACK(mNative->layers), drawn->second);
            mNative->repickOverShown(mNative->layers, order.back());
        }
    }
    mNative->keyboardBack();
    mNative->reportShownScreen();
}

void GtkScreenWindow::stackChanged(NavigationController& navigation, bool animated) {
    mNative->forgetDeadScreens();
    mNative->syncStack(navigation, animated);
    mNative->reportShownScreen();
}

void GtkScreenWindow::barChanged(NavigationController& navigation) {
    mNative->writeBarCss(navigation);
    mNative->syncHeader(navigation);
}

void GtkScreenWindow::pagesChanged(PageViewController& pager, bool) {
    mNative->forgetDeadScreens();
    mNative->rebuildCarousel(pager);
    mNative->reportShownScreen();
}

void* GtkScreenWindow::contentWidgetFor(Screen& screen) { return mNative->widgetFor(screen); }

SizeClasses GtkScreenWindow::windowSizeClasses(const Screen&) const {
    const int width = gtk_widget_get_width(mNative->layers);
    const int height = gtk_widget_get_height(mNative->layers);
    // Before the first layout the default size stands for the window's.
    if (width <= 0 || height <= 0) {
        int defaultWidth = 0;
        int defaultHeight = 0;
        gtk_window_get_default_size(GTK_WINDOW(mNative->window), &defaultWidth, &defaultHeight);
        return sizeClassesFor(defaultWidth, defaultHeight);
    }
    return sizeClassesFor(width, height);
}

void* GtkScreenWindow::popoverWidget(const Screen& screen) const {
    auto found = mNative->popovers.find(&screen);
    return found == mNative->popovers.end() ? nullptr : found->second;
}

void GtkScreenWindow::controlsChanged(Screen& screen) {
    if (auto* pager = dynamic_cast<PageViewController*>(&screen)) mNative->syncControls(*pager);
}

void GtkScreenWindow::preferredContentSizeChanged(Screen& screen) {
    // The screen itself, or the container it sits in, shown as a popover.
    for (Screen* shown = &screen; shown; shown = shown->parent().get()) {
        if (mNative->popovers.count(shown) != 0) {
            mNative->sizePopoverContent(*shown);
            // A popover grows with its content by itself, but shrinks only when laid out anew.
            gtk_popover_present(GTK_POPOVER(mNative->popovers[shown]));
            if (StatusReport::enabled()) {
                int width = 0;
                int height = 0;
                gtk_widget_get_size_request(mNative->widgetFor(*shown), &width, &height);
                StatusReport::report("popover-size", {{"width", std::to_string(width)}, {"height", std::to_string(height)}});
            }
            return;
        }
    }
}

}  // namespace platform
