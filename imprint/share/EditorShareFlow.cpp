/*
 * Carries a tap on share or save through to a menu, a saved file or an alert. Without a sharing
 * delegate a tap goes straight to a picture; with one the surface is asked to show a chooser of
 * types. share and save both wait, take a snapshot, and then use the picture or have the delegate
 * make a video of it. Each waiting step holds a weak token and returns without touching the flow
 * once it has expired.
 */
#include "imprint/share/EditorShareFlow.h"

#include "imprint/config/IMRConfig.h"
#include "imprint/config/SharingDelegate.h"

#include "common/lang/Log.h"

namespace imprint {

// Both are kept by reference and have to outlive the flow.
EditorShareFlow::EditorShareFlow(IMRConfig& config, EditorShareSurface& surface) : mConfig(config), mSurface(surface) {}

// The flow's mAlive goes with it, which is what makes the steps still waiting give up.
EditorShareFlow::~EditorShareFlow() = default;

// Videos come only from the delegate, so without one there is nothing to choose. The flag marks
// the chooser as one for sharing; saving passes false.
void EditorShareFlow::handleShareButtonTap() {
    if (mConfig.sharingDelegate) {
        mSurface.showShareTypeChooser(true);
    } else {
        share(IMRShareOutputType::image);
    }
}

void EditorShareFlow::handleSaveButtonTap() {
    if (mConfig.sharingDelegate) {
        mSurface.showShareTypeChooser(false);
    } else {
        save(IMRShareOutputType::image);
    }
}

void EditorShareFlow::videoFailed(bool sharing) {
    KAV_LOG_WARNING("Error saving video");
    mSurface.showAlert(sharing ? u"The video could not be made" : u"Save error", u"The video could not be made.");
}

void EditorShareFlow::makeVideo(const std::shared_ptr<platform::Image>& picture, bool sharing,
                                std::function<void(const common::String&)> made) {
    std::weak_ptr<bool> alive = mAlive;
    SharingDelegate::VideoCompletion completion = [this, alive, sharing, made](bool success,
                                                                               const std::optional<common::String>& file) {
        // An editor closed meanwhile is not touched; the visible steps go to the main queue.
        if (alive.expired()) return;
        // Success alone is not enough: a missing or empty file name counts as a failure too.
        const bool usable = success && file && !file->isEmpty();
        const common::String path = usable ? *file : common::String(u"");
        // The path is captured by value, since the delegate's file argument is only a reference
        // and this step runs later.
        mSurface.after(kSnapshotDelay, [this, alive, sharing, made, usable, path] {
            // Tested again because the editor may have closed during the delay.
            if (alive.expired()) return;
            if (!usable) {
                videoFailed(sharing);
                return;
            }
            made(path);
        });
    };
    // A delegate that is gone by now, or that returns false, fails at once without the delay;
    // otherwise the result comes through the completion.
    if (!mConfig.sharingDelegate || !mConfig.sharingDelegate->createVideo(mConfig, picture, std::move(completion))) {
        videoFailed(sharing);
    }
}

void EditorShareFlow::share(IMRShareOutputType type) {
    std::weak_ptr<bool> alive = mAlive;
    mSurface.after(kSnapshotDelay, [this, alive, type] {
        if (alive.expired()) return;
        // The snapshot answers through a callback, so the token is tested once more inside it
        // before mSurface is used.
        mSurface.snapshot([this, alive, type](std::shared_ptr<platform::Image> picture) {
            if (alive.expired()) return;
            if (!picture) {
                mSurface.showAlert(u"Share error", u"The picture could not be made.");
                return;
            }
            if (type == IMRShareOutputType::image) {
                shareResult({{picture, std::nullopt, std::nullopt}});
                return;
            }
            // Capturing this alone is enough here, because makeVideo tests the token right before
            // it calls made.
            makeVideo(picture, true, [this](const common::String& file) { shareResult({{nullptr, file, std::nullopt}}); });
        });
    });
}

void EditorShareFlow::save(IMRShareOutputType type) {
    std::weak_ptr<bool> alive = mAlive;
    mSurface.after(kSnapshotDelay, [this, alive, type] {
        if (alive.expired()) return;
        mSurface.snapshot([this, alive, type](std::shared_ptr<platform::Image> picture) {
            if (alive.expired()) return;
            if (!picture) {
                mSurface.showAlert(u"Save error", u"The picture could not be made.");
                return;
            }
            if (type == IMRShareOutputType::image) {
                savePictureNow(*picture);
                return;
            }
            makeVideo(picture, false, [this](const common::String& file) {
                // saveVideo returns an error text, or none on success. A saved video is announced
                // by an alert, whereas a saved picture is not.
                if (const auto error = mSurface.saveVideo(file)) {
                    mSurface.showAlert(u"Save error", *error);
                } else {
                    mSurface.showAlert(u"Your video was successfully saved", u"");
                }
            });
        });
    });
}

void EditorShareFlow::savePictureNow(const platform::Image& picture) {
    if (const auto error = mSurface.savePicture(picture)) {
        mSurface.showAlert(u"Save error", *error);
    } else {
        // Set only after the picture was really saved; a failure leaves the flag as it was.
        mConfig.active = true;
    }
}

void EditorShareFlow::shareResult(std::vector<EditorShareSurface::ShareItem> items) {
    // The link is an item of its own beside the picture or video, so a picture shared with a link
    // configured gives two items. Each item fills just one of its three places: picture, file or
    // link.
    if (!mConfig.link.isEmpty()) items.push_back({nullptr, std::nullopt, mConfig.link});
    if (items.empty()) return;
    mSurface.presentShareMenu(items);
}

}  // namespace imprint
