#include "ios/FileManagerIOS.h"

#include "common/io/ContainedPath.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/io/FileReplacer.h"
#include "common/io/FileUtilsCommon.h"
#include "common/io/LineReader.h"
#include "common/lang/Log.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ios {

using common::String;
using common::StringList;

namespace {

// The builder form of the line reader: plain lines each followed by "\n"; for an encrypted
// file only the decryption of the last line, with no "\n" after it. After a read failure the
// last line read is not the file's last line, so an encrypted file gives the empty text.
String buildText(const common::LineReader::Result& read, bool encrypted, FileManagerIOS& manager) {
    const StringList& lines = read.lines;
    String builder(u"");
    if (encrypted) {
        if (!lines.empty() && read.error.empty()) builder.append(manager.decrypt(lines.back()));
        return builder;
    }
    for (const String& line : lines) builder.append(line).append(u'\n');
    return builder;
}

} // namespace

String FileManagerIOS::assetPath(const String& name, std::string_view where) const {
    return common::ContainedPath::join(mAssetsPath, name, where);
}

String FileManagerIOS::decrypt(const String& text) { return text; }

String FileManagerIOS::loadAssetsFileToStringBuilder(const String& fileName, bool encrypted) {
    const String path = assetPath(fileName, common::Log::where(__PRETTY_FUNCTION__));
    if (path.isNull()) return path;
    common::LineReader::Result read = common::LineReader::readFile(path);
    if (!read.opened) {
        KAV_LOG_WARNING(read.error);
        return String();
    }
    if (!read.error.empty()) KAV_LOG_ERROR(read.error);
    return buildText(read, encrypted, *this);
}

String FileManagerIOS::loadFileToStringBuilder(const String& path, bool encrypted) {
    common::LineReader::Result read = common::LineReader::readFile(path);
    if (!read.opened || !read.error.empty()) throw common::IOException(read.error);
    return buildText(read, encrypted, *this);
}

String FileManagerIOS::compressedFilePath(const String& fileName, std::string_view where) const {
    return fileName.contains(u'/') ? fileName : assetPath(fileName, where);
}

String FileManagerIOS::loadStringFromCompressedFile(const String& fileName) {
    const String path = compressedFilePath(fileName, common::Log::where(__PRETTY_FUNCTION__));
    if (path.isNull()) return path;
    std::ifstream input(path.toUtf8(), std::ios::binary);
    if (!input.is_open()) {
        KAV_LOG_ERROR("cannot open " + path.toUtf8());
        return String();
    }
    String text = loadStringFromInputStream(input);
    if (text.isNull()) KAV_LOG_ERROR("cannot decode " + path.toUtf8());
    return text;
}

std::optional<StringList> FileManagerIOS::loadStringListFromCompressedFile(const String& fileName) {
    const String path = compressedFilePath(fileName, common::Log::where(__PRETTY_FUNCTION__));
    if (path.isNull()) return std::nullopt;
    std::ifstream input(path.toUtf8(), std::ios::binary);
    if (!input.is_open()) {
        KAV_LOG_ERROR("cannot open " + path.toUtf8());
        return std::nullopt;
    }
    std::optional<StringList> lines = loadStringListFromInputStream(input);
    if (!lines) KAV_LOG_ERROR("cannot decode " + path.toUtf8());
    return lines;
}

std::optional<StringList> FileManagerIOS::loadStringListFromFile(const String& path) {
    if (!common::FileUtilsCommon::fileExists(path)) return std::nullopt;
    std::ifstream input(path.toUtf8(), std::ios::binary);
    if (!input.is_open()) throw common::IOException("cannot open " + path.toUtf8());
    return loadStringListFromInputStream(input);
}

std::optional<StringList> FileManagerIOS::loadAssetsFileToStringList(const String& path, bool encrypted) {
    common::LineReader::Result read = common::LineReader::readFile(path);
    if (!read.opened) {
        KAV_LOG_WARNING(read.error);
        return std::nullopt;
    }
    if (!read.error.empty()) KAV_LOG_ERROR(read.error);
    if (!encrypted) return std::move(read.lines);
    if (read.lines.empty() || !read.error.empty()) return std::nullopt;
    // Split at line feeds; a carriage return before one belongs to the line end, as in the
    // plain form (text enciphered from a file with CRLF line ends reads like the plain file).
    StringList lines = common::StringUtils::split(decrypt(read.lines.back()), u'\n');
    for (String& line : lines) {
        if (line.endsWith(u"\r")) line = line.substring(0, line.length() - 1);
    }
    return lines;
}

bool FileManagerIOS::fileExistsInAssets(const String& fileName) {
    const String path = assetPath(fileName, common::Log::where(__PRETTY_FUNCTION__));
    return !path.isNull() && common::FileUtilsCommon::fileExists(path);
}

common::AppDefinition& FileManagerIOS::requireApp(const char* operation) const {
    if (!mApp) throw std::logic_error(std::string(operation) + ": the app definition is not set");
    return *mApp;
}

void FileManagerIOS::loadAbout() {
    common::About& about = requireApp("loadAbout").getAbout();
    if (about.isEnabled()) about.setText(getTextFromAssetsFile(about.getFilename()));
}

std::unique_ptr<std::istream> FileManagerIOS::getInputStreamFromStringBuilder(const String& text) {
    return std::make_unique<std::istringstream>(text.toUtf8(), std::ios::binary);
}

std::optional<StringList> FileManagerIOS::getFilenamesFromAssets(const String& folder) {
    const String path = assetPath(folder, common::Log::where(__PRETTY_FUNCTION__));
    if (path.isNull()) return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entries(path.toUtf8(), error);
    if (error) return std::nullopt;
    bool anyEntry = false;
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        anyEntry = true;
        std::error_code typeError;
        if (entry.is_regular_file(typeError)) names.push_back(entry.path().filename().string());
    }
    if (!anyEntry) return std::nullopt;
    std::sort(names.begin(), names.end());
    StringList result;
    result.reserve(names.size());
    for (const std::string& name : names) result.push_back(String::fromUtf8(name));
    return result;
}

bool FileManagerIOS::saveToExternalFile(const String& path, const String& text) {
    if (path.isNull() || text.isNull()) {
        KAV_LOG_ERROR("no path or no text to write");
        return false;
    }
    const std::string bytes = text.toUtf8();
    std::string error;
    if (common::FileReplacer::replace(path.toUtf8(), bytes.data(), bytes.size(), error)) return true;
    KAV_LOG_ERROR(error);
    return false;
}

String FileManagerIOS::getFilenameInAssetsContaining(const StringList& names, const String& wanted,
                                                     const String& fragment) {
    // The listing's order is the file system's, so the choice must not depend on it: the
    // exact name wins wherever it stands, else the first of the sorted dotless candidates.
    if (std::find(names.begin(), names.end(), wanted) != names.end()) return wanted;
    StringList candidates;
    for (const String& name : names) {
        if (common::StringUtils::isBlank(name)) continue;
        if (name.contains(fragment) && !name.contains(u'.') && name.length() == 10) candidates.push_back(name);
    }
    if (candidates.empty()) return String(u"");
    std::sort(candidates.begin(), candidates.end());
    if (candidates.size() > 1) {
        KAV_LOG_WARNING(std::to_string(candidates.size()) + " files could be the " + wanted.toUtf8() + "; taking " +
                        candidates.front().toUtf8());
    }
    return candidates.front();
}

void FileManagerIOS::prepareStringMappings() {
    const common::AppConfig& config = requireApp("prepareStringMappings").getAppConfig();
    common::StringManager::INSTANCE.setMappingsCopy(config.getTranslationMappings());
}

} // namespace ios
