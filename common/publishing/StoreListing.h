#pragma once

#include "common/media/ImageCollections.h"
#include "common/text/String.h"

namespace common {

/// The store listing of an app in one language. Texts are stored as given, of any length:
/// the store's limits are the Publishing::MAX_* constants, which the listing does not enforce.
class StoreListing {
public:
    /// Image types of the three screenshot lists.
    static const String IMAGE_SCREENSHOT_PHONE;
    static const String IMAGE_SCREENSHOT_TABLET_SEVEN_INCH;
    static const String IMAGE_SCREENSHOT_TABLET_TEN_INCH;

    /// A listing with empty texts and the three empty screenshot lists.
    explicit StoreListing(const String& language);

    const String& getLanguage() const { return mLanguage; }
    void setLanguage(const String& language) { mLanguage = language; }
    const String& getTitle() const { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    const String& getShortDescription() const { return mShortDescription; }
    void setShortDescription(const String& text) { mShortDescription = text; }
    const String& getFullDescription() const { return mFullDescription; }
    void setFullDescription(const String& text) { mFullDescription = text; }
    const String& getWhatsNew() const { return mWhatsNew; }
    void setWhatsNew(const String& text) { mWhatsNew = text; }
    const String& getPromoVideo() const { return mPromoVideo; }
    void setPromoVideo(const String& video) { mPromoVideo = video; }
    const String& getIconFilename() const { return mIconFilename; }
    void setIconFilename(const String& filename) { mIconFilename = filename; }
    const String& getFeatureGraphicFilename() const { return mFeatureGraphicFilename; }
    void setFeatureGraphicFilename(const String& filename) { mFeatureGraphicFilename = filename; }

    // True when the field is not blank.
    bool hasTitle() const;
    bool hasShortDescription() const;
    bool hasFullDescription() const;
    bool hasWhatsNew() const;
    bool hasPromoVideo() const;
    bool hasIconFilename() const;
    bool hasFeatureGraphicFilename() const;

    /// The screenshot lists, one per screenshot type.
    ImageCollections& getScreenshots() { return mScreenshots; }
    const ImageCollections& getScreenshots() const { return mScreenshots; }
    /// The number of screenshots of the type; 0 when there is no list of that type.
    int getScreenshotCount(const String& type) const;
    int getTotalScreenshotCount() const;
    bool hasScreenshot() const { return mScreenshots.hasImage(); }

private:
    String mLanguage;
    String mTitle{u""};
    String mShortDescription{u""};
    String mFullDescription{u""};
    String mWhatsNew{u""};
    String mPromoVideo{u""};
    ImageCollections mScreenshots;
    String mIconFilename{u""};
    String mFeatureGraphicFilename{u""};
};

} // namespace common
