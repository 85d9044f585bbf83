// The GTK part of the note editor: the failure line and the verses the note is for above a text
// area that fills the screen, focused once shown, which Tab and Shift+Tab leave, and whose changes
// are kept as a draft; Ctrl+S saves (Escape goes back through the back button, which asks
// about text not saved over the window).
#include "annotations/EditNoteViewController.h"

#include "ApplicationCommon/Views/NoCopyTextView.h"
#include "shortcuts/ShortcutKeys.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

namespace app {

using common::String;

struct EditNoteViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* failure = nullptr;
    GtkWidget* verses = nullptr;
    GtkWidget* text = nullptr;

    ~Native() {
        if (root) g_object_unref(root);
    }
};

namespace {

const char* textAreaName(EditNoteViewController::TextArea area) {
    switch (area) {
        case EditNoteViewController::TextArea::Keyboard: return "keyboard";
        case EditNoteViewController::TextArea::NoCopy: return "no-copy";
        default: return "plain";
    }
}

void reportEditor(const EditNoteViewController& editor, const char* event) {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::report(event, {{"area", textAreaName(editor.textArea())},
                                           {"verse", editor.verseReference().toUtf8()},
                                           {"text", editor.currentText().toUtf8()},
                                           {"failure", editor.failureMessage().toUtf8()}});
}

/// Whether the text view shows the line of its cursor.
bool cursorInView(GtkTextView* view) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    GtkTextIter cursor;
    gtk_text_buffer_get_iter_at_mark(buffer, &cursor, gtk_text_buffer_get_insert(buffer));
    GdkRectangle at{};
    GdkRectangle shown{};
    gtk_text_view_get_iter_location(view, &cursor, &at);
    gtk_text_view_get_visible_rect(view, &shown);
    return shown.height > 0 && at.y >= shown.y && at.y < shown.y + shown.height;
}

/// The view's follow of the cursor after a paste: GTK's own scroll after a paste lands where a long
/// text's estimated layout puts it, near the text's start, and the text view lays a long text out a
/// part at a time between frames, each part moving the lines after it (on a starved machine long
/// after the frames stopped changing). While the layout changes (the lines' upper bound moves), each
/// frame scrolls the cursor on screen again, until the reader's first key, click or scroll, or
/// PasteFollowCap, so nothing the reader does is fought.
constexpr const char* PasteFollowKey = "kav-paste-follow";
constexpr guint PasteFollowCap = 10;

struct PasteFollow {
    GtkTextView* view = nullptr;
    GtkAdjustment* lines = nullptr;
    gulong changedId = 0;
    guint tickId = 0;
    guint capId = 0;
    int framesInView = 0;
    double laidOutHeight = -1;

    ~PasteFollow() {
        if (tickId) gtk_widget_remove_tick_callback(GTK_WIDGET(view), tickId);
        if (capId) g_source_remove(capId);
        if (changedId) g_signal_handler_disconnect(lines, changedId);
        g_object_unref(lines);
    }
};

void stopFollowingCursor(GtkWidget* view, gpointer = nullptr) { g_object_set_data(G_OBJECT(view), PasteFollowKey, nullptr); }

/// Each frame scrolls the cursor on screen until it has been in view in two frames running with the
/// same layout; a later change of the layout starts the frames again.
gboolean followCursorFrame(GtkWidget* widget, GdkFrameClock*, gpointer data) {
    auto* follow = static_cast<PasteFollow*>(data);
    GtkTextView* text = GTK_TEXT_VIEW(widget);
    const double height = gtk_adjustment_get_upper(follow->lines);
    const bool laidOut = height == follow->laidOutHeight;
    follow->laidOutHeight = height;
    follow->framesInView = laidOut && cursorInView(text) ? follow->framesInView + 1 : 0;
    if (follow->framesInView >= 2) {
        follow->tickId = 0;
        return G_SOURCE_REMOVE;
    }
    gtk_text_view_scroll_mark_onscreen(text, gtk_text_buffer_get_insert(gtk_text_view_get_buffer(text)));
    return G_SOURCE_CONTINUE;
}

void followCursorFrames(PasteFollow* follow) {
    follow->framesInView = 0;
    if (!follow->tickId) follow->tickId = gtk_widget_add_tick_callback(GTK_WIDGET(follow->view), followCursorFrame, follow, nullptr);
}

void followCursorAfterPaste(GtkTextBuffer*, GdkClipboard*, gpointer view) {
    auto* follow = new PasteFollow;
    follow->view = GTK_TEXT_VIEW(view);
    follow->lines = GTK_ADJUSTMENT(g_object_ref(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view))));
    // Replaces (and so ends) the follow of an earlier paste.
    g_object_set_data_full(G_OBJECT(view), PasteFollowKey, follow, +[](gpointer data) { delete static_cast<PasteFollow*>(data); });
    follow->changedId = g_signal_connect_swapped(follow->lines, "changed", G_CALLBACK(followCursorFrames), follow);
    follow->capId = g_timeout_add_seconds(PasteFollowCap, +[](gpointer data) -> gboolean {
        auto* follow = static_cast<PasteFollow*>(data);
        follow->capId = 0;
        stopFollowingCursor(GTK_WIDGET(follow->view));
        return G_SOURCE_REMOVE;
    }, follow);
    followCursorFrames(follow);
}

/// The reader's key, click, touch or scroll anywhere in the text area (its scrollbar too) ends the
/// follow of the cursor after a paste; the event itself goes on as before.
void stopFollowingAtInput(GtkWidget* area, GtkWidget* view) {
    GtkEventController* input = gtk_event_controller_legacy_new();
    gtk_event_controller_set_propagation_phase(input, GTK_PHASE_CAPTURE);
    g_signal_connect_object(input, "event", G_CALLBACK(+[](GtkEventControllerLegacy*, GdkEvent* event, gpointer view) -> gboolean {
        switch (gdk_event_get_event_type(event)) {
            case GDK_BUTTON_PRESS:
            case GDK_TOUCH_BEGIN:
            case GDK_SCROLL: stopFollowingCursor(GTK_WIDGET(view)); break;
            default: break;
        }
        return GDK_EVENT_PROPAGATE;
    }), view, G_CONNECT_DEFAULT);
    gtk_widget_add_controller(area, input);
    // A key pressed (not one let go, as the paste's own keys are after it).
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect_object(keys, "key-pressed", G_CALLBACK(+[](GtkEventControllerKey*, guint, guint, GdkModifierType, gpointer view) -> gboolean {
        stopFollowingCursor(GTK_WIDGET(view));
        return FALSE;
    }), view, G_CONNECT_DEFAULT);
    gtk_widget_add_controller(area, keys);
    // Its frames and its timer go with the window the view is shown in.
    g_signal_connect(view, "unrealize", G_CALLBACK(stopFollowingCursor), nullptr);
}

gboolean saveShortcut(GtkWidget*, GVariant*, gpointer data) {
    auto* weak = static_cast<std::weak_ptr<platform::Screen>*>(data);
    if (auto editor = std::static_pointer_cast<EditNoteViewController>(weak->lock())) {
        editor->saveButtonPressed(editor->currentText());
    }
    return TRUE;
}

}  // namespace

String EditNoteViewController::currentText() const {
    if (!mNative || !mNative->text) return noteText;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(mNative->text));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    char* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    String result = String::fromUtf8(text ? text : "");
    g_free(text);
    return result;
}

void EditNoteViewController::askBeforeLeaving() {
    GtkRoot* window = mNative && mNative->root ? gtk_widget_get_root(mNative->root) : nullptr;
    if (!window || !GTK_IS_WINDOW(window)) return;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    leaving().showQuestion(window, [weak] {
        if (auto editor = std::static_pointer_cast<EditNoteViewController>(weak.lock())) editor->leave();
    });
}

void* EditNoteViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "noteEditor");
    mNative->failure = gtk_label_new("");
    gtk_widget_add_css_class(mNative->failure, "error");
    gtk_label_set_wrap(GTK_LABEL(mNative->failure), TRUE);
    gtk_widget_set_margin_top(mNative->failure, 8);
    gtk_widget_set_margin_bottom(mNative->failure, 8);
    gtk_widget_set_visible(mNative->failure, FALSE);
    gtk_box_append(GTK_BOX(box), mNative->failure);
    // The verses the note is for, above its text.
    mNative->verses = gtk_label_new(verseReference().toUtf8().c_str());
    gtk_widget_set_name(mNative->verses, "noteVerses");
    gtk_widget_add_css_class(mNative->verses, "heading");
    gtk_label_set_xalign(GTK_LABEL(mNative->verses), 0);
    gtk_label_set_wrap(GTK_LABEL(mNative->verses), TRUE);
    gtk_widget_set_visible(mNative->verses, !verseReference().isEmpty());
    gtk_box_append(GTK_BOX(box), mNative->verses);
    mNative->text = mTextArea == TextArea::NoCopy ? static_cast<GtkWidget*>(NoCopyTextView::widget()) : gtk_text_view_new();
    gtk_widget_set_name(mNative->text, "noteText");
    // The text is one field of its screen, as in GNOME's forms: Tab and Shift+Tab (Ctrl+Tab too)
    // move to the window's other controls. A tab character is of no use in a note, whose list and
    // popup show it as a space.
    gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(mNative->text), FALSE);
    // Read as the screen's title, with the verses it is for and its keys.
    platform::widgets::setAccessibleName(mNative->text, navigationItem().title.toUtf8());
    const std::string verses = verseReference().toUtf8();
    const std::string description = (verses.empty() ? "" : verses + ". ") + "Tab and Shift+Tab move out of the note's text.";
    gtk_accessible_update_property(GTK_ACCESSIBLE(mNative->text), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, description.c_str(), -1);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(mNative->text), GTK_WRAP_WORD_CHAR);
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(mNative->text), 12);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(mNative->text), 12);
    gtk_text_view_set_top_margin(GTK_TEXT_VIEW(mNative->text), 12);
    const std::string text = noteText.toUtf8();
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(mNative->text));
    gtk_text_buffer_set_text(buffer, text.c_str(), -1);
    // Each change of the text after the one it opened with: kept as a draft soon after. The window
    // tests wait for a paste to land by the length it leaves (in the units a note's bound counts),
    // not for a time.
    g_signal_connect_data(
        buffer, "changed", G_CALLBACK(+[](GtkTextBuffer*, gpointer data) {
            auto* changed = static_cast<std::weak_ptr<platform::Screen>*>(data);
            auto editor = std::static_pointer_cast<EditNoteViewController>(changed->lock());
            if (!editor) return;
            editor->textChanged();
            if (platform::StatusReport::enabled()) {
                platform::StatusReport::report("note-editor-text", {{"length", std::to_string(editor->currentText().str().size())}});
            }
        }),
        new std::weak_ptr<platform::Screen>(weak_from_this()),
        +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); }, GConnectFlags(0));
    // The page's colours of the theme: the text area, the verses over it and the scrollbar beside it
    // are on the viewer's background.
    GtkCssProvider* colours = gtk_css_provider_new();
    const std::string css = "box#noteEditor, textview, textview text, label#noteVerses { background-color: " + textBackground.toCss() +
                            "; color: " + textColour.toCss() + "; } textview, textview text { font-size: 18px; } "
                            "label#noteVerses { padding: 12px 12px 0 12px; }";
    gtk_css_provider_load_from_data(colours, css.c_str(), -1);
    for (GtkWidget* themed : {box, mNative->text, mNative->verses}) {
        gtk_style_context_add_provider(gtk_widget_get_style_context(themed), GTK_STYLE_PROVIDER(colours),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    g_object_unref(colours);
    auto* area = static_cast<GtkWidget*>(platform::widgets::scrolledText(mNative->text));
    gtk_box_append(GTK_BOX(box), area);
    g_signal_connect_object(buffer, "paste-done", G_CALLBACK(followCursorAfterPaste), mNative->text, G_CONNECT_DEFAULT);
    stopFollowingAtInput(area, mNative->text);
    if (platform::StatusReport::enabled()) {
        // The window tests wait for the cursor to come into view (or leave it), not for a time.
        const auto report = +[](GtkAdjustment*, gpointer view) {
            // 1 or 2: out of view or in view when last told; 0: not told yet.
            const auto inView = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(view), "kav-cursor-in-view"));
            const int now = cursorInView(GTK_TEXT_VIEW(view)) ? 2 : 1;
            if (now == inView) return;
            g_object_set_data(G_OBJECT(view), "kav-cursor-in-view", GINT_TO_POINTER(now));
            platform::StatusReport::report("note-editor-view", {{"cursor-in-view", now == 2 ? "true" : "false"}});
        };
        GtkAdjustment* lines = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(mNative->text));
        g_signal_connect_object(lines, "value-changed", G_CALLBACK(report), mNative->text, G_CONNECT_DEFAULT);
        g_signal_connect_object(lines, "changed", G_CALLBACK(report), mNative->text, G_CONNECT_DEFAULT);
    }

    auto* weak = new std::weak_ptr<platform::Screen>(weak_from_this());
    GtkEventController* shortcuts = gtk_shortcut_controller_new();
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts), GTK_SHORTCUT_SCOPE_MANAGED);
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(shortcuts),
        GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::SaveNote, gtk_callback_action_new(saveShortcut, weak, [](gpointer data) {
            delete static_cast<std::weak_ptr<platform::Screen>*>(data);
        }))));
    gtk_widget_add_controller(box, shortcuts);

    // Shown: the text area takes the keyboard at once.
    g_signal_connect_data(
        mNative->text, "map", G_CALLBACK(+[](GtkWidget* widget, gpointer data) {
            gtk_widget_grab_focus(widget);
            auto* shown = static_cast<std::weak_ptr<platform::Screen>*>(data);
            if (auto editor = std::static_pointer_cast<EditNoteViewController>(shown->lock())) reportEditor(*editor, "note-editor");
        }),
        new std::weak_ptr<platform::Screen>(weak_from_this()),
        +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); }, GConnectFlags(0));
    onFailureChanged = [this] {
        if (!mNative || !mNative->failure) return;
        const std::string message = mFailureMessage.toUtf8();
        gtk_label_set_text(GTK_LABEL(mNative->failure), message.c_str());
        gtk_widget_set_visible(mNative->failure, !message.empty());
        if (!message.empty()) reportEditor(*this, "note-editor-failure");
    };
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

}  // namespace app
