#pragma once

#include "common/text/String.h"

namespace common {

/// One extra character button for typing: the text it stands for and the form shown on it.
class InputButton {
public:
    /// Parses a definition: "value|display" (both trimmed; the display form null when no
    /// second piece follows); any text without "|", or starting with it, is both value and
    /// display form as it stands. Null not allowed.
    explicit InputButton(const String& definition);

    const String& getStringValue() const { return mStringValue; }
    void setStringValue(const String& value) { mStringValue = value; }
    /// May be null.
    const String& getDisplayForm() const { return mDisplayForm; }
    void setDisplayForm(const String& form) { mDisplayForm = form; }

private:
    String mStringValue;
    String mDisplayForm;
};

} // namespace common
