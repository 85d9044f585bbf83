#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rizezivor {

/// Reader of the built-in table files in config/tables: UTF-8 text, one row per line, cells
/// separated by a tab, a header line first; empty lines and lines starting with '#' are notes.
/// The tables are built into the program, so a malformed row is a build fault: the reader
/// fails loudly (std::logic_error naming the file and line) instead of skipping it.
class TableFile {
public:
    struct Row {
        int lineNumber = 0;
        std::vector<std::string_view> cells;
    };

    /// The rows to which an edition mark ("both", "scripture" or "reading") applies.
    struct Editions {
        bool scripture = false;
        bool reading = false;
    };

    TableFile() = delete;

    /// The data rows after the header; each must have exactly cellCount cells. The cells view
    /// the data, which the built-in tables keep for the whole program.
    static std::vector<Row> readRows(std::string_view data, std::string_view fileName, std::size_t cellCount);
    static Editions readEditions(std::string_view cell, std::string_view fileName, int lineNumber);
    /// Undoes the text escapes of a cell: "\n" is a line break, "\\" a backslash; any other
    /// backslash stays as it is.
    static std::string unescape(std::string_view cell);
    [[noreturn]] static void fail(std::string_view fileName, int lineNumber, std::string_view what);
};

} // namespace rizezivor
