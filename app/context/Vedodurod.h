#pragma once

#include "common/text/String.h"
#include "common/utils/StringFormatter.h"
#include "platform/core/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace common {
class AudioFileInfo;
class AudioSource;
class DownloadItem;
class PlayPauseButtonSize;
class PlayPauseButtonStyle;
class Style;
}  // namespace common
namespace ios {
class AnnotationsManagerIOS;
class AppLibraryIOS;
class AudioFileManagerIOS;
class DisplayWriterIOS;
class FileManagerIOS;
class PopupHandlerResult;
class RizezivorFactoryIOS;
}  // namespace ios
namespace rizezivor {
class Book;
class Chapter;
class Config;
class Reference;
class SelectedTextItems;
}  // namespace rizezivor
namespace imprint {
class IMRFont;
class IMRImage;
class IMRLocalization;
class IMRTheme;
}  // namespace imprint

namespace app {

class AnalyticsManager;
class AudioDownloadItem;
class AudioManager;
class Book;
class BookCollection;
class BookManager;
class Date;
class FontManager;
class InitManager;
class KeyboardRegistry;
class RemoteDBDelegate;
class ResourcesManager;
class RizezivorPageDelegate;
class RizezivorSettings;
struct VerseOfDayInfo;

/// The process-wide optional folder of the run-time assets: the process entry points it at the
/// bundle's "assets" folder; the launch options may point it at a copied publication.
std::optional<std::filesystem::path>& runtimeAssetsUrl();

/// The application context: made from an assets folder (init_basePath), it owns the library,
/// the binding's factory and file manager, the audio-file manager, the page writer and the
/// book and font managers; loadLibrary reads the publication. It also answers the screens'
/// questions (features, bar colours, onboarding texts). The shared instance lives in one
/// process-wide slot; back references to it (books) are weak, so nothing owns it in a cycle.
class Vedodurod : public std::enable_shared_from_this<Vedodurod> {
public:
    /// A context over objects made elsewhere (tests): the library is required; without a
    /// wired factory and file manager nothing can be loaded. The app uses init_basePath().
    static std::shared_ptr<Vedodurod> create(std::shared_ptr<ios::AppLibraryIOS> library,
                                             std::shared_ptr<ios::FileManagerIOS> fileManager = nullptr,
                                             std::shared_ptr<ios::RizezivorFactoryIOS> factory = nullptr);
    virtual ~Vedodurod();

    /// The shared context; none until one is set. On a thread that is loading a context
    /// (setLoadingInstance) that context instead.
    static std::shared_ptr<Vedodurod> sharedInstance();
    static void setSharedInstance(std::shared_ptr<Vedodurod> context);
    /// The context this thread is building and loading, or none to end that: the objects the
    /// loading makes find their context through sharedInstance() while the other threads see
    /// no context until the loaded one is set as the shared instance on the main thread.
    static void setLoadingInstance(std::shared_ptr<Vedodurod> context);
    /// Replaces the shared context by a new one made from getBaseAssetsPath(), not loaded.
    /// Holders of the old context keep a valid object. Main thread only (logged when not).
    static std::shared_ptr<Vedodurod> resetSharedInstance();

    /// A context over the assets folder with its own factory, file manager, library and audio
    /// file manager, wired to each other. Nothing is read yet: loadLibrary() reads.
    static std::shared_ptr<Vedodurod> init_basePath(const common::String& basePath);

    /// Reads the publication: app definition, string mappings, contents, about page, font
    /// sizes, page writer, annotation store, app collections, layout and the first book.
    /// A second call starts from an emptied library. Throws std::runtime_error, leaving the
    /// library empty and libraryLoaded false, when the folder has no readable definition.
    void loadLibrary();
    /// Finds the app definition file in the folder ("Config.xml" first, else the first
    /// protected name in sorted order) and reads it into the library. Throws
    /// std::runtime_error when the folder holds none or it cannot be read.
    void loadConfig_assetsPath(const common::String& assetsPath);
    /// Has the factory read the book-details definition of every book.
    void loadAllBookDetailsConfig();

    /// The page writer, made on first request.
    std::shared_ptr<ios::DisplayWriterIOS> getDisplayWriter();
    /// A new page writer replaces the current one; writers handed out earlier stay valid.
    void replaceDisplayWriter();
    /// Shows the collection with that id alone in a single pane, with a new page writer.
    /// Nothing changes when it is already the first current collection (ids compared ignoring
    /// case) or when the library has no collection with that id (logged).
    void resetBookCollection(const common::String& bcId);

    /// True when the configuration holds the feature switched on ("true", "1", "on", "yes").
    bool configHasFeature(const common::String& feature) const;
    /// The feature's value; the empty text when the feature or its value is missing.
    common::String configGetFeature(const common::String& feature) const;
    /// True unless the value is exactly "false" (a missing feature counts as on).
    bool configGetBoolFeature(const common::String& feature) const;
    /// Sets the value in memory, adding the feature when missing.
    void configSetFeature_feature_value(const common::String& feature, const common::String& value);

    const std::shared_ptr<ios::RizezivorFactoryIOS>& getFactory() const { return mFactory; }
    const std::shared_ptr<ios::FileManagerIOS>& getFileManager() const { return mFileManager; }
    const std::shared_ptr<ios::AudioFileManagerIOS>& getPlatAudioManager() const { return mPlatAudioManager; }
    const std::shared_ptr<ios::AnnotationsManagerIOS>& getAnnotationsManager() const { return mAnnotationsManager; }
    /// The base path followed by "/"; empty for a context not made from a folder.
    const common::String& getAssetsPath() const { return mAssetsPath; }
    static int getMaxBookLengthName();

    /// None until the library is loaded, then "Whole Bible".
    common::String searchRange;
    common::String searchGroup{u""};
    bool needToUpdateSectionHeaders = false;
    /// True once loadLibrary has finished; never set back.
    bool libraryLoaded = false;

    /// What went wrong while reading the publication without stopping it (a first book that
    /// could not be read and was replaced by another one, a file over its size limit), one
    /// sentence each naming the file, oldest first, for a screen to show. Emptied when the
    /// library is read again. Safe from any thread.
    common::StringList getLoadProblems() const;
    /// Logs the problem and keeps it for getLoadProblems().
    void addLoadProblem(const common::String& problem);
    /// Which book a damage sentence tells of: the first book of the start, or one opened later.
    enum class DamagedBookRole { FirstOfTheStart, OpenedLater };
    /// The sentence that says a book read in part is damaged and how, with its file, as the book
    /// `role` names; empty for a sound book.
    common::String describeDamagedBook(rizezivor::Book& book, DamagedBookRole role) const;

    const std::shared_ptr<ios::AppLibraryIOS>& getLibrary() const { return mLibrary; }
    rizezivor::Config& getConfig() const;
    BookManager& getBookManager() const { return *mBookManager; }
    FontManager& getFontManager() const { return *mFontManager; }
    /// Replaces the font manager (the app's resolver; tests give their own).
    void setFontManager(std::shared_ptr<FontManager> fontManager);

    /// The "color" of "ui.bar.action"; white when blank.
    platform::Color getNavBarTintColor() const;
    /// The "background-color" of "ui.bar.action"; black when blank.
    platform::Color getBarBackgroundColor() const;
    /// getSelectorTabColor_bc: the merged "color" of "ui.selector.tabs"; black when empty.
    platform::Color getSelectorTabColor(const std::shared_ptr<BookCollection>& collection) const;
    /// The picture "ic_toc" ("ic_toc_rtl" right to left) as a template; none when missing.
    std::shared_ptr<platform::Image> getBackButtonImage() const;
    /// True when the interface runs right to left.
    bool rightToLeftInterface = false;

    /// The standardized runtimeAssetsUrl when set, else the bundle's resource path + "/assets".
    static common::String getBaseAssetsPath();
    /// The bundle's resource folder: the executable's folder unless set.
    static std::filesystem::path& bundleResourcePath();

    /// Picks the onboarding configuration file among the folder's files and parses it into the
    /// library, then prepares the string mappings again. Nothing changes when the folder holds
    /// no such file; a folder that cannot be listed is logged.
    virtual void loadOnboardingConfig(const common::String& assetsPath);
    /// Parses a configuration file of the assets into the library; false (logged) on failure.
    bool parseConfigFile(const common::String& fileName);

    common::String getOnboardingSkipButtonString() const;
    common::String getOnboardingNextButtonString() const;
    common::String getOnboardingStartButtonString() const;

    // Keyboards and fonts.
    /// The register of on-screen keyboards, filled from the configuration by loadLibrary.
    KeyboardRegistry& getKeyboards() const;
    /// The font information of a family name: (display name, family name, file name). The
    /// family name is the name itself when the font manager knows no font for it; display and
    /// file name come from the publication's first variant of that family that has a file,
    /// else both are empty.
    struct FontInfo {
        common::String displayName;
        common::String familyName;
        common::String fileName;
    };
    FontInfo getFontInfo_fontName(const common::String& fontName) const;
    // Reader settings, online services, audio questions, page, layout and device answers.
    /// The settings model of the native settings screen (empty until loaded); each
    /// loadLibrary fills a fresh one.
    RizezivorSettings& getUserPreferenceSettings() const;
    /// Bounds of the lower pane's share: no saved or given value makes a pane vanish.
    static constexpr double MinLowerPanePercent = 0.1;
    static constexpr double MaxLowerPanePercent = 0.9;
    /// Takes the saved "lower-pane-percent" when it holds a finite real number (clamped to
    /// the bounds); otherwise the share stays as it is (0.5 in a new context).
    void restoreLowerPanePercent();
    double getLowerPanePercent() const { return lowerPanePercent; }
    /// Sets the share (clamped; a non-finite share is ignored) and, with setPref, saves it.
    void setLowerPanePercent_percent_setPref(double percent, bool setPref);

    /// Starts the cloud framework "cloudbridge" when the applicable definition uses Firebase;
    /// at most once per process.
    void configInitializeFirebase();
    /// Applies the reader's usage-data choice to the applicable analytics settings and starts
    /// the analytics listeners when enabled; at most once per process.
    void configIntializeAnalytics();
    /// This context's managers, each made on the first request and kept.
    AnalyticsManager& getAnalyticsManager() const;
    InitManager& getInitManager() const;
    /// The remote database (a FirebaseDBWrapper over the cloud framework).
    RemoteDBDelegate& getDatabaseManager() const;
    /// The loader of resource items (the platform factory's resource callback, registered by
    /// init_basePath), made with the context.
    const std::shared_ptr<ResourcesManager>& getResourcesManager() const { return mResourcesManager; }

    /// The app's one audio manager, made on first request.
    AudioManager& getAudioManager();
    /// Whether the reader is asked before the item's audio is downloaded.
    bool promptForAudio(const AudioDownloadItem& item) const;
    /// Loads the chapter's timing file when its audio names one and it has none yet; nothing
    /// when the book wraps no library book.
    void loadAudioTimings_chapter(const Book& book, const std::shared_ptr<rizezivor::Chapter>& chapter) const;
    /// The source the audio file refers to; none for no file or no such source.
    std::shared_ptr<common::AudioSource> getAudioSource(const common::AudioFileInfo* file) const;
    /// The configured source whose id is the item's source id; none when there is none.
    std::shared_ptr<common::AudioSource> getAudioSource(const common::DownloadItem& item) const;
    /// The "background-color" of "ui.bar.audio" in the current theme; black when empty.
    platform::Color getAudioBackgroundColor() const;
    /// Dark grey, or light grey in the dark theme.
    platform::Color getAudioButtonColor() const;

    /// The introduction (0) or chapter page of the book in the collection of that id; the
    /// empty text when there is no such collection, no book or no such page.
    common::String getHtml_book_chapterNumber(const common::String& bcId, const std::shared_ptr<Book>& book,
                                              int chapterNumber);
    /// The library chapter to display: the introduction for 0, the chapter for a positive
    /// number (added only to books whose chapters arrive later), none otherwise.
    std::shared_ptr<rizezivor::Chapter> getChapterToDisplay_bc_book_chapterNumber(
        const std::shared_ptr<BookCollection>& bc, const std::shared_ptr<Book>& book, int chapterNumber);
    /// Makes the book current in its collection and in the library; nothing without a book
    /// or for an unknown collection id.
    void updateCurrentBook_bcId_book(const common::String& bcId, const std::shared_ptr<Book>& book);
    /// What a tapped link of a contents page leads to, asked of the current collection.
    /// Throws std::logic_error when there is none (nothing loaded).
    ios::PopupHandlerResult handleContentsURL(const common::String& url);
    /// The about page (the container's about text first in a container app).
    common::String getAboutHtml();
    /// True when the current layout is exactly "two".
    bool isTwoPaneView() const;
    /// One list per row of input buttons, each button's display form with its character codes
    /// turned into characters; a button without a display form gives the empty text.
    std::vector<std::vector<common::String>> getSpecialCharacters() const;
    /// Keeps the screen awake while the "keep-screen-on" setting is on; nothing changes when
    /// the publication offers no such setting.
    void setIdleTimerOnOff();
    /// The information file's "CFBundleDisplayName"; the empty text when it has none.
    static common::String getAppName();
    const common::String& getOrientationLock() const { return currentOrientationLock; }
    void setOrientationLock(const common::String& lock) { currentOrientationLock = lock; }
    /// Whether the AI assistant is offered for the book; false without a library book.
    bool isAssistantAvailable_bc_book(const BookCollection& bc, const Book& book) const;
    /// Stores the value in the standard user-defaults store.
    void setPreference_forKey(const platform::Value& value, const common::String& key);
    /// The stored value; none when the key holds nothing.
    std::optional<platform::Value> getPreference_forKey(const common::String& key) const;
    // Colours: every answer is computed afresh from the configuration, the current colour
    // theme and the current book collection (and its current book); nothing is cached here.
    // A style property is the book's, else the collection's, else the app style's value,
    // resolved for the current theme. Colour texts become colours by UIColorFromRGB.

    /// The names of the enabled colour themes, in display order.
    common::StringList getAvailableColorThemeNames() const;
    /// The theme name is one of getAvailableColorThemeNames (exact, case-sensitive).
    bool isThemeAvailable_theme(const common::String& theme) const;
    bool isNormalThemeAvailable() const;
    bool isSepiaThemeAvailable() const;
    bool isDarkThemeAvailable() const;
    /// The current theme's name is exactly "Dark" ("Sepia").
    bool themeIsDark() const;
    bool themeIsSepia() const;
    /// The name of every app style, in list order.
    common::StringList getStyleNames() const;

    /// The resolved colour text of the property of the merged style (book over collection over
    /// app); the collection defaults to the current one, the book to the collection's current
    /// book. With ignoreBC only the app style counts. The empty text when nothing is found.
    common::String getStylePropertyColorValue_styleName_property_collection(
        const common::String& styleName, const common::String& property,
        const std::shared_ptr<BookCollection>& collection, bool ignoreBC = false,
        const std::shared_ptr<Book>& book = nullptr) const;
    common::String getStylePropertyColorValue_styleName_property(const common::String& styleName,
                                                                 const common::String& property) const;
    /// The app style's resolved value alone; the empty text when there is no such style.
    common::String getFinalStylePropertyColorValue_styleName_property(const common::String& styleName,
                                                                      const common::String& property) const;
    common::String getColorStringFromStyle(const common::String& styleName,
                                           const std::shared_ptr<BookCollection>& bc = nullptr, bool ignoreBC = false,
                                           const std::shared_ptr<Book>& book = nullptr) const;
    common::String getBackgroundColorStringFromStyle(const common::String& styleName,
                                                     const std::shared_ptr<BookCollection>& bc = nullptr,
                                                     bool ignoreBC = false,
                                                     const std::shared_ptr<Book>& book = nullptr) const;
    /// "background-color" of the app style "highlighting" in the current theme.
    common::String getHighlightColor() const;

    /// UIColorFromRGB of the "color" ("background-color") text with the default colour (black
    /// without one).
    platform::Color getColorFromStyle(const common::String& styleName,
                                      const std::shared_ptr<BookCollection>& bc = nullptr, bool ignoreBC = false,
                                      const std::optional<platform::Color>& defaultColor = std::nullopt) const;
    platform::Color getBackgroundColorFromStyle(const common::String& styleName,
                                                const std::shared_ptr<BookCollection>& bc = nullptr,
                                                bool ignoreBC = false,
                                                const std::optional<platform::Color>& defaultColor = std::nullopt) const;
    /// The "border-color"; grey when empty.
    platform::Color getBorderColorFromStyle_bc(const common::String& styleName,
                                               const std::shared_ptr<BookCollection>& bc) const;
    /// The app style's integer "font-size", or defaultValue when missing or 0.
    double getFontSizeFromStyle_defaultValue(const common::String& styleName, int defaultValue) const;
    /// The app styles named "div.hlp" followed by something, in list order.
    std::vector<std::shared_ptr<common::Style>> getHighlightStyles() const;

    /// UIColorFromRGB of the value resolved as a colour definition, colour variable or colour
    /// name for the current theme; black when nothing resolves.
    platform::Color getColorFromName_name(const common::String& name) const;
    /// The colour definition's text for the current theme ("PrimaryColor" followed one step)
    /// read as a colour number: its leading hexadecimal digits, the low 24 bits, opaque.
    platform::Color getColorFromString_name(const common::String& name) const;
    platform::Color getPopupBackgroundColor() const;
    platform::Color getLayoutSelectedTabBackgroundColor() const;
    /// The "background-color" of "ui.background" in the current theme.
    platform::Color getViewerBackgroundColor() const;
    /// The app style "ui.bottom-navigation.bar"'s "background-color" in the given theme.
    platform::Color getThemeSelectorButtonBackgroundColorForTheme(const common::String& theme) const;

    /// Bar colours read from the app styles alone.
    platform::Color getBarBackgroundColor_style(const common::String& style) const;
    platform::Color getBarButtonColor_style(const common::String& style) const;
    platform::Color getActionBarBackgroundColor() const;
    platform::Color getActionBarButtonColor() const;

    // One colour per interface element; the "_bc" forms take the collection (none: current).
    platform::Color getDrawerBackgroundColor() const;
    platform::Color getDrawerTextColor() const;
    platform::Color getDrawerIconColor() const;
    platform::Color getUserAccountButtonMajorTextColor() const;
    platform::Color getUserAccountButtonMinorTextColor() const;
    platform::Color getUserAccountButtonMajorBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getBookGroupTitleColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getChapterButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getChapterButtonBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getIntroductionButtonBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getFootnoteBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getSearchInfoPanelColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getSearchCheckboxLabelColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getSearchEntryTextColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getSearchButtonBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getSearchButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getLayoutTabBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getLayoutTabColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getLayoutTextColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getSelectorTabBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getSelectorTabColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getAudioButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getAudioPlayButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const;
    platform::Color getAudioRepeatHintBackgroundColor() const;
    /// Black when unset, white in the "Dark" theme.
    platform::Color getAudioRepeatTextColor() const;
    platform::Color getSongTitleTextColor() const;
    platform::Color getSongNumberTextColor() const;
    platform::Color getTitleColor() const;

    // Border images: recoloured for the current theme (white to the page background, black to
    // the text colour) and kept for the context's life under orientation, theme and position.

    /// The image of the position ("TL", "TP", "TR", "L", "R", "BL", "BT", "BR") and orientation
    /// for the current theme; none when the publication has none there or it cannot be read
    /// (nothing is kept then, so a later call tries again).
    std::shared_ptr<platform::Image> loadBorderImageFromAssets_borderPosition_isPortraitMode(
        const common::String& borderPosition, bool isPortraitMode);
    /// The picture file of that name in the assets folder; none (logged) for a name that would
    /// leave the folder, a file that cannot be read or is not a picture, or one too large.
    std::shared_ptr<platform::Image> loadImageFromAssets_filename(const common::String& filename) const;
    /// The image recoloured for the current theme; none when it has no pixels.
    std::shared_ptr<platform::Image> changeBorderImageColors_image(const platform::Image& image) const;
    /// Desktops have no device orientation: the portrait set serves a window taller than wide
    /// and one not laid out yet (a size of 0); a square or wider window takes landscape.
    static bool isPortraitMode_width_height(int width, int height);
    // Interface strings, feature tests, shared texts and the verse of the day.
    /// The interface text of the id in the reader's interface language; the empty text when
    /// the lookup gives none.
    common::String getString(const common::String& id) const;
    /// The id's text with its printf-style placeholders filled in order from the arguments
    /// (common::StringFormatter). Interface texts come from publications, so a text the
    /// formatter refuses (unknown placeholder, too few arguments) is returned unfilled.
    common::String getStringFormat(const common::String& id,
                                   const std::vector<common::StringFormatter::Argument>& arguments) const;

    common::String getSearchCancelButtonTitle() const;
    common::String getAboutTitle() const;
    common::String getCompareVersionsTitle() const;
    common::String getMoreInfoTitle() const;
    common::String getTextSizeTitle() const;
    common::String getSettingsMenuTitle() const;
    common::String getCloseButtonTitle() const;
    common::String getSearchButtonTitle() const;
    common::String getSearchMenuTitle() const;
    common::String getMatchWholeWordsTitle() const;
    common::String getSearchHint() const;
    common::String getMatchAccentsTitle() const;
    common::String getNoMatchesFoundString() const;
    common::String getAudioDownloadTitleString() const;
    common::String getAudioDownloadConfirmString() const;
    common::String getAudioAutoDownloadString() const;
    common::String getVideoDownloadTitle() const;
    common::String getVideoDownloadConfirmString() const;
    common::String getYesString() const;
    common::String getNoString() const;
    common::String getOKString() const;
    common::String getConnectToInternetString() const;
    common::String getSinglePaneString() const;
    common::String getVerseByVerseString() const;
    common::String getTwoPaneString() const;
    common::String getYouVersionAddBibleString() const;
    common::String getVODTitleString() const;
    common::String getDailyReminderTitleString() const;
    common::String getDailyReminderTextString() const;
    common::String getPlanReminderTextString() const;
    common::String getNotificationsHeaderString() const;
    /// "Whole Bible", never translated (the search range's own name).
    common::String getSearchWholeBibleTitle() const;
    /// The translated "Download Error:" immediately followed by the message.
    common::String getDownloadErrorString(const common::String& message) const;
    /// The translated request to allow notifications, a space, then the publication's reasons.
    common::String getNotificationSettingsWarningString() const;
    /// The translated notice that the reader's database was damaged and recovered, naming the
    /// kept damaged file; the path alone when no text is installed.
    common::String getDatabaseRecoveredString(const common::String& keptPath) const;

    // Feature tests; each reads the configuration afresh.
    bool hasFeatureSearch() const;
    bool hasMatchAccentsDefault() const;
    bool hasMatchWholeWordsDefault() const;
    bool hasMatchAccents() const;
    bool hasMatchWholeWords() const;
    bool hasFeatureSectionTitles() const;
    bool hasFeatureVerseOfTheDay() const;
    bool hasFeatureDailyReminder() const;
    bool isLayoutScreenDisplayedOnFirstLaunch() const;
    bool layoutShowConfigButton() const;
    /// True for a blank "book-select" or "list" in any letter case.
    bool useListView() const;
    /// True when the book selector is switched off ("none"), the current collection has at
    /// most one book or the selector would list none.
    bool disableBookList() const;
    /// True while the text-appearance button has anything to offer (a slider or a second theme).
    bool showTextSizeButton() const;
    /// The toolbar layout button: only with a second collection or YouVersion adding on.
    bool navBarShowConfigButton() const;
    /// True when the publication offers neither the setting nor the feature.
    bool featureVerseOfDayDisabled() const;
    bool featureDailyReminderDisabled() const;
    /// The reader's "audio-highlight-phrase" setting; true when the publication has none.
    bool audioHighlightingPhrase() const;
    /// NORMAL unless "audio-play-button-size" is exactly another size's text.
    common::PlayPauseButtonSize getPlayPauseButtonSize() const;
    /// ARROW unless "audio-play-button-style" is exactly another style's text.
    common::PlayPauseButtonStyle getPlayPauseButtonStyle() const;
    /// The "share-apple-id" value; the empty text when absent.
    common::String getAppIdString() const;

    /// The text for the clipboard or share sheet: the page writer's selected text with its
    /// reference, then the collection's copy/share message and the reference's deep link,
    /// each on its own line when present. The empty text for bookNumber -1 or no such book.
    /// The page delegate is accepted and not used.
    common::String getTextToCopyOrShare_currentBookCollection_bookNumber(
        const std::shared_ptr<BookCollection>& currentBookCollection, int bookNumber,
        const rizezivor::SelectedTextItems& selectedTextItems, int tab,
        RizezivorPageDelegate* rizezivorPageDelegate = nullptr);
    /// The reference the selected verses make; none without items, book or shown chapter.
    std::optional<rizezivor::Reference> getReferenceFromSelectedItems_currentBookCollection(
        const std::shared_ptr<BookCollection>& currentBookCollection, int bookNumber,
        const rizezivor::SelectedTextItems& selectedTextItems, int tab,
        RizezivorPageDelegate* rizezivorPageDelegate = nullptr);

    /// The address and subject for sharing annotations by e-mail; empty texts when absent.
    struct EmailOptions {
        common::String emailAddress;
        common::String subject;
    };
    EmailOptions getEmailOptions() const;

    /// The verse of the day for the date (its day in the device's time zone), or none when
    /// the database, collection, book, chapter or verse text is missing. Callers include
    /// "VerseOfDayInfo.h".
    std::optional<VerseOfDayInfo> getVOD(const Date& date);
    /// Removes trailing white space, then one trailing comma.
    static common::String trimTrailingComma(const common::String& text);

    /// The collection of the last verse put on an image; none until then.
    std::shared_ptr<BookCollection> lastVerseOnImageBC;
    /// Text over a picture: remembers the collection as lastVerseOnImageBC and fills the
    /// editor's shared configuration (imprint::IMRConfig) with the text (a trailing comma removed), the
    /// reference and link (each empty when none), the direction, the default font, the
    /// container-app flag, the editor's nine texts and colours, the background pictures, the
    /// fonts, the watermark and the orientation to return to. It does not open the editor.
    virtual void prepareTextOnImage(const std::optional<common::String>& text,
                                    const std::optional<common::String>& reference,
                                    const std::optional<common::String>& link, bool rtl, const common::String& fontName,
                                    const std::shared_ptr<BookCollection>& collection);
    /// The "background" pictures with their text areas, as files of the assets folder; a picture
    /// without a name, or whose name leaves the folder, is left out.
    virtual std::vector<imprint::IMRImage> prepareTextOnImageImages();
    /// Sets the editor's watermark from the first "watermark" picture with the watermark
    /// features (margin and width clamped to 0-100 %); clears it when this publication has
    /// none, so that no earlier publication's watermark is drawn.
    virtual void prepareTextOnImageWatermarkImage();
    /// The orientation (and mask) the editor gives back when it closes, from the orientation lock.
    virtual void prepareTextOnImageOrientation();
    /// The publication's font families that have a file (display name, family, file), then
    /// the six platform fonts; sets the editor's font folder to the assets folder first.
    virtual std::vector<imprint::IMRFont> prepareTextOnImageFonts();
    // Process-wide values of the process entry.
    /// Process-wide flags (main thread only), false at process start. The reading screen sets
    /// appResetInProgress when a container app switches publications; the start-up screen clears
    /// it. The two "initialized" flags only go from false to true, once per process, whatever
    /// contexts are made.
    static bool& appResetInProgress();
    static bool& isAnalyticsInitialized();
    static bool& isFirebaseInitialized();

protected:
    Vedodurod(std::shared_ptr<ios::AppLibraryIOS> library, std::shared_ptr<ios::FileManagerIOS> fileManager,
              std::shared_ptr<ios::RizezivorFactoryIOS> factory);

private:
    platform::Color barColor(const char16_t* style, const char16_t* property, const platform::Color& blank) const;
    imprint::IMRLocalization textOnImageLocale() const;
    imprint::IMRTheme textOnImageTheme() const;
    static common::StringList listAssets(const common::String& assetsPath);
    void wireLibraries(const common::String& basePath);
    void clearLoadedLibrary();
    void prepareAnnotationStore();
    void initBookCollections();
    void initLayouts();
    void loadFirstBook();
    /// The sentence that says the first book could not be read (or, parsed, held nothing),
    /// with its file and why.
    common::String describeUnreadBook(rizezivor::Book& book, bool parsed) const;
    /// The book's file as the publication places it; null without a file manager, empty name
    /// when the book names no file.
    common::String bookFilePath(rizezivor::Book& book, common::String& fileName) const;
    void loadUserAddedBookCollections();
    void initUserPreferenceSettings();
    void startCloudAndAnalytics();
    void restoreThemeAndFontSize();
    void initKeyboards();
    void restoreFontSelections();
    std::shared_ptr<ios::DisplayWriterIOS> newDisplayWriter();

    std::shared_ptr<ios::AppLibraryIOS> mLibrary;
    std::shared_ptr<ios::FileManagerIOS> mFileManager;
    std::shared_ptr<ios::RizezivorFactoryIOS> mFactory;
    std::unique_ptr<BookManager> mBookManager;
    std::shared_ptr<FontManager> mFontManager;
    std::shared_ptr<ios::AudioFileManagerIOS> mPlatAudioManager;
    std::shared_ptr<ios::AnnotationsManagerIOS> mAnnotationsManager;
    std::shared_ptr<ios::DisplayWriterIOS> mWriter;
    common::String mAssetsPath{u""};

    /// Made empty on first request (getKeyboards).
    mutable std::mutex mLoadProblemsLock;
    common::StringList mLoadProblems;
    mutable std::shared_ptr<KeyboardRegistry> keyboards;
    /// Clamps a share to the bounds; none for a value that is not finite.
    static std::optional<double> saneLowerPanePercent(double percent);
    double lowerPanePercent = 0.5;
    mutable std::shared_ptr<RizezivorSettings> mSettings;
    mutable std::shared_ptr<AnalyticsManager> mAnalyticsManager;
    mutable std::shared_ptr<InitManager> mInitManager;
    mutable std::shared_ptr<RemoteDBDelegate> mDatabaseManager;
    std::shared_ptr<ResourcesManager> mResourcesManager;
    std::shared_ptr<AudioManager> audioManager;
    common::String currentOrientationLock{u""};
    /// Recoloured border images keyed by orientation letter, theme letter and position code
    /// (at most a few dozen entries, so a list serves as the map).
    std::vector<std::pair<common::String, std::shared_ptr<platform::Image>>> mBorderImages;
};

}  // namespace app
