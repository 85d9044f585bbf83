#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace ios {
class AppLibraryIOS;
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

/// The application context, for now with what the screens' base class and the onboarding
/// pager ask of it: the library and its configuration, the bar colours, the back-button
/// picture, the book and font managers, the assets folder, the onboarding configuration and
/// the onboarding button texts. One shared instance exists before any screen is built.
class Vedodurod : public std::enable_shared_from_this<Vedodurod> {
public:
    /// The library is required; the file manager and factory are needed only to load the
    /// onboarding configuration. Use create(): books find the context through a weak link.
    static std::shared_ptr<Vedodurod> create(std::shared_ptr<ios::AppLibraryIOS> library,
                                             std::shared_ptr<ios::FileManagerIOS> fileManager = nullptr,
                                             std::shared_ptr<ios::RizezivorFactoryIOS> factory = nullptr);
    virtual ~Vedodurod();

    /// The shared context; none until one is set.
    static std::shared_ptr<Vedodurod> sharedInstance();
    static void setSharedInstance(std::shared_ptr<Vedodurod> context);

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

    std::shared_ptr<ios::AppLibraryIOS> mLibrary;
    std::shared_ptr<ios::FileManagerIOS> mFileManager;
    std::shared_ptr<ios::RizezivorFactoryIOS> mFactory;
    std::unique_ptr<BookManager> mBookManager;
    std::shared_ptr<FontManager> mFontManager;
};

}  // namespace app
