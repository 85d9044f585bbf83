/*
 * Builds, copies and names a single tab, with one shared fallback rule for texts in several
 * languages.
 */
#include "rizezivor/config/TabType.h"

#include "common/text/StringUtils.h"

#include <memory>

namespace rizezivor {

using common::String;
using common::StringUtils;

const String TabType::IMAGE_TYPE{u"tab"};

TabType::TabType(const String& id) : mImages(IMAGE_TYPE) { setId(id); }

// The image list starts empty with the same type and is then filled with new Image objects, so
// editing a copy's image leaves the source alone. The content type is copied too.
TabType::TabType(const TabType& other)
    : mId(other.mId), mName(other.mName), mImages(other.mImages.getType()), mStyle(other.mStyle),
      mLayout(other.mLayout), mContentType(other.mContentType) {
    for (const auto& image : other.mImages) mImages.add(std::make_shared<common::Image>(*image));
}

bool TabType::hasId() const noexcept { return StringUtils::isNotBlank(mId); }

String TabType::getName(const String& languageCode) const { return getTranslation(mName, languageCode); }

String TabType::getTranslation(const common::Translations& translations, const String& languageCode) {
    // Blank entries count as missing, so a whitespace-only translation still falls through to the
    // default.
    String text = translations.getString(languageCode);
    if (StringUtils::isNotBlank(text)) return text;
    text = translations.getString(common::Translations::DEFAULT());
    if (StringUtils::isNotBlank(text)) return text;
    return translations.getFirstText();
}

} // namespace rizezivor
