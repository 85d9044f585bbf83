#pragma once

#include "imprint/config/IMRFont.h"
#include "imprint/config/IMRImage.h"
#include "imprint/config/IMRLocalization.h"
#include "imprint/config/IMRTheme.h"
#include "imprint/config/IMRWatermark.h"
#include "imprint/config/Orientation.h"
#include "imprint/picture/PictureCache.h"

#include "common/text/String.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Image;
}

namespace imprint {

class IMRTextViewDelegate;
class SharingDelegate;

/// The one shared configuration of the editor and the headless compositor: the host fills it
/// (text, reference, pictures, fonts, texts, colours, watermark, hosts) before it opens the
/// editor or composes a picture, and reads the text and reference back afterwards. Made on first
/// access; main thread only.
class IMRConfig {
public:
    static IMRConfig& instance();

    IMRConfig(const IMRConfig&) = delete;
    IMRConfig& operator=(const IMRConfig&) = delete;

    common::String text{u""};
    /// Empty when there is no reference line.
    common::String reference{u""};
    /// Added to what is shared after the picture or video, when not empty.
    common::String link{u""};
    std::vector<IMRImage> images;
    std::vector<IMRFont> fonts{IMRFont(u"Helvetica", u"Helvetica")};
    /// The family used first; when empty, the first of fonts.
    common::String defaultFont{u""};
    IMRLocalization locale = IMRLocalization::us_en();
    IMRTheme theme = IMRTheme::defaultTheme();
    bool rtl = false;
    /// Written by the editor: open, or a picture was saved since.
    bool active = false;
    /// The folder of the font files named by IMRFont::fileName.
    std::optional<std::filesystem::path> fontBaseURL;
    /// Editor state: a picture the reader chose from a file.
    std::shared_ptr<platform::Image> selectedImage;
    /// Editor state: the offered picture in use.
    std::optional<IMRImage> selectedIMRImage;
    std::optional<IMRWatermark> watermarkImage;
    /// The hosts, held strongly until the host clears them (clearHosts).
    std::shared_ptr<SharingDelegate> sharingDelegate;
    std::shared_ptr<IMRTextViewDelegate> textViewDelegate;
    unsigned originalOrientationMask = OrientationAll;
    std::optional<InterfaceOrientation> originalOrientation;
    /// The pictures fetched by address, shared by the editor's picture views (a byte budget).
    PictureCache imageCache;
    bool containerApp = false;

    /// The library's own resources (its GResource prefix).
    const common::String& bundle() const { return mBundle; }
    const common::String& viewControllerName() const { return mViewControllerName; }
    const common::String& storyboardName() const { return mStoryboardName; }

    /// The editor has closed: its hosts are let go, so that nothing the host owns stays alive
    /// through the shared configuration.
    void clearHosts();

private:
    IMRConfig() = default;

    const common::String mBundle{u"/org/kav/Imprint"};
    const common::String mViewControllerName{u"IMRNavController"};
    const common::String mStoryboardName{u"IMR"};
};

}  // namespace imprint
