#include "common/config/menuitem/NavigationMenuItem.h"

#include "common/text/StringUtils.h"

#include <memory>

namespace common {

const String NavigationMenuItem::IMAGE_TYPE{u"menu-item"};

NavigationMenuItem::NavigationMenuItem() { initialise(); }

NavigationMenuItem::NavigationMenuItem(const NavigationMenuItem& other) {
    initialise();
    copyFrom(&other);
}

void NavigationMenuItem::initialise() {
    mType = NavigationMenuItemType::DEFAULT;
    mImages = Images(IMAGE_TYPE);
    mTitle.clear();
    mLink.clear();
    mLinkId.clear();
}

void NavigationMenuItem::copyFrom(const NavigationMenuItem* other) {
    // Copying an item onto itself would only duplicate its images.
    if (other == nullptr || other == this) return;
    mType = other->mType;
    mTitle.copyFrom(&other->mTitle);
    mLink.copyFrom(&other->mLink);
    mLinkId.copyFrom(&other->mLinkId);
    appendCopiesOfImages(other->mImages);
}

// The image list's type is fixed when the list is made, so a list of the other's type is
// built from this item's images and copies of the other's, and takes the place of the old one.
void NavigationMenuItem::appendCopiesOfImages(const Images& other) {
    Images images(other.getType());
    for (const auto& image : mImages) images.add(image);
    for (const auto& image : other) images.add(std::make_shared<Image>(*image));
    mImages = std::move(images);
}

String NavigationMenuItem::getTranslation(const Translations& translations, const String& language) {
    String text = translations.getString(language);
    if (StringUtils::isNotBlank(text)) return text;
    text = translations.getString(Translations::DEFAULT());
    if (StringUtils::isNotBlank(text)) return text;
    return translations.getFirstText();
}

} // namespace common
