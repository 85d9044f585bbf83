#include "platform/ui/GtkShareSheet.h"

#include "common/lang/Log.h"
#include "platform/ui/DrawnWidgets.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/ShareFileCopy.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <functional>
#include <utility>

namespace platform {

namespace {

constexpr guint kShareConfirmationMilliseconds = 1500;

/// What a callback that outlives the menu (a file chooser, a launch) needs of the sheet.
struct ShareSheetCallback {
    std::weak_ptr<bool> alive;
    GtkShareSheet* sheet;
};

}  // namespace

struct GtkShareSheet::Native {
    GtkScreenWindow& window;
    GtkWidget* menu = nullptr;
    GtkWidget* note = nullptr;
    guint noteTimeout = 0;
    guint menuRemoval = 0;
    /// Run once the menu closed has been taken away (its row's action, if any, has run).
    std::function<void()> gone;

    GtkWindow* gtkWindow() const { return GTK_WINDOW(window.nativeWindow()); }
    /// What the sheet's popovers are set on: the window itself, which outlives every control
    /// they point at. Not its stack of layers (GTK finds no page of the stack for a popover in
    /// the accessible tree and ends the program) nor a page or control (a page may be gone before
    /// the menu, and one that takes the arrow keys keeps them from the menu).
    GtkWidget* content() const { return GTK_WIDGET(gtkWindow()); }

    /// Where the sheet points: the anchor's drawn widget in the window's content, else the
    /// content's centre.
    GdkRectangle pointAt(const std::shared_ptr<View>& anchor, const std::optional<Rect>& spot) const {
        GtkWidget* area = content();
        if (anchor) {
            auto* drawn = static_cast<GtkWidget*>(window.controlWidget(*anchor));
            if (!drawn || !gtk_widget_get_root(drawn)) drawn = static_cast<GtkWidget*>(drawnWidget(*anchor));
            if (auto bounds = drawn ? widgetBounds(drawn, area) : std::nullopt) {
                const Rect place = spot ? Rect{bounds->x + spot->x, bounds->y + spot->y, spot->width, spot->height} : *bounds;
                return GdkRectangle{static_cast<int>(place.x), static_cast<int>(place.y),
                                    std::max(1, static_cast<int>(place.width)), std::max(1, static_cast<int>(place.height))};
            }
        }
        return GdkRectangle{gtk_widget_get_width(area) / 2, gtk_widget_get_height(area) / 2, 1, 1};
    }

    void removeMenu() {
        if (menuRemoval) g_source_remove(menuRemoval);
        menuRemoval = 0;
        if (!menu) return;
        g_signal_handlers_disconnect_by_data(menu, this);
        gtk_widget_unparent(menu);
        g_object_unref(menu);
        menu = nullptr;
    }

    void removeNote() {
        if (noteTimeout) g_source_remove(noteTimeout);
        noteTimeout = 0;
        if (!note) return;
        gtk_widget_unparent(note);
        g_object_unref(note);
        note = nullptr;
    }
};

GtkShareSheet::GtkShareSheet(GtkScreenWindow& window) : mNative(std::make_unique<Native>(Native{window, nullptr, nullptr, 0, 0, {}})) {}

GtkShareSheet::~GtkShareSheet() {
    mNative->removeMenu();
    mNative->removeNote();
}

void GtkShareSheet::present(const ShareSheetRequest& request) {
    auto rows = rowsFor(request);
    if (rows.empty()) {
        KAV_LOG_INFO("ShareSheet: nothing to offer for " + std::to_string(request.items.size()) + " item(s)");
        return;
    }
    // A menu still shown gives way to this one: it closed without a choice.
    if (auto gone = std::exchange(mNative->gone, nullptr)) gone();
    mNative->removeMenu();
    mRequest = request;
    mRows = std::move(rows);
    mAnswered = false;
    // A menu closed without a choice is told so once it has gone.
    mNative->gone = [this] {
        if (mAnswered) return;
        mAnswered = true;
        if (mRequest.closed) mRequest.closed(false);
    };

    GMenu* model = g_menu_new();
    for (std::size_t index = 0; index < mRows.size(); ++index) {
        GMenuItem* item = g_menu_item_new(mRows[index].label.toUtf8().c_str(), nullptr);
        g_menu_item_set_action_and_target_value(item, "share.row", g_variant_new_int32(static_cast<gint32>(index)));
        g_menu_append_item(model, item);
        g_object_unref(item);
    }
    GtkWidget* menu = gtk_popover_menu_new_from_model(G_MENU_MODEL(model));
    g_object_unref(model);
    g_object_ref_sink(menu);
    gtk_widget_set_name(menu, "kavShareSheet");

    // The action lives on the menu itself; it runs after the menu has closed, so the menu is
    // taken away only once the main loop is idle again.
    GSimpleActionGroup* group = g_simple_action_group_new();
    GSimpleAction* action = g_simple_action_new("row", G_VARIANT_TYPE_INT32);
    g_signal_connect(action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant* parameter, gpointer data) {
                         static_cast<GtkShareSheet*>(data)->activateRow(g_variant_get_int32(parameter));
                     }),
                     this);
    g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(action));
    g_object_unref(action);
    gtk_widget_insert_action_group(menu, "share", G_ACTION_GROUP(group));
    g_object_unref(group);

    gtk_widget_set_parent(menu, mNative->content());
    const GdkRectangle rect = mNative->pointAt(request.anchor, request.anchorRect);
    gtk_popover_set_pointing_to(GTK_POPOVER(menu), &rect);
    gtk_popover_set_position(GTK_POPOVER(menu), GTK_POS_BOTTOM);
    g_signal_connect(menu, "closed", G_CALLBACK(+[](GtkPopover*, gpointer data) {
                         auto* native = static_cast<Native*>(data);
                         // For the window tests: the menu is gone from the screen.
                         if (StatusReport::enabled()) StatusReport::report("share-sheet-closed", {});
                         if (native->menuRemoval) return;
                         native->menuRemoval = g_idle_add(
                             [](gpointer self) -> gboolean {
                                 auto* owner = static_cast<Native*>(self);
                                 owner->menuRemoval = 0;
                                 owner->removeMenu();
                                 if (auto gone = std::exchange(owner->gone, nullptr)) gone();
                                 return G_SOURCE_REMOVE;
                             },
                             native);
                     }),
                     mNative.get());
    mNative->menu = menu;
    gtk_popover_popup(GTK_POPOVER(menu));
    if (StatusReport::enabled()) {
        // What the menu offers, for the window tests: its rows and the items' kinds and files.
        std::string labels, kinds, texts;
        for (const ShareRow& row : mRows) labels.append(labels.empty() ? "" : ",").append(row.label.toUtf8());
        for (const ShareItem& item : request.items) {
            const char* kind = item.kind == ShareItem::Kind::image ? "image"
                               : item.kind == ShareItem::Kind::video ? "video"
                               : item.kind == ShareItem::Kind::audio ? "audio"
                                                                     : "text";
            kinds.append(kinds.empty() ? "" : ",").append(kind);
            if (!item.isFile()) texts.append(texts.empty() ? "" : "\n").append(item.text.toUtf8());
        }
        // The spot pointed at, as the display server's pointer sees it.
        const auto at = widgets::windowPointOf(mNative->content(), rect.x + rect.width / 2.0, rect.y + rect.height / 2.0);
        StatusReport::report("share-sheet", {{"rows", labels}, {"items", kinds},
                                             {"file", request.items.empty() ? "" : request.items.front().file.string()},
                                             {"texts", texts},
                                             {"at", at ? std::to_string(static_cast<int>(at->first)) + "," +
                                                             std::to_string(static_cast<int>(at->second))
                                                       : std::string()}});
    }
}

void* GtkShareSheet::menuWidget() const {
    return mNative->menu && gtk_widget_get_visible(mNative->menu) ? mNative->menu : nullptr;
}

std::string GtkShareSheet::confirmationText() const {
    if (!mNative->note) return {};
    GtkWidget* label = gtk_popover_get_child(GTK_POPOVER(mNative->note));
    return GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : std::string();
}

void GtkShareSheet::activateRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mRows.size()) return;
    if (mNative->menu) gtk_popover_popdown(GTK_POPOVER(mNative->menu));
    const ShareRow row = mRows[static_cast<std::size_t>(index)];
    const ShareSheetRequest request = mRequest;
    choose(request, row);
    if (mAnswered) return;
    mAnswered = true;
    if (request.closed) request.closed(true);
}

void GtkShareSheet::confirm(const common::String& message) {
    mNative->removeNote();
    GtkWidget* note = gtk_popover_new();
    g_object_ref_sink(note);
    gtk_widget_set_name(note, "kavShareConfirmation");
    gtk_popover_set_autohide(GTK_POPOVER(note), FALSE);
    gtk_widget_set_can_focus(note, FALSE);
    gtk_popover_set_child(GTK_POPOVER(note), gtk_label_new(message.toUtf8().c_str()));
    gtk_widget_set_parent(note, mNative->content());
    const GdkRectangle rect = mNative->pointAt(mRequest.anchor, mRequest.anchorRect);
    gtk_popover_set_pointing_to(GTK_POPOVER(note), &rect);
    mNative->note = note;
    mNative->noteTimeout = g_timeout_add(
        kShareConfirmationMilliseconds,
        [](gpointer data) -> gboolean {
            auto* native = static_cast<Native*>(data);
            native->noteTimeout = 0;
            native->removeNote();
            return G_SOURCE_REMOVE;
        },
        mNative.get());
    gtk_popover_popup(GTK_POPOVER(note));
}

void GtkShareSheet::showError(const common::String& message) {
    KAV_LOG_WARNING("ShareSheet: " + message.toUtf8());
    GtkWidget* dialog = gtk_message_dialog_new(mNative->gtkWindow(),
                                               static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s", message.toUtf8().c_str());
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* shown, int, gpointer) {
                         gtk_window_destroy(GTK_WINDOW(shown));
                     }),
                     nullptr);
    gtk_window_present(GTK_WINDOW(dialog));
}

namespace {

/// A save in progress: the chooser, the file to copy and the sheet while it lives.
struct ShareSaveChoice {
    ShareSheetCallback callback;
    std::filesystem::path source;
    common::String failure;
};

}  // namespace

void GtkShareSheet::saveAs(const std::filesystem::path& file, const ShareLabels& labels) {
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        labels.saveAs.toUtf8().c_str(), mNative->gtkWindow(), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), file.filename().c_str());
    auto* choice = new ShareSaveChoice{{mAlive, this}, file, labels.saveFailed};
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, int response, gpointer data) {
                         std::unique_ptr<ShareSaveChoice> saving(static_cast<ShareSaveChoice*>(data));
                         GFile* chosen = response == GTK_RESPONSE_ACCEPT
                                             ? gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog))
                                             : nullptr;
                         char* path = chosen ? g_file_get_path(chosen) : nullptr;
                         if (chosen) g_object_unref(chosen);
                         if (path) {
                             std::string error;
                             if (!ShareFileCopy::copy(saving->source, path, error) && !saving->callback.alive.expired()) {
                                 saving->callback.sheet->showError(saving->failure + u"\n" + common::String::fromUtf8(error));
                             }
                             g_free(path);
                         }
                         g_object_unref(dialog);
                     }),
                     choice);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

bool GtkShareSheet::openFile(const std::filesystem::path& file) {
    char* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (!uri) return false;
    struct Launch {
        ShareSheetCallback callback;
        common::String failure;
    };
    auto* launch = new Launch{{mAlive, this}, mRequest.labels.openFailed};
    gtk_show_uri_full(
        mNative->gtkWindow(), uri, GDK_CURRENT_TIME, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Launch> launched(static_cast<Launch*>(data));
            GError* error = nullptr;
            if (!gtk_show_uri_full_finish(GTK_WINDOW(source), result, &error)) {
                KAV_LOG_WARNING(std::string("ShareSheet: the default program did not open: ") +
                                (error ? error->message : "unknown"));
                if (error) g_error_free(error);
                if (!launched->callback.alive.expired()) launched->callback.sheet->showError(launched->failure);
            }
        },
        launch);
    g_free(uri);
    return true;
}

}  // namespace platform
