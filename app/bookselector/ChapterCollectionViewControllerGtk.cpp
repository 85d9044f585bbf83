// The GTK part of the chapter grid: a button per item in a scrolled grid. The test build reports
// where each chapter's button is drawn.

#include "bookselector/ChapterCollectionViewController.h"

#include "books/Book.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <vector>

namespace app {

namespace widgets = platform::widgets;

struct ChapterCollectionViewController::Native {
    GtkWidget* root = nullptr;
    std::vector<GtkWidget*> buttons;

    ~Native() {
        if (root) g_object_unref(root);
    }
};

void* ChapterCollectionViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    mNative->root = GTK_WIDGET(g_object_ref_sink(gtk_scrolled_window_new()));
    gtk_widget_set_name(mNative->root, "ChapterSelector");
    gtk_widget_set_hexpand(mNative->root, TRUE);
    gtk_widget_set_vexpand(mNative->root, TRUE);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(mNative->root), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    GtkWidget* grid = gtk_flow_box_new();
    gtk_flow_box_set_selection_mode(GTK_FLOW_BOX(grid), GTK_SELECTION_NONE);
    gtk_flow_box_set_max_children_per_line(GTK_FLOW_BOX(grid), 64);
    gtk_flow_box_set_homogeneous(GTK_FLOW_BOX(grid), TRUE);
    gtk_widget_set_valign(grid, GTK_ALIGN_START);
    gtk_widget_set_margin_start(grid, 10);
    gtk_widget_set_margin_end(grid, 10);
    gtk_widget_set_margin_top(grid, 10);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(mNative->root), grid);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    for (std::size_t index = 0; index < items().size(); ++index) {
        GtkWidget* button = gtk_button_new_with_label(items()[index].title.toUtf8().c_str());
        gtk_widget_set_size_request(button, 50, 50);
        gtk_widget_set_name(button, ("chapter_" + std::to_string(items()[index].chapter)).c_str());
        widgets::onClicked(button, [weak, index] {
            if (auto screen = std::dynamic_pointer_cast<ChapterCollectionViewController>(weak.lock())) {
                screen->chooseItem(index);
            }
        });
        mNative->buttons.push_back(button);
        gtk_flow_box_append(GTK_FLOW_BOX(grid), button);
    }
    if (platform::StatusReport::enabled()) {
        widgets::afterSettled(mNative->root, 3, [weak] {
            auto screen = std::dynamic_pointer_cast<ChapterCollectionViewController>(weak.lock());
            if (!screen || !screen->mNative) return;
            auto shown = screen->book();
            platform::StatusReport::Fields fields{{"book", shown ? shown->getBookId().toUtf8() : std::string()},
                                                  {"items", std::to_string(screen->items().size())}};
            for (std::size_t i = 0; i < screen->items().size(); ++i) {
                fields.emplace_back("chapter-" + std::to_string(screen->items()[i].chapter),
                                    widgets::windowPointText(screen->mNative->buttons[i]));
            }
            platform::StatusReport::report("chapter-selector", fields);
        });
    }
    return mNative->root;
}

}  // namespace app
