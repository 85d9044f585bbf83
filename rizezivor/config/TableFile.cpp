/*
 * Turns built-in table text into rows of cells and decodes edition marks and escapes, throwing on
 * malformed input. The rows hold views into the caller's data, so that data must outlive them;
 * unescape() returns its own string.
 */
#include "rizezivor/config/TableFile.h"

#include <stdexcept>

namespace rizezivor {

namespace {

// Empty cells are kept: "a", tab, tab, "b" gives three cells, and a trailing tab adds an empty
// last one.
std::vector<std::string_view> splitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    cells.push_back(line.substr(start));
    return cells;
}

} // namespace

std::vector<TableFile::Row> TableFile::readRows(std::string_view data, std::string_view fileName,
                                                std::size_t cellCount) {
    std::vector<Row> rows;
    bool headerSeen = false;
    int lineNumber = 0;
    while (!data.empty()) {
        const std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        // A last line without a line break ends the loop by leaving the data empty.
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        // Skipped lines are counted too, so error messages give the true position in the file.
        ++lineNumber;
        // This must come before the empty test, or a blank line ending in CR LF would be read as a
        // row.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // The header is dropped without checking its cell count.
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        Row row{lineNumber, splitCells(line)};
        if (row.cells.size() != cellCount) {
            fail(fileName, lineNumber, "expected " + std::to_string(cellCount) + " cells");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TableFile::Editions TableFile::readEditions(std::string_view cell, std::string_view fileName, int lineNumber) {
    if (cell == "both") return {true, true};
    if (cell == "scripture") return {true, false};
    if (cell == "reading") return {false, true};
    fail(fileName, lineNumber, "unknown edition mark '" + std::string(cell) + "'");
}

std::string TableFile::unescape(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // Both characters are consumed together, so two backslashes followed by n give one
        // backslash and the letter n, not a line break.
        const bool escape = cell[i] == '\\' && i + 1 < cell.size() && (cell[i + 1] == 'n' || cell[i + 1] == '\\');
        if (escape) {
            text.push_back(cell[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        } else {
            text.push_back(cell[i]);
        }
    }
    return text;
}

void TableFile::fail(std::string_view fileName, int lineNumber, std::string_view what) {
    throw std::logic_error(std::string(fileName) + " line " + std::to_string(lineNumber) + ": " + std::string(what));
}

} // namespace rizezivor
