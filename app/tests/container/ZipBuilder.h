#pragma once

#include <zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

/// Builds ZIP archives for tests with libzip, hostile ones included.
struct ZipEntrySpec {
    std::string name;
    std::string content;
    /// Unix file type and permissions recorded for the entry; 0 records none.
    unsigned mode = 0;
    bool stored = false;  // no compression, so the bytes can be found and damaged
};

inline std::string buildZip(const std::filesystem::path& folder, const std::vector<ZipEntrySpec>& entries) {
    const std::filesystem::path path = folder / "built.zip";
    std::filesystem::remove(path);
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw std::runtime_error("zip_open failed");
    for (const ZipEntrySpec& entry : entries) {
        zip_int64_t index = 0;
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        if (index < 0) throw std::runtime_error("cannot add " + entry.name);
        if (entry.stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        if (entry.mode != 0) {
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(entry.mode) << 16);
        }
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Flips one byte of the first occurrence of `content` in the archive bytes (a stored entry's data).
inline std::string damage(std::string archive, const std::string& content) {
    const auto at = archive.find(content);
    if (at == std::string::npos) throw std::runtime_error("content not found");
    archive[at] = static_cast<char>(archive[at] ^ 0x20);
    return archive;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
