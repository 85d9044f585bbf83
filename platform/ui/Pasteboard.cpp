#include "platform/ui/Pasteboard.h"

#include <gdk/gdk.h>

namespace platform {

namespace {

/// The display's clipboard; the text is also kept, as the clipboard answers only asynchronously.
class DisplayPasteboard : public Pasteboard {
public:
    void setString(const common::String& text) override {
        mText = text;
        if (GdkDisplay* display = gdk_display_get_default()) {
            gdk_clipboard_set_text(gdk_display_get_clipboard(display), text.toUtf8().c_str());
        }
    }
    common::String string() const override { return mText; }

private:
    common::String mText = common::String::null();
};

Pasteboard*& installedPasteboard() {
    static Pasteboard* pasteboard = nullptr;
    return pasteboard;
}

}  // namespace

Pasteboard& generalPasteboard() {
    static DisplayPasteboard system;
    return installedPasteboard() ? *installedPasteboard() : system;
}

void setGeneralPasteboard(Pasteboard* pasteboard) { installedPasteboard() = pasteboard; }

}  // namespace platform
