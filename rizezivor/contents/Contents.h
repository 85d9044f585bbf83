#pragma once

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/contents/ContentsItems.h"
#include "rizezivor/contents/ContentsLaunchAction.h"
#include "rizezivor/contents/ContentsNavigationType.h"
#include "rizezivor/contents/ContentsScreens.h"
#include "rizezivor/contents/ContentsTitleType.h"

#include <optional>

namespace rizezivor {

/// The contents (home) menu of an app: the master list of its items, its screens (the first is
/// the start screen), the name of the file it is read from, its custom title per language and
/// the features of the whole menu.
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

    /// Back to a new menu: no file name, no title, no screens or items, the default features.
    /// The object stays, so that whoever holds it sees the emptied menu.
    void clear();

    /// The name of the contents file among the assets; "" when the app has none.
    const common::String& getFilename() const noexcept { return mFilename; }
    void setFilename(const common::String& filename) { mFilename = filename; }

    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    /// True when some title entry has a non-blank text.
    bool hasTitle() const { return mTitle.hasText(); }

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }

    /// The master list: every top-level item of the menu.
    ContentsItems& getItems() noexcept { return mItems; }
    const ContentsItems& getItems() const noexcept { return mItems; }
    /// The screens in menu order; their item lists share the master list's items.
    ContentsScreens& getScreens() noexcept { return mScreens; }
    const ContentsScreens& getScreens() const noexcept { return mScreens; }

    bool hasScreen() const noexcept { return !mScreens.isEmpty(); }
    /// True when that very object is in the master list.
    bool hasItem(const ContentsItem* item) const noexcept { return item && mItems.indexOf(item) >= 0; }
    /// The first top-level item with the id (case ignored); null when none.
    std::shared_ptr<ContentsItem> getItemFromId(const common::String& id) const { return mItems.getFromId(id); }
    /// True when the screen object stands first in the list.
    bool isFirstScreen(const ContentsScreen* screen) const noexcept {
        return screen && !mScreens.isEmpty() && mScreens.get(0).get() == screen;
    }
    /// Without screens: adds screen "1" titled "Home" for the default language.
    void addHomeScreenIfNotAlready();
    /// The start screen (the first of the list); null when there is none.
    std::shared_ptr<ContentsScreen> getFirstScreen() const;
    /// The feature "title-type" read as its constant; NO_TITLE when it is missing, empty or
    /// not one of the texts (exact case).
    ContentsTitleType getTitleType() const;
    void setTitleType(ContentsTitleType type);
    /// The feature "launch-action" read as its constant; none when missing or unknown.
    std::optional<ContentsLaunchAction> getLaunchAction() const;
    void setLaunchAction(ContentsLaunchAction action);
    /// The feature "navigation-type" read as its constant; none when missing or unknown.
    std::optional<ContentsNavigationType> getNavigationType() const;
    void setNavigationType(ContentsNavigationType type);

    /// The title shown for a screen, chosen by the title type: the app name, the menu's own
    /// title, the screen's title or "" (NO_TITLE); each in the given language, else its default
    /// or first entry. Null for SCREEN_TITLE without a screen.
    common::String getContentsScreenTitle(const ContentsScreen* screen, const common::String& language,
                                          const common::Translations& appNames) const;

    /// True when some screen of the menu holds at least one item.
    bool hasScreenWithItems() const noexcept;
    /// A shortcut for callers that only need the answer above: true puts a new item on a new
    /// screen when no screen has items; false empties every screen's item list.
    void setHasScreenWithItems(bool hasItems);
    /// Removes the first item equal to the given one from every screen, then from the master
    /// list; nothing for null. Sub-items are not touched.
    void deleteItem(std::shared_ptr<ContentsItem> item);

private:
    common::String mFilename = common::String(u"");
    common::Translations mTitle;
    common::Features mFeatures;
    ContentsItems mItems;
    ContentsScreens mScreens;
};

} // namespace rizezivor
