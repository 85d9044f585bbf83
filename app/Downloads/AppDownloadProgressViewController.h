#pragma once

#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <memory>

namespace app {

/// The small screen that shows how far the download of a whole publication has come while the
/// container app fetches the one the reader chose: a title line, a bar and the percentage as
/// "n%" and "n/100". It starts and stops nothing; its presenter (the choice screen) feeds it.
/// A fraction that is not a number or is below 0 (the transfer's sign of an unknown length)
/// shows a moving bar and no figures. Main thread only.
class AppDownloadProgressViewController : public platform::Screen {
public:
    AppDownloadProgressViewController();
    ~AppDownloadProgressViewController() override;

    /// The title line; set before the view loads, shown at the next updateUI.
    common::String progressTitle{u""};

    /// True once the view has loaded; until then nothing is drawn.
    bool viewDownloaded() const { return mViewDownloaded; }

    /// The fraction done, 0 to 1. Every assignment, also of an equal value, runs updateUI.
    float progress() const { return mProgress; }
    void setProgress(float progress);

    /// What updateUI last drew: the title, "n%", "n/100" and the bar's fraction (none while the
    /// fraction is unknown). Empty before the view has loaded.
    const common::String& shownTitle() const { return mShownTitle; }
    const common::String& shownPercent() const { return mShownPercent; }
    const common::String& shownPartOfTotal() const { return mShownPartOfTotal; }
    std::optional<double> shownFraction() const { return mShownFraction; }

    /// Redraws everything from progressTitle and progress; nothing before the view has loaded.
    void updateUI();

    void viewDidLoad() override;
    void* nativeContentWidget() override;

    struct Native;

private:
    /// Puts the drawn values into the widgets, when there are widgets.
    void drawNative();

    bool mViewDownloaded = false;
    float mProgress = 0;
    common::String mShownTitle{u""};
    common::String mShownPercent{u""};
    common::String mShownPartOfTotal{u""};
    std::optional<double> mShownFraction;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
