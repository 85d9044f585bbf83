#pragma once

// The cross references of the shared WEB books (\x ... \x*), as reference texts: each note's
// target text cut at ";", a leading "see" dropped and the English book name replaced by its
// book code where the standard book table knows it ("Psalm 69:22,23" gives "PSA 69:22,23");
// a piece that starts with a chapter takes the book of the piece before it ("66:2").
// Used by the reference tests and the reference benchmark.

#include "rizezivor/library/BookCodes.h"

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rizezivor::testdata {

/// The web-usfm folder of the shared data, empty when it cannot be found.
inline std::filesystem::path findWebUsfmFolder() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* data = std::getenv("KAV_DATA_DIR")) candidates.emplace_back(data);
    const fs::path sourceRoot = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    candidates.push_back(sourceRoot / ".." / "shared" / "data");
    candidates.push_back(sourceRoot / ".." / ".." / "shared" / "data");
    candidates.emplace_back("/work/shared/data");
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate / "web-usfm")) return candidate / "web-usfm";
    }
    return {};
}

/// English book names (and the singular "Psalm" the notes use) with their codes, longest first.
inline std::vector<std::pair<std::u16string, std::u16string>> englishBookNames() {
    std::vector<std::pair<std::u16string, std::u16string>> names;
    for (const auto& row : BookCodes::BOOK_CODES) {
        if (!row[BookCodes::COLUMN_BOOK_NAME].empty()) {
            names.emplace_back(row[BookCodes::COLUMN_BOOK_NAME], row[BookCodes::COLUMN_BOOK_ID]);
        }
    }
    names.emplace_back(u"Psalm", u"PSA");
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return names;
}

/// The item with its leading English book name (before a space) replaced by the code, or
/// with the last book's code put in front when it starts with a digit; remembers the code.
inline common::String withBookCode(std::u16string item, std::u16string& lastCode) {
    static const auto names = englishBookNames();
    for (const char16_t* see : {u"see ", u"See "}) {
        if (item.rfind(see, 0) == 0) item.erase(0, 4);
    }
    for (const auto& [name, code] : names) {
        if (item.size() > name.size() && item.compare(0, name.size(), name) == 0 && item[name.size()] == u' ') {
            lastCode = code;
            return common::String(code + item.substr(name.size()));
        }
    }
    if (!item.empty() && item[0] >= u'0' && item[0] <= u'9' && !lastCode.empty()) {
        return common::String(lastCode + u" " + item);
    }
    return common::String(item);
}

inline common::String withBookCode(std::u16string item) {
    std::u16string lastCode;
    return withBookCode(std::move(item), lastCode);
}

/// The target text of one note: markers, the caller and the origin reference removed.
inline std::u16string noteTargets(std::u16string note) {
    for (std::size_t at; (at = note.find(u"\\xo ")) != std::u16string::npos;) {
        std::size_t end = note.find(u'\\', at + 1);
        note.erase(at, end == std::u16string::npos ? std::u16string::npos : end - at);
    }
    for (std::size_t at; (at = note.find(u"\\xo*")) != std::u16string::npos;) note.erase(at, 4);
    for (const char16_t* marker : {u"\\xt*", u"\\xt "}) {
        for (std::size_t at; (at = note.find(marker)) != std::u16string::npos;) note.erase(at, 4);
    }
    std::replace(note.begin(), note.end(), u'\n', u' ');
    std::replace(note.begin(), note.end(), u'\r', u' ');
    std::size_t start = note.find_first_not_of(u' ');
    if (start != std::u16string::npos && note[start] == u'+') note.erase(0, start + 1);
    return note;
}

/// Every cross reference of every book file, in file order; empty without the shared data.
inline std::vector<common::String> loadWebCrossReferences() {
    namespace fs = std::filesystem;
    std::vector<common::String> items;
    fs::path folder = findWebUsfmFolder();
    if (folder.empty()) return items;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".usfm") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::u16string text = common::String::fromUtf8(buffer.str()).str();
        for (std::size_t at = 0; (at = text.find(u"\\x ", at)) != std::u16string::npos;) {
            std::size_t end = text.find(u"\\x*", at);
            if (end == std::u16string::npos) break;
            std::u16string targets = noteTargets(text.substr(at + 3, end - at - 3));
            std::u16string lastCode;
            for (const common::String& piece : common::StringUtils::split(common::String(targets), u';', true)) {
                if (common::StringUtils::isNotBlank(piece)) items.push_back(withBookCode(piece.str(), lastCode));
            }
            at = end + 3;
        }
    }
    return items;
}

} // namespace rizezivor::testdata
