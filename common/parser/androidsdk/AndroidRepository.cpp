#include "common/parser/androidsdk/AndroidRepository.h"

namespace common {

std::shared_ptr<AndroidPackage> AndroidRepository::addPackage(const String& path) {
    auto package = std::make_shared<AndroidPackage>();
    package->setPath(path);
    mPackages.add(package);
    return package;
}

std::shared_ptr<AndroidPackage> AndroidRepository::getPackage(const String& path) const {
    for (const auto& package : mPackages) {
        if (hasPath(*package, path)) return package;
    }
    return nullptr;
}

AndroidPackages AndroidRepository::getPackages(const String& path) const {
    AndroidPackages matches;
    for (const auto& package : mPackages) {
        if (hasPath(*package, path)) matches.add(package);
    }
    return matches;
}

bool AndroidRepository::hasPath(const AndroidPackage& package, const String& path) {
    // Null would otherwise read as the empty text and match an empty path.
    if (path.isNull() || package.getPath().isNull()) return false;
    return package.getPath().equalsIgnoreCase(path);
}

} // namespace common
