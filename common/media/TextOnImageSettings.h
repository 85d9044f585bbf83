#pragma once

#include "common/files/FileLocation.h"
#include "common/media/ImageRect.h"
#include "common/media/MeasurementUnit.h"
#include "common/media/ShadowEffect.h"
#include "common/media/TextAlignment.h"
#include "common/media/VerticalAlignment.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace common {

/// How a text is laid over a picture: the block's place and size, line alignment and spacing,
/// colour, font, size and style, the shadow or glow, highlighted words, the reference line and
/// the picture with its adjustments. Percentages are of the picture's width or height; the
/// setters store values unchanged (the limits below are for editors).
class TextOnImageSettings {
public:
    /// Highlighted words by index, in the order first given.
    using WordColors = std::vector<std::pair<std::int32_t, String>>;
    using WordOpacities = std::vector<std::pair<std::int32_t, std::int32_t>>;

    static constexpr float DEFAULT_TEXT_AREA_MARGIN = 0.1f;
    static constexpr std::int32_t DEFAULT_BRIGHTNESS = 0;
    static constexpr std::int32_t DEFAULT_CONTRAST = 0;
    static constexpr std::int32_t DEFAULT_SATURATION = 0;
    static constexpr std::int32_t DEFAULT_BLUR = 0;
    static constexpr std::int32_t MIN_OPACITY = 50;
    static constexpr std::int32_t MAX_OPACITY = 100;
    static constexpr std::int32_t MIN_BRIGHTNESS = -100;
    static constexpr std::int32_t MAX_BRIGHTNESS = 100;
    static constexpr std::int32_t MIN_CONTRAST = -80;
    static constexpr std::int32_t MAX_CONTRAST = 80;
    static constexpr std::int32_t MIN_SATURATION = -100;
    static constexpr std::int32_t MAX_SATURATION = 100;
    static constexpr std::int32_t MIN_BLUR = 0;
    static constexpr std::int32_t MAX_BLUR = 10;
    static constexpr std::int32_t MIN_TEXT_WIDTH = 20;
    static constexpr std::int32_t MAX_TEXT_WIDTH = 100;
    static constexpr float MAX_LETTER_SPACING = 0.2f;
    static constexpr float MAX_SHADOW_SIZE = 0.2f;
    static constexpr std::int32_t MIN_REFERENCE_TEXT_SIZE = 40;
    static constexpr std::int32_t MAX_REFERENCE_TEXT_SIZE = 100;

    TextOnImageSettings() = default;
    /// Every field of the other; the highlight maps become copies of the other's.
    void copyFrom(const TextOnImageSettings& other);

    float getX() const noexcept { return mX; }
    void setX(float x) noexcept { mX = x; }
    float getY() const noexcept { return mY; }
    const MeasurementUnit& getYUnit() const noexcept { return mYUnit; }
    void setY(MeasurementUnit unit, float y) noexcept;
    const VerticalAlignment& getVerticalAlignment() const noexcept { return mVerticalAlignment; }
    void setVerticalAlignment(VerticalAlignment alignment) noexcept { mVerticalAlignment = alignment; }
    float getTextWidth() const noexcept { return mTextWidth; }
    void setTextWidth(float width) noexcept { mTextWidth = width; }

    float getTextAreaHeight() const noexcept { return mTextAreaHeight; }
    /// Stores the height and marks the text area as set.
    void setTextAreaHeight(float height) noexcept;
    /// Height 0 and no text area; place and width stay.
    void clearTextArea() noexcept;
    bool hasTextArea() const noexcept { return mHasTextArea; }
    /// Place, width and height from a rectangle of fractions (times 100, y in percent); nothing
    /// for a null rectangle.
    void setTextArea(const ImageRect* rect) noexcept;

    const TextAlignment& getTextAlignment() const noexcept { return mTextAlignment; }
    void setTextAlignment(TextAlignment alignment) noexcept { mTextAlignment = alignment; }
    std::int32_t getLineSpacing() const noexcept { return mLineSpacing; }
    const MeasurementUnit& getLineSpacingUnit() const noexcept { return mLineSpacingUnit; }
    void setLineSpacing(MeasurementUnit unit, std::int32_t spacing) noexcept;
    std::int32_t getMaxLines() const noexcept { return mMaxLines; }
    void setMaxLines(std::int32_t lines) noexcept { mMaxLines = lines; }
    bool hasMaxLines() const noexcept { return mMaxLines > 0; }

    const String& getTextColor() const noexcept { return mTextColor; }
    void setTextColor(const String& color) { mTextColor = color; }
    void setTextColor(std::int32_t color) { mTextColor = getColorHtmlFromInt(color); }
    std::int32_t getTextOpacity() const noexcept { return mTextOpacity; }
    void setTextOpacity(std::int32_t opacity) noexcept { mTextOpacity = opacity; }
    const String& getTextFontFamily() const noexcept { return mTextFontFamily; }
    void setTextFontFamily(const String& family) { mTextFontFamily = family; }
    float getTextSize() const noexcept { return mTextSize; }
    const MeasurementUnit& getTextSizeUnit() const noexcept { return mTextSizeUnit; }
    void setTextSize(MeasurementUnit unit, float size) noexcept;
    bool isReduceTextSizeToFit() const noexcept { return mReduceTextSizeToFit; }
    void setReduceTextSizeToFit(bool reduce) noexcept { mReduceTextSizeToFit = reduce; }
    float getLetterSpacing() const noexcept { return mLetterSpacing; }
    void setLetterSpacing(float spacing) noexcept { mLetterSpacing = spacing; }
    bool isBold() const noexcept { return mBold; }
    void setBold(bool bold) noexcept { mBold = bold; }
    bool isItalic() const noexcept { return mItalic; }
    void setItalic(bool italic) noexcept { mItalic = italic; }

    const ShadowEffect& getShadowEffect() const noexcept { return mShadowEffect; }
    void setShadowEffect(ShadowEffect effect) noexcept { mShadowEffect = effect; }
    float getShadowSize() const noexcept { return mShadowSize; }
    void setShadowSize(float size) noexcept { mShadowSize = size; }

    const String& getHighlightWordsColor() const noexcept { return mHighlightWordsColor; }
    void setHighlightWordsColor(const String& color) { mHighlightWordsColor = color; }
    void setHighlightWordsColor(std::int32_t color) { mHighlightWordsColor = getColorHtmlFromInt(color); }
    std::int32_t getHighlightWordsOpacity() const noexcept { return mHighlightWordsOpacity; }
    void setHighlightWordsOpacity(std::int32_t opacity) noexcept { mHighlightWordsOpacity = opacity; }

    WordColors& getHighlightedWordColors() noexcept { return mHighlightedWordColors; }
    const WordColors& getHighlightedWordColors() const noexcept { return mHighlightedWordColors; }
    WordOpacities& getHighlightedWordOpacities() noexcept { return mHighlightedWordOpacities; }
    const WordOpacities& getHighlightedWordOpacities() const noexcept { return mHighlightedWordOpacities; }
    bool hasHighlightedWords() const noexcept { return !mHighlightedWordColors.empty(); }
    /// The word's colour; null when it is not highlighted.
    String getHighlightedWordColor(std::int32_t index) const;
    /// The word's opacity; 100 when none is recorded.
    std::int32_t getHighlightedWordOpacity(std::int32_t index) const;
    /// Highlights the word in the colour for new highlights, with their opacity.
    void setHighlightedWordColor(std::int32_t index);
    /// The word in that colour, keeping its opacity; a blank colour removes the highlight.
    void setHighlightedWordColor(std::int32_t index, const String& color);
    /// The word in that colour and opacity; a blank colour removes the word from both maps.
    void setHighlightedWordColor(std::int32_t index, const String& color, std::int32_t opacity);
    /// Changes the opacity of a highlighted word; nothing for a word without a colour.
    void setHighlightedWordOpacity(std::int32_t index, std::int32_t opacity);
    void clearHighlightedWordColors() noexcept;

    bool isReferenceDisplayed() const noexcept { return mReferenceDisplayed; }
    void setReferenceDisplayed(bool displayed) noexcept { mReferenceDisplayed = displayed; }
    bool isReferenceBold() const noexcept { return mReferenceBold; }
    void setReferenceBold(bool bold) noexcept { mReferenceBold = bold; }
    bool isReferenceItalic() const noexcept { return mReferenceItalic; }
    void setReferenceItalic(bool italic) noexcept { mReferenceItalic = italic; }
    std::int32_t getReferenceTextSize() const noexcept { return mReferenceTextSize; }
    void setReferenceTextSize(std::int32_t size) noexcept { mReferenceTextSize = size; }

    std::int32_t getImageWidth() const noexcept { return mImageWidth; }
    void setImageWidth(std::int32_t width) noexcept { mImageWidth = width; }
    std::int32_t getImageHeight() const noexcept { return mImageHeight; }
    void setImageHeight(std::int32_t height) noexcept { mImageHeight = height; }
    const String& getImageFilename() const noexcept { return mImageFilename; }
    const FileLocation& getImageFileLocation() const noexcept { return mImageFileLocation; }
    void setImageFileLocation(FileLocation location) noexcept { mImageFileLocation = location; }
    void setImageFilename(FileLocation location, const String& filename);
    bool hasImageFilename() const noexcept;
    const String& getBackgroundColor() const noexcept { return mBackgroundColor; }
    void setBackgroundColor(const String& color) { mBackgroundColor = color; }
    void setBackgroundColor(std::int32_t color) { mBackgroundColor = getColorHtmlFromInt(color); }
    bool hasBackgroundColor() const noexcept;

    std::int32_t getImageBrightness() const noexcept { return mImageBrightness; }
    void setImageBrightness(std::int32_t value) noexcept { mImageBrightness = value; }
    std::int32_t getImageContrast() const noexcept { return mImageContrast; }
    void setImageContrast(std::int32_t value) noexcept { mImageContrast = value; }
    std::int32_t getImageSaturation() const noexcept { return mImageSaturation; }
    void setImageSaturation(std::int32_t value) noexcept { mImageSaturation = value; }
    std::int32_t getImageBlur() const noexcept { return mImageBlur; }
    void setImageBlur(std::int32_t value) noexcept { mImageBlur = value; }
    /// True when brightness, contrast, saturation or blur is not 0.
    bool isBackgroundImageAdjusted() const noexcept;

    /// Pixels of a percentage of the picture's width or height (single precision, cut toward 0).
    std::int32_t xPercentToPixels(float percent) const noexcept;
    std::int32_t yPercentToPixels(float percent) const noexcept;
    /// Percent of the picture's height; infinite or NaN for a height of 0.
    float yPixelsToPercent(std::int32_t pixels) const noexcept;
    std::int32_t getYInPixels() const noexcept;
    /// At least 1.
    std::int32_t getTextSizeInPixels() const noexcept;
    /// The spacing in pixels; a percentage is of `base`, in whole-number arithmetic.
    std::int32_t getLineSpacingInPixels(std::int32_t base) const noexcept;
    std::int32_t getTextAreaHeightInPixels() const noexcept { return yPercentToPixels(mTextAreaHeight); }

    /// "#" and six upper-case hexadecimal digits of the low 24 bits.
    static String getColorHtmlFromInt(std::int32_t color);
    /// 0.1 0.1 0.8 0.8.
    static ImageRect createDefaultTextAreaRect() noexcept;
    /// All four values nearly equal to the default rectangle's; false for null.
    static bool isDefaultTextAreaRect(const ImageRect* rect) noexcept;
    /// |a - b| < 0.0005.
    static bool isNearlyEqual(float a, float b) noexcept;

private:
    float mX = 10;
    float mY = 10;
    MeasurementUnit mYUnit = MeasurementUnit::PERCENT;
    VerticalAlignment mVerticalAlignment = VerticalAlignment::NONE;
    float mTextWidth = 80;
    float mTextAreaHeight = 0;
    bool mHasTextArea = false;
    TextAlignment mTextAlignment = TextAlignment::CENTER;
    MeasurementUnit mLineSpacingUnit = MeasurementUnit::PERCENT;
    std::int32_t mLineSpacing = 0;
    std::int32_t mMaxLines = 0;
    String mTextColor{u"#FFFFFF"};
    std::int32_t mTextOpacity = 100;
    String mTextFontFamily;
    float mTextSize = 7;
    MeasurementUnit mTextSizeUnit = MeasurementUnit::PERCENT;
    bool mReduceTextSizeToFit = false;
    float mLetterSpacing = 0;
    bool mBold = false;
    bool mItalic = false;
    ShadowEffect mShadowEffect = ShadowEffect::GLOW;
    float mShadowSize = 0.15f;
    String mHighlightWordsColor{u"#FFC107"};
    std::int32_t mHighlightWordsOpacity = 100;
    WordColors mHighlightedWordColors;
    WordOpacities mHighlightedWordOpacities;
    bool mReferenceDisplayed = true;
    bool mReferenceBold = false;
    bool mReferenceItalic = false;
    std::int32_t mReferenceTextSize = 75;
    std::int32_t mImageWidth = 0;
    std::int32_t mImageHeight = 0;
    String mImageFilename;
    String mBackgroundColor;
    FileLocation mImageFileLocation = FileLocation::ASSETS;
    std::int32_t mImageBrightness = 0;
    std::int32_t mImageContrast = 0;
    std::int32_t mImageSaturation = 0;
    std::int32_t mImageBlur = 0;
};

} // namespace common
