#pragma once

// Small text helpers the window tests share: a status field's "x,y" point, a drawer row's and an
// action bar button's, and whole files read, written and edited as text.

#include "common/tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace windowtest {

/// The "x,y" of a status field; none when the field holds no such pair.
inline std::optional<std::pair<int, int>> pointOf(const std::string& text) {
    int x = 0, y = 0;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> x >> comma >> y) || comma != ',') return std::nullopt;
    return std::make_pair(x, y);
}

/// The point of verse `verse`'s number in the "links" field of a "verse-links" line ("V-3=x,y
/// ..."); none when the line does not list it.
inline std::optional<std::pair<int, int>> verseNumberPoint(const std::string& links, int verse) {
    const std::string key = "V-" + std::to_string(verse) + "=";
    std::istringstream in(links);
    for (std::string link; in >> link;) {
        if (link.rfind(key, 0) == 0) return pointOf(link.substr(key.size()));
    }
    return std::nullopt;
}

/// The "x,y" of the row of a "drawer" line whose menu function is `segue`; empty when it has none.
template <typename Line>
std::string drawerRow(const Line& drawer, const std::string& segue) {
    const std::string count = drawer["items"];
    for (int i = 0; i < std::stoi("0" + count); ++i) {
        if (drawer["segue-" + std::to_string(i)] == segue) return drawer["item-" + std::to_string(i)];
    }
    return "";
}

/// The point of the button of an "action-bar" line with that identifier; none when the line does
/// not list it.
template <typename Line>
std::optional<std::pair<int, int>> actionBarButton(const Line& bar, const std::string& identifier) {
    std::istringstream names(bar["buttons"]);
    std::string name;
    for (int index = 0; std::getline(names, name, ','); ++index) {
        if (name == identifier) return pointOf(bar["button-" + std::to_string(index)]);
    }
    return std::nullopt;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// The text with the first `from` in it replaced by `to` (unchanged when there is none).
inline std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// A copy of the sample publication in `folder` whose app definition is `edit`'s of the
/// sample's; the folder. Its files are copied, not linked: the page server refuses a file that
/// leads outside the publication's folder (its icons and fonts were refused so).
inline std::filesystem::path sampleWithDefinition(const std::filesystem::path& folder,
                                                  const std::function<std::string(const std::string&)>& edit) {
    const auto sample = testenv::sourceDir() / "samples" / "web";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().filename() != "Config.xml") {
            std::filesystem::copy(entry.path(), folder / entry.path().filename(), std::filesystem::copy_options::recursive);
        }
    }
    writeText(folder / "Config.xml", edit(readText(sample / "Config.xml")));
    return folder;
}

/// A copy of the sample publication in `folder` whose app definition also turns on the main
/// feature `feature`; the folder.
inline std::filesystem::path sampleWithMainFeature(const std::filesystem::path& folder, const std::string& feature) {
    return sampleWithDefinition(folder, [&feature](const std::string& definition) {
        return replacedOnce(definition, "<features type=\"main\">",
                            "<features type=\"main\">\n    <feature name=\"" + feature + "\" value=\"true\"/>");
    });
}

}  // namespace windowtest
