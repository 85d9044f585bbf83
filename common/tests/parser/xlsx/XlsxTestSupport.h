#pragma once

// Helpers of the workbook tests: a temporary folder and packages made from parts in memory.

#include "common/parser/xlsx/ZipArchiveWriter.h"
#include "common/text/String.h"
#include "common/tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace xlsxtest {

using Parts = std::vector<std::pair<std::string, std::string>>;

/// A new folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-xlsx-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        mPath = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path path(const std::string& name) const { return mPath / name; }
    common::String file(const std::string& name) const { return common::String::fromUtf8(path(name).string()); }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(mPath)) {
            result.push_back(entry.path().filename().string());
        }
        return result;
    }

private:
    std::filesystem::path mPath;
};

/// Writes a ZIP package holding the parts, in order.
inline void writePackage(const common::String& path, const Parts& parts) {
    common::ZipArchiveWriter writer(path);
    for (const auto& [name, bytes] : parts) writer.addEntry(common::String::fromUtf8(name), bytes);
    writer.commit();
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// The path of a file in the project's tree.
inline std::filesystem::path sourceFile(const std::string& relative) {
    const std::string root = testenv::sourceDir().string();
    return std::filesystem::path(root) / relative;
}

constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

/// A worksheet part around the given sheetData content.
inline std::string worksheet(const std::string& sheetData) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + kMainNamespace +
           "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
}

/// A shared-strings part with the given "si" content.
inline std::string sharedStrings(const std::string& items) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"") + kMainNamespace + "\">" + items +
           "</sst>";
}

} // namespace xlsxtest
