#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace ios {
class AnnotationsManagerIOS;
class AppLibraryIOS;
class AudioFileManagerIOS;
class DisplayWriterIOS;
class FileManagerIOS;
class RizezivorFactoryIOS;
}  // namespace ios
namespace rizezivor {
class Config;
}

namespace app {

class BookCollection;
class BookManager;
class FontManager;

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

    /// The shared context; none until one is set.
    static std::shared_ptr<Vedodurod> sharedInstance();
    static void setSharedInstance(std::shared_ptr<Vedodurod> context);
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
    /// The "color" of "ui.selector.tabs"; black when blank. The collection's own styles are not
    /// consulted yet: the app style answers for every collection.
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

protected:
    Vedodurod(std::shared_ptr<ios::AppLibraryIOS> library, std::shared_ptr<ios::FileManagerIOS> fileManager,
              std::shared_ptr<ios::RizezivorFactoryIOS> factory);

private:
    platform::Color barColor(const char16_t* style, const char16_t* property, const platform::Color& blank) const;
    static common::StringList listAssets(const common::String& assetsPath);
    void wireLibraries(const common::String& basePath);
    void clearLoadedLibrary();
    void prepareAnnotationStore();
    void initBookCollections();
    void initLayouts();
    void loadFirstBook();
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
};

}  // namespace app
