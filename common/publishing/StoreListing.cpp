#include "common/publishing/StoreListing.h"

#include "common/text/StringUtils.h"

namespace common {

StoreListing::StoreListing(const String& language) : mLanguage(language) {
    mScreenshots.add(IMAGE_SCREENSHOT_PHONE);
    mScreenshots.add(IMAGE_SCREENSHOT_TABLET_SEVEN_INCH);
    mScreenshots.add(IMAGE_SCREENSHOT_TABLET_TEN_INCH);
}

int StoreListing::getScreenshotCount(const String& type) const {
    auto images = mScreenshots.getImages(type);
    return images ? images->size() : 0;
}

int StoreListing::getTotalScreenshotCount() const {
    int total = 0;
    for (const auto& images : mScreenshots) total += images->size();
    return total;
}

const String StoreListing::IMAGE_SCREENSHOT_PHONE(u"screenshot-phone");
const String StoreListing::IMAGE_SCREENSHOT_TABLET_SEVEN_INCH(u"screenshot-tablet-7-inch");
const String StoreListing::IMAGE_SCREENSHOT_TABLET_TEN_INCH(u"screenshot-tablet-10-inch");

bool StoreListing::hasTitle() const {
    return StringUtils::isNotBlank(mTitle);
}

bool StoreListing::hasShortDescription() const {
    return StringUtils::isNotBlank(mShortDescription);
}

bool StoreListing::hasFullDescription() const {
    return StringUtils::isNotBlank(mFullDescription);
}

bool StoreListing::hasWhatsNew() const {
    return StringUtils::isNotBlank(mWhatsNew);
}

bool StoreListing::hasPromoVideo() const {
    return StringUtils::isNotBlank(mPromoVideo);
}

bool StoreListing::hasIconFilename() const {
    return StringUtils::isNotBlank(mIconFilename);
}

bool StoreListing::hasFeatureGraphicFilename() const {
    return StringUtils::isNotBlank(mFeatureGraphicFilename);
}

} // namespace common
