#pragma once

#include "common/appdef/IconTextLayout.h"
#include "common/config/Translations.h"
#include "common/media/Images.h"
#include "common/text/String.h"
#include "rizezivor/config/TabContentType.h"
#include "rizezivor/config/TabStyle.h"

#include <optional>

namespace rizezivor {

/// One tab of the reading screen's tab bar: the id that books and the assistant refer to,
/// its name per language, its images, what it shows and how icon and text are arranged.
/// The content type is set at run time by whoever builds a book's tab list.
class TabType {
public:
    /// The image type of tab pictures.
    static const common::String IMAGE_TYPE;

    explicit TabType(const common::String& id);
    /// A deep copy (names and images included), for tab lists that mark their tabs without
    /// changing the configuration's own tab types.
    TabType(const TabType& other);
    TabType& operator=(const TabType&) = delete;

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    bool hasId() const noexcept;

    common::Translations& getName() noexcept { return mName; }
    const common::Translations& getName() const noexcept { return mName; }
    /// The name for the language, else the "default" name, else the first non-blank name.
    common::String getName(const common::String& languageCode) const;
    /// The text of the language when not blank, else of the "default" entry when not blank,
    /// else the first non-blank text; empty when there is none.
    static common::String getTranslation(const common::Translations& translations, const common::String& languageCode);

    common::Images& getImages() noexcept { return mImages; }
    const common::Images& getImages() const noexcept { return mImages; }
    bool hasImage() const noexcept { return !mImages.isEmpty(); }

    TabStyle getStyle() const noexcept { return mStyle; }
    void setStyle(TabStyle style) noexcept { mStyle = style; }
    common::IconTextLayout getLayout() const noexcept { return mLayout; }
    void setLayout(common::IconTextLayout layout) noexcept { mLayout = layout; }
    const std::optional<TabContentType>& getContentType() const noexcept { return mContentType; }
    void setContentType(const std::optional<TabContentType>& contentType) noexcept { mContentType = contentType; }

private:
    common::String mId;
    common::Translations mName;
    common::Images mImages;
    TabStyle mStyle = TabStyle::IMAGE;
    common::IconTextLayout mLayout = common::IconTextLayout::INLINE;
    std::optional<TabContentType> mContentType;
};

} // namespace rizezivor
