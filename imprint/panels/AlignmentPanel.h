#pragma once

#include "imprint/panels/QVFontFormatDelegate.h"
#include "imprint/panels/SelectableGroup.h"

#include <cstdint>

namespace imprint {

class IMRFormatDelegate;

/// The alignment panel's logic: line alignment, line spacing and the text block's width, and
/// the block's geometry (width, left offset from the centred place, top margin), always kept
/// inside the picture. The thin view shows its values and forwards its controls here.
///
/// Its controls are given their start values once, on the first layout pass: a later pass (a
/// window resized, a panel brought forward) leaves the block where the reader put it, so the
/// page and these values never part.
class AlignmentPanel : public QVFontFormatDelegate {
public:
    static constexpr int kLeftTag = 100, kCentreTag = 101, kRightTag = 102;

    /// The editor: receives every change; not owned.
    explicit AlignmentPanel(IMRFormatDelegate& delegate);

    /// The picture's width in the page's pixels: the block's width becomes 75 % of it.
    void setImageWidth(double width);
    double imageWidth() const { return mImageWidth; }
    /// Called on every layout pass of the view; the start values are set on the first only.
    void layoutPass();

    void handleJustificationButtonTap(int tag);
    void lineSpacingValueChanged(double value);
    void textWidthValueChanged(double value);

    // What the view shows.
    std::int64_t lineHeight() const { return mLineHeight; }
    double lineSpacingSliderValue() const { return mLineSpacingSlider; }
    double textWidthSliderValue() const { return mTextWidthSlider; }
    double textWidthSliderMinimum() const { return 100; }
    double textWidthSliderMaximum() const { return mImageWidth; }
    const SelectableGroup& buttons() const { return mButtons; }

    void setLineHeightFromFontSize(std::int64_t fontSize) override;
    std::int64_t getDivLeftMargin() const override { return mDivLeftMargin; }
    void setDivLeftMargin(std::int64_t newMargin) override;
    std::int64_t getDivTopMargin() const override { return mDivTopMargin; }
    void setDivTopMargin(std::int64_t newMargin) override;
    void setDivTopMarginCenter() override;
    std::int64_t getDivWidth() const override { return mDivWidth; }
    void setDivWidth(std::int64_t newWidth) override;

private:
    std::int64_t wholeImageWidth() const { return static_cast<std::int64_t>(mImageWidth); }
    std::int64_t half() const { return (wholeImageWidth() - mDivWidth) / 2; }
    void setAdjustedLeftMargin();

    IMRFormatDelegate& mDelegate;
    SelectableGroup mButtons;
    bool mInitialised = false;
    std::int64_t mLineHeight = 30;
    double mImageWidth = 320;
    std::int64_t mDivWidth = 320;
    std::int64_t mDivLeftMargin = 0;
    std::int64_t mDivTopMargin = 0;
    double mLineSpacingSlider = 30;
    double mTextWidthSlider = 240;
};

}  // namespace imprint
