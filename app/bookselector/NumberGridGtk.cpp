#include "bookselector/NumberGridGtk.h"
#include "bookselector/SelectorKeys.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <sstream>

namespace app {

namespace widgets = platform::widgets;

namespace {

/// The other direction than the interface's: the grid then flows the way its text runs.
GtkTextDirection numberGridOppositeDirection() {
    return gtk_widget_get_default_direction() == GTK_TEXT_DIR_RTL ? GTK_TEXT_DIR_LTR : GTK_TEXT_DIR_RTL;
}

/// What a cell is called: its words, else its title.
std::string cellName(const NumberGridButton& cell) {
    return cell.button->accessibilityLabel.empty() ? cell.button->title.toUtf8() : cell.button->accessibilityLabel;
}

}  // namespace

void pressButtonsOfActivatedCells(void* flowBox) {
    g_signal_connect(flowBox, "child-activated", G_CALLBACK(+[](GtkFlowBox*, GtkFlowBoxChild* cell, gpointer) {
                         GtkWidget* button = gtk_flow_box_child_get_child(cell);
                         if (button && GTK_IS_BUTTON(button)) gtk_widget_activate(button);
                     }),
                     nullptr);
}

NumberGridGtk::NumberGridGtk(const Look& look) : mLook(look) {
    GtkWidget* root = GTK_WIDGET(g_object_ref_sink(gtk_scrolled_window_new()));
    mRoot = root;
    gtk_widget_set_name(root, look.name.c_str());
    const std::string rootClass = "kav-grid-" + look.name;
    gtk_widget_add_css_class(root, rootClass.c_str());
    gtk_widget_set_hexpand(root, TRUE);
    gtk_widget_set_vexpand(root, TRUE);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(root), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    mColumn = column;
    gtk_widget_set_margin_start(column, 10);
    gtk_widget_set_margin_end(column, 10);
    gtk_widget_set_margin_top(column, 10);
    gtk_widget_set_margin_bottom(column, 10);
    gtk_widget_set_valign(column, GTK_ALIGN_START);
    GtkWidget* flow = gtk_flow_box_new();
    mFlow = flow;
    gtk_flow_box_set_selection_mode(GTK_FLOW_BOX(flow), GTK_SELECTION_NONE);
    gtk_flow_box_set_max_children_per_line(GTK_FLOW_BOX(flow), 64);
    gtk_flow_box_set_min_children_per_line(GTK_FLOW_BOX(flow), 1);
    gtk_flow_box_set_column_spacing(GTK_FLOW_BOX(flow), 10);
    gtk_flow_box_set_row_spacing(GTK_FLOW_BOX(flow), 10);
    gtk_flow_box_set_homogeneous(GTK_FLOW_BOX(flow), TRUE);
    gtk_widget_set_halign(flow, GTK_ALIGN_FILL);
    pressButtonsOfActivatedCells(flow);
    // Mirroring is the flow box's direction: the buttons keep the interface's own.
    if (look.mirrored) gtk_widget_set_direction(flow, numberGridOppositeDirection());
    gtk_box_append(GTK_BOX(column), flow);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(root), column);
    attachSelectorKeys(root);
    std::ostringstream css;
    css << "." << rootClass << " {" << widgets::cssColor("background-color", look.background);
    if (look.darkBorder) css << " border: 2px solid " << platform::Color::darkGray().toCss() << "; border-radius: 10px;";
    css << " }\n";
    mBaseCss = css.str();
}

NumberGridGtk::~NumberGridGtk() {
    if (mCss) {
        gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(mCss));
        g_object_unref(mCss);
    }
    if (mRoot) g_object_unref(mRoot);
}

void* NumberGridGtk::makeButton(const NumberGridButton& cell, const std::string& cssName, std::string& css) {
    GtkWidget* button = gtk_button_new_with_label(cell.button->title.toUtf8().c_str());
    gtk_widget_add_css_class(button, cssName.c_str());
    gtk_widget_set_name(button, cell.button->accessibilityIdentifier.c_str());
    // A cell shows a bare number or sign: it is named in words.
    widgets::setAccessibleName(button, cellName(cell), cell.tooltip);
    gtk_widget_set_size_request(button, static_cast<int>(cell.width), static_cast<int>(cell.height));
    if (GtkWidget* label = gtk_button_get_child(GTK_BUTTON(button)); label && GTK_IS_LABEL(label)) {
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    }
    std::ostringstream rule;
    rule << "button." << cssName << " { background-image: none; box-shadow: none; padding: 0;"
         << widgets::cssColor("background-color", cell.button->backgroundColor)
         << widgets::cssColor("color", cell.button->titleColor) << widgets::cssFont(cell.font) << " }\n";
    css += rule.str();
    if (cell.action) widgets::onClicked(button, cell.action);
    return button;
}

void NumberGridGtk::setHeader(const NumberGridButton& header, double height) {
    if (mHeader) gtk_box_remove(GTK_BOX(mColumn), GTK_WIDGET(mHeader));
    mHeaderCss.clear();
    NumberGridButton cell = header;
    cell.width = -1;
    cell.height = height;
    GtkWidget* button = GTK_WIDGET(makeButton(cell, "kav-grid-header-" + mLook.name, mHeaderCss));
    gtk_widget_set_hexpand(button, TRUE);
    gtk_box_prepend(GTK_BOX(mColumn), button);
    mHeader = button;
    applyCss();
}

void NumberGridGtk::setButtons(const std::vector<NumberGridButton>& buttons) {
    while (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(mFlow))) {
        gtk_flow_box_remove(GTK_FLOW_BOX(mFlow), child);
    }
    mButtons.clear();
    mButtonCss.clear();
    // One rule per look, not per button: 176 verse buttons share one.
    const std::string cssName = "kav-grid-button-" + mLook.name;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        std::string ignored;
        GtkWidget* button = GTK_WIDGET(makeButton(buttons[i], cssName, i == 0 ? mButtonCss : ignored));
        gtk_flow_box_append(GTK_FLOW_BOX(mFlow), button);
        // The flow box's own child takes the button's size and no padding of its own; it takes
        // the keyboard too, and is read by the button's name.
        GtkWidget* child = gtk_widget_get_parent(button);
        gtk_widget_set_halign(child, GTK_ALIGN_START);
        widgets::setAccessibleName(child, cellName(buttons[i]));
        mButtons.push_back(button);
    }
    applyCss();
}

void NumberGridGtk::applyCss() {
    if (!mCss) {
        mCss = gtk_css_provider_new();
        gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(mCss),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    }
    const std::string css =
        mBaseCss + mHeaderCss + mButtonCss + ".kav-grid-" + mLook.name + " flowboxchild { padding: 0; }\n";
    gtk_css_provider_load_from_data(GTK_CSS_PROVIDER(mCss), css.c_str(), -1);
}

std::pair<double, double> NumberGridGtk::contentSize() const {
    GtkWidget* column = GTK_WIDGET(mColumn);
    const int width = gtk_widget_get_width(GTK_WIDGET(mRoot));
    if (width <= 0) return {0, 0};
    int minimum = 0;
    int natural = 0;
    gtk_widget_measure(column, GTK_ORIENTATION_VERTICAL, width - 20, &minimum, &natural, nullptr, nullptr);
    return {static_cast<double>(width), static_cast<double>(natural + 20)};
}

void NumberGridGtk::onEscape(std::function<void()> action) {
    GtkEventController* keys = gtk_event_controller_key_new();
    auto* held = new std::function<void()>(std::move(action));
    g_signal_connect_data(
        keys, "key-pressed",
        G_CALLBACK(+[](GtkEventControllerKey*, guint key, guint, GdkModifierType state, gpointer data) -> gboolean {
            if (!ShortcutKeys::matches(ShortcutAction::Back, key, state)) return FALSE;
            (*static_cast<std::function<void()>*>(data))();
            return TRUE;
        }),
        held, +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, G_CONNECT_DEFAULT);
    gtk_widget_add_controller(GTK_WIDGET(mRoot), keys);
}

}  // namespace app
