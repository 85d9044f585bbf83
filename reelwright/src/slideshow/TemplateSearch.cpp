/*
 * Finds a template by name alone: findTemplate starts walk at the root, walk lists and sorts one
 * folder, tests each name with isTemplateName and calls itself for subfolders. One error code is
 * passed down the whole recursion, so a folder that can't be listed ends the search at once.
 * findTemplate turns the outcome into a console line and a path or null.
 */
#include "reelwright/src/slideshow/TemplateSearch.h"

#include "reelwright/src/helper/Console.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace reelwright::slideshow {

using common::String;

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder == "." ? name : folder + "/" + name;
}

/// Depth first through `folder`; the first matching path, or empty.
std::string walk(const std::string& folder, std::error_code& error) {
    // Names are collected before any is tested, because directory iteration has no fixed order and
    // sorting makes the result repeatable.
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    if (error) {
        return {};
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        std::string path = joinPath(folder, name);
        if (TemplateSearch::isTemplateName(String::fromUtf8(name))) {
            return path;
        }
        // A separate error code, so an entry whose status can't be read counts as no folder and
        // the walk goes on.
        std::error_code statError;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path, statError))) {
            std::string found = walk(path, error);
            if (!found.empty() || error) {
                return found;
            }
        }
    }
    return {};
}

} // namespace

bool TemplateSearch::isTemplateName(const String& name) {
    // ".+(.slideshow)$" unanchored at the start: the two characters before "slideshow" must
    // exist and be no line break (which "." does not match).
    int n = name.length();
    // The length test also keeps both indices from going below zero: "a.slideshow" (11 characters)
    // passes, ".slideshow" (10) does not.
    return n >= 11 && name.endsWith(u"slideshow") && name[n - 10] != u'\n' && name[n - 11] != u'\n';
}

String TemplateSearch::findTemplate(const String& root, helper::Console& console) {
    std::error_code error;
    std::string found = walk(root.toUtf8(), error);
    // Tested before the empty path, since walk returns an empty path for a failure too.
    if (error) {
        console.line(u"Error while searching for a template: " + String::fromUtf8(error.message()));
        return String();
    }
    if (found.empty()) {
        console.line(u"No template found in the current folder");
        return String();
    }
    console.line(u"Found template: " + String::fromUtf8(found) + u"\nUsing found template...");
    return String::fromUtf8(found);
}

} // namespace reelwright::slideshow
