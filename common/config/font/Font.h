#pragma once

#include "common/config/style/BaseStyle.h"
#include "common/text/String.h"

namespace common {

/// One font file of a publication: its family, the file's path (plain and protected), the
/// format hint of its CSS font face, its name and display name, and CSS declarations (weight,
/// style, direction and the app definition's own "font-language" and "font-features").
class Font : public BaseStyle {
public:
    static const String NORMAL_WEIGHT;
    static const String BOLD_WEIGHT;
    static const String NORMAL_STYLE;
    static const String ITALIC_STYLE;

    explicit Font(const String& family) : mFamily(family) {}
    /// A copy of the declarations, default flag, family, file names, format and name. The
    /// display name is derived again from the name on first request.
    Font(const Font& other);
    Font& operator=(const Font& other) = delete;

    const String& getFamily() const noexcept { return mFamily; }
    void setFamily(const String& family) { mFamily = family; }

    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    bool hasName() const;

    /// The stored display name when it is not blank; else the name without "Bold", "Italic"
    /// and "Regular", cut before a "(" that is not its first character, trimmed, and stored.
    const String& getDisplayName();
    void setDisplayName(const String& displayName) { mDisplayName = displayName; }
    /// The stored display name is not blank (nothing is derived).
    bool hasDisplayName() const;

    const String& getFilename() const noexcept { return mFilename; }
    /// The protected copy's path when the flag is set, else the plain path; no fallback.
    const String& getFilename(bool obfuscated) const noexcept { return obfuscated ? mObfFilename : mFilename; }
    bool hasFilename() const;
    /// Stores the path with its folder separators normalised as the plain path.
    void setFilename(const String& filename);
    /// Stores the path unchanged, as the protected copy's path when the flag is set.
    void setFilename(const String& filename, bool obfuscated);

    const String& getFormat() const noexcept { return mFormat; }
    bool hasFormat() const;
    void setFormat(const String& format) { mFormat = format; }
    /// "truetype", "woff" or "woff2" for the extensions ttf, woff and woff2 (any case); the
    /// empty text for any other extension, none, or a blank path.
    static String getFormatFromFilename(const String& filename);

    /// "font-weight" is exactly "bold" (a numeric weight is not bold).
    bool isBold() const;
    /// "font-style" is exactly "italic".
    bool isItalic() const;
    bool isBoldItalic() const { return isBold() && isItalic(); }
    /// "direction" is exactly "rtl".
    bool isRtl() const;

    /// The "font-language" value; the empty text when absent or blank.
    String getLanguage() const;
    bool hasLanguage() const;
    /// The "font-features" value, space-separated tag=value pairs; the empty text when absent or blank.
    String getFeatures() const;
    bool hasGraphiteFeatures() const;
    /// The features as the value of a CSS "font-feature-settings" declaration:
    /// "liga" 0, "smcp" 1 (each tag padded with spaces to four characters).
    String getFeaturesInCssFormat() const;

    /// Families ignoring case, then regular before bold, then upright before italic.
    int compareTo(const Font& other) const;

private:
    String nonBlankProperty(const String& property) const;

    String mFamily;
    String mFilename;
    String mFormat;
    String mName;
    String mDisplayName;
    String mObfFilename;
};

} // namespace common
