#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>
#include <optional>

namespace app {

/// The progress panel of an audio download, shown as a popover: a title, a bar and the
/// percentage as "n%" and "n/100". While the length of the download is unknown the bar moves
/// without a value (indeterminate) and the labels say nothing. It starts and stops nothing.
/// Main thread only.
class DownloadProgressViewController : public CommonViewController {
public:
    DownloadProgressViewController();
    ~DownloadProgressViewController() override;

    /// The panel's title text.
    common::String progressTitle{u""};

    /// The fraction done, clamped to 0..1; none (or a value that is not a number) makes the bar
    /// indeterminate. Redraws when the panel is shown.
    void setProgress(std::optional<double> fraction);
    std::optional<double> progress() const { return mProgress; }
    /// The whole percentage, the fraction's 100th parts cut toward zero; none when indeterminate.
    std::optional<int> percentage() const;
    /// "n%" and "n/100"; empty when indeterminate.
    common::String percentageText() const;
    common::String partOfTotalText() const;

    void viewDidLoad() override;
    void* nativeContentWidget() override;
    /// Puts the values into the widgets; nothing before the view has loaded.
    void updateUI();

    struct Native;

private:
    std::optional<double> mProgress = 0.0;
    bool mViewLoaded = false;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
