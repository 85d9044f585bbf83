/*
 * Creates archives and chooses one for a host, a match by host name winning over an archive for
 * every host.
 */
#include "common/android/AndroidPackage.h"

namespace common {

std::shared_ptr<AndroidArchive> AndroidPackage::addArchive() {
    auto archive = std::make_shared<AndroidArchive>();
    // List and caller share the object, so what the caller fills in later shows in the list.
    mArchives.add(archive);
    return archive;
}

std::shared_ptr<AndroidArchive> AndroidPackage::getArchive(const String& hostOs) const {
    std::shared_ptr<AndroidArchive> anyHost;
    for (const auto& archive : mArchives) {
        if (archive->hasHostOs()) {
            if (archive->getHostOs().equalsIgnoreCase(hostOs)) return archive;
        } else if (!anyHost) {
            // Only remembered, since a later archive may still match the host by name.
            anyHost = archive;
        }
    }
    return anyHost;
}

String AndroidPackage::getArchiveUrl(const String& hostOs) const {
    auto archive = getArchive(hostOs);
    return archive ? archive->getUrl() : String();
}

} // namespace common
