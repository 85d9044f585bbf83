// The GTK part of the download progress popover: the progress panel's widgets.
#include "Downloads/DownloadProgressViewController.h"

#include "Downloads/ProgressPanel.h"

#include <gtk/gtk.h>

namespace app {

struct DownloadProgressViewController::Native {
    ProgressPanel panel{"downloadProgress"};
};

DownloadProgressViewController::~DownloadProgressViewController() = default;

void* DownloadProgressViewController::nativeContentWidget() {
    if (mNative) return mNative->panel.root();
    // No widget can be made before GTK is initialised; nothing is stored here, so a later call
    // tries again.
    if (!gtk_is_initialized()) return nullptr;
    mNative = std::make_shared<Native>();
    // The panel must exist by now, as loading the view may draw into it. The update after it
    // covers a view that was loaded before there was a panel.
    loadViewIfNeeded();
    updateUI();
    return mNative->panel.root();
}

void DownloadProgressViewController::updateUI() {
    if (!mViewLoaded || !mNative) return;
    mNative->panel.show(progressTitle, mProgress);
}

}  // namespace app
