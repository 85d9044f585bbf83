// Writing pictures: image collections, images with their placements, border images and the
// adaptive launcher icon.

#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/media/BorderImages.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/media/Placements.h"
#include "common/publishing/AdaptiveIcon.h"
#include "common/text/StringUtils.h"

#include <cmath>
#include <cstdio>

namespace common {

namespace {

/// The text area that pictures have when none is set.
constexpr ImageRect DEFAULT_TEXT_AREA{0.1f, 0.1f, 0.8f, 0.8f};
constexpr float TEXT_AREA_TOLERANCE = 0.0005f;

bool isDefaultTextArea(const ImageRect& rect) {
    auto near = [](float a, float b) { return std::fabs(a - b) < TEXT_AREA_TOLERANCE; };
    return near(rect.getLeft(), DEFAULT_TEXT_AREA.getLeft()) && near(rect.getTop(), DEFAULT_TEXT_AREA.getTop()) &&
           near(rect.getWidth(), DEFAULT_TEXT_AREA.getWidth()) &&
           near(rect.getHeight(), DEFAULT_TEXT_AREA.getHeight());
}

/// A whole inset as an integer, any other with two decimals, then "%".
String formatInset(double inset) {
    char buffer[64];
    if (inset == std::floor(inset) && std::fabs(inset) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%lld%%", static_cast<long long>(inset));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2f%%", inset);
    }
    return String::fromUtf8(buffer);
}

// The list type and the image language are escaped too: any text may stand there.
String imageAttributes(const Image& image) {
    String text(u"");
    if (image.hasWidth()) text += ConfigWriter::xmlAttribute(u"width", String::number(image.getWidth()));
    if (image.hasHeight()) text += ConfigWriter::xmlAttribute(u"height", String::number(image.getHeight()));
    if (image.hasLanguage()) text += ConfigWriter::xmlAttribute(u"lang", ConfigWriter::encodeForXml(image.getLanguage()));
    if (!(image.getZoomType() == ImageZoomType::DEFAULT)) text += ConfigWriter::xmlAttribute(u"zoom", image.getZoomType().getText());
    if (!(image.getResizingType() == ImageResizingType::DEFAULT)) {
        text += ConfigWriter::xmlAttribute(u"resizing", image.getResizingType().getText());
        if (image.getResizingType() == ImageResizingType::CUSTOM_RESIZING) {
            text += ConfigWriter::xmlAttribute(u"resizing-width", String::number(image.getResizingWidth()));
        }
    }
    if (ConfigWriter::hasNonDefaultTextAreaRect(image)) {
        text += ConfigWriter::xmlAttribute(u"text-area", image.getTextAreaRect()->getAsString());
    }
    return text;
}

/// A border picture's place. The top-right corner is written "top_right", the text that
/// every reader of the file knows.
String borderPositionText(const BorderImage& image) {
    return image.getPosition() ? image.getPosition()->getText() : String(u"");
}

} // namespace

void ConfigWriter::writeImageCollections() {
    for (const auto& images : getAppConfig().getImageCollections()) writeImageCollection(1, *images);
}

void ConfigWriter::writeImageCollection(int level, const Images& images) {
    // A list whose images have no names would be written as an empty element that reads back
    // as nothing: leave it out like an empty list.
    bool anyNamed = false;
    for (const auto& image : images) anyNamed = anyNamed || StringUtils::isNotBlank(imageFilenameToWrite(*image));
    if (!anyNamed) return;
    addBlankLine();
    String start(u"<images");
    if (StringUtils::isNotBlank(images.getType())) start += xmlAttribute(u"type", encodeForXml(images.getType()));
    addLine(level, start + u">");
    for (const auto& image : images) writeImage(level + 1, *image);
    addLine(level, u"</images>");
}

String ConfigWriter::imageFilenameToWrite(const Image& image) const {
    if (isObfuscated() && StringUtils::isNotBlank(image.getFilename(true))) return image.getFilename(true);
    return image.getFilename();
}

void ConfigWriter::writeImage(int level, const Image& image) {
    String name = imageFilenameToWrite(image);
    if (StringUtils::isBlank(name)) return;
    String start = u"<image" + imageAttributes(image) + u">";
    if (image.hasPlacements()) {
        addLine(level, start);
        addLine(level + 1, u"<filename>" + encodeForXml(name) + u"</filename>");
        writePlacements(level + 1, image.getPlacements());
        addLine(level, u"</image>");
    } else {
        addLine(level, start + encodeForXml(name) + u"</image>");
    }
}

void ConfigWriter::writePlacements(int level, const Placements& placements) {
    for (const auto& placement : placements) {
        // A placement read without a known position is never kept; guard anyway.
        if (!placement->getPosition()) continue;
        String line = u"<placement" + xmlAttribute(u"pos", placement->getPosition()->getText()) +
                      xmlAttribute(u"ref", encodeForXml(placement->getReference()));
        if (placement->hasCaption()) line += xmlAttribute(u"caption", encodeForXml(placement->getCaption()));
        addLine(level, line + u"/>");
    }
}

bool ConfigWriter::hasNonDefaultTextAreaRect(const Image& image) {
    return image.hasTextAreaRect() && !isDefaultTextArea(*image.getTextAreaRect());
}

void ConfigWriter::writeBorderImages() {
    if (!isForApp() || !getAppConfig().hasBorderImages()) return;
    BorderImages& images = getAppConfig().getBorderImages();
    addBlankLine();
    addLine(1, u"<border-images" + xmlAttribute(u"width", String::number(images.getTotalWidth())) +
                   xmlAttribute(u"height", String::number(images.getTotalHeight())) + u">");
    for (const auto& image : images) {
        String orientation = image->getOrientation() ? image->getOrientation()->getText() : String(u"");
        addLine(2, u"<border-image" + xmlAttribute(u"pos", borderPositionText(*image)) +
                       xmlAttribute(u"orient", orientation) + xmlAttribute(u"width", String::number(image->getWidth())) +
                       xmlAttribute(u"height", String::number(image->getHeight())) + u">");
        // Without an obfuscated name the plain one is written: the picture must still be found.
        String name = image->getFilename();
        if (isObfuscated() && StringUtils::isNotBlank(image->getFilename(true))) name = image->getFilename(true);
        addLine(3, u"<filename>" + encodeForXml(name) + u"</filename>");
        addLine(2, u"</border-image>");
    }
    addLine(1, u"</border-images>");
}

void ConfigWriter::writeAdaptiveIcon() {
    const AdaptiveIcon& icon = getAppConfig().getAdaptiveIcon();
    if (isForApp() || !icon.isDefined()) return;
    addBlankLine();
    addLine(1, u"<adaptive-icon>");
    String foreground(u"<foreground");
    if (icon.hasForegroundInset()) foreground += xmlAttribute(u"inset", formatInset(icon.getForegroundInset()));
    addLine(2, foreground + u">");
    if (icon.hasForegroundImage()) writeImage(3, icon.getForegroundImage());
    addLine(2, u"</foreground>");
    addLine(2, u"<background>");
    if (icon.hasBackgroundImage()) writeImage(3, icon.getBackgroundImage());
    if (icon.hasBackgroundColor()) addLine(3, u"<color" + xmlAttribute(u"value", encodeForXml(icon.getBackgroundColor())) + u"/>");
    addLine(2, u"</background>");
    addLine(1, u"</adaptive-icon>");
}

void registerImagesSections(ConfigWriter::Registry& registry) {
    registry.add(23 * 100 + 10, [](ConfigWriter& writer) { writer.writeImageCollections(); })
        .add(24 * 100 + 10, [](ConfigWriter& writer) { writer.writeAdaptiveIcon(); });
}

} // namespace common
