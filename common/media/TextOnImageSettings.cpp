/*
 * Holds the setters that keep linked fields together, the per-word highlight maps and the
 * conversions from stored values to pixels. A length is stored with its unit, and the pixel
 * getters convert it when asked, so a later change of picture size alters their results without
 * any new setter call. The picture's width and height must therefore be set before percentages are
 * converted. Word colours and opacities sit in two parallel lists keyed by word index, and the
 * highlight setters here write or erase entries so that a coloured word also has an opacity.
 */
#include "common/media/TextOnImageSettings.h"

#include "common/media/MediaNumberFormat.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace common {

namespace {

// Linear search that gives end() when the index is absent. It takes a mutable map, so the const
// getters below walk the lists themselves.
template <typename Value>
auto findWord(std::vector<std::pair<std::int32_t, Value>>& map, std::int32_t index) {
    return std::find_if(map.begin(), map.end(), [index](const auto& entry) { return entry.first == index; });
}

// Replaces an existing value in place, so a recoloured word keeps its position, and appends a new
// index at the end. This keeps an index from being entered twice.
template <typename Value>
void putWord(std::vector<std::pair<std::int32_t, Value>>& map, std::int32_t index, const Value& value) {
    auto found = findWord(map, index);
    if (found != map.end()) {
        found->second = value;
    } else {
        map.emplace_back(index, value);
    }
}

template <typename Value>
void eraseWord(std::vector<std::pair<std::int32_t, Value>>& map, std::int32_t index) {
    auto found = findWord(map, index);
    if (found != map.end()) map.erase(found);
}

} // namespace

void TextOnImageSettings::copyFrom(const TextOnImageSettings& other) {
    if (this != &other) *this = other;
}

void TextOnImageSettings::setY(MeasurementUnit unit, float y) noexcept {
    mYUnit = unit;
    mY = y;
}

// The flag is separate from the height, so a height of 0 set here still counts as a text area.
void TextOnImageSettings::setTextAreaHeight(float height) noexcept {
    mTextAreaHeight = height;
    mHasTextArea = true;
}

void TextOnImageSettings::clearTextArea() noexcept {
    mTextAreaHeight = 0;
    mHasTextArea = false;
}

// Left 0.1 and width 0.8 become x 10 and width 80. Going through setTextAreaHeight also turns the
// text area on.
void TextOnImageSettings::setTextArea(const ImageRect* rect) noexcept {
    if (rect == nullptr) return;
    mX = rect->getLeft() * 100;
    setY(MeasurementUnit::PERCENT, rect->getTop() * 100);
    mTextWidth = rect->getWidth() * 100;
    setTextAreaHeight(rect->getHeight() * 100);
}

void TextOnImageSettings::setLineSpacing(MeasurementUnit unit, std::int32_t spacing) noexcept {
    mLineSpacingUnit = unit;
    mLineSpacing = spacing;
}

void TextOnImageSettings::setTextSize(MeasurementUnit unit, float size) noexcept {
    mTextSizeUnit = unit;
    mTextSize = size;
}

String TextOnImageSettings::getHighlightedWordColor(std::int32_t index) const {
    for (const auto& [word, color] : mHighlightedWordColors) {
        if (word == index) return color;
    }
    return String();
}

// The fallback of 100 is also what the overload without an opacity gives to a word that was not
// highlighted before.
std::int32_t TextOnImageSettings::getHighlightedWordOpacity(std::int32_t index) const {
    for (const auto& [word, opacity] : mHighlightedWordOpacities) {
        if (word == index) return opacity;
    }
    return 100;
}

void TextOnImageSettings::setHighlightedWordColor(std::int32_t index) {
    setHighlightedWordColor(index, mHighlightWordsColor, mHighlightWordsOpacity);
}

// Unlike the overload that takes only an index, this one ignores mHighlightWordsOpacity: a new
// word gets 100.
void TextOnImageSettings::setHighlightedWordColor(std::int32_t index, const String& color) {
    setHighlightedWordColor(index, color, getHighlightedWordOpacity(index));
}

void TextOnImageSettings::setHighlightedWordColor(std::int32_t index, const String& color, std::int32_t opacity) {
    if (StringUtils::isBlank(color)) {
        // Both entries must go: an opacity left behind would be picked up again when the word is
        // next highlighted without an explicit opacity.
        eraseWord(mHighlightedWordColors, index);
        eraseWord(mHighlightedWordOpacities, index);
        return;
    }
    putWord(mHighlightedWordColors, index, color);
    putWord(mHighlightedWordOpacities, index, opacity);
}

void TextOnImageSettings::setHighlightedWordOpacity(std::int32_t index, std::int32_t opacity) {
    // Stops an opacity from being recorded without a colour, since hasHighlightedWords looks at
    // the colours alone.
    if (findWord(mHighlightedWordColors, index) == mHighlightedWordColors.end()) return;
    putWord(mHighlightedWordOpacities, index, opacity);
}

void TextOnImageSettings::clearHighlightedWordColors() noexcept {
    mHighlightedWordColors.clear();
    mHighlightedWordOpacities.clear();
}

void TextOnImageSettings::setImageFilename(FileLocation location, const String& filename) {
    mImageFileLocation = location;
    mImageFilename = filename;
}

bool TextOnImageSettings::hasImageFilename() const noexcept {
    return StringUtils::isNotBlank(mImageFilename);
}

bool TextOnImageSettings::hasBackgroundColor() const noexcept {
    return StringUtils::isNotBlank(mBackgroundColor);
}

// Compares with a literal 0, which equals the DEFAULT_ constants; if one of those changes, this
// test must change too.
bool TextOnImageSettings::isBackgroundImageAdjusted() const noexcept {
    return mImageBrightness != 0 || mImageContrast != 0 || mImageSaturation != 0 || mImageBlur != 0;
}

std::int32_t TextOnImageSettings::xPercentToPixels(float percent) const noexcept {
    return MediaNumberFormat::truncateToInt32(percent * static_cast<float>(mImageWidth) / 100.0f);
}

// With a picture 1080 high, 7 percent is 75.6 and gives 75.
std::int32_t TextOnImageSettings::yPercentToPixels(float percent) const noexcept {
    return MediaNumberFormat::truncateToInt32(percent * static_cast<float>(mImageHeight) / 100.0f);
}

float TextOnImageSettings::yPixelsToPercent(std::int32_t pixels) const noexcept {
    return static_cast<float>(static_cast<double>(pixels) * 100.0 / static_cast<double>(mImageHeight));
}

std::int32_t TextOnImageSettings::getYInPixels() const noexcept {
    return mYUnit == MeasurementUnit::PIXELS ? MediaNumberFormat::truncateToInt32(mY) : yPercentToPixels(mY);
}

std::int32_t TextOnImageSettings::getTextSizeInPixels() const noexcept {
    const std::int32_t pixels = mTextSizeUnit == MeasurementUnit::PIXELS ? MediaNumberFormat::truncateToInt32(mTextSize)
                                                                          : yPercentToPixels(mTextSize);
    // On a picture 10 high, 7 percent is 0.7, which is cut to 0 and raised to 1 here. An unset
    // picture height of 0 also ends up as 1.
    return std::max(pixels, 1);
}

// A base of 33 with 50 percent gives 1650 / 100 = 16. With a pixel spacing the base plays no part.
std::int32_t TextOnImageSettings::getLineSpacingInPixels(std::int32_t base) const noexcept {
    if (mLineSpacingUnit == MeasurementUnit::PIXELS) return mLineSpacing;
    // In 64 bits, as the product of two 32-bit values may not fit in 32.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(base) * mLineSpacing / 100);
}

String TextOnImageSettings::getColorHtmlFromInt(std::int32_t color) {
    // Room for "#", six digits and the terminating zero.
    char buffer[8];
    // The mask drops the top byte, so no more than six digits are printed: -16121 is 0xFFFFC107
    // and gives "#FFC107".
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
    return String::fromUtf8(buffer);
}

ImageRect TextOnImageSettings::createDefaultTextAreaRect() noexcept {
    return ImageRect(DEFAULT_TEXT_AREA_MARGIN, DEFAULT_TEXT_AREA_MARGIN, 0.8f, 0.8f);
}

bool TextOnImageSettings::isDefaultTextAreaRect(const ImageRect* rect) noexcept {
    if (rect == nullptr) return false;
    const ImageRect standard = createDefaultTextAreaRect();
    return isNearlyEqual(rect->getLeft(), standard.getLeft()) && isNearlyEqual(rect->getTop(), standard.getTop()) &&
           isNearlyEqual(rect->getWidth(), standard.getWidth()) && isNearlyEqual(rect->getHeight(), standard.getHeight());
}

// The tolerance absorbs float rounding: 0.1004 passes for 0.1 but 0.1006 does not. A NaN never
// matches.
bool TextOnImageSettings::isNearlyEqual(float a, float b) noexcept {
    return std::fabs(a - b) < 0.0005f;
}

} // namespace common
