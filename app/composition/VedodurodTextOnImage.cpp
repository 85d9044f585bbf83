// The application context's share of text over a picture: what the editor is to show (texts,
// colours, pictures, fonts, watermark and the orientation to go back to).

#include "context/Vedodurod.h"

#include "ApplicationCommon/Colors.h"
#include "colors/ColorNumber.h"
#include "context/Constants.h"
#include "common/appdef/AppConfig.h"
#include "common/config/CommonStringId.h"
#include "common/config/font/Fonts.h"
#include "common/features/Features.h"
#include "common/io/ContainedPath.h"
#include "common/media/ImageCollections.h"
#include "container/ContainerAppSupport.h"
#include "platform/ui/Image.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/ImagePosition.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "imprint/config/IMRConfig.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

using common::String;

/// The platform's standard grey (half brightness).
constexpr platform::Color kStandardGrey{0.5, 0.5, 0.5, 1};

/// The editor's fonts that every desktop is asked for, after the publication's own.
struct PlatformFont {
    const char16_t* title;
    const char16_t* family;
};
constexpr std::array<PlatformFont, 6> kPlatformFonts{{{u"Arial", u"Arial"},
                                                      {u"Helvetica", u"Helvetica"},
                                                      {u"Verdana", u"Verdana"},
                                                      {u"Chalkboard", u"Chalkboard SE"},
                                                      {u"Avenir", u"Avenir"},
                                                      {u"Courier New", u"Courier New"}}};

String orEmpty(const std::optional<String>& value) { return value && !value->isNull() ? *value : String(u""); }

/// The picture list of one collection type; none when the publication has no such collection.
std::shared_ptr<common::Images> picturesOf(const Vedodurod& context, const String& type) {
    if (!context.getLibrary()) return nullptr;
    return context.getConfig().getImageCollections().getImages(type);
}

/// A publication's picture name inside the assets folder; none for a name that leaves it.
std::optional<std::filesystem::path> assetsFile(const String& name, std::string_view where) {
    if (name.isNull() || name.isEmpty()) return std::nullopt;
    const String joined = common::ContainedPath::join(Vedodurod::getBaseAssetsPath(), name, where);
    if (joined.isNull()) return std::nullopt;
    return std::filesystem::path(joined.toUtf8());
}

imprint::IMRWatermarkAlignment watermarkAlignment(const String& position) {
    using Alignment = imprint::IMRWatermarkAlignment;
    using Position = rizezivor::ImagePosition;
    // Compared exactly, letter case counting; anything else sits bottom left.
    const std::pair<Position, Alignment> table[] = {
        {Position::TOP_LEFT, Alignment::TOP_LEFT},         {Position::BOTTOM_LEFT, Alignment::BOTTOM_LEFT},
        {Position::TOP_RIGHT, Alignment::TOP_RIGHT},       {Position::BOTTOM_RIGHT, Alignment::BOTTOM_RIGHT},
        {Position::TOP_CENTRE, Alignment::TOP_CENTRE},     {Position::BOTTOM_CENTRE, Alignment::BOTTOM_CENTRE},
    };
    for (const auto& [text, alignment] : table) {
        if (position == text.getText()) return alignment;
    }
    return Alignment::BOTTOM_LEFT;
}

}  // namespace

void Vedodurod::prepareTextOnImage(const std::optional<String>& text, const std::optional<String>& reference,
                                   const std::optional<String>& link, bool rtl, const String& fontName,
                                   const std::shared_ptr<BookCollection>& collection) {
    lastVerseOnImageBC = collection;
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    editor.text = trimTrailingComma(orEmpty(text));
    editor.reference = orEmpty(reference);
    editor.link = orEmpty(link);
    editor.rtl = rtl;
    editor.defaultFont = fontName.isNull() ? String(u"") : fontName;
    editor.containerApp = ContainerAppSupport::sharedInstance().isContainerApp();
    editor.locale = textOnImageLocale();
    editor.theme = textOnImageTheme();
    editor.images = prepareTextOnImageImages();
    editor.fonts = prepareTextOnImageFonts();
    prepareTextOnImageWatermarkImage();
    prepareTextOnImageOrientation();
}

imprint::IMRLocalization Vedodurod::textOnImageLocale() const {
    auto text = [this](const String& id) {
        const String found = getString(id);
        return found.isNull() ? String(u"") : found;
    };
    using Common = common::CommonStringId;
    using Reader = rizezivor::RizezivorStringId;
    return imprint::IMRLocalization(text(Common::BUTTON_CANCEL), text(Common::BUTTON_OK), text(Common::BUTTON_SHARE),
                                    text(Common::BUTTON_CLOSE), text(Common::SHARE_IMAGE), text(Common::SHARE_VIDEO),
                                    text(Reader::TEXT_ON_IMAGE_SAVE_IMAGE), text(Reader::TEXT_ON_IMAGE_SAVE_VIDEO),
                                    text(Reader::EDIT_TEXT_ON_IMAGE_TITLE));
}

imprint::IMRTheme Vedodurod::textOnImageTheme() const {
    return imprint::IMRTheme(getColorFromName_name(Constants::IMAGE_TABS_BACKGROUND_COLOR), getBarBackgroundColor(),
                             kStandardGrey, getColorFromName_name(Constants::SLIDE_PROGRESS_COLOR), kStandardGrey,
                             toPlatformColor(UIColorFromRGB(u"D0D0D0")), getViewerBackgroundColor(), getColorFromString_name(u"TextColor"),
                             getNavBarTintColor());
}

std::vector<imprint::IMRImage> Vedodurod::prepareTextOnImageImages() {
    std::vector<imprint::IMRImage> images;
    const auto pictures = picturesOf(*this, common::AppConfig::IMAGE_BACKGROUND);
    if (!pictures) return images;
    for (const auto& picture : *pictures) {
        if (!picture) continue;
        std::optional<imprint::IMRTextArea> area;
        if (const auto& rect = picture->hasTextAreaRect() ? picture->getTextAreaRect() : nullptr) {
            area = imprint::IMRTextArea(rect->getLeft(), rect->getTop(), rect->getWidth(), rect->getHeight());
        }
        // A name that leaves the assets folder is left out like a picture without a name.
        const auto file = assetsFile(picture->getFilename(), "prepareTextOnImageImages");
        if (!file) continue;
        images.push_back(imprint::IMRImage::fromFile(file->string(), area));
    }
    return images;
}

std::vector<imprint::IMRFont> Vedodurod::prepareTextOnImageFonts() {
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    const String assets = getBaseAssetsPath();
    editor.fontBaseURL = assets.isNull() || assets.isEmpty() ? std::nullopt
                                                              : std::optional<std::filesystem::path>(assets.toUtf8());
    std::vector<imprint::IMRFont> fonts;
    if (getLibrary()) {
        for (const String& family : getConfig().getFonts().getFamilyNames()) {
            const FontInfo info = getFontInfo_fontName(family);
            if (info.displayName.isNull() || info.displayName.isEmpty()) continue;
            fonts.emplace_back(info.displayName, info.familyName, info.fileName);
        }
    }
    for (const PlatformFont& font : kPlatformFonts) fonts.emplace_back(font.title, font.family);
    return fonts;
}

void Vedodurod::prepareTextOnImageWatermarkImage() {
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    // The configuration outlives a publication: without a watermark of this one, none is
    // drawn, not the one of the publication before it.
    editor.watermarkImage.reset();
    const auto pictures = picturesOf(*this, common::AppConfig::IMAGE_WATERMARK);
    if (!pictures || pictures->isEmpty() || !pictures->get(0)) return;
    const auto file = assetsFile(pictures->get(0)->getFilename(), "prepareTextOnImageWatermarkImage");
    if (!file) return;
    auto picture = platform::Image::load(*file);
    if (!picture) return;
    const common::Features& features = getConfig().getFeatures();
    // Whole percentages of the picture: a value outside 0 to 100 is taken as the nearer end.
    auto percent = [&features](const String& name) {
        return static_cast<std::int64_t>(std::clamp(features.getIntegerValue(name), 0, 100));
    };
    const std::int64_t margin = percent(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_MARGIN);
    const std::int64_t width = percent(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_WIDTH);
    const String position = features.getValue(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_POSITION);
    editor.watermarkImage = imprint::IMRWatermark(std::move(picture), watermarkAlignment(position), margin, width);
}

void Vedodurod::prepareTextOnImageOrientation() {
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    const String& lock = getOrientationLock();
    if (lock == Constants::Portrait) {
        editor.originalOrientation = imprint::InterfaceOrientation::Portrait;
        editor.originalOrientationMask = imprint::OrientationPortrait;
    } else if (lock == Constants::Landscape) {
        editor.originalOrientation = imprint::InterfaceOrientation::LandscapeRight;
        editor.originalOrientationMask = imprint::OrientationLandscapeLeft | imprint::OrientationLandscapeRight;
    } else {
        editor.originalOrientation.reset();
        editor.originalOrientationMask = imprint::OrientationAll;
    }
}

}  // namespace app
