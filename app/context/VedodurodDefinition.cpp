// The app definition file of the assets folder and the feature answers of the configuration.

#include "context/Vedodurod.h"
#include "common/appdef/AppConfig.h"
#include "common/features/Features.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/config/ConfigParser.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <stdexcept>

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

/// True when the file starts (after an optional byte-order mark and white space) with an XML
/// declaration or the definition's root element; a compressed frame begins with
/// enciphered bytes that match this by chance about once in 2^40.
bool isPlainXmlFile(const common::String& path) {
    if (path.isNull()) return false;
    std::ifstream input(path.toUtf8(), std::ios::binary);
    std::string head(64, '\0');
    input.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(input.gcount()));
    std::size_t start = head.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < head.size() && std::isspace(static_cast<unsigned char>(head[start]))) ++start;
    std::string_view rest = std::string_view(head).substr(start);
    return rest.starts_with("<?xml") || rest.starts_with("<app-definition");
}

}  // namespace

void Vedodurod::loadConfig_assetsPath(const common::String& assetsPath) {
    if (!mFactory || !mFileManager) throw std::logic_error("Vedodurod::loadConfig_assetsPath: no factory");
    // The exact name wins wherever the listing puts it, else the first protected name in
    // sorted order: directory order differs between file systems.
    const common::String fileName = ios::FileManagerIOS::getFilenameInAssetsContaining(
        listAssets(assetsPath), rizezivor::FactoryCommon::CONFIG_FILENAME, u"c");
    if (fileName.isEmpty()) throw std::runtime_error("no app definition file in " + assetsPath.toUtf8());
    const std::string where = "the app definition " + fileName.toUtf8() + " in " + assetsPath.toUtf8();

    // A publication whose definition is plain XML (its data compression turned off) must
    // still be readable while the setting is at its default, on: such a file is read as
    // asset text, and the setting is back as it was before the definition is parsed.
    const common::String path = assetsPath + u"/" + fileName;
    const bool compressed = mLibrary->isDataCompressed();
    if (compressed && isPlainXmlFile(mFileManager->assetPath(fileName, "Vedodurod::loadConfig_assetsPath"))) {
        mLibrary->setDataCompressed(false);
    }
    common::String text = mFactory->loadStringAndDecrypt(path);
    mLibrary->setDataCompressed(compressed);
    if (common::StringUtils::isBlank(text)) throw std::runtime_error(where + " could not be read");

    rizezivor::ConfigParser parser;
    parser.setLibrary(mLibrary);
    std::istringstream input(text.toUtf8(), std::ios::binary);
    parser.setInputStream(input);
    if (!parser.parse()) throw std::runtime_error(where + " is not well formed: " + parser.getErrorMessage().toUtf8());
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
