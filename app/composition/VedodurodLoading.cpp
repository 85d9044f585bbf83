// Construction of the application context from an assets folder, and loading of the
// publication into its library.

#include "DB/DBManager.h"
#include "DB/ResourcesManager.h"
#include "annotations/AnnotationManager.h"
#include "annotations/StoreAnnotationsManager.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/AssetFileCheck.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/SupportFolders.h"
#include "common/features/CommonFeatureName.h"
#include "common/lang/Log.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/AppLibraryIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/IOSFileManager.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/applibrary/LoadContentsResult.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "common/lang/Create.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/writer/ControlPictures.h"

#include <stdexcept>

namespace app {

namespace {

void warnOffMainThread(const char* operation) {
    if (!platform::mainQueue().isMainThread()) {
        KAV_LOG_ERROR(std::string(operation) + " called off the main thread");
    }
}

}  // namespace

std::shared_ptr<Vedodurod> Vedodurod::init_basePath(const common::String& basePath) {
    // The factory and file manager come first: the library, audio manager and configuration
    // are wired into them in the order they depend on each other.
    auto factory = std::make_shared<ios::IOSFactory>();
    auto fileManager = std::make_shared<ios::IOSFileManager>();
    // create() runs the library's init, which fills the configuration with its defaults.
    auto library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
    auto context = create(library, fileManager, factory);
    context->wireLibraries(basePath);
    return context;
}

void Vedodurod::wireLibraries(const common::String& basePath) {
    // The chapters the factory loads get their resource items from the publication's database.
    mFactory->setCallback(mResourcesManager);
    mFactory->setFileManager(mFileManager);
    KAV_LOG_INFO("ASSETS PATH: " + basePath.toUtf8());
    mFileManager->setAssetsPath(basePath);
    mFileManager->setAppDefinition(mLibrary);
    mFactory->setLibrary(mLibrary);
    mFactory->setAssetsPath(basePath);
    // The control pictures the publication does not ship are drawn from the built-in ones.
    rizezivor::ControlPictures::setPublicationFolder(basePath.toUtf8());
    // The configuration lives inside the library: an aliasing pointer keeps the library alive.
    std::shared_ptr<rizezivor::Config> config(mLibrary, &mLibrary->getConfig());
    mPlatAudioManager = std::make_shared<ios::AudioFileManagerIOS>(mLibrary, mFileManager, basePath, config);
    mFactory->setAudioManager(mPlatAudioManager);
    mAssetsPath = basePath + u"/";
}

std::shared_ptr<Vedodurod> Vedodurod::resetSharedInstance() {
    warnOffMainThread("Vedodurod::resetSharedInstance");
    auto context = init_basePath(getBaseAssetsPath());
    setSharedInstance(context);
    return context;
}

void Vedodurod::loadLibrary() {
    // May run on a loading thread: the context is not shared yet, and what it reads of the
    // process-wide stores the main thread leaves alone until the context is published.
    if (!mFactory || !mFileManager || !mPlatAudioManager) {
        throw std::logic_error("Vedodurod::loadLibrary: the context was not made from an assets folder");
    }
    {
        std::lock_guard lock(mLoadProblemsLock);
        mLoadProblems.clear();
    }
    if (mLibrary->getBookCollections().size() > 0) clearLoadedLibrary();
    try {
        // The folder this context was made from (normally getBaseAssetsPath()): the factory
        // and file manager read from it, so the definition must come from it too.
        loadConfig_assetsPath(mFileManager->getAssetsPath());
    } catch (...) {
        // Nothing half loaded stays behind: the library is emptied again.
        clearLoadedLibrary();
        throw;
    }
    if (mLibrary->getYouVersionConfig().isAddBiblesInAppEnabled()) loadUserAddedBookCollections();
    initUserPreferenceSettings();
    startCloudAndAnalytics();
    rizezivor::FactoryCommon::setMappings(*mLibrary);
    // A contents file that cannot be read is said on screen, with the reader's reason.
    const rizezivor::LoadContentsResult contents = rizezivor::FactoryCommon::loadContentsFromAssetsFile(*mFileManager, *mLibrary);
    if (!contents.getSuccess()) {
        const common::String reason = contents.getErrorMessage();
        addLoadProblem(u"The contents menu could not be read" +
                       (reason.isNull() || reason.isEmpty() ? common::String(u": its file is empty.") : u": " + reason));
    }
    mFileManager->loadAbout();
    // Before any page is written: the pages name only the font faces that load.
    AssetFileCheck::checkPublicationFiles(*this);
    getConfig().initFontSize();
    restoreThemeAndFontSize();
    mWriter = getDisplayWriter();
    prepareAnnotationStore();
    initBookCollections();
    initLayouts();
    loadFirstBook();
    initKeyboards();
    searchRange = u"Whole Bible";
    restoreFontSelections();
    libraryLoaded = true;
}

void Vedodurod::prepareAnnotationStore() {
    // The app-wide annotation store and its database come with the annotations facet; the
    // per-chapter annotation files are wired here so that the first book finds them.
    auto folder = getCreateSupportDirectory(u"Annotations");
    common::String folderPath = folder ? common::String::fromUtf8(folder->string()) : common::String();
    // Every book the factory loads then reads the annotation store (database mode) or its files.
    mAnnotationsManager =
        std::make_shared<StoreAnnotationsManager>(mLibrary, mFileManager, mFileManager->getAssetsPath(), folderPath);
    mFactory->setAnnotationsManager(mAnnotationsManager);
    // The one place the reader's database is located at start-up; its first open checks the
    // whole file, here, on the loading thread when the load runs on one.
    DBManager& database = DBManager::sharedInstance();
    database.initialiseDatabase();
    if (database.openDb()) database.closeDb();
    // The store is the main thread's: it is set up there, and moves the annotation files of
    // older versions into the database before the chapters' reads that the load posts after.
    platform::runOnMainThread([files = mAnnotationsManager] {
        AnnotationManager& store = AnnotationManager::sharedInstance();
        store.initializeAnnotationManager(nullptr, nullptr);
        store.setAnnotationFiles(files);
        store.convertAnnotationFilesToDatabase();
    });
}

std::shared_ptr<ios::DisplayWriterIOS> Vedodurod::newDisplayWriter() {
    auto writer = std::make_shared<ios::DisplayWriterIOS>(mLibrary, common::ExportType::APP);
    if (mFactory && mFactory->getFileManager()) writer->setIllustrationFilenames(mFactory->getIllustrationFilenamesFromAssets());
    return writer;
}

std::shared_ptr<ios::DisplayWriterIOS> Vedodurod::getDisplayWriter() {
    if (!mWriter) mWriter = newDisplayWriter();
    return mWriter;
}

int Vedodurod::getMaxBookLengthName() { return static_cast<int>(Constants::MaxBookNameLengthToDisplay); }

}  // namespace app
