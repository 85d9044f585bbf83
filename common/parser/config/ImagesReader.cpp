// Reading pictures: image lists and their images, placements, the adaptive launcher icon and
// the border images.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/media/BorderImages.h"
#include "common/media/Image.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/media/OnboardingScreenImage.h"
#include "common/media/Placements.h"
#include "common/media/Video.h"
#include "common/publishing/AdaptiveIcon.h"
#include "common/text/StringUtils.h"

#include <charconv>
#include <cmath>

namespace common {

namespace {

/// A plain decimal number; none for anything else.
std::optional<double> parseDecimal(const String& text) {
    // from_chars accepts no leading plus sign, so one is stepped over: "+5" is read from the "5".
    // A lone "+" is left in place and fails to parse.
    std::string utf8 = text.trim().toUtf8();
    std::size_t start = utf8.size() > 1 && utf8[0] == '+' ? 1 : 0;
    double value = 0;
    const char* last = utf8.data() + utf8.size();
    auto [end, error] = std::from_chars(utf8.data() + start, last, value, std::chars_format::general);
    // The whole text must be used up: "12x" stops at the "x" and gives none. from_chars also reads
    // "inf" and "nan", which the finite test refuses.
    if (utf8.empty() || error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// An enumeration value of an attribute; a text that names none is reported and gives none.
template <typename E>
std::optional<E> readEnum(ConfigHandler& handler, const String& text, const char16_t* attribute) {
    // What becomes of an empty result is up to the caller: zoom and resizing store it in the
    // image, while placements and border images are skipped.
    std::optional<E> value = TextEnum<E>::fromString(text);
    if (!value) {
        handler.reportProblem(u"Unknown " + String(attribute) + u" in " + handler.getCurrentTag() + u": \"" + text +
                              u"\"");
    }
    return value;
}

void startImages(ConfigHandler& handler, const XmlAttributes& attributes) {
    // Without a current menu item and without a type the list is null, and the images inside are
    // then looked up by their surroundings in getCurrentContextImage.
    handler.setCurrentImages(handler.getCurrentImages(attributes.getValue(u"type")));
}

bool endImages(ConfigHandler& handler, const String&) {
    handler.setCurrentImages(nullptr);
    // The image is cleared with its list because endFilename gives a name to any current image
    // without checking the parent.
    handler.setCurrentImage(nullptr);
    return true;
}

/// Each dimension is read on its own: the writer writes each one that is known, so a picture
/// with one known dimension keeps it.
void readImageSize(ConfigHandler& handler, Image& image, const XmlAttributes& attributes) {
    // The present size is passed as the fallback, so an image that already has dimensions does not
    // lose them to a missing attribute.
    image.setWidth(handler.getIntAttribute(attributes, u"width", image.getWidth()));
    image.setHeight(handler.getIntAttribute(attributes, u"height", image.getHeight()));
}

void readTextArea(ConfigHandler& handler, Image& image, const String& text) {
    if (StringUtils::isBlank(text)) return;
    if (auto rect = ImageRect::fromString(text)) {
        image.setTextAreaRect(std::make_shared<const ImageRect>(*rect));
    } else {
        // A malformed area is only reported; the image keeps the area it had.
        handler.reportProblem(u"ImageRect must contain four values: " + text);
    }
}

void readResizing(ConfigHandler& handler, Image& image, const XmlAttributes& attributes) {
    String resizing = attributes.getValue(u"resizing");
    if (resizing.isNull()) return;
    // An unknown text stores an empty type, replacing an earlier one, whereas a missing attribute
    // returned above and left the type alone.
    image.setResizingType(readEnum<ImageResizingType>(handler, resizing, u"resizing"));
    String width = attributes.getValue(u"resizing-width");
    // The type is read back after being set, so the width counts only when custom resizing is in
    // force; with another type a `resizing-width` is ignored.
    if (image.getResizingType() == ImageResizingType::CUSTOM_RESIZING && !width.isNull()) {
        image.setResizingWidth(StringUtils::getIntFromString(width));
    }
}

void startImage(ConfigHandler& handler, const XmlAttributes& attributes) {
    // This may add a new image to the current list, so it is called just once for each element.
    std::shared_ptr<Image> image = handler.getCurrentImage(attributes);
    // With no place for the image nothing becomes current, and a `filename` inside the element
    // finds no image to name.
    if (!image) return;
    // From here the `filename` and `placement` children find the image, until endImage clears it.
    handler.setCurrentImage(image);
    String language = attributes.getValue(u"lang");
    if (StringUtils::isNotBlank(language)) image->setLanguage(language);
    readImageSize(handler, *image, attributes);
    String zoom = attributes.getValue(u"zoom");
    if (!zoom.isNull()) image->setZoomType(readEnum<ImageZoomType>(handler, zoom, u"zoom"));
    readTextArea(handler, *image, attributes.getValue(u"text-area"));
    readResizing(handler, *image, attributes);
}

/// An image without a `filename` child takes its text as the file name; one left without a
/// name is dropped from its list.
bool endImage(ConfigHandler& handler, const String& text) {
    const auto& image = handler.getCurrentImage();
    // Child elements end before their parent, so a name from a `filename` child is already set
    // here and the image's own text is then ignored.
    if (image && !image->hasFilename()) {
        if (StringUtils::isNotBlank(text) && handler.acceptFilename(text)) {
            image->setFilename(StringUtils::normalizePath(text));
        } else if (Images* images = handler.getCurrentImages()) {
            // Only an image in a list can be dropped. The launcher icon's and onboarding pictures
            // have no current list, so they stay in place without a name.
            images->remove(image.get());
        }
    }
    handler.setCurrentImage(nullptr);
    return true;
}

void startPlacement(ConfigHandler& handler, const XmlAttributes& attributes) {
    String pos = attributes.getValue(u"pos");
    String ref = attributes.getValue(u"ref");
    if (pos.isNull() || ref.isNull()) return;
    Placements* placements = nullptr;
    // A video takes the placement even when an image is current too; with neither, the placement
    // is ignored without a report.
    if (const auto& video = handler.getCurrentVideo()) {
        placements = &video->getPlacements();
    } else if (const auto& image = handler.getCurrentImage()) {
        placements = &image->getPlacements();
    }
    if (!placements) return;
    // A placement without a position could not be shown nor written back.
    auto position = readEnum<PlacementPosition>(handler, pos, u"pos");
    if (!position) return;
    placements->add(position, ref)->setCaption(attributes.getValue(u"caption"));
}

void startForeground(ConfigHandler& handler, const XmlAttributes& attributes) {
    String inset = attributes.getValue(u"inset");
    if (StringUtils::isBlank(inset)) return;
    // The percent sign is dropped and the number kept as a percentage: "16.7%" gives 16.7, not
    // 0.167. A lone "%" leaves an empty text, which is reported.
    if (auto value = parseDecimal(inset.replace(u"%", u""))) {
        handler.getAppConfig()->getAdaptiveIcon().setForegroundInset(*value);
    } else {
        handler.reportProblem(u"Not a number in attribute inset of foreground: \"" + inset + u"\"");
    }
}

void startImageColor(ConfigHandler& handler, const XmlAttributes& attributes) {
    // Colour definitions have `color` elements as well, so this one is used only outside them and
    // directly under the icon's `background`.
    if (handler.getCurrentColorDefs() || handler.getParentTag() != u"background") return;
    String value = attributes.getValue(u"value");
    if (!value.isNull()) handler.getAppConfig()->getAdaptiveIcon().setBackgroundColor(value);
}

void startBorderImages(ConfigHandler& handler, const XmlAttributes& attributes) {
    BorderImages& images = handler.getAppConfig()->getBorderImages();
    String width = attributes.getValue(u"width");
    String height = attributes.getValue(u"height");
    // A blank or missing total leaves the value already held, so each of the two can be given
    // alone.
    if (StringUtils::isNotBlank(width)) images.setTotalWidth(StringUtils::getIntFromString(width));
    if (StringUtils::isNotBlank(height)) images.setTotalHeight(StringUtils::getIntFromString(height));
}

/// The position of a border picture. Files have "top_right" for the top-right corner, where
/// the other corners have a hyphen; "top-right" is read as the same corner.
std::optional<BorderPosition> readBorderPosition(ConfigHandler& handler, const String& text) {
    if (text == u"top-right") return BorderPosition::TOP_RIGHT;
    return readEnum<BorderPosition>(handler, text, u"pos");
}

int32_t readBorderSize(ConfigHandler& handler, const XmlAttributes& attributes, const char16_t* name) {
    // A blank size is 0 and is not treated as a faulty number, and 0 is also the fallback for the
    // attribute. Unlike readImageSize, no earlier value is kept.
    if (StringUtils::isBlank(attributes.getValue(name))) return 0;
    return handler.getIntAttribute(attributes, name, 0);
}

void startBorderImage(ConfigHandler& handler, const XmlAttributes& attributes) {
    // The border picture read before must not take this element's file name.
    handler.setCurrentBorderImage(nullptr);
    String pos = attributes.getValue(u"pos");
    String orient = attributes.getValue(u"orient");
    if (pos.isNull() || orient.isNull()) return;
    // A picture without a place or orientation is never used for a border: skip it.
    auto position = readBorderPosition(handler, pos);
    // Both attributes are read before either result is tested, so an element with two unknown
    // values has both reported.
    auto orientation = readEnum<ImageOrientation>(handler, orient, u"orient");
    if (!position || !orientation) return;
    auto image = handler.getAppConfig()->getBorderImages().add(position, orientation);
    image->setWidth(readBorderSize(handler, attributes, u"width"));
    image->setHeight(readBorderSize(handler, attributes, u"height"));
    // Set only once the picture is accepted, so the file name of a skipped one finds no border
    // picture. No end handler clears it; endFilename uses it only under a `border-image` parent,
    // and the next start resets it.
    handler.setCurrentBorderImage(image);
}

} // namespace

Images* ConfigHandler::getImages(const String& type) {
    return mAppConfig->getImageCollections().getImages(type).get();
}

Images* ConfigHandler::getCurrentImages(const String& type) {
    // Inside a menu item the item's own images are used, even if the element has a type.
    if (mCurrentMenuItem) return &mCurrentMenuItem->getImages();
    if (!type.isNull()) return getImages(type);
    return nullptr;
}

// Chooses the image an element stands for, with an open list first. In a list each call adds a new
// image, while the icon and onboarding cases return one that already exists, so a second element
// there changes the same picture.
std::shared_ptr<Image> ConfigHandler::getCurrentContextImage() {
    if (mCurrentImages) return mCurrentImages->add();
    const String& parent = getParentTag();
    // The icon's pictures live inside the configuration: share the app definition's ownership.
    AdaptiveIcon& icon = mAppConfig->getAdaptiveIcon();
    // This shared_ptr points at the icon's picture but counts as an owner of mApp. It keeps the
    // app definition alive while the image is in use and never deletes the picture itself, which
    // is a part of the icon.
    if (parent == u"foreground") return std::shared_ptr<Image>(mApp, &icon.getForegroundImage());
    if (parent == u"background") return std::shared_ptr<Image>(mApp, &icon.getBackgroundImage());
    if (mCurrentOnboardingScreenImage) return mCurrentOnboardingScreenImage->getImage();
    return nullptr;
}

// The attributes play no part in the choice; startImage reads them once it has the image.
std::shared_ptr<Image> ConfigHandler::getCurrentImage(const XmlAttributes& attributes) {
    (void)attributes;
    return getCurrentContextImage();
}

void registerImagesElements(ConfigHandler::Registry& registry) {
    // Placements, the foreground, colours and border images need no end handler here, as their own
    // data is all in attributes; a border picture's file name arrives through the `filename`
    // element.
    registry.onStart(ConfigTag::IMAGES, startImages)
        .onEnd(ConfigTag::IMAGES, endImages)
        .onStart(ConfigTag::IMAGE, startImage)
        .onEnd(ConfigTag::IMAGE, endImage)
        .onStart(ConfigTag::PLACEMENT, startPlacement)
        .onStart(ConfigTag::FOREGROUND, startForeground)
        .onStart(ConfigTag::COLOR, startImageColor)
        .onStart(ConfigTag::BORDER_IMAGES, startBorderImages)
        .onStart(ConfigTag::BORDER_IMAGE, startBorderImage);
}

} // namespace common
