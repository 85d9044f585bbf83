#pragma once

#include "common/config/Translations.h"
#include "common/config/menuitem/NavigationMenuItemType.h"
#include "common/media/Images.h"
#include "common/text/String.h"

#include <optional>

namespace common {

/// One item of the drawer menu or the bottom navigation bar: what it does, its icon images
/// and its title, link and link id by language.
///
/// The item owns its translation sets and its image list; the getters hand out those objects
/// themselves. The type is none when the app definition named an unknown type.
class NavigationMenuItem {
public:
    using Type = std::optional<NavigationMenuItemType>;

    /// The image type of an item's icons.
    static const String IMAGE_TYPE;

    NavigationMenuItem();
    /// A new item with copies of the other's type, texts and images.
    NavigationMenuItem(const NavigationMenuItem& other);
    NavigationMenuItem& operator=(const NavigationMenuItem&) = delete;

    /// Back to a new item's state: type DEFAULT, no texts, an empty "menu-item" image list.
    void initialise();
    /// Takes the other's type, replaces the texts with copies of the other's and appends
    /// copies of its images (images already here stay). Nothing happens for null.
    void copyFrom(const NavigationMenuItem* other);

    const Type& getType() const noexcept { return mType; }
    void setType(Type type) noexcept { mType = type; }

    Images& getImages() noexcept { return mImages; }
    const Images& getImages() const noexcept { return mImages; }
    bool hasImage() const noexcept { return !mImages.isEmpty(); }

    Translations& getTitle() noexcept { return mTitle; }
    const Translations& getTitle() const noexcept { return mTitle; }
    Translations& getLink() noexcept { return mLink; }
    const Translations& getLink() const noexcept { return mLink; }
    Translations& getLinkId() noexcept { return mLinkId; }
    const Translations& getLinkId() const noexcept { return mLinkId; }

    /// The text for the language, resolved as getTranslation does; never null.
    String getTitle(const String& language) const { return getTranslation(mTitle, language); }
    String getLink(const String& language) const { return getTranslation(mLink, language); }
    String getLinkId(const String& language) const { return getTranslation(mLinkId, language); }

    /// Set the text of the default language, adding the entry when it is missing.
    void setTitle(const String& text) { mTitle.addOrModifyDefault(text); }
    void setLink(const String& text) { mLink.addOrModifyDefault(text); }
    void setLinkId(const String& text) { mLinkId.addOrModifyDefault(text); }

    /// The language's text; when that is blank the default entry's text; when that is blank
    /// too the first non-blank text of the set, or "" when there is none.
    static String getTranslation(const Translations& translations, const String& language);

private:
    void appendCopiesOfImages(const Images& other);

    Type mType = NavigationMenuItemType::DEFAULT;
    Images mImages;
    Translations mTitle;
    Translations mLink;
    Translations mLinkId;
};

} // namespace common
