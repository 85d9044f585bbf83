#pragma once

#include "imprint/share/IMRShareDelegate.h"

#include "common/text/String.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}

namespace imprint {

class IMRConfig;

/// What the share and save flow needs of the editor screen and the desktop: the snapshot, the
/// share menu, the Pictures folder, alerts on screen, the chooser and main-queue delays.
class EditorShareSurface {
public:
    struct ShareItem {
        std::shared_ptr<platform::Image> picture;  ///< or
        std::optional<common::String> file;        ///< a video file, or
        std::optional<common::String> text;        ///< the link
    };

    virtual ~EditorShareSurface() = default;
    using Taken = std::function<void(std::shared_ptr<platform::Image>)>;
    /// Makes the composition as shown (the picture with the page over it) and hands it to
    /// `taken` on the main thread once made, or null when it could not be made; the page's
    /// engine may take seconds, and nothing waits for it meanwhile.
    virtual void snapshot(Taken taken) = 0;
    virtual void presentShareMenu(const std::vector<ShareItem>& items) = 0;
    /// Saves the picture, or the video file, into the reader's Pictures folder; the error's
    /// description when it could not.
    virtual std::optional<common::String> savePicture(const platform::Image& picture) = 0;
    virtual std::optional<common::String> saveVideo(const common::String& file) = 0;
    virtual void showAlert(const common::String& title, const common::String& message) = 0;
    virtual void showShareTypeChooser(bool shareOperation) = 0;
    /// Runs the step on the main queue after the delay (also when called from another thread).
    virtual void after(double seconds, std::function<void()> step) = 0;
};

/// The editor's share and save: straight away as a picture when the host makes no videos, else
/// through the share-type chooser. A video the host did not make, or made without a file, and
/// a save that failed are shown as an alert instead of shared or passed over in silence. The
/// host answers a video on the main thread; an answer that comes after the editor closed is
/// dropped.
class EditorShareFlow : public IMRShareDelegate {
public:
    EditorShareFlow(IMRConfig& config, EditorShareSurface& surface);
    ~EditorShareFlow() override;

    void handleShareButtonTap();
    void handleSaveButtonTap();
    void share(IMRShareOutputType type) override;
    void save(IMRShareOutputType type) override;

    static constexpr double kSnapshotDelay = 0.5;

private:
    void shareResult(std::vector<EditorShareSurface::ShareItem> items);
    void savePictureNow(const platform::Image& picture);
    void makeVideo(const std::shared_ptr<platform::Image>& picture, bool sharing,
                   std::function<void(const common::String&)> made);
    void videoFailed(bool sharing);

    IMRConfig& mConfig;
    EditorShareSurface& mSurface;
    /// Dropped when the flow goes: a completion that comes later finds it gone and does nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace imprint
