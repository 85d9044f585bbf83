/*
 * Unpacks a ZIP archive in two passes over one open handle. The first pass reads the archive's
 * directory, tests the name, type and stated size of each entry, and builds a list of plans. The
 * second pass walks that list in archive order, makes the folders and copies the files, counting
 * the bytes that really come out. A broken rule or failed call ends the work with an ArchiveError
 * thrown through fail, and the smart pointers then close the entry and the archive. Nothing
 * already written is removed here.
 */
#include "container/ArchiveUnpacker.h"

#include "common/io/ContainedPath.h"
#include "common/parser/xlsx/ZipLibrary.h"
#include "common/text/String.h"

#include <zip.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <vector>

namespace app {
namespace {

using common::zipLibrary;

// Discarding closes the archive without trying to save anything, which suits a handle that is only
// read.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zipLibrary().discard(archive); }
};
// An entry is closed at the end of writeEntry, also when it throws, and so before unpack lets go
// of the archive it belongs to.
struct EntryCloser {
    void operator()(zip_file_t* file) const { zipLibrary().fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// An empty entry name marks a fault of the whole archive, and the reason then stands alone. With
// the entry a.txt and the reason "cannot open it" the message is: entry "a.txt": cannot open it.
[[noreturn]] void fail(const std::string& entry, const std::string& reason) {
    throw ArchiveError(entry.empty() ? reason : "entry \"" + entry + "\": " + reason);
}

ArchivePtr openArchive(const std::filesystem::path& path) {
    if (!zipLibrary().available()) fail("", "cannot open archive " + path.string() + ": " + zipLibrary().error());
    int code = 0;
    // ZIP_CHECKCONS makes the library compare the archive's records with each other and refuse an
    // inconsistent file at this point, before an entry is looked at.
    zip_t* archive = zipLibrary().open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zipLibrary().error_init_with_code(&error, code);
        std::string reason = zipLibrary().error_strerror(&error);
        // The reason is copied into a string first, because the library's text belongs to the
        // error object. The release has to come before fail, which does not return.
        zipLibrary().error_fini(&error);
        fail("", "cannot open archive " + path.string() + ": " + reason);
    }
    return ArchivePtr(archive);
}

/// Refuses entries whose recorded file type is anything but a plain file or a folder. Archives
/// made on systems that record no Unix mode carry only plain files and folders.
void checkEntryType(zip_t* archive, zip_uint64_t index, const std::string& name) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zipLibrary().file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) {
        fail(name, "cannot read its attributes");
    }
    if (opsys != ZIP_OPSYS_UNIX) return;
    // Unix archivers keep the file mode in the upper 16 bits. Attributes of 0xA1FF0000 give
    // 0xA1FF, octal 120777, whose type bits 120000 mean a link, so the entry is refused;
    // 0x81A40000 gives octal 100644, a plain file.
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    const mode_t type = mode & S_IFMT;
    // A mode with permission bits but no type bits is accepted too.
    if (type == 0 || type == S_IFREG || type == S_IFDIR) return;
    fail(name, S_ISLNK(mode) ? "links are refused" : "special files (devices, pipes) are refused");
}

// What the second pass needs for one entry. The name has lost the trailing slash that marks a
// folder, and the index finds the entry again without a search by name.
struct EntryPlan {
    zip_uint64_t index = 0;
    std::string name;
    bool folder = false;
};

/// Checks every entry before anything is written, so a hostile archive writes nothing.
std::vector<EntryPlan> planEntries(zip_t* archive, const ArchiveUnpacker::Limits& limits) {
    const zip_int64_t count = zipLibrary().get_num_entries(archive, 0);
    if (count < 0) fail("", "cannot count the entries");
    // The cast is sound only after the test for a negative count. A count equal to the cap still
    // passes.
    if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
        fail("", "too many entries (" + std::to_string(count) + ", the cap is " +
                     std::to_string(limits.maxEntries) + ")");
    }
    std::vector<EntryPlan> plans;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zipLibrary().stat_init(&stat);
        if (zipLibrary().stat_index(archive, index, 0, &stat) != 0 || stat.name == nullptr) {
            // Without a readable name the message uses the zero-based position, such as "#3".
            fail(std::string("#").append(std::to_string(i)), "cannot read the entry");
        }
        std::string name = stat.name;
        // A trailing slash is how ZIP marks a folder: "images/" gives the relative name "images"
        // with folder set.
        const bool folder = !name.empty() && name.back() == '/';
        std::string relative = folder ? name.substr(0, name.size() - 1) : name;
        if (!common::ContainedPath::isInside(common::String::fromUtf8(relative))) {
            fail(name, "its name is absolute or leaves the folder");
        }
        checkEntryType(archive, index, name);
        if (!folder) {
            total += stat.size;
            if (total > limits.maxTotalBytes) {
                fail(name, "the archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
            }
            // The zero test comes first because it guards the division. The division drops the
            // remainder, so with a cap of 200 a ratio of 200.9 passes and 201 is refused.
            if (stat.size > limits.ratioFloorBytes &&
                (stat.comp_size == 0 || stat.size / stat.comp_size > limits.maxRatio)) {
                fail(name, "its compression ratio is above " + std::to_string(limits.maxRatio));
            }
        }
        plans.push_back({index, std::move(relative), folder});
    }
    return plans;
}

/// Copies one entry, counting the real bytes against the cap: the sizes in the archive's
/// directory are not trusted. A CRC-32 mismatch shows as a read error at the entry's end.
void writeEntry(zip_t* archive, const EntryPlan& plan, const std::filesystem::path& target,
                std::uint64_t& written, const ArchiveUnpacker::Limits& limits) {
    EntryPtr entry(zipLibrary().fopen_index(archive, plan.index, 0));
    if (!entry) fail(plan.name, std::string("cannot open it: ") + zipLibrary().strerror(archive));
    std::error_code ec;
    // symlink_status looks at the name itself, so even a link with a missing target counts as
    // taken. This relies on the caller giving an empty folder; a leftover file would be reported
    // as a duplicate.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
        fail(plan.name, "the name occurs twice");
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) fail(plan.name, "cannot create " + target.string());
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const zip_int64_t read = zipLibrary().fread(entry.get(), buffer.data(), buffer.size());
        if (read < 0) {
            const int code = zipLibrary().error_code_zip(zipLibrary().file_get_error(entry.get()));
            fail(plan.name, code == ZIP_ER_CRC ? "CRC-32 mismatch (damaged archive)"
                                               : std::string("read failed: ") + zipLibrary().file_strerror(entry.get()));
        }
        if (read == 0) break;
        // The counter belongs to unpack and runs on across entries, so the cap holds for the
        // archive as a whole. It is tested before the write, so the bytes over the cap never reach
        // the file.
        written += static_cast<std::uint64_t>(read);
        if (written > limits.maxTotalBytes) {
            fail(plan.name, "the archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
        }
        out.write(buffer.data(), read);
        if (!out) fail(plan.name, "cannot write " + target.string());
    }
    // Closing flushes what the stream still buffers. A disk that fills up at that moment shows in
    // the test below, whereas the destructor would drop the error silently.
    out.close();
    if (!out) fail(plan.name, "cannot write " + target.string());
}

}  // namespace

void ArchiveUnpacker::unpack(const std::filesystem::path& archivePath, const std::filesystem::path& folder,
                             const Limits& limits) {
    ArchivePtr archive = openArchive(archivePath);
    const std::vector<EntryPlan> plans = planEntries(archive.get(), limits);
    std::uint64_t written = 0;
    for (const EntryPlan& plan : plans) {
        const std::filesystem::path target = folder / plan.name;
        std::error_code ec;
        // Every folder on the way is made here from checked names and no links are ever written,
        // so no path component can point outside the folder.
        std::filesystem::create_directories(plan.folder ? target : target.parent_path(), ec);
        // An existing folder is no error, so repeated folder entries, or files listed before their
        // folder, are fine.
        if (ec) fail(plan.name, "cannot make its folder: " + ec.message());
        if (!plan.folder) writeEntry(archive.get(), plan, target, written, limits);
    }
}

}  // namespace app
