/*
 * Keeps the shown picture in step with the view's address. setImageURL takes the picture from the
 * shared cache, or clears the view and starts a load; what is to be shown goes through setImage,
 * which updates the widget before it calls onChange.
 */
#include "imprint/picture/CachedImageView.h"

#include "common/lang/Log.h"

namespace imprint {

CachedImageView::CachedImageView(PictureLoader& loader, std::shared_ptr<platform::Image> image,
                                 std::shared_ptr<platform::Image> highlighted)
    : mLoader(loader), mImage(std::move(image)), mHighlighted(std::move(highlighted)) {}

void CachedImageView::setImage(std::shared_ptr<platform::Image> image) {
    mImage = std::move(image);
    changed();
    if (onChange) onChange();
}

void CachedImageView::setImageURL(const std::optional<common::String>& address) {
    mImageURL = address;
    // Cleared before setImage, because changed() would otherwise show the old reason for an empty
    // picture.
    mFailure.clear();
    if (!address || address->isEmpty()) {
        setImage(nullptr);
        return;
    }
    if (auto cached = mLoader.cache().get(*address)) {
        setImage(std::move(cached));
        return;
    }
    // Nothing is shown while the picture comes.
    setImage(nullptr);
    ++mRequests;
    std::weak_ptr<bool> alive = mAlive;
    const common::String key = *address;
    mLoader.load(key, [this, alive, key](std::shared_ptr<platform::Image> picture, const std::string& error) {
        // The alive test comes first, since mImageURL may be gone with the view.
        if (alive.expired() || mImageURL != key) return;
        if (!picture) {
            // The reason only: an address may carry what is not for the log.
            KAV_LOG_INFO("IMR: a picture view's picture could not be fetched: " + error);
            // Never left empty here, as an empty reason means no failure.
            mFailure = error.empty() ? std::string("the picture could not be fetched") : error;
        }
        setImage(std::move(picture));
    });
}

}  // namespace imprint
