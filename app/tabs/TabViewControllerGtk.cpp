// The tab container drawn with GTK: the tab bar (a row of equally wide buttons and 1-pixel
// dividers in the model's colours) over a stack holding the drawn content of every page, of
// which the one not hidden is shown.

#include "tabs/TabViewController.h"

#include "interfaces/TabVCDelegate.h"
#include "common/lang/Log.h"
#include "platform/ui/GtkImageTexture.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/WidgetReport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app {

namespace {

// Numbers the CSS class of each native bar, because style providers apply to the whole display and
// two containers would otherwise colour each other's bars.
int gNextTabBarClass = 0;

/// A template picture in the tint: its shape (alpha) filled with the colour.
std::shared_ptr<platform::Image> tintedTabPicture(const platform::Image& image, const std::optional<platform::Color>& tint) {
    // Ordinary pictures, and templates without a tint, are copied with their own colours.
    if (image.renderingMode() != platform::Image::RenderingMode::Template || !tint) {
        return std::make_shared<platform::Image>(image.width(), image.height(), image.rgba());
    }
    std::vector<std::uint8_t> pixels = image.rgba();
    // Clamps, scales and rounds to the nearest byte: 0.5 becomes 128, and 1.0 gives 255.5, which
    // is cut to 255.
    auto channel = [](double fraction) { return static_cast<std::uint8_t>(std::clamp(fraction, 0.0, 1.0) * 255 + 0.5); };
    // Steps through four-byte RGBA pixels; the bound leaves an incomplete last pixel untouched.
    for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) {
        pixels[at] = channel(tint->red);
        pixels[at + 1] = channel(tint->green);
        pixels[at + 2] = channel(tint->blue);
        // The picture's own alpha is scaled, not replaced, so transparent areas stay transparent:
        // 200 under a tint alpha of 0.5 becomes 100.
        pixels[at + 3] = static_cast<std::uint8_t>(pixels[at + 3] * std::clamp(tint->alpha, 0.0, 1.0));
    }
    return std::make_shared<platform::Image>(image.width(), image.height(), std::move(pixels));
}

}  // namespace

// Mirrors the controller's model in widgets. Changes flow one way through sync, which reads the
// model and updates what differs; clicks go back through TabBarButton::tap, whose action changes
// the model and causes another sync.
class TabViewController::Native {
public:
    Native() {
        cssClass = "kav-tab-bar-" + std::to_string(++gNextTabBarClass);
        root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        // Turns the floating reference into one owned here, so root outlives being taken out of a
        // parent and the destructor's unref has something to balance.
        g_object_ref_sink(root);
        bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_widget_add_css_class(bar, cssClass.c_str());
        gtk_widget_set_overflow(bar, GTK_OVERFLOW_HIDDEN);
        // The 2-point gap and the height of 40 are the sizes setTabBarConstraints describes;
        // change both places together.
        gtk_widget_set_margin_top(bar, 2);
        gtk_widget_set_size_request(bar, -1, 40);
        gtk_box_append(GTK_BOX(root), bar);
        stack = gtk_stack_new();
        gtk_stack_set_transition_type(GTK_STACK(stack), GTK_STACK_TRANSITION_TYPE_NONE);
        gtk_widget_set_vexpand(stack, TRUE);
        gtk_widget_set_hexpand(stack, TRUE);
        gtk_box_append(GTK_BOX(root), stack);
        // Buttons in this group get the width of the widest one, whatever the length of their
        // titles.
        buttonWidths = gtk_size_group_new(GTK_SIZE_GROUP_HORIZONTAL);
        css = gtk_css_provider_new();
        // The provider belongs to the display, not to the bar, so its rules are scoped by cssClass
        // and the destructor has to take it off again.
        gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    ~Native() {
        // Done while the reference held here still keeps the provider alive.
        gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
        g_object_unref(css);
        g_object_unref(buttonWidths);
        g_object_unref(root);
    }
    // A copy would release the same widgets twice, and the report callback in syncBar captures
    // this.
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    // The bar goes first and the pages second; both can be called again at any time, as they
    // compare the model with what is already drawn.
    void sync(TabViewController& owner) {
        syncBar(owner);
        syncPages(owner);
    }

    // Owned by this object; nativeContentWidget hands it out as a borrowed pointer.
    GtkWidget* root = nullptr;

private:
    void syncBar(TabViewController& owner) {
        const bool shown = owner.tabBarContainer && !owner.tabBarContainer->hidden;
        gtk_widget_set_visible(bar, shown);
        std::vector<const platform::View*> arranged;
        if (owner.tabBarStack) {
            for (const auto& view : owner.tabBarStack->arrangedSubviews) arranged.push_back(view.get());
        }
        // The row is rebuilt when the views or their order changed, not for a new colour or
        // selection. A plain tab switch runs sync inside the button's own click handler, and the
        // clicked widget stays in place.
        if (arranged != drawnViews) rebuildRow(owner);
        writeCss(owner);
        for (const auto& button : owner.tabBarButtons) {
            auto found = buttonWidgets.find(button.get());
            // setTabBarContents recolours the new buttons before they enter the stack, so a sync
            // can meet buttons that have no widget yet.
            if (found == buttonWidgets.end()) continue;
            if (button->selected) {
                gtk_widget_add_css_class(found->second, "selected");
            } else {
                gtk_widget_remove_css_class(found->second, "selected");
            }
            if (button->image) {
                // The child is the picture that buttonWidget put in. It takes its own reference to
                // the texture, so the one received here is given back below.
                GdkTexture* texture = platform::newTextureOf(*tintedTabPicture(*button->image, button->tintColor));
                gtk_picture_set_paintable(GTK_PICTURE(gtk_button_get_child(GTK_BUTTON(found->second))),
                                          GDK_PAINTABLE(texture));
                if (texture) g_object_unref(texture);
            }
        }
        if (shown) {
            platform::WidgetReport::watch(bar, "tab-bar", [this] { return describeBar(); }, {.stillFrames = 3});
        }
    }

    /// Where each tab button is, for the window tests.
    std::optional<platform::WidgetReport::Fields> describeBar() const {
        using platform::WidgetReport;
        if (!gtk_widget_get_visible(bar)) return std::nullopt;
        WidgetReport::Fields fields;
        int number = 0;
        // Counts buttons and passes over dividers. The total is known only after the walk and is
        // then put in front: three buttons give "buttons" = 3, followed by button-0 to button-2.
        for (GtkWidget* child = gtk_widget_get_first_child(bar); child; child = gtk_widget_get_next_sibling(child)) {
            if (GTK_IS_BUTTON(child)) fields.push_back(WidgetReport::widget("button-" + std::to_string(number++), child));
        }
        fields.insert(fields.begin(), WidgetReport::value("buttons", std::to_string(number)));
        return fields;
    }

    void rebuildRow(TabViewController& owner) {
        while (GtkWidget* child = gtk_widget_get_first_child(bar)) {
            // Taken out of the size group first, because removing the widget from the box may
            // destroy it.
            if (GTK_IS_BUTTON(child)) gtk_size_group_remove_widget(buttonWidths, child);
            gtk_box_remove(GTK_BOX(bar), child);
        }
        buttonWidgets.clear();
        drawnViews.clear();
        for (const auto& view : owner.tabBarStack->arrangedSubviews) {
            // These raw pointers are kept for comparison in syncBar and are not dereferenced.
            drawnViews.push_back(view.get());
            if (auto button = std::dynamic_pointer_cast<TabBarButton>(view)) {
                gtk_box_append(GTK_BOX(bar), buttonWidget(button));
            } else {
                // A view that is not a TabBarButton becomes a divider 1 pixel wide; its colour
                // comes from the stylesheet.
                GtkWidget* divider = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
                gtk_widget_add_css_class(divider, "divider");
                gtk_widget_set_size_request(divider, 1, -1);
                gtk_box_append(GTK_BOX(bar), divider);
            }
        }
    }

    GtkWidget* buttonWidget(const std::shared_ptr<TabBarButton>& button) {
        GtkWidget* widget = gtk_button_new();
        gtk_widget_add_css_class(widget, "tab");
        gtk_widget_set_hexpand(widget, TRUE);
        gtk_widget_set_name(widget, button->accessibilityIdentifier.c_str());
        // Picture or label is settled here once. The picture stays empty until syncBar, which
        // called for the rebuild, gives it its tinted texture.
        if (button->image) {
            GtkWidget* picture = gtk_picture_new();
            gtk_picture_set_content_fit(GTK_PICTURE(picture), GTK_CONTENT_FIT_CONTAIN);
            gtk_button_set_child(GTK_BUTTON(widget), picture);
        } else {
            gtk_button_set_label(GTK_BUTTON(widget), button->title.toUtf8().c_str());
        }
        gtk_size_group_add_widget(buttonWidths, widget);
        // The click handler owns this heap copy, and the destroy callback below deletes it when
        // the handler goes. Being weak, it does not keep the model's button alive, and a click
        // after the button is gone does nothing.
        auto* tapped = new std::weak_ptr<TabBarButton>(button);
        g_signal_connect_data(
            widget, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                if (auto strong = static_cast<std::weak_ptr<TabBarButton>*>(data)->lock()) strong->tap();
            }),
            tapped, +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<TabBarButton>*>(data); },
            G_CONNECT_DEFAULT);
        buttonWidgets[button.get()] = widget;
        return widget;
    }

    // Turns the model's colours into one stylesheet for the bar, with fallbacks for a missing
    // container or colour.
    void writeCss(TabViewController& owner) {
        const auto& container = owner.tabBarContainer;
        const platform::Color background = container && container->backgroundColor ? *container->backgroundColor
                                                                                    : platform::Color::white();
        const platform::Color line = container && container->borderColor ? *container->borderColor
                                                                         : platform::Color::systemGray2();
        platform::Color text = platform::Color::black();
        for (const auto& button : owner.tabBarButtons) {
            // The text colour is read from an unselected button, since the selected one's title
            // already holds the background colour. Black stays if there is no such button.
            if (button->titleColor && !button->selected) text = *button->titleColor;
        }
        std::ostringstream out;
        const std::string bar = "." + cssClass;
        // The selected rule swaps text and background. Its extra class makes it more specific than
        // the plain button rule, so it wins.
        out << bar << "{background:" << background.toCss() << ";border:" << (container ? container->borderWidth : 0)
            << "px solid " << line.toCss() << ";border-radius:" << (container ? container->cornerRadius : 0) << "px;}"
            << bar << " button.tab{background:" << background.toCss() << ";color:" << text.toCss()
            << ";border-radius:0;border:none;box-shadow:none;min-height:0;padding:2px;}" << bar
            << " button.tab.selected{background:" << text.toCss() << ";color:" << background.toCss() << ";}" << bar
            << " .divider{background:" << line.toCss() << ";}";
        // Loading a stylesheet makes GTK restyle widgets, and sync runs after many small changes,
        // so unchanged text is not loaded again.
        if (out.str() != cssText) {
            cssText = out.str();
            gtk_css_provider_load_from_data(css, cssText.c_str(), -1);
        }
    }

    // Brings the stack's children in line with mPlaced and shows one of them. Without a renderer
    // the pages stay as they are.
    void syncPages(TabViewController& owner) {
        auto* renderer = platform::Screen::renderer();
        if (!renderer) return;
        std::map<const platform::Screen*, GtkWidget*> placed;
        GtkWidget* visible = nullptr;
        for (const auto& page : owner.mPlaced) {
            auto* widget = static_cast<GtkWidget*>(renderer->contentWidgetFor(*page.screen));
            if (!widget) continue;
            placed[page.screen.get()] = widget;
            if (gtk_widget_get_parent(widget) != stack) {
                // A GTK widget can have just one parent, so it must leave its old one before the
                // stack can take it.
                if (gtk_widget_get_parent(widget)) gtk_widget_unparent(widget);
                gtk_stack_add_child(GTK_STACK(stack), widget);
            }
            // The first page that is not hidden wins. If all are hidden, the stack keeps the child
            // it had.
            if (!page.hidden && !visible) visible = widget;
        }
        // pageWidgets still holds the last sync's pages here: those missing from the new map leave
        // the stack, unless their widget has already moved elsewhere.
        for (const auto& [screen, widget] : pageWidgets) {
            if (placed.count(screen) == 0 && gtk_widget_get_parent(widget) == stack) gtk_stack_remove(GTK_STACK(stack), widget);
        }
        pageWidgets = std::move(placed);
        if (visible) gtk_stack_set_visible_child(GTK_STACK(stack), visible);
    }

    GtkWidget* bar = nullptr;
    GtkWidget* stack = nullptr;
    GtkSizeGroup* buttonWidths = nullptr;
    GtkCssProvider* css = nullptr;
    std::string cssClass;
    std::string cssText;
    std::vector<const platform::View*> drawnViews;
    std::map<const TabBarButton*, GtkWidget*> buttonWidgets;
    std::map<const platform::Screen*, GtkWidget*> pageWidgets;
};

// Constructor and destructor are defined in this place, after Native, because destroying the
// pointer to it needs the complete type.
TabViewController::TabViewController() = default;

TabViewController::~TabViewController() { KAV_LOG_INFO(u"TabViewController: **** DEINIT ****"); }

// The widgets are built on the first call; later calls bring them up to date and return the same
// root.
void* TabViewController::nativeContentWidget() {
    loadViewIfNeeded();
    if (!mNative) mNative = std::make_unique<Native>();
    mNative->sync(*this);
    return mNative->root;
}

// Before the first nativeContentWidget call there is nothing to draw, so model changes cost
// nothing and are picked up by the first sync.
void TabViewController::contentChanged() {
    if (mNative) mNative->sync(*this);
}

}  // namespace app
