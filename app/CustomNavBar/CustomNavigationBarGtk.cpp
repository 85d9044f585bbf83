/*
 * Draws the bar model as a GTK box whose children are placed by a custom layout. refresh() brings
 * the widgets in line with the model: it reuses or makes one button per item, restyles those whose
 * look changed, reloads the CSS when a colour changed and starts or stops the fade. GTK then calls
 * navRowMeasure() and navRowAllocate(), which find the model through data attached to the row, and
 * the allocation writes the left group's width back before it calls onLayout. The native part owns
 * a reference to each button widget, so that buttons survive being taken out of the row and put
 * back.
 */
#include "CustomNavBar/CustomNavigationBarGtk.h"

#include "platform/ui/DrawnWidgets.h"
#include "platform/ui/SymbolicIcons.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace app {

/// What a drawn bar's row knows of its bar. Outside the anonymous namespace, as the bar's native
/// part (a member class of a class with external linkage) holds one.
struct NavRowState {
    // Both pointers are borrowed from the bar object that owns this state; the row itself frees
    // neither.
    CustomNavigationBar* model = nullptr;
    std::function<void(int)>* onLayout = nullptr;
};

namespace {

constexpr int kNavIconSize = 20;
constexpr const char* kNavSideKey = "kav-navbar-side";
constexpr const char* kNavModelKey = "kav-navbar-model";

/// One drawn item: its widget and what it is laid out with.
struct NavItemLayout {
    GtkWidget* widget = nullptr;
    int width = 0;
};

NavRowState* navRowState(GtkWidget* row) { return static_cast<NavRowState*>(g_object_get_data(G_OBJECT(row), kNavModelKey)); }

/// The narrowest and widest the item may be laid out: the model's limits over GTK's own.
void navItemLimits(GtkWidget* child, double barWidth, int& minimum, int& natural) {
    // GTK's own sizes are the starting point, and they stand unchanged for a view that is not a
    // NavBarButton.
    gtk_widget_measure(child, GTK_ORIENTATION_HORIZONTAL, -1, &minimum, &natural, nullptr, nullptr);
    auto* view = static_cast<platform::View*>(g_object_get_data(G_OBJECT(child), "kav-navbar-view"));
    auto* button = dynamic_cast<NavBarButton*>(view);
    if (!button) return;
    const int floor = static_cast<int>(std::ceil(button->minimumWidth));
    natural = std::max(natural, floor);
    // A bar width of 0 means the width is not known yet, as in navRowMeasure(), and the share is
    // left out. With a share of 0.5, a bar of 300, a floor of 60 and a natural width of 200, the
    // result is min(200, max(60, 150)) = 150.
    if (button->maxWidthFraction && barWidth > 0) {
        // The required minimum wins over a share too small for it.
        natural = std::min(natural, std::max(floor, static_cast<int>(*button->maxWidthFraction * barWidth)));
    }
    // Only title buttons can shrink, down to their floor or GTK's minimum if that is larger. Other
    // buttons get a minimum equal to their natural width: an icon that GTK measures at 32 with a
    // floor of 40 is 40 in both.
    minimum = std::max(std::min(minimum, natural), button->titleButton ? floor : natural);
}

void navRowMeasure(GtkWidget* row, GtkOrientation orientation, int, int* minimum, int* natural, int* minimumBaseline,
                   int* naturalBaseline) {
    *minimumBaseline = -1;
    *naturalBaseline = -1;
    // The height is fixed whatever the children need; navRowAllocate() centres them in it.
    if (orientation == GTK_ORIENTATION_VERTICAL) {
        *minimum = *natural = static_cast<int>(CustomNavigationBar::contentHeight);
        return;
    }
    NavRowState* state = navRowState(row);
    int sumMinimum = 0;
    int sumNatural = 0;
    // The right group asks for one button only: at a narrower width the rest go into the More
    // drop-down, so the window may be made narrower than the whole group.
    int rightMinimum = 0;
    for (GtkWidget* child = gtk_widget_get_first_child(row); child; child = gtk_widget_get_next_sibling(child)) {
        // Hidden children take no room here, and navRowAllocate() leaves them out as well, so the
        // two agree on what is in the row.
        if (!gtk_widget_get_visible(child)) continue;
        int childMinimum = 0;
        int childNatural = 0;
        navItemLimits(child, 0, childMinimum, childNatural);
        if (GPOINTER_TO_INT(g_object_get_data(G_OBJECT(child), kNavSideKey)) == 2) {
            // The widest right-hand button stands for the whole group in the minimum, while the
            // natural width still sums them all. One title with a minimum of 60 and three icons of
            // 40, with insets of 8 and 8, give a minimum of 60 + 40 + 16 = 116.
            rightMinimum = std::max(rightMinimum, childMinimum);
        } else {
            sumMinimum += childMinimum;
        }
        sumNatural += childNatural;
    }
    sumMinimum += rightMinimum;
    const int edges = static_cast<int>(CustomNavigationBar::edgeInset + (state ? state->model->leftStackLeadingConstant() : 8));
    *minimum = sumMinimum + edges;
    *natural = sumNatural + edges;
}

// Works in three steps: take each item's natural width, shrink the left items if the row is too
// short, then place the left group from the leading edge and the right group from the trailing
// edge. Positions are computed as for left to right, and only place() mirrors them.
void navRowAllocate(GtkWidget* row, int width, int height, int) {
    NavRowState* state = navRowState(row);
    if (!state) return;
    CustomNavigationBar& model = *state->model;
    std::vector<NavItemLayout> left;
    std::vector<NavItemLayout> right;
    // Runs parallel to the left list, with the same index for the same item; the shrinking loop
    // below relies on that.
    std::vector<int> leftMinimum;
    for (GtkWidget* child = gtk_widget_get_first_child(row); child; child = gtk_widget_get_next_sibling(child)) {
        if (!gtk_widget_get_visible(child)) continue;
        int minimum = 0;
        int natural = 0;
        navItemLimits(child, width, minimum, natural);
        const bool isLeft = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(child), kNavSideKey)) == 1;
        (isLeft ? left : right).push_back({child, natural});
        if (isLeft) leftMinimum.push_back(minimum);
    }
    const int leading = static_cast<int>(model.leftStackLeadingConstant());
    const int trailing = static_cast<int>(CustomNavigationBar::edgeInset);
    const int leftGap = static_cast<int>(CustomNavigationBar::leftSpacing);
    const int rightGap = static_cast<int>(model.rightItemSpacing());
    auto total = [](const std::vector<NavItemLayout>& items, int gap) {
        int sum = 0;
        for (const auto& item : items) sum += item.width;
        // The empty case is taken apart because size() - 1 would wrap around for an unsigned 0.
        return items.empty() ? 0 : sum + gap * static_cast<int>(items.size() - 1);
    };
    // Short of room, the titles give way first, down to their minimum widths.
    int excess = leading + total(left, leftGap) + total(right, rightGap) + trailing - width;
    // Starts at the last left item and moves towards the first. Say the width is 300, the left
    // group an icon of 40 and a title of 200, the right group three icons of 40: 8 + 244 + 124 + 8
    // = 384, so 84 too much. The title, with a minimum of 60, gives all 84 and ends at 116. Icons
    // give 0, as their minimum is their natural width, and right-hand items are not shrunk.
    for (std::size_t i = left.size(); excess > 0 && i-- > 0;) {
        const int give = std::min(excess, left[i].width - leftMinimum[i]);
        left[i].width -= give;
        excess -= give;
    }
    const bool mirrored = model.semanticContent() == CustomNavigationBar::Direction::RightToLeft;
    auto place = [&](NavItemLayout& item, int x) {
        int minimumHeight = 0;
        int naturalHeight = 0;
        // The height is measured for the final width, so this has to come after the shrinking.
        gtk_widget_measure(item.widget, GTK_ORIENTATION_VERTICAL, item.width, &minimumHeight, &naturalHeight, nullptr, nullptr);
        // Never below what the widget needs: the bar clips what reaches past its row.
        const int itemHeight = std::max(minimumHeight, std::min(naturalHeight, height));
        // Mirroring turns the distance from the left edge into one from the right: in a row of
        // 300, an item of 40 at x = 8 moves to 252 and ends 8 before the edge. An item taller than
        // the row gets a negative y and sticks out equally above and below.
        GtkAllocation area{mirrored ? width - x - item.width : x, (height - itemHeight) / 2, item.width, itemHeight};
        gtk_widget_size_allocate(item.widget, &area, -1);
    };
    int x = leading;
    for (auto& item : left) {
        place(item, x);
        x += item.width + leftGap;
    }
    int end = width - trailing;
    // Placed from the last item inwards, so the last one sits at the trailing edge and the list's
    // order still reads from left to right before mirroring.
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        place(*it, end - it->width);
        end -= it->width + rightGap;
    }
    // Stored before onLayout runs, so a handler that calls maxNumberRightButtons() counts with
    // this layout's width. The model does not report it as a change, which keeps a layout from
    // setting off a refresh and another layout.
    model.setLeftStackWidth(total(left, leftGap));
    model.frame.width = width;
    if (state->onLayout && *state->onLayout) (*state->onLayout)(width);
}

std::string navColourCss(const platform::Color& colour) { return colour.toCss(); }

}  // namespace

struct CustomNavigationBarGtk::Native {
    GtkWidget* root = nullptr;
    GtkWidget* row = nullptr;
    GtkCssProvider* css = nullptr;
    std::string cssClass;
    std::string rules;
    NavRowState state;
    /// The drawn button of each model item shown, in the order placed.
    std::map<const platform::View*, GtkWidget*> drawn;
    // These lists also keep the shown views alive. The raw pointers used as keys in drawn and
    // attached to the widgets depend on that, even after the model has dropped a view.
    std::vector<std::shared_ptr<platform::View>> placedLeft;
    std::vector<std::shared_ptr<platform::View>> placedRight;
    bool lastHidden = false;
    guint fadeTick = 0;
    gint64 fadeStart = 0;
    double fadeFrom = 0;

    ~Native() {
        // The tick callback holds a pointer to the bar, so it goes first, while the root still
        // exists.
        if (fadeTick && root) gtk_widget_remove_tick_callback(root, fadeTick);
        for (const auto& entry : drawn) g_object_unref(entry.second);
        if (css) {
            // The provider is registered for the whole display and would keep styling, and stay
            // referenced, after the bar is gone unless it is removed here.
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (root) g_object_unref(root);
    }
};

std::string CustomNavigationBarGtk::iconName(const common::String& imageName) {
    static const std::map<std::string, std::string> icons = {
        {"menu", "open-menu-symbolic"},
        {"ic_home", "go-home-symbolic"},
        {"ic_search", "system-search-symbolic"},
        {"ic_action_font_bigger", "font-x-generic-symbolic"},
        {"ic_menu_book", "view-grid-symbolic"},
        {"ic_action_volume_muted", "audio-volume-muted-symbolic"},
        {"ic_action_volume_on", "audio-volume-high-symbolic"},
        {"ic_fullscreen", "view-fullscreen-symbolic"},
        {"ic_more", "view-more-symbolic"},
    };
    auto found = icons.find(imageName.toUtf8());
    // A picture name without an entry gives the missing-image icon, so a new picture needs a line
    // in the table.
    return found != icons.end() ? found->second : std::string("image-missing-symbolic");
}

// Builds the root, the row and the style provider, then draws the model once through refresh(). It
// does not set the model's onChange, so showing later changes takes further calls of refresh().
CustomNavigationBarGtk::CustomNavigationBarGtk(std::shared_ptr<CustomNavigationBar> model)
    : mModel(std::move(model)), mNative(std::make_unique<Native>()) {
    static int barCount = 0;
    Native& native = *mNative;
    // CSS providers apply to the whole display, so each bar gets a class of its own; otherwise two
    // bars would take each other's colours.
    native.cssClass = "kav-navbar-" + std::to_string(++barCount);
    // A new widget's reference is floating; sinking it makes this one the bar's own, which the
    // native part's destructor gives back.
    native.root = GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)));
    gtk_widget_set_name(native.root, mModel->accessibilityIdentifier.c_str());
    gtk_widget_add_css_class(native.root, "kav-navbar");
    gtk_widget_add_css_class(native.root, native.cssClass.c_str());
    gtk_widget_set_overflow(native.root, GTK_OVERFLOW_HIDDEN);
    native.row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    native.state.model = mModel.get();
    // The address of the member is kept, not a copy of the handler, so a handler assigned later is
    // the one called. The bar object must therefore stay where it is in memory.
    native.state.onLayout = &onLayout;
    g_object_set_data(G_OBJECT(native.row), kNavModelKey, &native.state);
    // Replaces the box's own layout. The box then only holds the children, and their positions
    // come from the two functions above.
    gtk_widget_set_layout_manager(native.row, gtk_custom_layout_new(nullptr, navRowMeasure, navRowAllocate));
    gtk_widget_set_hexpand(native.row, TRUE);
    gtk_box_append(GTK_BOX(native.root), native.row);
    native.css = gtk_css_provider_new();
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native.css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    refresh();
}

CustomNavigationBarGtk::~CustomNavigationBarGtk() = default;

void* CustomNavigationBarGtk::widget() { return mNative->root; }

// Gives null for a view that is not shown. The widget stays the bar's, and a refresh that drops
// the view releases it.
void* CustomNavigationBarGtk::widgetFor(const platform::View& view) const {
    auto found = mNative->drawn.find(&view);
    return found != mNative->drawn.end() ? found->second : nullptr;
}

namespace {

/// A new button widget, with a reference of the bar's own.
GtkWidget* makeNavButtonWidget(const std::shared_ptr<platform::View>& view) {
    GtkWidget* widget = GTK_WIDGET(g_object_ref_sink(gtk_button_new()));
    gtk_widget_add_css_class(widget, "flat");
    gtk_widget_add_css_class(widget, "kav-navbar-button");
    gtk_widget_set_name(widget, view->accessibilityIdentifier.c_str());
    gtk_widget_set_focus_on_click(widget, FALSE);
    // The click handler holds the item weakly, so the widget does not keep it alive; a click after
    // the item is gone does nothing, and neither does one on a view that is not a button.
    std::weak_ptr<platform::View> weak = view;
    platform::widgets::onClicked(widget, [weak] {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(weak.lock())) button->tap();
    });
    return widget;
}

/// Brings the drawn button in line with its model: picture or one-line title, font, colour,
/// tooltip and whether it can be pressed.
void styleNavButtonWidget(GtkWidget* widget, const NavBarButton& button) {
    // Restyled only when something changed: a restyle asks for a new layout.
    std::string look = button.imageName.toUtf8() + "\n" + button.title.toUtf8() + "\n" + button.toolTip.toUtf8() +
                       "\n" + button.accessibilityLabel +
                       (button.enabled ? "\n1" : "\n0");
    if (button.font) look.append("\n").append(button.font->name.toUtf8()).append(std::to_string(button.font->size));
    if (button.titleColor) look.append("\n").append(button.titleColor->toCss());
    const char* applied = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "kav-navbar-look"));
    if (applied && look == applied) return;
    g_object_set_data_full(G_OBJECT(widget), "kav-navbar-look", g_strdup(look.c_str()), g_free);
    if (!button.imageName.isEmpty()) {
        GtkWidget* image = gtk_button_get_child(GTK_BUTTON(widget));
        // The child is replaced only when its kind differs, as when a button turns from title to
        // picture; otherwise the existing image is updated.
        if (!GTK_IS_IMAGE(image)) {
            image = gtk_image_new();
            gtk_button_set_child(GTK_BUTTON(widget), image);
        }
        platform::symbolicicons::setImage(image, CustomNavigationBarGtk::iconName(button.imageName), kNavIconSize);
    } else {
        GtkWidget* label = gtk_button_get_child(GTK_BUTTON(widget));
        if (!GTK_IS_LABEL(label)) {
            label = gtk_label_new("");
            gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
            gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_MIDDLE);
            gtk_button_set_child(GTK_BUTTON(widget), label);
        }
        gtk_label_set_text(GTK_LABEL(label), button.title.toUtf8().c_str());
        PangoAttrList* attributes = pango_attr_list_new();
        if (button.font) {
            PangoFontDescription* description = pango_font_description_from_string(button.font->description().c_str());
            // An absolute size is in device units and not in points, scaled by Pango's factor of
            // 1024: a size of 16 becomes 16384.
            pango_font_description_set_absolute_size(description, button.font->size * PANGO_SCALE);
            pango_attr_list_insert(attributes, pango_attr_font_desc_new(description));
            pango_font_description_free(description);
        }
        if (button.titleColor) {
            // Pango wants 16-bit channels, so 0.5 becomes 32767. Clamping first keeps values
            // outside 0 to 1 from overflowing the cast.
            const auto channel = [](double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535); };
            pango_attr_list_insert(attributes, pango_attr_foreground_new(channel(button.titleColor->red),
                                                                         channel(button.titleColor->green),
                                                                         channel(button.titleColor->blue)));
        }
        gtk_label_set_attributes(GTK_LABEL(label), attributes);
        // The label holds a reference of its own by now, so the one from creating the list is
        // given back. The attributes inserted belong to the list and are freed with it.
        pango_attr_list_unref(attributes);
    }
    // An icon button is named by its label; a title button by its title.
    platform::widgets::setAccessibleName(
        widget, button.accessibilityLabel.empty() ? button.title.toUtf8() : button.accessibilityLabel,
        button.toolTip.toUtf8());
    gtk_widget_set_sensitive(widget, button.enabled);
}

}  // namespace

void CustomNavigationBarGtk::refresh() {
    Native& native = *mNative;
    CustomNavigationBar& model = *mModel;
    // Compares the pointers in order, so a refresh for a colour or a title leaves the children in
    // place.
    if (native.placedLeft != model.leftItems() || native.placedRight != model.rightItems()) {
        // Items that leave are detached; the buttons themselves stay with their models.
        while (GtkWidget* child = gtk_widget_get_first_child(native.row)) gtk_box_remove(GTK_BOX(native.row), child);
        std::map<const platform::View*, GtkWidget*> kept;
        auto add = [&](const std::shared_ptr<platform::View>& view, int side) {
            GtkWidget* widget = nullptr;
            auto found = native.drawn.find(view.get());
            // An item shown before keeps its widget, even when it changes sides; only a new item
            // gets a new one.
            widget = found != native.drawn.end() ? found->second : makeNavButtonWidget(view);
            g_object_set_data(G_OBJECT(widget), kNavSideKey, GINT_TO_POINTER(side));
            // Stored as a pointer to platform::View, the very type navItemLimits() casts it back
            // to; storing a derived pointer here could break that cast.
            g_object_set_data(G_OBJECT(widget), "kav-navbar-view", view.get());
            gtk_box_append(GTK_BOX(native.row), widget);
            platform::setDrawnWidget(view, widget);
            kept[view.get()] = widget;
        };
        for (const auto& view : model.leftItems()) add(view, 1);
        for (const auto& view : model.rightItems()) add(view, 2);
        for (const auto& [view, widget] : native.drawn) {
            // Widgets of items that left lose the bar's reference only now, after the new row is
            // complete.
            if (!kept.count(view)) g_object_unref(widget);
        }
        native.drawn = std::move(kept);
        // Updated last: until here the old lists keep the departing views alive, so their
        // addresses in drawn cannot be reused by a new view.
        native.placedLeft = model.leftItems();
        native.placedRight = model.rightItems();
    }
    for (const auto& [view, widget] : native.drawn) {
        if (auto* button = dynamic_cast<const NavBarButton*>(view)) styleNavButtonWidget(widget, *button);
    }
    const std::string rules = "." + native.cssClass + " { background-color: " + navColourCss(model.barBackgroundColor()) +
                              "; }\n." + native.cssClass + " button.kav-navbar-button { color: " +
                              navColourCss(model.buttonTintColor()) + "; min-height: 0; padding: 4px 6px; }\n";
    // Loading CSS makes GTK restyle, so it happens only when the text differs.
    if (rules != native.rules) {
        native.rules = rules;
        gtk_css_provider_load_from_data(native.css, rules.c_str(), -1);
    }
    gtk_widget_set_direction(native.row, model.semanticContent() == CustomNavigationBar::Direction::RightToLeft
                                             ? GTK_TEXT_DIR_RTL
                                             : GTK_TEXT_DIR_LTR);
    // Spacing, leading inset and direction are read during allocation, so a new allocation is
    // needed for a change of them to show.
    gtk_widget_queue_allocate(native.row);

    // Hidden at once; an animated show fades in from the opacity the hide left.
    const bool hidden = model.hidden;
    if (hidden != native.lastHidden) {
        native.lastHidden = hidden;
        // A fade still running is stopped before the new state is applied; otherwise its next
        // frame would overwrite the opacity set below.
        if (native.fadeTick) {
            gtk_widget_remove_tick_callback(native.root, native.fadeTick);
            native.fadeTick = 0;
        }
        if (hidden) {
            gtk_widget_set_opacity(native.root, 0);
        } else if (model.fadeDuration() > 0) {
            native.fadeStart = g_get_monotonic_time();
            // Starts from the opacity of the moment, which is 0 after a hide. With 0.05 s of 0.2 s
            // gone the share is 0.25, and the opacity 0 + 1 * 0.25 = 0.25.
            native.fadeFrom = gtk_widget_get_opacity(native.root);
            native.fadeTick = gtk_widget_add_tick_callback(
                native.root,
                +[](GtkWidget* root, GdkFrameClock*, gpointer data) -> gboolean {
                    auto* self = static_cast<CustomNavigationBarGtk*>(data);
                    Native& state = *self->mNative;
                    const double seconds = static_cast<double>(g_get_monotonic_time() - state.fadeStart) / G_USEC_PER_SEC;
                    // The length is read from the model at each frame. If an unanimated show sets
                    // it to 0 meanwhile, the division gives infinity, the share becomes 1 and the
                    // fade ends.
                    const double share = std::min(1.0, seconds / self->mModel->fadeDuration());
                    gtk_widget_set_opacity(root, state.fadeFrom + (1 - state.fadeFrom) * share);
                    if (share < 1) return G_SOURCE_CONTINUE;
                    // Cleared because returning G_SOURCE_REMOVE ends the callback; with the old id
                    // kept, the next hide or the destructor would try to remove it again.
                    state.fadeTick = 0;
                    return G_SOURCE_REMOVE;
                },
                this, nullptr);
        } else {
            gtk_widget_set_opacity(native.root, 1);
        }
    }
    // Comes after the opacity is settled, so a bar that fades in becomes visible at its starting
    // opacity and does not flash at full strength.
    gtk_widget_set_visible(native.root, !hidden);
}

}  // namespace app
