// The app definition file of the assets folder and the feature answers of the configuration.

#include "context/PublicationLoadError.h"
#include "context/Vedodurod.h"
#include "common/appdef/AppConfig.h"
#include "common/crypto/c.h"
#include "common/features/Features.h"
#include "common/io/InputLimits.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/config/ConfigParser.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace app {

/// The names in the folder; what could be listed before an error is kept (the error logged).
common::StringList Vedodurod::listAssets(const common::String& assetsPath) {
    std::error_code error;
    common::StringList names;
    for (std::filesystem::directory_iterator it(assetsPath.toUtf8(), error), end; !error && it != end;
         it.increment(error)) {
        names.push_back(common::String::fromUtf8(it->path().filename().string()));
    }
    if (error) KAV_LOG_ERROR("Error on load of assets: " + error.message());
    return names;
}

namespace {

/// True when the file begins with a compressed data frame: its first 8-byte block, once the
/// obfuscation is taken off, starts with the gzip signature and method (1F 8B 08). Plain text,
/// XML or not, never does, so such a file is read as it is whatever the compression setting.
bool isCompressedFrame(const std::string& path) {
    std::ifstream input(path, std::ios::binary);
    std::uint8_t head[8] = {};
    input.read(reinterpret_cast<char*>(head), sizeof head);
    if (input.gcount() != static_cast<std::streamsize>(sizeof head)) return false;
    common::c::deobfuscate(head, sizeof head);
    return head[0] == 0x1F && head[1] == 0x8B && head[2] == 0x08;
}

/// True when the text's first character other than a byte-order mark or white space opens
/// markup: a file that does not is not XML at all rather than XML with a fault.
bool startsLikeXml(const std::string& text) {
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return start < text.size() && text[start] == '<';
}

/// Why the file cannot be opened for reading, or none when it can.
std::optional<std::string> unreadable(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::string("it is a folder");
    errno = 0;
    std::ifstream input(path, std::ios::binary);
    if (input.is_open()) return std::nullopt;
    return std::generic_category().message(errno != 0 ? errno : EIO);
}

}  // namespace

void Vedodurod::loadConfig_assetsPath(const common::String& assetsPath) {
    if (!mFactory || !mFileManager) throw std::logic_error("Vedodurod::loadConfig_assetsPath: no factory");
    // The exact name wins wherever the listing puts it, else the first protected name in
    // sorted order: directory order differs between file systems.
    const common::String fileName = ios::FileManagerIOS::getFilenameInAssetsContaining(
        listAssets(assetsPath), rizezivor::FactoryCommon::CONFIG_FILENAME, u"c");
    if (fileName.isEmpty()) {
        throw PublicationLoadError(assetsPath.toUtf8(), "The publication folder " + assetsPath.toUtf8() +
                                                            " has no app definition (" +
                                                            rizezivor::FactoryCommon::CONFIG_FILENAME.toUtf8() + ").");
    }
    const common::String path = assetsPath + u"/" + fileName;
    const std::string file = path.toUtf8();
    const std::string subject = "The app definition " + file;
    auto fail = [&](const std::string& what) { throw PublicationLoadError(file, subject + " " + what + "."); };

    if (auto why = unreadable(file)) fail("cannot be read: " + *why);
    if (auto tooLong = common::InputLimits::checkFileSize(file, common::InputLimits::MaxDefinitionBytes)) {
        throw PublicationLoadError(file, "The app definition " + *tooLong + ".");
    }
    std::error_code sizeError;
    if (std::filesystem::file_size(file, sizeError) == 0 && !sizeError) fail("is empty");

    // A definition in plain text (its data compression turned off, or not a definition at
    // all) is read as it is while the setting is still at its default, on: the setting is
    // back as it was before the definition is parsed.
    const bool compressed = mLibrary->isDataCompressed();
    const bool readCompressed = compressed && isCompressedFrame(file);
    mLibrary->setDataCompressed(readCompressed);
    common::String text = mFactory->loadStringAndDecrypt(path);
    mLibrary->setDataCompressed(compressed);
    if (text.isNull() && readCompressed) fail("cannot be read: its compressed data is damaged");
    if (text.isNull()) fail("cannot be read");
    if (common::StringUtils::isBlank(text)) fail("is empty");
    const std::string utf8 = text.toUtf8();
    if (utf8.size() > common::InputLimits::MaxDefinitionBytes) {
        fail("holds more than the limit of " + std::to_string(common::InputLimits::MaxDefinitionBytes) + " bytes");
    }

    rizezivor::ConfigParser parser;
    parser.setLibrary(mLibrary);
    std::istringstream input(utf8, std::ios::binary);
    parser.setInputStream(input);
    if (!parser.parse()) {
        fail((startsLikeXml(utf8) ? "is not well formed: " : "is not XML: ") + parser.getErrorMessage().toUtf8());
    }
}

void Vedodurod::loadAllBookDetailsConfig() {
    if (mFactory) mFactory->loadAllBookDetailsConfig();
}

bool Vedodurod::configHasFeature(const common::String& feature) const {
    return getConfig().hasFeature(feature);
}

common::String Vedodurod::configGetFeature(const common::String& feature) const {
    common::String value = getConfig().getFeatures().getValue(feature);
    return value.isNull() ? common::String(u"") : value;
}

bool Vedodurod::configGetBoolFeature(const common::String& feature) const {
    return configGetFeature(feature) != common::String(u"false");
}

void Vedodurod::configSetFeature_feature_value(const common::String& feature, const common::String& value) {
    getConfig().getFeatures().setValue(feature, value);
}

}  // namespace app
