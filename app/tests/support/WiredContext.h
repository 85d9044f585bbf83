#pragma once

// An application context over an in-memory library, wired as the app wires it, with a manual
// main queue and an in-memory user-defaults store installed; all put back in reverse order.

#include "QuietManagers.h"
#include "TempFolder.h"

#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "ios/AppLibraryIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

/// What differs between the contexts the tests make.
struct WiringOptions {
    /// Prefix of the temporary assets folder; empty: no folder, and the context is made over
    /// the library alone (its own file manager and factory).
    std::string folderPrefix;
    /// The factory's audio manager; none: a quiet one.
    std::shared_ptr<ios::AudioFileManagerIOS> audio;
    /// Whether the shared layout settings are reset on the way in and out.
    bool resetLayoutSettings = false;
    /// Whether runtimeAssetsUrl points at the folder while the context lives.
    bool pointAssetsUrl = false;

    WiringOptions& inFolder(const std::string& prefix) {
        folderPrefix = prefix;
        return *this;
    }
    WiringOptions& withAudio(std::shared_ptr<ios::AudioFileManagerIOS> manager) {
        audio = std::move(manager);
        return *this;
    }
    WiringOptions& resettingLayoutSettings() {
        resetLayoutSettings = true;
        return *this;
    }
    WiringOptions& pointingAssetsUrl() {
        pointAssetsUrl = true;
        return *this;
    }
};

/// Builds and tears down the wiring. Call wireUp (in an ASSERT_NO_FATAL_FAILURE), adjust the
/// library, wireContext, and unwire at the end.
class WiredContext {
protected:
    /// Installs queue and defaults, makes the folder (if any) and the library.
    void wireUp(const WiringOptions& options = {}) {
        mOptions = options;
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        if (mOptions.resetLayoutSettings) app::LayoutSettings::resetSharedInstance();
        if (mOptions.pointAssetsUrl) mSavedAssets = app::runtimeAssetsUrl();
        if (!mOptions.folderPrefix.empty()) {
            mFolder.emplace(mOptions.folderPrefix);
            ASSERT_TRUE(mFolder->made());
            folder = mFolder->path;
        }
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        if (mFolder) library->setDataCompressed(false);
    }

    /// Makes the context (with file manager and factory over the folder, if any) and shares it.
    void wireContext() {
        if (!mFolder) {
            context = app::Vedodurod::create(library);
            app::Vedodurod::setSharedInstance(context);
            return;
        }
        const common::String assets = common::String::fromUtf8(folder.string());
        fileManager = std::make_shared<ios::FileManagerIOS>();
        fileManager->setAssetsPath(assets);
        fileManager->setAppDefinition(library);
        factory = std::make_shared<ios::RizezivorFactoryIOS>();
        factory->setFileManager(fileManager);
        factory->setCallback(resources);
        factory->setLibrary(library);
        factory->setAssetsPath(assets);
        factory->setAudioManager(mOptions.audio ? mOptions.audio : std::make_shared<QuietAudio>());
        factory->setAnnotationsManager(annotations);
        context = app::Vedodurod::create(library, fileManager, factory);
        app::Vedodurod::setSharedInstance(context);
        if (mOptions.pointAssetsUrl) app::runtimeAssetsUrl() = folder;
    }

    /// Drops the shared context and puts everything back in reverse order.
    void unwire() {
        app::Vedodurod::setSharedInstance(nullptr);
        context.reset();
        if (mOptions.pointAssetsUrl) app::runtimeAssetsUrl() = mSavedAssets;
        if (mOptions.resetLayoutSettings) app::LayoutSettings::resetSharedInstance();
        mFolder.reset();
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
    }

    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::filesystem::path folder;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<ios::FileManagerIOS> fileManager;
    std::shared_ptr<ios::RizezivorFactoryIOS> factory;
    std::shared_ptr<QuietAnnotations> annotations = std::make_shared<QuietAnnotations>();
    std::shared_ptr<QuietResources> resources = std::make_shared<QuietResources>();
    std::shared_ptr<app::Vedodurod> context;

private:
    WiringOptions mOptions;
    std::optional<TempFolder> mFolder;
    std::optional<std::filesystem::path> mSavedAssets;
};

}  // namespace testsupport
