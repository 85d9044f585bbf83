/*
 * Opens a ZIP file read-only through the zipLibrary() function table and turns entry names into
 * byte streams. The archive handle is the only state: open sets it, close clears it, and every
 * lookup goes through findEntry, which reports a closed archive as a missing entry.
 */
#include "common/parser/xlsx/ZipArchiveReader.h"

#include "common/parser/xlsx/ZipLibrary.h"
#include "common/text/Exceptions.h"

#include <zip.h>

#include <string>

namespace common {

ZipArchiveReader::~ZipArchiveReader() { close(); }

void ZipArchiveReader::open(const String& path) {
    // The old archive is released first, so after a failed open the reader is closed rather than
    // still on the earlier file.
    close();
    if (!zipLibrary().available()) {
        throw Exception("Unable to open the ZIP archive " + path.toUtf8() + ": " + zipLibrary().error());
    }
    int code = ZIP_ER_OK;
    mArchive = zipLibrary().open(path.toUtf8().c_str(), ZIP_RDONLY, &code);
    if (mArchive != nullptr) return;
    zip_error_t error;
    zipLibrary().error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before error_fini releases it.
    const std::string reason = zipLibrary().error_strerror(&error);
    zipLibrary().error_fini(&error);
    throw Exception("Unable to open the ZIP archive " + path.toUtf8() + ": " + reason);
}

void ZipArchiveReader::close() noexcept {
    if (mArchive == nullptr) return;
    // Opened read-only: closing writes nothing, it only releases the archive.
    zipLibrary().discard(mArchive);
    mArchive = nullptr;
}

int64_t ZipArchiveReader::findEntry(const String& name) const {
    if (mArchive == nullptr || name.isNull()) return -1;
    // Flags of 0 ask for a case-sensitive match on the full name; a negative result means not
    // found.
    return zipLibrary().name_locate(mArchive, name.toUtf8().c_str(), 0);
}

bool ZipArchiveReader::hasEntry(const String& name) const { return findEntry(name) >= 0; }

std::unique_ptr<ZipEntryStream> ZipArchiveReader::openEntry(const String& name, uint64_t maxSize) const {
    const int64_t index = findEntry(name);
    if (index < 0) return nullptr;
    const auto entryIndex = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zipLibrary().stat_init(&stat);
    // The size counts only when libzip marks the field as valid; otherwise it is unknown and the
    // check below is skipped.
    const bool sized = zipLibrary().stat_index(mArchive, entryIndex, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
    // An entry of exactly maxSize bytes still passes.
    if (sized && stat.size > maxSize) {
        throw Exception("The entry " + name.toUtf8() + " is " + std::to_string(stat.size) +
                        " bytes uncompressed, more than the limit of " + std::to_string(maxSize) + " bytes");
    }
    zip_file_t* file = zipLibrary().fopen_index(mArchive, entryIndex, 0);
    if (file == nullptr) {
        throw Exception("Unable to open the entry " + name.toUtf8() + ": " + zipLibrary().strerror(mArchive));
    }
    // An unknown size is passed on as 0; maxSize goes along so the stream can apply the limit
    // itself.
    return std::make_unique<ZipEntryStream>(file, name, maxSize, sized ? stat.size : 0);
}

} // namespace common
