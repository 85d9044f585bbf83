#pragma once

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/String.h"

namespace rizezivor {

/// The contents (home) menu of an app: the name of the file it is read from, its custom
/// title per language and the features of the whole menu. The menu's items and screens
/// join this class when the menu pages are built; until then the reader fills the title
/// and the features only.
class Contents {
public:
    static const common::String SHOW_TITLES;
    static const common::String SHOW_SUBTITLES;
    static const common::String SHOW_TEXT_SIZE_BUTTON;
    static const common::String TITLE_TYPE;
    static const common::String LAUNCH_ACTION;
    static const common::String NAVIGATION_TYPE;
    static const common::String CONTENTS_IMAGES_RESIZE;
    static const common::String CONTENTS_IMAGES_RESIZE_WIDTH;
    static constexpr int DEFAULT_CONTENTS_IMAGE_RESIZE_WIDTH = 400;

    /// An empty menu with the seven default features.
    Contents();

    /// The name of the contents file among the assets; "" when the app has none.
    const common::String& getFilename() const noexcept { return mFilename; }
    void setFilename(const common::String& filename) { mFilename = filename; }

    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    /// True when some title entry has a non-blank text.
    bool hasTitle() const { return mTitle.hasText(); }

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }

    /// True when some screen of the menu holds at least one item. The screens are not modelled
    /// here yet: whoever loads them records the answer with setHasScreenWithItems.
    bool hasScreenWithItems() const noexcept { return mHasScreenWithItems; }
    void setHasScreenWithItems(bool hasItems) noexcept { mHasScreenWithItems = hasItems; }

private:
    common::String mFilename = common::String(u"");
    common::Translations mTitle;
    common::Features mFeatures;
    bool mHasScreenWithItems = false;
};

} // namespace rizezivor
