/*
 * Manages the contents menu: its items, the screens that show them, and the settings kept as named
 * feature texts. Items are shared between the main list and the screens, so adding or deleting one
 * has to touch both. The typed getters parse the feature text on each call and the setters write
 * it back, so the features remain the single source for these settings.
 */
#include "rizezivor/contents/Contents.h"

namespace rizezivor {

const common::String Contents::SHOW_TITLES(u"show-titles");
const common::String Contents::SHOW_SUBTITLES(u"show-subtitles");
const common::String Contents::SHOW_TEXT_SIZE_BUTTON(u"show-text-size-button");
const common::String Contents::TITLE_TYPE(u"title-type");
const common::String Contents::LAUNCH_ACTION(u"launch-action");
const common::String Contents::NAVIGATION_TYPE(u"navigation-type");
const common::String Contents::CONTENTS_IMAGES_RESIZE(u"contents-images-resize");
const common::String Contents::CONTENTS_IMAGES_RESIZE_WIDTH(u"contents-images-resize-width");

// TITLE_TYPE gets no default here; getTitleType() supplies NO_TITLE when it is missing.
Contents::Contents() {
    // The order is the order in which the file writer writes them.
    mFeatures.add(SHOW_TITLES, common::String(u"true"));
    mFeatures.add(SHOW_SUBTITLES, common::String(u"true"));
    mFeatures.add(SHOW_TEXT_SIZE_BUTTON, common::String(u"true"));
    mFeatures.add(CONTENTS_IMAGES_RESIZE, common::String(u"true"));
    mFeatures.add(CONTENTS_IMAGES_RESIZE_WIDTH, DEFAULT_CONTENTS_IMAGE_RESIZE_WIDTH);
    mFeatures.add(LAUNCH_ACTION, common::String(u"contents"));
    mFeatures.add(NAVIGATION_TYPE, common::String(u"up"));
}

bool Contents::hasScreenWithItems() const noexcept {
    for (const auto& screen : mScreens) {
        if (screen->hasItems()) return true;
    }
    return false;
}

// False empties every screen but keeps the screens themselves and the items in the main list. True
// does nothing when some screen already has an item.
void Contents::setHasScreenWithItems(bool hasItems) {
    if (!hasItems) {
        for (const auto& screen : mScreens) screen->getItems().clear();
    } else if (!hasScreenWithItems()) {
        // The same item goes into the main list and the new screen. The screen is numbered by
        // count: with two screens, both empty, a third is added as "3".
        auto item = mItems.add(mItems.getUniqueId());
        mScreens.add(common::String::number(mScreens.size() + 1))->getItems().add(item);
    }
}

void Contents::deleteItem(std::shared_ptr<ContentsItem> item) {
    // Taken by value: the item stays alive while the lists that may own it drop it.
    if (item == nullptr) return;
    // Each list drops at most its first equal item, and the main list comes last.
    for (const auto& screen : mScreens) {
        int index = screen->getItems().indexOfEqual(*item);
        if (index >= 0) screen->getItems().removeAt(index);
    }
    int index = mItems.indexOfEqual(*item);
    if (index >= 0) mItems.removeAt(index);
}

void Contents::addHomeScreenIfNotAlready() {
    if (hasScreen()) return;
    auto screen = std::make_shared<ContentsScreen>(common::String(u""));
    mScreens.add(screen);
    screen->getTitle().add(common::String(u"default"), common::String(u"Home"));
}

std::shared_ptr<ContentsScreen> Contents::getFirstScreen() const {
    return mScreens.isEmpty() ? nullptr : mScreens.get(0);
}

// Unlike the launch action and navigation type, which can come back empty, this always gives a
// value: text that is not recognised ends as NO_TITLE.
ContentsTitleType Contents::getTitleType() const {
    return ContentsTitleType::fromString(mFeatures.getValueOrDefault(TITLE_TYPE, common::String::null()))
        .value_or(ContentsTitleType::NO_TITLE);
}

void Contents::setTitleType(ContentsTitleType type) { mFeatures.setValue(TITLE_TYPE, type.getText()); }

std::optional<ContentsLaunchAction> Contents::getLaunchAction() const {
    return ContentsLaunchAction::fromString(mFeatures.getValueOrDefault(LAUNCH_ACTION, common::String::null()));
}

void Contents::setLaunchAction(ContentsLaunchAction action) { mFeatures.setValue(LAUNCH_ACTION, action.getText()); }

std::optional<ContentsNavigationType> Contents::getNavigationType() const {
    return ContentsNavigationType::fromString(mFeatures.getValueOrDefault(NAVIGATION_TYPE, common::String::null()));
}

void Contents::setNavigationType(ContentsNavigationType type) { mFeatures.setValue(NAVIGATION_TYPE, type.getText()); }

// The title type alone picks the source: app names, the menu's own title or the screen's title.
// Only SCREEN_TITLE uses the screen, and a null screen then gives null text, whereas NO_TITLE
// gives empty text.
common::String Contents::getContentsScreenTitle(const ContentsScreen* screen, const common::String& language,
                                                const common::Translations& appNames) const {
    // A null language becomes an empty code, so the lookups below never receive null.
    const common::String code = language.isNull() ? common::String(u"") : language;
    const ContentsTitleType type = getTitleType();
    if (type == ContentsTitleType::APP_NAME) return appNames.getStringForLanguageOrDefaultOrFirst(code);
    if (type == ContentsTitleType::CUSTOM_TITLE) return mTitle.getStringForLanguageOrDefaultOrFirst(code);
    if (type == ContentsTitleType::SCREEN_TITLE) {
        return screen ? screen->getTitle().getStringForLanguageOrDefaultOrFirst(code) : common::String::null();
    }
    return common::String(u"");
}

// Assigning a new menu resets every member, including those added later, in one place.
void Contents::clear() { *this = Contents(); }

} // namespace rizezivor
