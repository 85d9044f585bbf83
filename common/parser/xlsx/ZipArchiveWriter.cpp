#include "common/parser/xlsx/ZipArchiveWriter.h"

#include "common/lang/Exceptions.h"

#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace common {

namespace {

std::string libzipError(zip_error_t* error) { return zip_error_strerror(error); }

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

/// Creates a new file beside the path that no one else uses; its descriptor and name.
std::pair<int, std::string> createTemporaryFile(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        // O_EXCL: never write through a file or link that is already there.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return {fd, name};
        if (errno != EEXIST) throw Exception(systemError("Unable to create a temporary file for", path));
    }
    throw Exception("Unable to create a temporary file for " + path);
}

void writeAll(int fd, const std::string& bytes, const std::string& name) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw Exception(systemError("Unable to write", name));
        }
        written += static_cast<std::size_t>(count);
    }
}

/// Reads the whole content of a source that is open for reading.
std::string readSource(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        throw Exception("Unable to size the archive: " + libzipError(zip_source_error(source)));
    }
    std::string bytes(stat.size, '\0');
    zip_uint64_t done = 0;
    while (done < stat.size) {
        const zip_int64_t count = zip_source_read(source, bytes.data() + done, stat.size - done);
        if (count < 0) throw Exception("Unable to read the archive: " + libzipError(zip_source_error(source)));
        if (count == 0) break;
        done += static_cast<zip_uint64_t>(count);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

void ZipArchiveWriter::addEntry(const String& name, std::string bytes) {
    mEntries.emplace_back(name, std::move(bytes));
}

void ZipArchiveWriter::commit() { writeFileInPlace(buildArchive()); }

std::string ZipArchiveWriter::buildArchive() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        std::string reason = libzipError(&error);
        zip_error_fini(&error);
        throw Exception("Unable to create the archive: " + reason);
    }
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        std::string reason = libzipError(&error);
        zip_error_fini(&error);
        zip_source_free(buffer);
        throw Exception("Unable to create the archive: " + reason);
    }
    zip_error_fini(&error);
    // Keeps the buffer alive past zip_close, which would otherwise free it.
    zip_source_keep(buffer);
    auto fail = [&](const std::string& what) {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(buffer);
        throw Exception(what + ": " + reason);
    };
    for (const auto& [name, bytes] : mEntries) {
        // The entry's bytes stay owned by mEntries, which outlives zip_close.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr) fail("Unable to add the entry " + name.toUtf8());
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail("Unable to add the entry " + name.toUtf8());
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) < 0) {
            fail("Unable to compress the entry " + name.toUtf8());
        }
    }
    if (zip_close(archive) < 0) fail("Unable to write the archive");
    if (zip_source_open(buffer) < 0) {
        std::string reason = libzipError(zip_source_error(buffer));
        zip_source_free(buffer);
        throw Exception("Unable to read the archive: " + reason);
    }
    try {
        std::string bytes = readSource(buffer);
        zip_source_close(buffer);
        zip_source_free(buffer);
        return bytes;
    } catch (...) {
        zip_source_close(buffer);
        zip_source_free(buffer);
        throw;
    }
}

void ZipArchiveWriter::writeFileInPlace(const std::string& bytes) const {
    const std::string path = mPath.toUtf8();
    auto [fd, temporary] = createTemporaryFile(path);
    try {
        writeAll(fd, bytes, temporary);
        if (::fsync(fd) != 0) throw Exception(systemError("Unable to write", temporary));
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0) throw Exception(systemError("Unable to write", temporary));
        if (std::rename(temporary.c_str(), path.c_str()) != 0) throw Exception(systemError("Unable to replace", path));
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
}

} // namespace common
