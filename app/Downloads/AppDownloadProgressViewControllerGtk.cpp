// The GTK part of the publication download's progress screen: the progress panel's widgets,
// with no frame or fonts of the publication's theme.
#include "Downloads/AppDownloadProgressViewController.h"

#include "Downloads/ProgressPanel.h"

#include <gtk/gtk.h>

namespace app {

struct AppDownloadProgressViewController::Native {
    ProgressPanel panel{"appDownloadProgress"};
};

AppDownloadProgressViewController::~AppDownloadProgressViewController() = default;

void* AppDownloadProgressViewController::nativeContentWidget() {
    if (mNative) return mNative->panel.root();
    if (!gtk_is_initialized()) return nullptr;
    mNative = std::make_shared<Native>();
    loadViewIfNeeded();
    drawNative();
    return mNative->panel.root();
}

void AppDownloadProgressViewController::drawNative() {
    if (mNative && mViewDownloaded) mNative->panel.show(mShownTitle, mShownFraction);
}

}  // namespace app
