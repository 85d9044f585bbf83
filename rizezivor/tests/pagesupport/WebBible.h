#pragma once

// The World English Bible (86 USFM books of the shared test data) read into a page fixture's
// collection, for the tests that render every chapter.

#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "common/tests/support/TestEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rizezivor::pagetest {

/// The folder of the shared test data ($KAV_DATA_DIR, or shared/data beside the checkout);
/// empty when it cannot be found.
inline std::filesystem::path sharedDataFolder() {
    std::vector<std::filesystem::path> candidates;
    if (const char* data = std::getenv("KAV_DATA_DIR")) candidates.emplace_back(data);
    if (const auto source = testenv::sourceDirIfSet()) {
        candidates.push_back(*source / ".." / "shared" / "data");
        candidates.push_back(*source / ".." / ".." / "shared" / "data");
    }
    std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    if (here.is_relative()) here = std::filesystem::current_path() / here;
    for (auto dir = here; dir.has_relative_path(); dir = dir.parent_path()) {
        candidates.push_back(dir / ".." / "shared" / "data");
    }
    candidates.emplace_back("/work/shared/data");
    for (const auto& dir : candidates) {
        if (std::filesystem::is_directory(dir / "web-usfm")) return dir;
    }
    return {};
}

/// The lines of a UTF-8 text file, without line ends.
inline common::StringList readUsfmFile(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    common::StringList lines;
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(common::String::fromUtf8(line));
    }
    return lines;
}

/// The lines of one WEB book file (for example "73-JHNeng-web.usfm"), without a byte order
/// mark; empty when the data is missing.
inline common::StringList readWebBook(const std::string& filename) {
    std::filesystem::path data = sharedDataFolder();
    if (data.empty() || !std::filesystem::exists(data / "web-usfm" / filename)) return {};
    common::StringList lines = readUsfmFile(data / "web-usfm" / filename);
    if (!lines.empty() && lines.front().startsWith(u"\uFEFF")) lines.front() = lines.front().substring(1);
    return lines;
}

/// Every book of the WEB read into the fixture's collection, in file order; empty when the
/// data is missing. With codes given, only the books whose file names hold one of them.
inline std::vector<std::shared_ptr<Book>> loadWebBible(PageFixture& fixture,
                                                       const std::vector<std::string>& codes = {}) {
    std::vector<std::shared_ptr<Book>> books;
    std::filesystem::path data = sharedDataFolder();
    if (data.empty()) return books;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(data / "web-usfm")) {
        if (entry.path().extension() != ".usfm") continue;
        std::string name = entry.path().filename().string();
        bool wanted = codes.empty() || std::any_of(codes.begin(), codes.end(), [&](const std::string& code) {
                          return name.find("-" + code) != std::string::npos;
                      });
        if (wanted) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) books.push_back(fixture.addBook(readUsfmFile(path)));
    return books;
}

} // namespace rizezivor::pagetest
