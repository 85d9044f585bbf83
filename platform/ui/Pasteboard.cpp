/*
 * Puts text or files on the GDK clipboard and keeps a copy in the process, which is what the
 * getters answer from. Text and files replace each other, so at most one of them is held. Without
 * a display only the copy is kept.
 */
#include "platform/ui/Pasteboard.h"

#include <gdk/gdk.h>

namespace platform {

namespace {

/// The display's clipboard; what was put there is also kept, as the clipboard answers only
/// asynchronously.
class DisplayPasteboard : public Pasteboard {
public:
    void setString(const common::String& text) override {
        mText = text;
        mFiles.clear();
        if (GdkDisplay* display = gdk_display_get_default()) {
            gdk_clipboard_set_text(gdk_display_get_clipboard(display), text.toUtf8().c_str());
        }
    }
    common::String string() const override { return mText; }

    void setFiles(const std::vector<std::filesystem::path>& files) override {
        mFiles = files;
        mText = common::String::null();
        GdkDisplay* display = gdk_display_get_default();
        if (!display) return;
        GSList* list = nullptr;
        // Prepending is constant time but reverses the order, so the walk runs backwards to keep
        // the files in the caller's order.
        for (auto it = files.rbegin(); it != files.rend(); ++it) {
            list = g_slist_prepend(list, g_file_new_for_path(it->c_str()));
        }
        GdkFileList* fileList = gdk_file_list_new_from_list(list);
        g_slist_free_full(list, g_object_unref);
        GdkContentProvider* provider = gdk_content_provider_new_typed(GDK_TYPE_FILE_LIST, fileList);
        // The provider holds its own copy of the boxed list, and the clipboard its own reference
        // to the provider, so both are released here.
        g_boxed_free(GDK_TYPE_FILE_LIST, fileList);
        gdk_clipboard_set_content(gdk_display_get_clipboard(display), provider);
        g_object_unref(provider);
    }
    std::vector<std::filesystem::path> files() const override { return mFiles; }

private:
    common::String mText = common::String::null();
    std::vector<std::filesystem::path> mFiles;
};

Pasteboard*& installedPasteboard() {
    static Pasteboard* pasteboard = nullptr;
    return pasteboard;
}

}  // namespace

// Looked up on every call, so an installed pasteboard takes effect at once; it is not owned and
// must outlive its use.
Pasteboard& generalPasteboard() {
    static DisplayPasteboard system;
    return installedPasteboard() ? *installedPasteboard() : system;
}

void setGeneralPasteboard(Pasteboard* pasteboard) { installedPasteboard() = pasteboard; }

}  // namespace platform
