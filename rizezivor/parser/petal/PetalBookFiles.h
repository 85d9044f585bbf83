#pragma once

#include <map>
#include <string>
#include <string_view>

namespace common {
class FileInfoList;
}

namespace rizezivor {

/// The files of an illustrated book that its pages have the engine load from the book's folder
/// (the sheets a style imports, the SVG documents a page's <use> draws from), checked as the
/// pages' own style and markup are: for anything that could run or ask another host. A file
/// is the book's file of exactly the address's name (percent-escapes decoded, query and
/// fragment left out, in the folder of what names it) whose text the book holds under that same
/// name, so that it is the file the page server answers with; any other address cannot be
/// checked and fails, and so does a chain of files more than kMaxDepth deep. Without files
/// (the default) nothing can be checked: every import and every other document fails.
class PetalBookFiles {
public:
    static constexpr int kMaxDepth = 8;

    PetalBookFiles() = default;
    /// Refers to the list without owning it.
    explicit PetalBookFiles(const common::FileInfoList& files) : mFiles(&files) {}

    /// A book's style (the text of a style element or a sheet, UTF-8) that names no script's
    /// address and no other host, read as CSS reads it, and each of whose imports is a sheet of
    /// the book kept by the same check; `folder` is where the style's own file is ("" for the
    /// book's folder, which a page's own style imports from).
    bool keepsStyle(std::string_view css, std::string_view folder = "") const;
    /// The address of a <use> in a page (or in an SVG document of the book): a fragment of the
    /// same document, or an SVG document of the book (with its fragment) whose markup, read as
    /// XML as the engine reads it, holds nothing that runs or asks another host: no script,
    /// frame, plug-in, foreign object, animation or event attribute, no style sheet instruction
    /// or entity declaration, addresses only to the book's files (a link also to the web or a
    /// contact), and styles and further documents kept by the same checks.
    bool keepsSvgUse(std::string_view address, std::string_view folder = "") const;

private:
    class Check;
    friend class Check;

    const common::FileInfoList* mFiles = nullptr;
    /// What was found of each file already checked (by its name).
    mutable std::map<std::string, bool> mChecked;
};

} // namespace rizezivor
