/*
 * Collects named entries in memory and on commit builds a complete ZIP archive from them, then
 * replaces the target file with it. The archive is written to a libzip memory buffer, closed, and
 * read back as one string, so a failure while building leaves the target file untouched. Most of
 * the care goes into ownership: libzip sources are reference counted, and each error path must
 * release exactly what is still held.
 */
#include "common/parser/xlsx/ZipArchiveWriter.h"

#include "common/io/FileReplacer.h"
#include "common/parser/xlsx/ZipLibrary.h"
#include "common/text/Exceptions.h"

#include <zip.h>

namespace common {

namespace {

std::string libzipError(zip_error_t* error) { return zipLibrary().error_strerror(error); }

/// Reads the whole content of a source that is open for reading.
std::string readSource(zip_source_t* source) {
    zip_stat_t stat;
    zipLibrary().stat_init(&stat);
    if (zipLibrary().source_stat(source, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        throw Exception("Unable to size the archive: " + libzipError(zipLibrary().source_error(source)));
    }
    // The size is known up front, so the string is allocated once and filled in place.
    std::string bytes(stat.size, '\0');
    zip_uint64_t done = 0;
    while (done < stat.size) {
        // One read may return fewer bytes than asked for, so each call continues at the offset
        // reached so far.
        const zip_int64_t count = zipLibrary().source_read(source, bytes.data() + done, stat.size - done);
        if (count < 0) throw Exception("Unable to read the archive: " + libzipError(zipLibrary().source_error(source)));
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

// The archive is complete before the file is touched, as buildArchive throws on failure.
void ZipArchiveWriter::commit() { writeFileInPlace(buildArchive()); }

std::string ZipArchiveWriter::buildArchive() const {
    if (!zipLibrary().available()) throw Exception("Unable to create the archive: " + zipLibrary().error());
    zip_error_t error;
    zipLibrary().error_init(&error);
    zip_source_t* buffer = zipLibrary().source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        // The reason is copied before error_fini, which may free the text it comes from.
        std::string reason = libzipError(&error);
        zipLibrary().error_fini(&error);
        throw Exception("Unable to create the archive: " + reason);
    }
    zip_t* archive = zipLibrary().open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        std::string reason = libzipError(&error);
        zipLibrary().error_fini(&error);
        // A failed open does not take over the buffer, so it is still freed here.
        zipLibrary().source_free(buffer);
        throw Exception("Unable to create the archive: " + reason);
    }
    zipLibrary().error_fini(&error);
    // Keeps the buffer alive past zip_close, which would otherwise free it.
    zipLibrary().source_keep(buffer);
    // Common exit for errors while the archive is open: the message is copied first because
    // discard destroys the archive it belongs to, then discard drops the archive's hold on the
    // buffer and source_free drops the one kept above. It always throws, so code after a call to
    // it does not run.
    auto fail = [&](const std::string& what) {
        std::string reason = zipLibrary().strerror(archive);
        zipLibrary().discard(archive);
        zipLibrary().source_free(buffer);
        throw Exception(what + ": " + reason);
    };
    for (const auto& [name, bytes] : mEntries) {
        // The entry's bytes stay owned by mEntries, which outlives zip_close.
        zip_source_t* source = zipLibrary().source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr) fail("Unable to add the entry " + name.toUtf8());
        // The overwrite flag is not given, so a name added twice makes this call fail and the
        // commit throw.
        const zip_int64_t index = zipLibrary().file_add(archive, name.toUtf8().c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only after a successful file_add; until then it must be
            // freed here, and after that it must not be.
            zipLibrary().source_free(source);
            fail("Unable to add the entry " + name.toUtf8());
        }
        if (zipLibrary().set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) < 0) {
            fail("Unable to compress the entry " + name.toUtf8());
        }
    }
    // The entries are compressed and written into the buffer only now. If close fails the archive
    // still exists, so fail can discard it.
    if (zipLibrary().close(archive) < 0) fail("Unable to write the archive");
    // From here the archive is gone and only the kept reference to the buffer remains, so errors
    // are read from the buffer itself.
    if (zipLibrary().source_open(buffer) < 0) {
        std::string reason = libzipError(zipLibrary().source_error(buffer));
        zipLibrary().source_free(buffer);
        throw Exception("Unable to read the archive: " + reason);
    }
    try {
        std::string bytes = readSource(buffer);
        zipLibrary().source_close(buffer);
        zipLibrary().source_free(buffer);
        return bytes;
    } catch (...) {
        // readSource throws with the buffer still open, so it is closed and freed before the
        // exception goes on.
        zipLibrary().source_close(buffer);
        zipLibrary().source_free(buffer);
        throw;
    }
}

void ZipArchiveWriter::writeFileInPlace(const std::string& bytes) const {
    std::string error;
    // The replacer reports failure through its result and the error text, which becomes the
    // exception message.
    if (!FileReplacer::replace(mPath.toUtf8(), bytes.data(), bytes.size(), error)) throw Exception(error);
}

} // namespace common
