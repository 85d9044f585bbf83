#pragma once

#include "imprint/picture/PictureLoader.h"

#include "platform/ui/Image.h"

#include "common/text/String.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace imprint {

/// A picture view fed by address: each new address shows the picture the shared cache holds
/// under it at once, or clears the view and fetches it (once per assignment, off the main
/// thread, through the loader, which caches it). A picture that arrives after the view was given
/// another address is cached but not shown; a failed fetch leaves the view empty with the
/// reason, caches nothing, and the next assignment tries again. The GTK part (a GtkPicture)
/// follows every change. Main thread only; the loader outlives the view.
class CachedImageView {
public:
    /// Without an address; none of the constructors fetches anything.
    explicit CachedImageView(PictureLoader& loader, std::shared_ptr<platform::Image> image = nullptr,
                             std::shared_ptr<platform::Image> highlighted = nullptr);
    virtual ~CachedImageView();
    CachedImageView(const CachedImageView&) = delete;
    CachedImageView& operator=(const CachedImageView&) = delete;

    /// Shows the cached picture, or fetches it; no address shows no picture.
    void setImageURL(const std::optional<common::String>& address);
    const std::optional<common::String>& imageURL() const { return mImageURL; }
    /// The address in text form, kept for the caller; nothing reads it.
    std::optional<common::String> imageURLString;

    const std::shared_ptr<platform::Image>& image() const { return mImage; }
    const std::shared_ptr<platform::Image>& highlightedImage() const { return mHighlighted; }
    void setImage(std::shared_ptr<platform::Image> image);
    /// Why the last fetch failed (empty when it did not), for the view to show.
    const std::string& failure() const { return mFailure; }
    /// The fetches this view has started.
    int requests() const { return mRequests; }

    /// The view's GtkPicture, made on first use (null without a display); the view keeps it.
    void* nativeWidget();
    /// Called after each change of what the view shows (the screen's report).
    std::function<void()> onChange;

private:
    void changed();

    PictureLoader& mLoader;
    std::optional<common::String> mImageURL;
    std::shared_ptr<platform::Image> mImage;
    std::shared_ptr<platform::Image> mHighlighted;
    std::string mFailure;
    int mRequests = 0;
    void* mWidget = nullptr;
    /// Dropped with the view: a fetch that ends later finds it gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

/// What can blur itself; declared for hosts, no view of the library conforms to it.
class Bluring {
public:
    virtual ~Bluring() = default;
    virtual void addBlur(double strength) = 0;
};

/// The type of the editor's main picture view. Its blur is the editor's filters' work, so its
/// own effect stays empty and addBlur does nothing.
class BlurredImageView : public CachedImageView {
public:
    using CachedImageView::CachedImageView;

    const std::optional<double>& effect() const { return mEffect; }
    void addBlur(double) {}

private:
    std::optional<double> mEffect;
};

}  // namespace imprint
