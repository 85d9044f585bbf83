#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class NavigationMenuItem;
class WritingSystem;
}  // namespace common
namespace platform {
class Image;
}

namespace app {

class SlideMenuDelegate;
class SlideMenuTableCell;
class Vedodurod;

/// The drawer's menu: up to six sections (account, search, annotations, share, misc, the app
/// definition's own items), each item row an icon and a caption, a header row with the drawer
/// picture at the very top and a separator row closing every section. A chosen row goes to the
/// delegate as a function name (the reading screen's segue or request identifier, "user menu"
/// for the app definition's items) and a menu index (the item's place in the app definition's
/// drawer menu, NOT_USER_MENU_ITEM for every other row).
///
/// The menu is built from the facts of the moment (buildSourceArrays) and stays as built until
/// the next build. Built-in captions are interface-string ids looked up when a row is shown;
/// the app definition's titles are taken in the interface language when the menu is built.
/// Main thread only.
class SlideMenuTableDataSource {
public:
    static constexpr std::int64_t NOT_USER_MENU_ITEM = -1;

    /// What the menu is built from; currentFacts() reads them from the application context.
    struct Facts {
        bool hasUserAccount = false;
        bool hasContentsScreen = false;
        bool search = false;
        bool languageAndLayout = false;
        /// The scripture edition (not the reading edition).
        bool scripture = false;
        bool history = false;
        bool hasVerses = false;
        bool bookmarks = false;
        bool notes = false;
        bool highlights = false;
        bool shareAppLink = false;
        /// The feature "share-apple-id" exists, whatever its value (an empty one counts).
        bool shareAppIdExists = false;
        bool audioDownloadManager = false;
        bool downloadableAudio = false;
        bool hasPlan = false;
        bool onboarding = false;
        bool userPreferenceSettings = false;
        bool textSizeButton = false;
        bool containerApp = false;
        bool aboutText = false;
        /// The app's store identifier (the value of "share-apple-id"); empty when none.
        common::String appId{u""};
        /// The interface language's code; none without an interface language.
        std::optional<common::String> languageCode;
        /// The text of "Menu_Reset_Contents", taken when the menu is built.
        common::String resetCaption{u""};
        std::vector<std::shared_ptr<common::NavigationMenuItem>> menuItems;
    };

    SlideMenuTableDataSource();
    ~SlideMenuTableDataSource();

    /// Held weakly: the reading screen owns the drawer that owns this menu.
    std::weak_ptr<SlideMenuDelegate> delegate;

    /// Rebuilds the whole menu from the context's facts (from the given ones).
    void buildSourceArrays();
    void buildSourceArrays(const Facts& facts);
    static Facts currentFacts();

    // ---- The decisions the facts take from the context ----
    static std::shared_ptr<common::WritingSystem> getCurrentInterfaceLanguage(const Vedodurod& context);
    static bool hasDownloadableAudioFiles(const Vedodurod& context);
    static bool isLanguageAndLayoutItemDisplayedInSlideMenu(const Vedodurod& context);
    static bool isOnboardingMenuItemDisplayed(const Vedodurod& context);

    // ---- The built menu ----
    int numberOfSections() const { return mNumberOfSections; }
    int getNumberOfRowsInSection(int section) const;
    /// The function name of the row; "" for the header, separators and rows outside the menu.
    common::String getItemSelectedString(int section, int row) const;
    /// The menu index of the row; NOT_USER_MENU_ITEM for the header, separators and rows outside.
    std::int64_t getMenuIndex(int section, int row) const;
    /// The caption id (built-in rows) or title (the app definition's items) of an item row.
    common::String getEntryString(int section, int row) const;
    common::String getEntryImage(int section, int row) const;

    /// A new, themed row for the place: the header, a separator or an item; none outside.
    std::shared_ptr<SlideMenuTableCell> cellForRow(int section, int row) const;
    /// The header's height is that of the drawer picture at 250 points wide (141 without one),
    /// a separator's 10, an item's 50.
    double heightForRow(int section, int row) const;
    /// Tells the delegate the row's function name and menu index, as the menu holds them.
    void didSelectRow(int section, int row) const;

    /// The drawer picture, "nav_drawer.png" of the publication when it reads, else the app's
    /// "SlideMenuIcon", scaled to 250 points wide; none when there is neither.
    std::shared_ptr<platform::Image> getNavDrawerImage() const;
    static std::shared_ptr<platform::Image> resizeImage(const platform::Image& image, double newWidth);

private:
    /// One section's rows as a builder makes them: captions, icons, function names (the
    /// separator's empty one last) and menu indexes.
    struct SectionRows {
        std::vector<common::String> strings;
        std::vector<common::String> images;
        std::vector<common::String> segues;
        std::vector<std::int64_t> menuIndexes;
        void add(const common::String& caption, const common::String& image, const common::String& segue,
                 std::int64_t menuIndex = NOT_USER_MENU_ITEM);
        int close();
    };
    int userSectionCount(const Facts& facts);
    int searchFeatureSectionCount(const Facts& facts);
    int annotationFeatureCount(const Facts& facts);
    int shareFeaturesCount(const Facts& facts);
    int miscFeaturesCount(const Facts& facts);
    int userMenuFeaturesCount(const Facts& facts);
    void appendSection(const SectionRows& rows, int count);
    bool isItemRow(int section, int row) const;

    int mNumberOfSections = 0;
    std::vector<int> mRowsInSection;
    std::vector<std::vector<common::String>> mEntryStringIDs;
    std::vector<std::vector<common::String>> mEntryImageIDs;
    std::vector<std::vector<common::String>> mItemSelectedStrings;
    std::vector<std::vector<std::int64_t>> mMenuItemIndexes;
    SectionRows mUser;
    SectionRows mSearch;
    SectionRows mAnnotation;
    SectionRows mShare;
    SectionRows mMisc;
    SectionRows mUserMenu;
};

}  // namespace app
