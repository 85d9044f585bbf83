#pragma once

// A 365-day reading plan through the whole World English Bible of samples/web: the book ids and
// chapter counts are read from the sample's USFM files ("\id" and "\c" lines), and the chapters
// are shared out over the days in book order.

#include "common/text/String.h"
#include "common/tests/support/TestEnvironment.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace plantest {

/// samples/web found upwards from this header or the working folder; empty when missing.
inline std::filesystem::path webSampleFolder() {
    namespace fs = std::filesystem;
    std::vector<fs::path> starts{fs::path(__FILE__).parent_path(), fs::current_path()};
    if (const auto source = testenv::sourceDirIfSet()) starts.insert(starts.begin(), *source);
    for (fs::path dir : starts) {
        if (dir.is_relative()) dir = fs::current_path() / dir;
        for (; dir.has_relative_path(); dir = dir.parent_path()) {
            std::error_code error;
            if (fs::is_regular_file(dir / "samples" / "web" / "Config.xml", error)) return dir / "samples" / "web";
        }
    }
    return {};
}

/// Book id and chapter count of every book of the sample with chapters, in file-name order.
inline std::vector<std::pair<std::string, int>> webBookChapters() {
    std::vector<std::filesystem::path> files;
    const auto folder = webSampleFolder();
    if (folder.empty()) return {};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".usfm" && name.rfind("AaA", 0) == 0 && name.find("eng-web") != std::string::npos) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, int>> books;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        std::string id;
        int chapters = 0;
        while (std::getline(in, line)) {
            if (line.rfind("\\id ", 0) == 0) id = line.substr(4, 3);
            if (line.rfind("\\c ", 0) == 0) ++chapters;
        }
        if (!id.empty() && chapters > 0) books.emplace_back(id, chapters);
    }
    return books;
}

/// The lines of the plan file: id, title, then 365 days whose readings cover every chapter once.
inline std::vector<common::String> webReadingPlanLines(int dayCount = 365) {
    std::vector<std::string> chapters;
    for (const auto& [book, count] : webBookChapters()) {
        for (int c = 1; c <= count; ++c) chapters.push_back(book + "." + std::to_string(c));
    }
    std::vector<common::String> lines{common::String(u"\\id web-year"), common::String(u"\\title [en] The WEB in a year"),
                                      common::String(u"\\descr Every chapter, once")};
    if (chapters.empty()) return lines;
    const auto total = static_cast<long long>(chapters.size());
    for (int day = 0; day < dayCount; ++day) {
        lines.push_back(common::String::fromUtf8("\\day " + std::to_string(day + 1)));
        if (day % 30 == 0) lines.push_back(common::String::fromUtf8("\\heading Month " + std::to_string(day / 30 + 1)));
        const long long from = day * total / dayCount;
        const long long to = (day + 1) * total / dayCount;
        for (long long c = from; c < to; ++c) lines.push_back(common::String::fromUtf8("\\ref " + chapters[static_cast<std::size_t>(c)]));
    }
    return lines;
}

} // namespace plantest
