#include "drawer/SlideMenuTableDataSource.h"

#include "accounts/UserAccount.h"
#include "books/BookManager.h"
#include "container/ContainerAppSupport.h"
#include "contents/Contents.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "drawer/SlideMenuDelegate.h"
#include "drawer/SlideMenuSeparatorTableViewCell.h"
#include "drawer/SlideMenuTableViewCell.h"
#include "drawer/SlideMenuTitleTableViewCell.h"
#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "common/appdef/About.h"
#include "common/features/CommonFeatureName.h"
#include "common/config/CommonStringId.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/features/Features.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/writingsystem/WritingSystem.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/Image.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/YouVersionConfig.h"

#include <cmath>
#include <filesystem>

namespace app {

namespace {

constexpr double kDrawerPictureWidth = 250;
constexpr double kHeaderHeightWithoutPicture = 141;
constexpr double kSeparatorHeight = 10;
constexpr double kItemHeight = 50;

/// The file name of an app-definition item's icon: its 24 by 24 picture, else its biggest.
common::String menuItemImage(const common::NavigationMenuItem& item) {
    if (!item.hasImage()) return u"";
    auto image = item.getImages().getMatchingImage(24, 24);
    if (!image) image = item.getImages().getBiggest();
    if (!image || image->getFilename().isNull()) return u"";
    return image->getFilename();
}

}  // namespace

SlideMenuTableDataSource::SlideMenuTableDataSource() { mEntryStringIDs.emplace_back(); }
SlideMenuTableDataSource::~SlideMenuTableDataSource() = default;

// ---- Facts ----

std::shared_ptr<common::WritingSystem> SlideMenuTableDataSource::getCurrentInterfaceLanguage(const Vedodurod& context) {
    return context.getConfig().getCurrentInterfaceLanguage();
}

bool SlideMenuTableDataSource::hasDownloadableAudioFiles(const Vedodurod& context) {
    return context.getConfig().hasTrait(common::AppConfig::TRAIT_DOWNLOADABLE_AUDIO);
}

bool SlideMenuTableDataSource::isLanguageAndLayoutItemDisplayedInSlideMenu(const Vedodurod& context) {
    if (!context.getConfig().hasFeature(rizezivor::RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_NAV_DRAWER_MENU)) {
        return false;
    }
    return context.getLibrary()->getYouVersionConfig().isAddBiblesInAppEnabled() ||
           context.getBookManager().getBookCollections().size() > 1;
}

bool SlideMenuTableDataSource::isOnboardingMenuItemDisplayed(const Vedodurod& context) {
    const auto& library = *context.getLibrary();
    if (!library.hasOnboardingScreen()) return false;
    const common::Features& features = library.getOnboardingScreens().getFeatures();
    const common::String& name = common::CommonFeatureName::ONBOARDING_SHOW_IN_NAVIGATION_DRAWER;
    return !features.featureExists(name) || features.hasFeature(name);
}

SlideMenuTableDataSource::Facts SlideMenuTableDataSource::currentFacts() {
    Facts facts;
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return facts;
    const rizezivor::Config& config = context->getConfig();
    const auto& library = context->getLibrary();
    using Common = common::CommonFeatureName;
    using Scripture = rizezivor::RizezivorFeatureName;
    facts.hasUserAccount = UserAccount::sharedInstance().hasUserAccount();
    facts.hasContentsScreen = Contents::sharedInstance()->hasContentsScreen();
    facts.search = config.hasFeature(Common::SEARCH);
    facts.languageAndLayout = isLanguageAndLayoutItemDisplayedInSlideMenu(*context);
    facts.scripture = config.isQelmo();
    facts.history = config.hasFeature(Scripture::HISTORY);
    facts.hasVerses = library->hasVerses();
    facts.bookmarks = config.hasFeature(Scripture::ANNOTATION_BOOKMARKS);
    facts.notes = config.hasFeature(Scripture::ANNOTATION_NOTES);
    facts.highlights = config.hasFeature(Scripture::ANNOTATION_HIGHLIGHTS);
    facts.shareAppLink = config.hasFeature(Common::SHARE_APPLE_APP_LINK);
    facts.shareAppIdExists = config.getFeatures().featureExists(Common::SHARE_APPLE_ID);
    facts.audioDownloadManager = config.hasFeature(Common::AUDIO_DOWNLOAD_MANAGER);
    facts.downloadableAudio = hasDownloadableAudioFiles(*context);
    facts.hasPlan = library->hasPlan();
    facts.onboarding = isOnboardingMenuItemDisplayed(*context);
    facts.userPreferenceSettings = library->hasUserPreferenceSettings();
    facts.textSizeButton = context->showTextSizeButton();
    facts.containerApp = ContainerAppSupport::sharedInstance().isContainerApp();
    facts.aboutText = !library->getAbout().getText().isEmpty();
    if (facts.shareAppIdExists) facts.appId = config.getFeatures().getValue(Common::SHARE_APPLE_ID);
    if (auto language = getCurrentInterfaceLanguage(*context); language && !language->getCode().isNull()) {
        facts.languageCode = language->getCode();
    }
    facts.resetCaption = context->getString(common::CommonStringId::MENU_RESET_CONTENTS);
    facts.menuItems = config.getMenuItems().items();
    return facts;
}

// ---- Building ----

void SlideMenuTableDataSource::SectionRows::add(const common::String& caption, const common::String& image,
                                                const common::String& segue, std::int64_t menuIndex) {
    strings.push_back(caption);
    images.push_back(image);
    segues.push_back(segue);
    menuIndexes.push_back(menuIndex);
}

int SlideMenuTableDataSource::SectionRows::close() {
    // The separator row has a function name and nothing else.
    segues.push_back(u"");
    return static_cast<int>(strings.size());
}

void SlideMenuTableDataSource::buildSourceArrays() { buildSourceArrays(currentFacts()); }

void SlideMenuTableDataSource::buildSourceArrays(const Facts& facts) {
    mNumberOfSections = 0;
    mRowsInSection.clear();
    mEntryStringIDs.clear();
    mEntryImageIDs.clear();
    mItemSelectedStrings.clear();
    mMenuItemIndexes.clear();
    // The account section holds the header when it has the account row; alone it is not shown.
    if (const int count = userSectionCount(facts); count > 1) appendSection(mUser, count);
    if (const int count = searchFeatureSectionCount(facts); count > 0) appendSection(mSearch, count);
    if (const int count = annotationFeatureCount(facts); count > 0) appendSection(mAnnotation, count);
    if (const int count = shareFeaturesCount(facts); count > 0) appendSection(mShare, count);
    if (const int count = miscFeaturesCount(facts); count > 0) appendSection(mMisc, count);
    if (const int count = userMenuFeaturesCount(facts); count > 0) appendSection(mUserMenu, count);
}

void SlideMenuTableDataSource::appendSection(const SectionRows& rows, int count) {
    mRowsInSection.push_back(count + 1);
    mEntryStringIDs.push_back(rows.strings);
    mEntryImageIDs.push_back(rows.images);
    mItemSelectedStrings.push_back(rows.segues);
    mMenuItemIndexes.push_back(rows.menuIndexes);
    ++mNumberOfSections;
}

int SlideMenuTableDataSource::userSectionCount(const Facts& facts) {
    mUser = SectionRows{};
    mUser.add(u"", u"", u"");
    if (facts.hasUserAccount) mUser.add(common::CommonStringId::ACCOUNT_PAGE_TITLE, u"ic_person", Constants::UserAccountsSegue);
    return mUser.close();
}

int SlideMenuTableDataSource::searchFeatureSectionCount(const Facts& facts) {
    mSearch = SectionRows{};
    if (!facts.hasUserAccount) mSearch.add(u"", u"", u"");
    if (facts.hasContentsScreen) mSearch.add(rizezivor::RizezivorStringId::MENU_CONTENTS, u"ic_action_home", Constants::DisplayContents);
    if (facts.search) mSearch.add(common::CommonStringId::MENU_SEARCH, u"ic_search", Constants::SearchRequest);
    if (facts.languageAndLayout) mSearch.add(rizezivor::RizezivorStringId::MENU_LAYOUT, u"ic_menu_book", Constants::LayoutSegue);
    if (facts.scripture && facts.history) {
        mSearch.add(rizezivor::RizezivorStringId::MENU_HISTORY, u"ic_history", Constants::HistorySegue);
    }
    return mSearch.close();
}

int SlideMenuTableDataSource::annotationFeatureCount(const Facts& facts) {
    mAnnotation = SectionRows{};
    if (facts.scripture && facts.hasVerses) {
        using Id = rizezivor::RizezivorStringId;
        if (facts.bookmarks) mAnnotation.add(Id::ANNOTATION_BOOKMARKS, u"ic_action_bookmark", Constants::BookmarkListSegue);
        if (facts.notes) mAnnotation.add(Id::ANNOTATION_NOTES, u"ic_note_add", Constants::NoteListSegue);
        if (facts.highlights) mAnnotation.add(Id::ANNOTATION_HIGHLIGHTS, u"ic_highlight", Constants::HighlightListSegue);
    }
    return mAnnotation.close();
}

int SlideMenuTableDataSource::shareFeaturesCount(const Facts& facts) {
    mShare = SectionRows{};
    using Id = common::CommonStringId;
    if (facts.shareAppLink && facts.shareAppIdExists) mShare.add(Id::MENU_SHARE_APP, u"ic_share", Constants::ShareAppRequest);
    if (facts.audioDownloadManager && facts.downloadableAudio) {
        mShare.add(Id::MENU_DOWNLOADS, u"ic_download", Constants::DownloadsSegue);
    }
    if (facts.hasPlan) mShare.add(rizezivor::RizezivorStringId::MENU_PLANS, u"ic_plan", Constants::PlanSegue);
    if (facts.onboarding) mShare.add(Id::MENU_ONBOARDING, u"ic_tour", Constants::OnboardingSegue);
    return mShare.close();
}

int SlideMenuTableDataSource::miscFeaturesCount(const Facts& facts) {
    mMisc = SectionRows{};
    using Id = common::CommonStringId;
    if (facts.userPreferenceSettings) mMisc.add(Id::MENU_SETTINGS, u"ic_action_settings", Constants::SettingsSeque);
    if (facts.textSizeButton) mMisc.add(Id::MENU_TEXT_APPEARANCE, u"ic_action_font_bigger", Constants::TextSize2Seque);
    return mMisc.close();
}

int SlideMenuTableDataSource::userMenuFeaturesCount(const Facts& facts) {
    mUserMenu = SectionRows{};
    const common::String language = facts.languageCode.value_or(common::String(u""));
    std::int64_t position = 0;
    for (const auto& item : facts.menuItems) {
        const std::int64_t index = position++;
        if (!item) continue;
        const auto& type = item->getType();
        // A rating item needs the store identifier to point at.
        if (type && type->getText() == CommonConstants::appRatingMenuType && facts.appId.isEmpty()) continue;
        common::String title = item->getTitle(language);
        mUserMenu.add(title.isNull() ? common::String(u"") : title, menuItemImage(*item), Constants::UserMenuSegue, index);
    }
    if (facts.containerApp) mUserMenu.add(facts.resetCaption, u"ic_right", Constants::ResetSegue);
    if (facts.aboutText) mUserMenu.add(common::CommonStringId::MENU_ABOUT, u"ic_info", Constants::About2Segue);
    return mUserMenu.close();
}

// ---- The built menu ----

int SlideMenuTableDataSource::getNumberOfRowsInSection(int section) const {
    if (section < 0 || section >= mNumberOfSections) return 0;
    return mRowsInSection[static_cast<std::size_t>(section)];
}

bool SlideMenuTableDataSource::isItemRow(int section, int row) const {
    return section >= 0 && section < mNumberOfSections && row >= 0 && row < getNumberOfRowsInSection(section) - 1;
}

common::String SlideMenuTableDataSource::getItemSelectedString(int section, int row) const {
    if (section < 0 || section >= mNumberOfSections || row < 0 || row >= getNumberOfRowsInSection(section)) return u"";
    return mItemSelectedStrings[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)];
}

std::int64_t SlideMenuTableDataSource::getMenuIndex(int section, int row) const {
    if (!isItemRow(section, row)) return NOT_USER_MENU_ITEM;
    return mMenuItemIndexes[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)];
}

common::String SlideMenuTableDataSource::getEntryString(int section, int row) const {
    if (!isItemRow(section, row)) return u"";
    return mEntryStringIDs[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)];
}

common::String SlideMenuTableDataSource::getEntryImage(int section, int row) const {
    if (!isItemRow(section, row)) return u"";
    return mEntryImageIDs[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)];
}

std::shared_ptr<SlideMenuTableCell> SlideMenuTableDataSource::cellForRow(int section, int row) const {
    if (section < 0 || section >= mNumberOfSections || row < 0 || row >= getNumberOfRowsInSection(section)) return nullptr;
    auto context = Vedodurod::sharedInstance();
    if (row == getNumberOfRowsInSection(section) - 1) {
        auto separator = std::make_shared<SlideMenuSeparatorTableViewCell>();
        separator->applyTheme();
        // The bar that closes the menu blends into the drawer.
        if (section + 1 == mNumberOfSections && context) separator->separatorBar->backgroundColor = context->getDrawerBackgroundColor();
        return separator;
    }
    if (section == 0 && row == 0) {
        auto header = std::make_shared<SlideMenuTitleTableViewCell>();
        header->slideTitleImage->image = getNavDrawerImage();
        header->applyTheme();
        return header;
    }
    auto item = std::make_shared<SlideMenuTableViewCell>();
    item->menuIndex = getMenuIndex(section, row);
    const common::String imageId = getEntryImage(section, row);
    const common::String titleId = getEntryString(section, row);
    if (item->menuIndex == NOT_USER_MENU_ITEM) {
        item->iconName = imageId.toUtf8();
        item->icon = platform::Image::named(imageId);
        item->setLabelText(context ? context->getString(titleId) : common::String(u""));
    } else {
        item->icon = context && !imageId.isEmpty() ? context->loadImageFromAssets_filename(imageId) : nullptr;
        item->setLabelText(titleId);
    }
    item->applyTheme();
    return item;
}

double SlideMenuTableDataSource::heightForRow(int section, int row) const {
    if (section == 0 && row == 0 && getNumberOfRowsInSection(0) > 1) {
        auto picture = getNavDrawerImage();
        if (!picture || picture->width() == 0) return kHeaderHeightWithoutPicture;
        return kDrawerPictureWidth * picture->height() / picture->width();
    }
    if (row == getNumberOfRowsInSection(section) - 1) return kSeparatorHeight;
    return kItemHeight;
}

void SlideMenuTableDataSource::didSelectRow(int section, int row) const {
    auto receiver = delegate.lock();
    if (!receiver) return;
    // The menu's own values: a row the table has not drawn yet reports the same.
    receiver->menuButtonPressed(getItemSelectedString(section, row), getMenuIndex(section, row));
}

std::shared_ptr<platform::Image> SlideMenuTableDataSource::getNavDrawerImage() const {
    std::shared_ptr<platform::Image> picture = platform::Image::named(u"SlideMenuIcon");
    const std::filesystem::path file = std::filesystem::path(Vedodurod::getBaseAssetsPath().toUtf8()) / "nav_drawer.png";
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        if (auto own = platform::Image::load(file)) picture = own;
    }
    return picture ? resizeImage(*picture, kDrawerPictureWidth) : nullptr;
}

std::shared_ptr<platform::Image> SlideMenuTableDataSource::resizeImage(const platform::Image& image, double newWidth) {
    if (image.width() <= 0 || image.height() <= 0 || newWidth <= 0) return nullptr;
    const double scale = newWidth / image.width();
    const int height = static_cast<int>(std::lround(image.height() * scale));
    if (height <= 0) return nullptr;
    return image.scaled(static_cast<int>(std::lround(newWidth)), height);
}

}  // namespace app
