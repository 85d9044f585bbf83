#pragma once

#include "common/android/AndroidArchive.h"
#include "common/android/AndroidPackage.h"
#include "common/parser/androidsdk/AndroidRepository.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

/// Content handler of the Android SDK repository manifest.
///
/// Each "remotePackage" that is not obsolete becomes a package of the repository with its
/// "display-name"; each "archive" inside it becomes an archive filled from the "host-os",
/// "size" and "url" elements that end while it is the current archive. Obsolete packages
/// and everything in them are left out. Every other element is passed over.
class AndroidRepositoryXmlHandler : public XmlHandler {
public:
    AndroidRepositoryXmlHandler() = default;

    void setRepository(std::shared_ptr<AndroidRepository> repository) { mRepository = std::move(repository); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

private:
    void startPackage(const XmlAttributes& attributes);
    void setArchiveSize(const String& text);

    std::shared_ptr<AndroidRepository> mRepository;
    /// Null while a skipped (obsolete) package is read.
    std::shared_ptr<AndroidPackage> mCurrentPackage;
    /// Stays current after its element ends, until the next archive or a skipped package.
    std::shared_ptr<AndroidArchive> mCurrentArchive;
};

} // namespace common
