#pragma once

#include "common/config/font/Fonts.h"
#include "common/text/String.h"

namespace common {

/// One font family as offered to whoever chooses the fonts of a publication: its family
/// name, the name shown for it, the scripts it covers and its faces.
class FontGroup {
public:
    /// Family name and display name both the given name; no fonts, no scripts.
    explicit FontGroup(const String& familyName) : mFamilyName(familyName), mDisplayName(familyName) {}
    /// Names copied, fonts deep-copied (with a fresh font handling), scripts copied.
    FontGroup(const FontGroup& other) = default;
    FontGroup& operator=(const FontGroup& other) = delete;

    const String& getFamilyName() const noexcept { return mFamilyName; }
    const String& getDisplayName() const noexcept { return mDisplayName; }
    void setDisplayName(const String& displayName) { mDisplayName = displayName; }
    /// The group's own lists; callers change them in place.
    Fonts& getFonts() noexcept { return mFonts; }
    const Fonts& getFonts() const noexcept { return mFonts; }
    StringList& getScripts() noexcept { return mScripts; }
    const StringList& getScripts() const noexcept { return mScripts; }

    /// The display name cut before a "(" that is not its first character, then trimmed.
    String getDisplayNameForFont() const;

private:
    String mFamilyName;
    String mDisplayName;
    StringList mScripts;
    Fonts mFonts;
};

} // namespace common
