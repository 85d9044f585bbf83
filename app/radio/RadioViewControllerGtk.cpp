// The GTK part of the radio screen: the station's picture, the turning ring, the play and
// pause buttons (Ctrl+Space, as on the reading screen) and the bottom bar's buttons.

#include "radio/RadioViewController.h"
#include "shortcuts/ShortcutKeys.h"

#include "CustomNavBar/BottomNavigationButton.h"
#include "platform/ui/GtkImageTexture.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Image.h"

#include <gtk/gtk.h>

#include <cmath>
#include <string>

namespace app {

struct RadioViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* ring = nullptr;
    GtkWidget* play = nullptr;
    GtkWidget* pause = nullptr;
    guint tick = 0;
    ~Native() {
        if (tick && ring) gtk_widget_remove_tick_callback(ring, tick);
        if (root) g_object_unref(root);
    }
};

namespace {

struct RadioButtonTarget {
    std::weak_ptr<platform::Button> button;
};

void radioButtonClicked(GtkButton*, gpointer data) {
    if (auto button = static_cast<RadioButtonTarget*>(data)->button.lock()) button->tap();
}

GtkWidget* radioButton(const char* icon, const char* tooltip, const std::shared_ptr<platform::Button>& model) {
    GtkWidget* button = gtk_button_new_from_icon_name(icon);
    gtk_widget_set_tooltip_text(button, tooltip);
    g_signal_connect_data(button, "clicked", G_CALLBACK(radioButtonClicked), new RadioButtonTarget{model},
                          [](gpointer data, GClosure*) { delete static_cast<RadioButtonTarget*>(data); }, GConnectFlags(0));
    return button;
}

void drawRing(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) {
    auto* ring = static_cast<SpinningCircleView*>(data);
    const double side = std::min(width, height);
    const double radius = side / 2 - ring->trackLayer.lineWidth / 2;
    cairo_translate(cr, width / 2.0, height / 2.0);
    const auto stroke = [&](const SpinningCircleView::Layer& layer, double from, double to) {
        cairo_set_source_rgba(cr, layer.strokeColor.red, layer.strokeColor.green, layer.strokeColor.blue,
                              layer.strokeColor.alpha);
        cairo_set_line_width(cr, layer.lineWidth);
        cairo_set_line_cap(cr, layer.roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, radius, from, to);
        cairo_stroke(cr);
    };
    stroke(ring->trackLayer, 0, 2 * M_PI * ring->trackLayer.strokeEnd);
    const double turned = ring->shownRotation();
    stroke(ring->spinningCircle, turned, turned + 2 * M_PI * ring->spinningCircle.strokeEnd);
}

gboolean radioRingTick(GtkWidget* widget, GdkFrameClock*, gpointer) {
    gtk_widget_queue_draw(widget);
    return G_SOURCE_CONTINUE;
}

gboolean radioShortcut(GtkWidget*, GVariant*, gpointer data) {
    auto* screen = static_cast<RadioViewController*>(data);
    if (screen->pauseButton->hidden) {
        screen->playButtonPressed();
    } else {
        screen->pauseButtonPressed();
    }
    return TRUE;
}

}  // namespace

void* RadioViewController::nativeContentWidget() {
    if (mNative) return mNative->root;
    loadViewIfNeeded();
    auto native = std::make_shared<Native>();
    native->root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    g_object_ref_sink(native->root);
    gtk_widget_set_margin_top(native->root, 12);
    if (stationImageView->image) {
        if (auto* texture = platform::newTextureOf(*stationImageView->image)) {
            GtkWidget* picture = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture));
            gtk_widget_set_vexpand(picture, TRUE);
            gtk_box_append(GTK_BOX(native->root), picture);
            g_object_unref(texture);
        }
    }
    native->ring = gtk_drawing_area_new();
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(native->ring), static_cast<int>(spinningCircleView->frame.width));
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(native->ring), static_cast<int>(spinningCircleView->frame.height));
    gtk_widget_set_halign(native->ring, GTK_ALIGN_CENTER);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(native->ring), drawRing, spinningCircleView.get(), nullptr);
    gtk_box_append(GTK_BOX(native->root), native->ring);

    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_widget_set_halign(buttons, GTK_ALIGN_CENTER);
    native->play = radioButton("media-playback-start-symbolic", "Play the station (Ctrl+Space)", playButton);
    native->pause = radioButton("media-playback-pause-symbolic", "Pause the station (Ctrl+Space)", pauseButton);
    gtk_box_append(GTK_BOX(buttons), native->play);
    gtk_box_append(GTK_BOX(buttons), native->pause);
    gtk_box_append(GTK_BOX(native->root), buttons);
    GtkEventController* shortcuts = gtk_shortcut_controller_new();
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts), GTK_SHORTCUT_SCOPE_MANAGED);
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(shortcuts),
        GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::RadioPlay, gtk_callback_action_new(radioShortcut, this, nullptr))));
    gtk_widget_add_controller(native->root, shortcuts);

    if (bottomNavBarHeightConstraint.constant > 0 && !bottomNavBarSupport.bottomNavBarButtons.empty()) {
        GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_box_set_homogeneous(GTK_BOX(bar), TRUE);
        for (const auto& entry : bottomNavBarSupport.bottomNavBarButtons) {
            if (entry.button && entry.handler) gtk_box_append(GTK_BOX(bar), static_cast<GtkWidget*>(makeBottomNavigationButton(entry)));
        }
        gtk_box_append(GTK_BOX(native->root), bar);
    }
    mNative = std::move(native);
    updateNativeView();
    return mNative->root;
}

void RadioViewController::updateNativeView() {
    if (!mNative) return;
    gtk_widget_set_visible(mNative->play, !playButton->hidden);
    gtk_widget_set_visible(mNative->pause, !pauseButton->hidden);
    if (spinningCircleView->turning() && !mNative->tick) {
        mNative->tick = gtk_widget_add_tick_callback(mNative->ring, radioRingTick, nullptr, nullptr);
    } else if (!spinningCircleView->turning() && mNative->tick) {
        gtk_widget_remove_tick_callback(mNative->ring, mNative->tick);
        mNative->tick = 0;
    }
    gtk_widget_queue_draw(mNative->ring);
}

}  // namespace app
