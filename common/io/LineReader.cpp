#include "common/io/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

std::string describeErrno(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    ~FileDescriptor() {
        if (mFd >= 0) ::close(mFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

} // namespace

LineReader::Result LineReader::readFile(const String& path) {
    Result result;
    if (path.isNull()) {
        result.error = "no path given";
        return result;
    }
    const std::string nativePath = path.toUtf8();
    FileDescriptor file(::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        result.error = describeErrno("cannot open", nativePath);
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.error = describeErrno("cannot open", nativePath);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.error = "cannot open " + nativePath + ": it is a folder";
        return result;
    }
    result.opened = true;

    std::string bytes;
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            result.error = describeErrno("cannot read", nativePath);
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    result.lines = splitLines(String::fromUtf8(bytes).view());
    return result;
}

StringList LineReader::splitLines(std::u16string_view text) {
    StringList lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char16_t unit = text[i];
        if (unit != u'\n' && unit != u'\r') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace common
