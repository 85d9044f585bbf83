#include "common/io/FileUtilsCommon.h"

#include "common/io/DescriptorWriter.h"
#include "common/lang/Log.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace common {

namespace fs = std::filesystem;

namespace {

fs::path toPath(const String& path) { return fs::path(path.toUtf8()); }

enum class EntryKind { Folder, RegularFile };

std::optional<StringList> listEntries(const String& folderPath, EntryKind kind, std::string& error) {
    std::error_code ec;
    const fs::path folder = toPath(folderPath);
    if (folderPath.isNull() || !fs::is_directory(folder, ec)) return std::nullopt;
    fs::directory_iterator it(folder, ec);
    StringList names;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        bool wanted = kind == EntryKind::Folder ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (wanted) names.push_back(String::fromUtf8(it->path().filename().string()));
    }
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    return names;
}

// Creates or truncates the file and writes the bytes; the reason of a failure in error.
bool writeBytes(const String& path, const std::string& bytes, std::string& error) {
    const std::string nativePath = path.toUtf8();
    if (StringUtils::isBlank(path)) {
        error = "no file path given";
        return false;
    }
    int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot create " + nativePath + ": " + std::strerror(errno);
        return false;
    }
    bool written = DescriptorWriter::writeAll(fd, bytes.data(), bytes.size());
    int savedErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) error = "cannot write " + nativePath + ": " + std::strerror(savedErrno);
    return written;
}

// The steps of canWriteFile and writeEmptyFile: make missing parent folders, then a new
// empty file, and delete it again unless it is to be kept.
bool createNewFile(const String& path, bool keep) {
    if (StringUtils::isBlank(path)) return false;
    const fs::path file = toPath(path);
    std::error_code ec;
    const fs::path parent = file.parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) return false;
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool closed = ::close(fd) == 0;
    if (keep) return closed;
    return ::unlink(file.c_str()) == 0 && closed;
}

} // namespace

bool FileUtilsCommon::makeDirectories(const String& path) {
    if (StringUtils::isBlank(path)) return false;
    std::error_code ec;
    bool created = fs::create_directories(toPath(path), ec);
    if (ec) {
        KAV_LOG_ERROR("cannot make " + path.toUtf8() + ": " + ec.message());
        return false;
    }
    return created;
}

bool FileUtilsCommon::fileExists(const String& path) {
    if (StringUtils::isBlank(path)) return false;
    std::error_code ec;
    return fs::exists(toPath(path), ec);
}

bool FileUtilsCommon::dirExists(const String& path) {
    if (StringUtils::isBlank(path)) return false;
    std::error_code ec;
    return fs::is_directory(toPath(path), ec);
}

String FileUtilsCommon::filePath(const String& path) {
    if (StringUtils::isBlank(path)) return String(u"");
    int separator = path.lastIndexOf(kSeparator);
    return separator < 0 ? String(u"") : path.substring(0, separator);
}

String FileUtilsCommon::normalizePath(const String& path) {
    if (path.isNull()) throw NullPointerException("normalizePath: the path is null");
    return path.replace(u'/', kSeparator).replace(u'\\', kSeparator);
}

std::optional<StringList> FileUtilsCommon::getSubDirectoryList(const String& folderPath) {
    std::string error;
    std::optional<StringList> names = listEntries(folderPath, EntryKind::Folder, error);
    if (!error.empty()) KAV_LOG_ERROR(error);
    return names;
}

std::optional<StringList> FileUtilsCommon::getFilenamesInFolder(const String& folderPath) {
    std::string error;
    std::optional<StringList> names = listEntries(folderPath, EntryKind::RegularFile, error);
    if (!error.empty()) KAV_LOG_ERROR(error);
    return names;
}

bool FileUtilsCommon::writeToFile(const StringList& lines, const String& path) {
    std::string bytes;
    for (const String& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    std::string error;
    if (!writeBytes(path, bytes, error)) {
        KAV_LOG_ERROR(error);
        return false;
    }
    return true;
}

bool FileUtilsCommon::writeToFile(const String& text, const String& path) {
    std::string error;
    if (!writeBytes(path, text.toUtf8() + '\n', error)) {
        KAV_LOG_ERROR(error);
        return false;
    }
    return true;
}

std::int64_t FileUtilsCommon::getFileSizeInBytes(const String& path) {
    if (StringUtils::isBlank(path)) return 0;
    std::error_code ec;
    std::uintmax_t size = fs::file_size(toPath(path), ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

std::int64_t FileUtilsCommon::getFileSizeInKb(const String& path) { return getFileSizeInBytes(path) / 1024; }

bool FileUtilsCommon::deleteFile(const String& path) {
    if (StringUtils::isBlank(path)) return false;
    std::error_code ec;
    bool deleted = fs::remove(toPath(path), ec);
    if (ec) KAV_LOG_ERROR("cannot delete " + path.toUtf8() + ": " + ec.message());
    return deleted && !ec;
}

bool FileUtilsCommon::canWriteFile(const String& path) { return createNewFile(path, false); }

bool FileUtilsCommon::writeEmptyFile(const String& path) { return createNewFile(path, true); }

} // namespace common
