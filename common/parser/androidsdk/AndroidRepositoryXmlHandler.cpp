#include "common/parser/androidsdk/AndroidRepositoryXmlHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <string>

namespace common {

namespace {

const String kRemotePackage(u"remotePackage");
const String kArchive(u"archive");
const String kDisplayName(u"display-name");
const String kHostOs(u"host-os");
const String kSize(u"size");
const String kUrl(u"url");
const String kPathAttribute(u"path");
const String kObsoleteAttribute(u"obsolete");

} // namespace

void AndroidRepositoryXmlHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (tag == kArchive) {
        mCurrentArchive = mCurrentPackage ? mCurrentPackage->addArchive() : nullptr;
    } else if (tag == kRemotePackage) {
        startPackage(attributes);
    }
}

void AndroidRepositoryXmlHandler::startPackage(const XmlAttributes& attributes) {
    const bool obsolete = StringUtils::getBooleanFromString(attributes.getValue(kObsoleteAttribute), false);
    if (obsolete) {
        mCurrentPackage = nullptr;
        mCurrentArchive = nullptr;
        return;
    }
    if (!mRepository) throw NullPointerException("No repository to add the packages to");
    mCurrentPackage = mRepository->addPackage(attributes.getValue(kPathAttribute));
}

void AndroidRepositoryXmlHandler::onEndElement(const String& tag, const String& text) {
    if (tag == kDisplayName) {
        if (mCurrentPackage) mCurrentPackage->setDisplayName(text);
    } else if (!mCurrentArchive) {
        return;
    } else if (tag == kHostOs) {
        mCurrentArchive->setHostOs(text);
    } else if (tag == kSize) {
        setArchiveSize(text);
    } else if (tag == kUrl) {
        mCurrentArchive->setUrl(text);
    }
}

void AndroidRepositoryXmlHandler::setArchiveSize(const String& text) {
    try {
        mCurrentArchive->setFileSize(StringUtils::getLongFromString(text));
    } catch (const NumberFormatException& error) {
        // Ends the parse: a size that cannot be held would leave a wrong size in the model.
        throw NumberFormatException(std::string("Invalid archive size: ") + error.what());
    }
}

} // namespace common
