#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace platform {

/// The widget under a resting pointer found again after the window's content moved under it.
/// GTK picks the widget a press goes to when the pointer moves or crosses, and again when the
/// widget it picked is unmapped, at the pointer's last place but with the layout of that moment:
/// a page that slides in under a pointer at rest (a pager's page turned by a key or the wheel,
/// its neighbours taken out before the new page is laid out) never becomes the target, and the
/// press that follows goes to the carousel or to the page turned away. The window's last pointer
/// motion is kept and handed to GTK once more right after the first frame that draws the new
/// content in place, before any input that follows that frame, so that GTK picks at the same
/// place in the new layout: once per new content, and only when that motion lies over it (a
/// pointer resting elsewhere keeps what it picked, and each motion handed costs the page under
/// it a motion of its own). Nothing is handed while a button is held (a drag), when the pointer
/// is not over the window, or when it has moved since (its own motion is on its way). Main
/// thread only.
class PointerRepick {
public:
    explicit PointerRepick(GtkWidget* window);
    ~PointerRepick();
    PointerRepick(const PointerRepick&) = delete;
    PointerRepick& operator=(const PointerRepick&) = delete;

    /// Picks again after the first frame drawn in which `drawnIn` answers a widget (the new
    /// content is laid out in it where the reader sees it; none before), when the last motion
    /// lies over that widget; looks at `frames` frames at most. A later call replaces an earlier
    /// one still waiting.
    void repickWhenDrawn(std::function<GtkWidget*()> drawnIn, int frames);
    /// The new content has settled in `area`: picks again over it, unless the content was picked
    /// at the frame that drew it in place already.
    void settled(GtkWidget* area);

private:
    static gboolean seen(GtkEventControllerLegacy* controller, GdkEvent* event, gpointer self);
    static void drawn(GdkFrameClock* clock, gpointer self);
    /// Whether the pointer rests over the window where the last motion left it, no button held.
    bool restsAtLastMotion() const;
    /// Whether the last motion lies over the widget, as it is laid out now.
    bool lastMotionOver(GtkWidget* widget) const;
    /// Hands the last motion to GTK again when it lies over `area` and the pointer rests there.
    void repickOver(GtkWidget* area);
    /// Stops looking at the frames drawn.
    void stopWaiting();

    GtkWidget* mWindow;
    GtkEventController* mEvents = nullptr;
    /// The last motion over the window, referenced; none before one came.
    GdkEvent* mLastMotion = nullptr;
    /// The window's frame clock (referenced) while a repick waits for a frame.
    GdkFrameClock* mClock = nullptr;
    gulong mDrawnHandler = 0;
    std::function<GtkWidget*()> mDrawnIn;
    int mFramesLeft = 0;
    /// Whether the latest new content still waits to be picked over.
    bool mPending = false;
};

}  // namespace platform
