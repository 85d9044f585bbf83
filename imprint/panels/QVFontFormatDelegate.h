#pragma once

#include <cstdint>

namespace imprint {

/// The text block's geometry, kept by the alignment panel: the editor moves the block through
/// it and the font attributes panel has the line height follow the font size.
class QVFontFormatDelegate {
public:
    virtual ~QVFontFormatDelegate() = default;

    virtual void setLineHeightFromFontSize(std::int64_t fontSize) = 0;
    virtual std::int64_t getDivLeftMargin() const = 0;
    virtual void setDivLeftMargin(std::int64_t newMargin) = 0;
    virtual std::int64_t getDivTopMargin() const = 0;
    virtual void setDivTopMargin(std::int64_t newMargin) = 0;
    virtual void setDivTopMarginCenter() = 0;
    virtual std::int64_t getDivWidth() const = 0;
    virtual void setDivWidth(std::int64_t newWidth) = 0;
};

/// A text size control: the font attributes and reference panels.
class QVFontSizeDelegate {
public:
    virtual ~QVFontSizeDelegate() = default;

    virtual float getFontSize() const = 0;
    virtual float getFontSizeMaximum() const = 0;
    virtual void setFontSizeMaximum(float maximum) = 0;
    virtual float getFontSizeMinimum() const = 0;
    virtual void setFontSize(float newSize) = 0;
};

/// The colour panel, told when the reader chose a colour in the picker.
class QVColorFormatDelegate {
public:
    virtual ~QVColorFormatDelegate() = default;
    virtual void customColorWasSelected() = 0;
};

}  // namespace imprint
