#include "ApplicationCommon/FileHelpers.h"

#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

// The cache-directory tag: backup and archive tools skip the contents of a folder holding it.
constexpr const char* kTagName = "CACHEDIR.TAG";
constexpr std::string_view kTagSignature = "Signature: 8a477f597d28d172789f06886806bc55";
constexpr const char* kBackupAttribute = "user.xdg.robots.backup";

bool hasValidTag(const fs::path& folder) {
    std::ifstream in(folder / kTagName, std::ios::binary);
    if (!in) return false;
    std::string head(kTagSignature.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kTagSignature;
}

bool writeTag(const fs::path& folder, std::string& error) {
    if (hasValidTag(folder)) return true;
    std::string text(kTagSignature);
    text += "\n# This file is a cache directory tag created by the reading app.\n"
            "# For information about cache directory tags see https://bford.info/cachedir/\n";
    return common::FileReplacer::replace((folder / kTagName).string(), text.data(), text.size(), error);
}

bool setBackupAttribute(const fs::path& path, std::string& error) {
    if (::setxattr(path.c_str(), kBackupAttribute, "false", 5, 0) == 0) return true;
    error = std::strerror(errno);
    return false;
}

// The items directly inside the folder, sorted by name (the file system's own order is
// arbitrary), without the backup-exclusion marker, which stands for a flag of the folder.
std::optional<std::vector<fs::path>> listItems(const fs::path& folder, std::error_code& error) {
    fs::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::vector<fs::path> items;
    for (fs::directory_iterator end; it != end; it.increment(error)) {
        if (it->path().filename() != kTagName) items.push_back(it->path());
    }
    if (error) return std::nullopt;
    std::sort(items.begin(), items.end());
    return items;
}

void printLine(const std::string& line) {
    std::cout << line << std::endl;
}

} // namespace

void deleteIfPresent(const fs::path& url) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(url, error))) return;
    fs::remove_all(url, error);
    if (error) KAV_LOG_ERROR("Failed to remove " + url.string() + "(Error: " + error.message() + ")");
}

void cleanDirectory(const fs::path& folder) {
    std::error_code error;
    auto items = listItems(folder, error);
    if (!items) {
        KAV_LOG_ERROR("Couldn't clean folder " + folder.string());
        return;
    }
    for (const auto& item : *items) {
        fs::remove_all(item, error);
        if (error) {
            KAV_LOG_ERROR("Couldn't clean folder " + folder.string());
            return;
        }
    }
}

std::pair<std::optional<common::StringList>, std::optional<FileError>> contentsOfDirectoryAtPath(
    const common::String& path) {
    std::error_code error;
    auto items = listItems(fs::path(path.toUtf8()), error);
    if (!items) return {std::nullopt, FileError{error.message()}};
    common::StringList names;
    names.reserve(items->size());
    for (const auto& item : *items) names.push_back(common::String::fromUtf8(item.filename().string()));
    return {std::move(names), std::nullopt};
}

bool addSkipBackupAttributeToItemAtURL(const fs::path& url) {
    std::error_code statusError;
    auto status = fs::status(url, statusError);
    std::string error;
    bool marked = false;
    if (statusError || !fs::exists(status)) {
        error = statusError ? statusError.message() : "no such file or folder";
    } else if (fs::is_directory(status)) {
        marked = writeTag(url, error);
        std::string ignored;
        // The attribute is a second hint for tools that read it; not every file system keeps it.
        if (marked) setBackupAttribute(url, ignored);
    } else {
        marked = setBackupAttribute(url, error);
    }
    if (!marked) printLine("Error excluding " + url.filename().string() + " from backup " + error);
    return marked;
}

bool isExcludedFromBackup(const fs::path& url) {
    std::error_code error;
    if (fs::is_directory(url, error)) return hasValidTag(url);
    char value[8] = {};
    ssize_t size = ::getxattr(url.c_str(), kBackupAttribute, value, sizeof value - 1);
    return size == 5 && std::string_view(value, 5) == "false";
}

std::int64_t fileSizeInBytes(const common::String& path) {
    std::error_code error;
    auto status = fs::status(path.toUtf8(), error);
    if (error || !fs::exists(status)) {
        printLine("Error getting file size: " + (error ? error.message() : std::string("no such file or folder")));
        return 0;
    }
    if (!fs::is_regular_file(status)) return 0;
    auto size = fs::file_size(path.toUtf8(), error);
    if (error) {
        printLine("Error getting file size: " + error.message());
        return 0;
    }
    return static_cast<std::int64_t>(size);
}

common::String formattedFileSize(std::int64_t bytes) {
    struct Unit {
        const char16_t* name;
        double size;
        int fractionDigits;
    };
    static constexpr Unit kUnits[] = {
        {u"TB", 1e12, 2}, {u"GB", 1e9, 2}, {u"MB", 1e6, 1}, {u"KB", 1e3, 0}};
    double magnitude = std::fabs(static_cast<double>(bytes));
    const Unit* unit = &kUnits[3];
    for (const auto& candidate : kUnits) {
        if (magnitude >= candidate.size) {
            unit = &candidate;
            break;
        }
    }
    double value = static_cast<double>(bytes) / unit->size;
    // Bytes are not a unit here: a file with content below 1 KB shows as 1 KB, never as empty.
    if (bytes != 0 && magnitude < 1e3) value = bytes > 0 ? 1 : -1;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale::getDefault(), status));
    icu::UnicodeString number;
    if (U_SUCCESS(status) && format) {
        format->setMinimumFractionDigits(0);
        format->setMaximumFractionDigits(unit->fractionDigits);
        format->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
        format->format(value, number);
    } else {
        number = icu::UnicodeString::fromUTF8(std::to_string(std::llround(value)));
    }
    common::String text(std::u16string(reinterpret_cast<const char16_t*>(number.getBuffer()),
                                       static_cast<std::size_t>(number.length())));
    return text + u" " + unit->name;
}

} // namespace app
