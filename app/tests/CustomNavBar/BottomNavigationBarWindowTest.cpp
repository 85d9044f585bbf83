// The bottom bar's desktop widget that the reading screen and the plan chooser share, in a real
// window: a divider over one button per item with a handler, drawn anew without doubles, and
// caption colours that stay within their own bar when two bars show buttons of the same names.
#include "CustomNavBar/BottomNavigationBarGtk.h"
#include "platform/testing/WindowTestDisplay.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace {

using app::BottomNavigationBarGtk;
using app::BottomNavigationSupport;

/// Three buttons; the last has no handler (nothing to tap), so it is not drawn.
BottomNavigationBarGtk::Buttons threeButtons(const std::optional<platform::Color>& caption) {
    BottomNavigationBarGtk::Buttons list;
    for (const char* id : {"bottomNav_BOOK", "bottomNav_SETTINGS", "bottomNav_NONE"}) {
        BottomNavigationSupport::BottomNavBarButton entry;
        entry.button = std::make_shared<BottomNavigationSupport::ButtonView>();
        entry.button->accessibilityIdentifier = id;
        entry.button->label = std::make_shared<platform::Label>();
        entry.button->label->text = common::String::fromUtf8(id);
        entry.button->labelColor = caption;
        if (std::string(id) != "bottomNav_NONE") entry.handler = std::make_shared<BottomNavigationSupport::TapHandler>();
        list.push_back(entry);
    }
    return list;
}

GtkWidget* rowOf(const BottomNavigationBarGtk& bar) {
    return gtk_widget_get_last_child(static_cast<GtkWidget*>(bar.widget()));
}

std::vector<std::string> buttonNames(const BottomNavigationBarGtk& bar) {
    std::vector<std::string> names;
    for (GtkWidget* b = gtk_widget_get_first_child(rowOf(bar)); b; b = gtk_widget_get_next_sibling(b)) {
        names.push_back(gtk_widget_get_name(b));
    }
    return names;
}

/// The caption colour of the bar's first button (its label under the icon).
GdkRGBA firstCaptionColour(const BottomNavigationBarGtk& bar) {
    GtkWidget* button = gtk_widget_get_first_child(rowOf(bar));
    GtkWidget* label = gtk_widget_get_last_child(gtk_button_get_child(GTK_BUTTON(button)));
    GdkRGBA colour{};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_get_color(gtk_widget_get_style_context(label), &colour);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return colour;
}

TEST(BottomNavigationBarWindowTest, TwoBarsKeepTheirButtonsAndCaptionColoursApart) {
    if (!platform::testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
    const platform::Color red{1, 0, 0, 1};
    BottomNavigationBarGtk reading("kav-bottom-bar");
    BottomNavigationBarGtk plans("kav-plans-bottom-bar");
    const auto readingButtons = threeButtons(red);
    reading.setButtons(readingButtons);
    reading.setButtons(readingButtons);  // drawn anew, not added to
    reading.setColours(platform::Color::white(), platform::Color::black(), readingButtons);
    const auto planButtons = threeButtons(std::nullopt);
    plans.setButtons(planButtons);
    plans.setColours(std::nullopt, std::nullopt, planButtons);

    GtkWidget* window = gtk_window_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_append(GTK_BOX(box), static_cast<GtkWidget*>(reading.widget()));
    gtk_box_append(GTK_BOX(box), static_cast<GtkWidget*>(plans.widget()));
    gtk_window_set_child(GTK_WINDOW(window), box);
    gtk_window_present(GTK_WINDOW(window));

    for (const auto* bar : {&reading, &plans}) {
        auto* column = static_cast<GtkWidget*>(bar->widget());
        const std::string name = bar == &reading ? "kav-bottom-bar" : "kav-plans-bottom-bar";
        SCOPED_TRACE(name);
        EXPECT_TRUE(gtk_widget_has_css_class(column, name.c_str()));
        GtkWidget* divider = gtk_widget_get_first_child(column);
        EXPECT_TRUE(gtk_widget_has_css_class(divider, (name + "-divider").c_str()));
        int height = 0;
        gtk_widget_get_size_request(divider, nullptr, &height);
        EXPECT_EQ(height, 1);
        EXPECT_EQ(buttonNames(*bar), (std::vector<std::string>{"bottomNav_BOOK", "bottomNav_SETTINGS"}));
    }
    const GdkRGBA own = firstCaptionColour(reading);
    EXPECT_FLOAT_EQ(own.red, 1);
    EXPECT_FLOAT_EQ(own.green, 0);
    EXPECT_FLOAT_EQ(own.blue, 0);
    const GdkRGBA other = firstCaptionColour(plans);
    EXPECT_FALSE(other.red == 1 && other.green == 0 && other.blue == 0)
        << "the reading bar's caption colour reached the plan chooser's button of the same name";
    gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
