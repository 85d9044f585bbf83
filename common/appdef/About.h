#pragma once

#include "common/text/String.h"

namespace common {

/// The about box of an app definition: whether the app shows one, the assets file that
/// holds its HTML text (plain and obfuscated name), and the text itself.
class About {
public:
    About();

    /// Never null: an absent text is kept as the empty text.
    const String& getText() const { return mText; }
    void setText(const String& text);

    const String& getFilename() const { return mFilename; }
    const String& getFilename(bool obfuscated) const { return obfuscated ? mObfFilename : mFilename; }
    void setFilename(const String& filename) { mFilename = filename; }
    void setFilename(const String& filename, bool obfuscated);

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

private:
    String mText{u""};
    bool mEnabled = false;
    String mFilename;
    String mObfFilename;
};

} // namespace common
