#pragma once

#include "imprint/editor/CSSProperty.h"

#include "common/text/String.h"

namespace imprint {

/// What a panel reports to the editor: styles of the text, the block's body and the last tapped
/// word, and the background picture's filters. Implemented by the editor screen; the panels hold
/// it without owning it (the editor owns the panels). Main thread only.
class IMRFormatDelegate {
public:
    virtual ~IMRFormatDelegate() = default;

    virtual void setStyle(CSSProperty property, const common::String& value, TextSection section) = 0;
    virtual void setBodyStyle(CSSProperty property, const common::String& value) = 0;
    virtual void setWordStyle(CSSProperty property, const common::String& value) = 0;
    virtual void setLastTappedWordCase(bool toUpper) = 0;
    virtual void setImageBlur(float value) = 0;
    virtual void setImageBrightness(float value) = 0;
    virtual void setImageContrast(float value) = 0;
    virtual void setImageSaturation(float value) = 0;
    virtual void showColorDetails() = 0;
    /// The text block's current height in the page's pixels.
    virtual double getDivHeight() = 0;
};

}  // namespace imprint
