#include "context/Vedodurod.h"

#include "ApplicationCommon/Helpers/SharedInstanceSlot.h"

#include "ApplicationCommon/Colors.h"
#include "DB/ResourcesManager.h"
#include "Downloads/DownloadManager.h"
#include "audio/AudioManager.h"
#include "books/BookManager.h"
#include "screenkit/FontManager.h"
#include "common/appdef/AppConfig.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/config/ConfigParser.h"

#include <algorithm>
#include <utility>
#include <stdexcept>

namespace app {

namespace {

SharedInstanceSlot<Vedodurod>& sharedSlot() {
    static SharedInstanceSlot<Vedodurod> slot;
    return slot;
}

/// The context the current thread is loading; see setLoadingInstance.
thread_local std::shared_ptr<Vedodurod> tLoadingInstance;

}  // namespace

std::optional<std::filesystem::path>& runtimeAssetsUrl() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::shared_ptr<Vedodurod> Vedodurod::create(std::shared_ptr<ios::AppLibraryIOS> library,
                                             std::shared_ptr<ios::FileManagerIOS> fileManager,
                                             std::shared_ptr<ios::RizezivorFactoryIOS> factory) {
    return std::shared_ptr<Vedodurod>(new Vedodurod(std::move(library), std::move(fileManager), std::move(factory)));
}

Vedodurod::Vedodurod(std::shared_ptr<ios::AppLibraryIOS> library, std::shared_ptr<ios::FileManagerIOS> fileManager,
                     std::shared_ptr<ios::RizezivorFactoryIOS> factory)
    : mLibrary(std::move(library)), mFileManager(std::move(fileManager)), mFactory(std::move(factory)) {
    if (!mLibrary) throw std::invalid_argument("Vedodurod: a library is required");
    mBookManager = std::make_unique<BookManager>(*this);
    mFontManager = std::make_shared<FontManager>(&mLibrary->getConfig());
    mResourcesManager = std::make_shared<ResourcesManager>();
    // The download manager, below the audio manager, hands it each chapter file put in place.
    DownloadManager::setAudioFileRecorder([](const std::shared_ptr<AudioDownloadItem>& item, const common::String& file) {
        if (auto context = Vedodurod::sharedInstance()) context->getAudioManager().processDownloadedFile(item, true, file);
    });
}

Vedodurod::~Vedodurod() = default;

std::shared_ptr<Vedodurod> Vedodurod::sharedInstance() {
    if (tLoadingInstance) return tLoadingInstance;
    return sharedSlot().get();
}

void Vedodurod::setSharedInstance(std::shared_ptr<Vedodurod> context) { sharedSlot().set(std::move(context)); }

void Vedodurod::setLoadingInstance(std::shared_ptr<Vedodurod> context) { tLoadingInstance = std::move(context); }

common::StringList Vedodurod::getLoadProblems() const {
    std::lock_guard lock(mLoadProblemsLock);
    return mLoadProblems;
}

void Vedodurod::addLoadProblem(const common::String& problem) {
    KAV_LOG_ERROR("Loading the publication: " + problem.toUtf8());
    std::lock_guard lock(mLoadProblemsLock);
    mLoadProblems.push_back(problem);
}

rizezivor::Config& Vedodurod::getConfig() const { return mLibrary->getConfig(); }

void Vedodurod::setFontManager(std::shared_ptr<FontManager> fontManager) {
    if (fontManager) mFontManager = std::move(fontManager);
}

std::filesystem::path& Vedodurod::bundleResourcePath() {
    static std::filesystem::path path = [] {
        std::error_code error;
        auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::current_path(error) : executable.parent_path();
    }();
    return path;
}

common::String Vedodurod::getBaseAssetsPath() {
    const auto& url = runtimeAssetsUrl();
    std::filesystem::path folder = url ? url->lexically_normal() : bundleResourcePath() / "assets";
    std::string text = folder.string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return common::String::fromUtf8(text);
}

void Vedodurod::loadOnboardingConfig(const common::String& assetsPath) {
    // The choice does not depend on the listing's order (see getFilenameInAssetsContaining).
    common::String fileName = ios::FileManagerIOS::getFilenameInAssetsContaining(
        listAssets(assetsPath), common::AppConfig::DEFAULT_ONBOARDING_CONFIG_FILENAME, u"o");
    if (fileName.isEmpty()) return;
    if (parseConfigFile(fileName) && mFileManager) mFileManager->prepareStringMappings();
}

bool Vedodurod::parseConfigFile(const common::String& fileName) {
    if (!mFactory) {
        KAV_LOG_WARNING("no factory to read " + fileName.toUtf8());
        return false;
    }
    rizezivor::ConfigParser parser;
    parser.setLibrary(mLibrary);
    return mFactory->parseConfigFile(parser, fileName, u"onboarding configuration");
}


}  // namespace app
