// The application context's border images: the publication's pictures for the page frame,
// recoloured for the current colour theme and kept for the context's life.

#include "context/Vedodurod.h"

#include "ApplicationCommon/Helpers/ColorHelpers.h"
#include "colors/BorderRecolourer.h"
#include "colors/ImageFile.h"
#include "colors/PremultipliedPixels.h"
#include "common/config/color/ColorDefs.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"

#include <algorithm>

namespace app {

std::shared_ptr<platform::Image> Vedodurod::loadBorderImageFromAssets_borderPosition_isPortraitMode(
    const common::String& borderPosition, bool isPortraitMode) {
    // The theme is part of the key, so a theme change loads anew and switching back finds the
    // earlier entry again.
    const char16_t* theme = themeIsDark() ? u"D" : themeIsSepia() ? u"S" : u"N";
    common::String key = common::String(isPortraitMode ? u"P" : u"L") + common::String(theme) + borderPosition;
    auto cached = std::find_if(mBorderImages.begin(), mBorderImages.end(),
                               [&key](const auto& entry) { return entry.first == key; });
    if (cached != mBorderImages.end()) return cached->second;

    if (!mFactory) return nullptr;
    common::String filename = mFactory->getBorderImageFilename(borderPosition, isPortraitMode);
    if (filename.isNull() || filename.isEmpty()) return nullptr;
    auto image = loadImageFromAssets_filename(filename);
    if (!image) return nullptr;
    auto recoloured = changeBorderImageColors_image(*image);
    if (!recoloured) return nullptr;
    mBorderImages.emplace_back(key, recoloured);
    return recoloured;
}

std::shared_ptr<platform::Image> Vedodurod::loadImageFromAssets_filename(const common::String& filename) const {
    common::String path = common::ContainedPath::join(getBaseAssetsPath(), filename, "Vedodurod::loadImageFromAssets_filename");
    if (path.isNull()) return nullptr;
    return ImageFile::read(std::filesystem::path(path.toUtf8()));
}

std::shared_ptr<platform::Image> Vedodurod::changeBorderImageColors_image(const platform::Image& image) const {
    auto& config = getConfig();
    RGBA32 background = RGBA32FromRGB(config.getViewerBackgroundColor());
    common::String textColor = config.getColorDefs().getColorStringFromName(u"TextColor", config.getCurrentColorTheme());
    auto theme = themeIsDark()    ? BorderRecolourer::Theme::Dark
                 : themeIsSepia() ? BorderRecolourer::Theme::Sepia
                                  : BorderRecolourer::Theme::Other;
    auto recoloured = BorderRecolourer(theme, background, textColor).recolour(PremultipliedPixels::fromImage(image));
    if (!recoloured) return nullptr;
    return PremultipliedPixels::toImage(*recoloured);
}

bool Vedodurod::isPortraitMode_width_height(int width, int height) {
    if (width <= 0 || height <= 0) return true;
    return height > width;
}

}  // namespace app
