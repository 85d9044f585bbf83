#include "platform/ui/WidgetSupport.h"

#include <adwaita.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

namespace platform::widgets {

std::string cssSafe(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 && std::string_view("\"\\{};<>@").find(c) == std::string_view::npos) {
            result += c;
        }
    }
    return result;
}

std::string cssFont(const std::optional<Font>& font) {
    if (!font) return {};
    std::ostringstream css;
    // A PostScript name reaches CSS as its font's family, weight and slant.
    const Font::Face face = font->face();
    css << " font-family: \"" << cssSafe(face.family.toUtf8()) << "\"; font-size: " << font->size << "pt;";
    if (face.weight != 400) css << " font-weight: " << face.weight << ";";
    if (face.italic) css << " font-style: italic;";
    return css.str();
}

std::string cssColor(const char* property, const std::optional<Color>& color) {
    if (!color) return {};
    return std::string(" ") + property + ": " + color->toCss() + ";";
}

void setAccessibleName(void* widget, const std::string& name) {
    if (!widget) return;
    auto* accessible = GTK_ACCESSIBLE(widget);
    if (name.empty()) {
        gtk_accessible_reset_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL);
        return;
    }
    gtk_accessible_update_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
}

void setAccessibleName(void* widget, const std::string& name, const std::string& tooltip) {
    setAccessibleName(widget, name);
    if (widget) gtk_widget_set_tooltip_text(static_cast<GtkWidget*>(widget), tooltip.empty() ? nullptr : tooltip.c_str());
}

void setOnlyAccessibleName(void* widget, const std::string& name) {
    setAccessibleName(widget, name);
    if (widget) gtk_accessible_reset_relation(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_RELATION_LABELLED_BY);
}

void hideRevealerWhenClosed(void* revealer) {
    const auto hideIfShut = +[](GtkRevealer* shut, GParamSpec*, gpointer) {
        if (!gtk_revealer_get_reveal_child(shut) && !gtk_revealer_get_child_revealed(shut)) {
            gtk_widget_set_visible(GTK_WIDGET(shut), FALSE);
        }
    };
    hideIfShut(GTK_REVEALER(revealer), nullptr, nullptr);
    g_signal_connect(revealer, "notify::child-revealed", G_CALLBACK(hideIfShut), nullptr);
}

void reveal(void* revealer, bool shown) {
    if (shown) gtk_widget_set_visible(static_cast<GtkWidget*>(revealer), TRUE);
    gtk_revealer_set_reveal_child(GTK_REVEALER(revealer), shown);
}

void* popoverParent(void* widget) {
    auto* parent = static_cast<GtkWidget*>(widget);
    while (GTK_IS_STACK(parent)) {
        GtkWidget* page = gtk_stack_get_visible_child(GTK_STACK(parent));
        if (!page) break;
        parent = page;
    }
    return parent;
}

void keepPopoverInWindow(void* popover, void* anchor, double pointX, void* child) {
    const GtkPositionType side = gtk_popover_get_position(GTK_POPOVER(popover));
    if (side != GTK_POS_TOP && side != GTK_POS_BOTTOM) return;
    auto* content = static_cast<GtkWidget*>(child);
    int width = 0;
    gtk_widget_get_size_request(content, &width, nullptr);
    if (width <= 0) gtk_widget_measure(content, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &width, nullptr, nullptr);
    // The popover's frame around its content.
    constexpr int Frame = 14;
    width += 2 * Frame;
    auto* window = GTK_WIDGET(gtk_widget_get_root(static_cast<GtkWidget*>(anchor)));
    const int windowWidth = window ? gtk_widget_get_width(window) : 0;
    graphene_point_t from = GRAPHENE_POINT_INIT(static_cast<float>(pointX), 0.f);
    graphene_point_t to = from;
    if (width <= 0 || windowWidth <= 0 || width > windowWidth ||
        !gtk_widget_compute_point(static_cast<GtkWidget*>(anchor), window, &from, &to)) {
        return;
    }
    const int left = static_cast<int>(std::lround(to.x)) - width / 2;
    int offset = 0;
    if (left < 0) offset = -left;
    if (left + width > windowWidth) offset = windowWidth - (left + width);
    gtk_popover_set_offset(GTK_POPOVER(popover), offset, 0);
}

void onClicked(void* button, std::function<void()> action) {
    auto* boxed = new std::function<void()>(std::move(action));
    g_signal_connect_data(
        button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }),
        boxed, +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, G_CONNECT_DEFAULT);
}

std::optional<std::pair<double, double>> windowPointOf(void* widget, double pointX, double pointY) {
    auto* shown = static_cast<GtkWidget*>(widget);
    if (!shown || !gtk_widget_get_mapped(shown)) return std::nullopt;
    GtkNative* native = gtk_widget_get_native(shown);
    if (!native) return std::nullopt;
    double offsetX = 0;
    double offsetY = 0;
    gtk_native_get_surface_transform(native, &offsetX, &offsetY);
    graphene_point_t point = GRAPHENE_POINT_INIT(static_cast<float>(pointX), static_cast<float>(pointY));
    graphene_point_t inWindow;
    if (!gtk_widget_compute_point(shown, GTK_WIDGET(native), &point, &inWindow)) return std::nullopt;
    double x = inWindow.x + offsetX;
    double y = inWindow.y + offsetY;
    // A popover is a surface of its own, placed against its parent's: the point goes out to
    // the window's surface, where a click sent to the window lands.
    while (GTK_IS_POPOVER(native)) {
        GdkSurface* surface = gtk_native_get_surface(native);
        GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(native));
        if (!surface || !GDK_IS_POPUP(surface) || !parent) return std::nullopt;
        x += gdk_popup_get_position_x(GDK_POPUP(surface));
        y += gdk_popup_get_position_y(GDK_POPUP(surface));
        native = gtk_widget_get_native(parent);
        if (!native) return std::nullopt;
    }
    return std::make_pair(x, y);
}

std::optional<std::pair<int, int>> windowPoint(void* widget) {
    auto* shown = static_cast<GtkWidget*>(widget);
    if (!shown) return std::nullopt;
    auto point = windowPointOf(widget, gtk_widget_get_width(shown) / 2.0, gtk_widget_get_height(shown) / 2.0);
    if (!point) return std::nullopt;
    return std::make_pair(static_cast<int>(point->first), static_cast<int>(point->second));
}

std::string windowPointText(void* widget) {
    auto point = windowPoint(widget);
    return point ? std::to_string(point->first) + "," + std::to_string(point->second) : std::string();
}

namespace {

bool restsOn(AdwCarousel* carousel, GtkWidget* page) {
    const double position = adw_carousel_get_position(carousel);
    for (guint i = 0, count = adw_carousel_get_n_pages(carousel); i < count; ++i) {
        if (adw_carousel_get_nth_page(carousel, i) == page) return std::abs(position - i) < 0.001;
    }
    return false;
}

}  // namespace

bool movingAround(void* widget) {
    GtkWidget* below = nullptr;
    for (auto* up = static_cast<GtkWidget*>(widget); up; below = up, up = gtk_widget_get_parent(up)) {
        if (GTK_IS_STACK(up) && gtk_stack_get_transition_running(GTK_STACK(up))) return true;
        // A carousel's page is where it is to be seen only once the carousel rests on it: a
        // neighbour waiting at the side, or a page sliding in, is still to move.
        if (ADW_IS_CAROUSEL(up) && below && !restsOn(ADW_CAROUSEL(up), below)) return true;
        if (GTK_IS_REVEALER(up) &&
            gtk_revealer_get_reveal_child(GTK_REVEALER(up)) != gtk_revealer_get_child_revealed(GTK_REVEALER(up))) {
            return true;
        }
    }
    return false;
}

namespace {

struct FrameWait {
    int frames;
    std::function<void()> action;
    bool untilSettled = false;
};

gboolean onFrameWaitTick(GtkWidget* widget, GdkFrameClock*, gpointer data) {
    auto* wait = static_cast<FrameWait*>(data);
    if (!gtk_widget_get_mapped(widget) || gtk_widget_get_width(widget) <= 0) return G_SOURCE_CONTINUE;
    if (wait->untilSettled && movingAround(widget)) return G_SOURCE_CONTINUE;
    if (--wait->frames > 0) return G_SOURCE_CONTINUE;
    wait->action();
    return G_SOURCE_REMOVE;
}

// The box of scrolledText: its scrollbar, first, beside its scrolled text, last.
void scrolledTextMeasure(GtkWidget* box, GtkOrientation orientation, int forSize, int* minimum, int* natural,
                         int* minimumBaseline, int* naturalBaseline) {
    GtkWidget* bar = gtk_widget_get_first_child(box);
    GtkWidget* scroller = gtk_widget_get_last_child(box);
    int barMinimum = 0;
    int barNatural = 0;
    gtk_widget_measure(bar, orientation, -1, &barMinimum, &barNatural, nullptr, nullptr);
    const bool across = orientation == GTK_ORIENTATION_HORIZONTAL;
    int barWidth = 0;
    if (!across) gtk_widget_measure(bar, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &barWidth, nullptr, nullptr);
    gtk_widget_measure(scroller, orientation, across || forSize < 0 ? forSize : std::max(0, forSize - barWidth), minimum,
                       natural, nullptr, nullptr);
    *minimumBaseline = *naturalBaseline = -1;
    if (across) {
        *minimum += barNatural;
        *natural += barNatural;
    } else {
        *minimum = std::max(*minimum, barMinimum);
        *natural = std::max(*natural, barMinimum);
    }
}

void scrolledTextAllocate(GtkWidget* box, int width, int height, int) {
    GtkWidget* bar = gtk_widget_get_first_child(box);
    GtkWidget* scroller = gtk_widget_get_last_child(box);
    int barWidth = 0;
    gtk_widget_measure(bar, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &barWidth, nullptr, nullptr);
    barWidth = std::min(width, barWidth);
    const bool rightToLeft = gtk_widget_get_direction(box) == GTK_TEXT_DIR_RTL;
    graphene_point_t textAt = GRAPHENE_POINT_INIT(rightToLeft ? float(barWidth) : 0.f, 0.f);
    gtk_widget_allocate(scroller, width - barWidth, height, -1, gsk_transform_translate(nullptr, &textAt));
    graphene_point_t barAt = GRAPHENE_POINT_INIT(rightToLeft ? 0.f : float(width - barWidth), 0.f);
    gtk_widget_allocate(bar, barWidth, height, -1, gsk_transform_translate(nullptr, &barAt));
}

}  // namespace

void afterSettled(void* widget, int frames, std::function<void()> action) {
    auto* wait = new FrameWait{frames, std::move(action), true};
    gtk_widget_add_tick_callback(static_cast<GtkWidget*>(widget), onFrameWaitTick, wait,
                                 +[](gpointer data) { delete static_cast<FrameWait*>(data); });
}

void afterFrames(void* widget, int frames, std::function<void()> action) {
    auto* wait = new FrameWait{frames, std::move(action)};
    gtk_widget_add_tick_callback(static_cast<GtkWidget*>(widget), onFrameWaitTick, wait,
                                 +[](gpointer data) { delete static_cast<FrameWait*>(data); });
}

void* scrolledText(void* text) {
    GtkWidget* scroller = gtk_scrolled_window_new();
    // The text wraps: nothing to scroll across. Up and down, the scrollbar is the one below.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_EXTERNAL);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), static_cast<GtkWidget*>(text));
    GtkAdjustment* lines = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller));
    GtkWidget* bar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, lines);
    // Seen while the text is longer than the view; its place kept all the same, so that the text
    // keeps its width (a width changed lays out the whole text again).
    const auto showWhenNeeded = +[](GtkAdjustment* adjustment, gpointer shown) {
        const double length = gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_lower(adjustment);
        gtk_widget_set_opacity(GTK_WIDGET(shown), length > gtk_adjustment_get_page_size(adjustment) ? 1 : 0);
    };
    showWhenNeeded(lines, bar);
    // On the text's own background, whatever colour the text is given.
    GtkCssProvider* clear = gtk_css_provider_new();
    gtk_css_provider_load_from_data(clear, "scrollbar { background: none; }", -1);
    gtk_style_context_add_provider(gtk_widget_get_style_context(bar), GTK_STYLE_PROVIDER(clear),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(clear);
    g_signal_connect_object(lines, "changed", G_CALLBACK(showWhenNeeded), bar, G_CONNECT_DEFAULT);
    // Drawn in the order of the children, the scrollbar first; placed by scrolledTextAllocate,
    // the text first, so that a length the text's layout changes is the scrollbar's before it
    // is placed.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_box_append(GTK_BOX(box), bar);
    gtk_box_append(GTK_BOX(box), scroller);
    gtk_widget_set_layout_manager(box, gtk_custom_layout_new(nullptr, scrolledTextMeasure, scrolledTextAllocate));
    gtk_widget_set_hexpand(box, TRUE);
    gtk_widget_set_vexpand(box, TRUE);
    return box;
}

}  // namespace platform::widgets
