#pragma once

// The platform factory over the sample publication's folder, as the app wires it: the search
// task loads the sample's books through it. For tests and benchmarks.

#include "common/text/String.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"

#include <filesystem>
#include <memory>

namespace ios::searchtest {

inline std::shared_ptr<RizezivorFactoryIOS> makeSampleFactory(const std::shared_ptr<rizezivor::AppLibrary>& library,
                                                              const std::filesystem::path& folder) {
    const common::String assets = common::String::fromUtf8(folder.string());
    auto files = std::make_shared<FileManagerIOS>();
    files->setAssetsPath(assets);
    files->setAppDefinition(library);
    auto factory = std::make_shared<RizezivorFactoryIOS>();
    factory->setFileManager(files);
    factory->setLibrary(library);
    factory->setAssetsPath(assets);
    factory->setAnnotationsManager(std::make_shared<AnnotationsManagerIOS>());
    return factory;
}

} // namespace ios::searchtest
