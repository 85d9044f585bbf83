#pragma once

#include "imprint/config/IMRFont.h"
#include "imprint/editor/CSSProperty.h"
#include "imprint/panels/QVFontFormatDelegate.h"

#include <vector>

namespace imprint {

class IMRFormatDelegate;

/// The font list's logic: the configured fonts whose family exists (FontResolver's exact check,
/// as fontconfig would otherwise always substitute one), and the chosen row's family sent to
/// the text and reference.
class FontList {
public:
    explicit FontList(IMRFormatDelegate& delegate) : mDelegate(delegate) {}

    void setAvailableFonts(const std::vector<IMRFont>& fonts);
    const std::vector<IMRFont>& availableFonts() const { return mFonts; }
    void select(std::size_t row);
    static constexpr double kRowHeight = 61;

private:
    IMRFormatDelegate& mDelegate;
    std::vector<IMRFont> mFonts;
};

/// The font attributes panel's logic (the text) or the reference font panel's: bold and italic
/// toggles, the size slider (whole points), and for the text the letter spacing and the line
/// height that follows the size. The slider starts at 20 points for the text and 15 for the
/// reference, once: a later layout pass keeps the size the reader or the fitting set.
class FontAttributesPanel : public QVFontSizeDelegate {
public:
    enum class Target { text, reference };
    static constexpr float kMinimum = 5;

    FontAttributesPanel(IMRFormatDelegate& delegate, Target target) : mDelegate(delegate), mTarget(target) {}

    /// The alignment panel, which lets the line height follow the text's size; not owned.
    void setFontDelegate(QVFontFormatDelegate* fontDelegate) { mFontDelegate = fontDelegate; }
    void layoutPass();
    void boldButtonPressed();
    void italicsButtonPressed();
    void fontSizeValueChanged(float value);
    void letterSpacingValueChanged(float value);
    void changeFontSize(float size);

    bool bold() const { return mBold; }
    bool italic() const { return mItalic; }
    float sliderValue() const { return mSlider; }

    float getFontSize() const override { return mSlider; }
    float getFontSizeMaximum() const override { return mMaximum; }
    void setFontSizeMaximum(float maximum) override;
    float getFontSizeMinimum() const override { return kMinimum; }
    void setFontSize(float newSize) override;

private:
    TextSection section() const { return mTarget == Target::text ? TextSection::text : TextSection::reference; }

    IMRFormatDelegate& mDelegate;
    Target mTarget;
    QVFontFormatDelegate* mFontDelegate = nullptr;
    bool mInitialised = false;
    bool mBold = false;
    bool mItalic = false;
    float mSlider = 0;
    float mMaximum = 40;
};

}  // namespace imprint
