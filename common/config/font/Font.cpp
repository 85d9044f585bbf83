#include "common/config/font/Font.h"

#include "common/config/PropertyName.h"
#include "common/text/StringUtils.h"

namespace common {

const String Font::NORMAL_WEIGHT{u"normal"};
const String Font::BOLD_WEIGHT{u"bold"};
const String Font::NORMAL_STYLE{u"normal"};
const String Font::ITALIC_STYLE{u"italic"};

namespace {

String padWithTrailingSpaces(const String& text, int length) {
    String padded = StringUtils::nullToEmpty(text);
    while (padded.length() < length) padded.append(u' ');
    return padded;
}

} // namespace

Font::Font(const Font& other)
    : BaseStyle(other),
      mFamily(other.mFamily),
      mFilename(other.mFilename),
      mFormat(other.mFormat),
      mName(other.mName),
      mObfFilename(other.getFilename(true)) {}

bool Font::hasName() const { return StringUtils::isNotBlank(mName); }

const String& Font::getDisplayName() {
    if (StringUtils::isNotBlank(mDisplayName)) return mDisplayName;
    String name = StringUtils::nullToEmpty(mName);
    name = name.replace(u"Bold", u"").replace(u"Italic", u"").replace(u"Regular", u"");
    const int bracket = name.indexOf(u'(');
    if (bracket > 0) name = name.substring(0, bracket);
    mDisplayName = name.trim();
    return mDisplayName;
}

bool Font::hasDisplayName() const { return StringUtils::isNotBlank(mDisplayName); }

bool Font::hasFilename() const { return StringUtils::isNotBlank(mFilename); }

void Font::setFilename(const String& filename) { mFilename = StringUtils::normalizePath(filename); }

void Font::setFilename(const String& filename, bool obfuscated) {
    if (obfuscated) {
        mObfFilename = filename;
    } else {
        mFilename = filename;
    }
}

bool Font::hasFormat() const { return StringUtils::isNotBlank(mFormat); }

String Font::getFormatFromFilename(const String& filename) {
    if (StringUtils::isBlank(filename)) return String(u"");
    const String extension = StringUtils::getFilenameExt(filename);
    if (extension.equalsIgnoreCase(String(u"ttf"))) return String(u"truetype");
    if (extension.equalsIgnoreCase(String(u"woff"))) return String(u"woff");
    if (extension.equalsIgnoreCase(String(u"woff2"))) return String(u"woff2");
    return String(u"");
}

bool Font::isBold() const { return getPropertyValue(PropertyName::FONT_WEIGHT) == BOLD_WEIGHT; }

bool Font::isItalic() const { return getPropertyValue(PropertyName::FONT_STYLE) == ITALIC_STYLE; }

bool Font::isRtl() const { return getPropertyValue(PropertyName::DIRECTION) == u"rtl"; }

String Font::nonBlankProperty(const String& property) const {
    String value = getPropertyValue(property);
    return StringUtils::isBlank(value) ? String(u"") : value;
}

String Font::getLanguage() const { return nonBlankProperty(PropertyName::FONT_LANGUAGE); }

bool Font::hasLanguage() const { return StringUtils::isNotBlank(getLanguage()); }

String Font::getFeatures() const { return nonBlankProperty(PropertyName::FONT_FEATURES); }

bool Font::hasGraphiteFeatures() const { return StringUtils::isNotBlank(getFeatures()); }

String Font::getFeaturesInCssFormat() const {
    const String features = getFeatures();
    String css(u"");
    if (StringUtils::isBlank(features)) return css;
    for (const String& piece : StringUtils::split(features, u' ')) {
        const StringList parts = StringUtils::split(piece.trim(), u'=');
        if (parts.size() != 2) continue;
        if (!css.isEmpty()) css.append(u", ");
        css.append(u'"').append(padWithTrailingSpaces(parts[0], 4)).append(u"\" ").append(parts[1]);
    }
    return css;
}

int Font::compareTo(const Font& other) const {
    // A font without a family is a caller error; it sorts as the empty family rather than
    // breaking a sort half-way.
    const int byFamily = StringUtils::nullToEmpty(mFamily).compareToIgnoreCase(StringUtils::nullToEmpty(other.mFamily));
    if (byFamily != 0) return byFamily;
    if (isBold() != other.isBold()) return isBold() ? 1 : -1;
    if (isItalic() != other.isItalic()) return isItalic() ? 1 : -1;
    return 0;
}

} // namespace common
