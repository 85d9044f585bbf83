#pragma once

#include "common/android/AndroidPackage.h"
#include "common/parser/androidsdk/AndroidPackages.h"

#include <memory>

namespace common {

/// The packages of an Android SDK repository manifest, in document order.
///
/// Paths are compared ignoring letter case. A null path matches no package, and a package
/// whose path is null is never found by path.
class AndroidRepository {
public:
    AndroidRepository() = default;

    /// The repository's own list.
    AndroidPackages& getPackages() { return mPackages; }
    const AndroidPackages& getPackages() const { return mPackages; }

    /// Appends a new package with the path and returns it; an existing package of that path
    /// is left as it is.
    std::shared_ptr<AndroidPackage> addPackage(const String& path);
    /// The first package with the path; null when none has it.
    std::shared_ptr<AndroidPackage> getPackage(const String& path) const;
    /// A new list of every package with the path, in list order; empty when none has it.
    AndroidPackages getPackages(const String& path) const;

private:
    static bool hasPath(const AndroidPackage& package, const String& path);

    AndroidPackages mPackages;
};

} // namespace common
