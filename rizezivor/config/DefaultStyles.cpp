/*
 * Loads a table of default styles once and applies its rows to a configuration's style list. Data
 * flows from the table text through parseStylesTable into the shared vector returned by
 * DEFAULT_STYLES. Adding all defaults, adding one by index and restoring one by name all end in
 * applyRow, which checks the edition and then updates or appends. Cells are validated while
 * parsing, so a bad level or category surfaces on the first use of the table, not when its row is
 * applied.
 */
#include "rizezivor/config/DefaultStyles.h"

#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TableFile.h"
#include "rizezivor/tables/DefaultStyles.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace rizezivor {

namespace {

using common::String;
using common::StyleLevel;
using common::StyleLevels;

constexpr std::string_view kStylesFileName = "DefaultStyles.tsv";

// Columns of DefaultStyles.tsv, after its header line.
enum Column { kEdition, kLevels, kCategory, kSelector, kDescription, kDeclarations, kColumnCount };

// A comma-separated list of "app", "collection" and "book".
StyleLevels readLevels(std::string_view text, int lineNumber) {
    StyleLevels levels;
    std::size_t start = 0;
    // A start equal to the size still gets a pass, so empty text or a trailing comma yields an
    // empty name and is rejected as unknown. For "app,book" the passes read 0 to 3 and 4 to 8,
    // then start becomes 9 and exceeds the size 8.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view name = text.substr(start, comma - start);
        if (name == "app") {
            levels.add(StyleLevel::APP_LEVEL);
        } else if (name == "collection") {
            levels.add(StyleLevel::BOOK_COLLECTION_LEVEL);
        } else if (name == "book") {
            levels.add(StyleLevel::BOOK_LEVEL);
        } else {
            TableFile::fail(kStylesFileName, lineNumber, "unknown level '" + std::string(name) + "'");
        }
        start = comma + 1;
    }
    return levels;
}

const String& readCategory(std::string_view text, int lineNumber) {
    if (text == "ui") return common::Style::SC_UI;
    if (text == "text") return common::Style::SC_TEXT;
    // This call must not return, since no reference is handed back after it.
    TableFile::fail(kStylesFileName, lineNumber, "unknown category '" + std::string(text) + "'");
}

std::vector<DefaultStyles::Row> parseStylesTable(std::string_view data) {
    std::vector<DefaultStyles::Row> rows;
    for (const TableFile::Row& line : TableFile::readRows(data, kStylesFileName, kColumnCount)) {
        const TableFile::Editions editions = TableFile::readEditions(line.cells[kEdition], kStylesFileName, line.lineNumber);
        DefaultStyles::Row row;
        row.forQelmo = editions.scripture;
        row.forTolve = editions.reading;
        row.levels = readLevels(line.cells[kLevels], line.lineNumber);
        row.category = readCategory(line.cells[kCategory], line.lineNumber);
        row.selector = String::fromUtf8(line.cells[kSelector]);
        row.description = String::fromUtf8(line.cells[kDescription]);
        row.declarations = String::fromUtf8(line.cells[kDeclarations]);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

bool DefaultStyles::Row::isSectionHeading() const { return common::StringUtils::isBlank(selector); }

const std::vector<DefaultStyles::Row>& DefaultStyles::DEFAULT_STYLES() {
    static const std::vector<Row> rows = parseStylesTable(tables::DefaultStyles());
    return rows;
}

bool DefaultStyles::appliesTo(const Row& row, const Config& config) {
    // A configuration that is not Qelmo is judged by the forTolve mark alone; isTolve is not
    // asked.
    return config.isQelmo() ? row.forQelmo : row.forTolve;
}

void DefaultStyles::applyRow(const Row& row, Config& config) {
    if (!appliesTo(row, config)) return;
    common::Styles& styles = config.getStyles();
    common::Styles::Ptr style;
    if (row.isSectionHeading()) {
        // A heading already in the list is kept, so that applying the defaults twice does
        // not leave every section with two headings.
        style = styles.getStyleSectionHeadingFromDescription(row.description);
        if (!style) style = styles.addStyleSectionHeading(row.description);
    } else {
        style = styles.getStyle(row.selector);
        if (style) {
            style->setDeclarations(row.declarations);
        } else {
            style = styles.addStyle(row.selector, row.description, row.declarations, row.category);
        }
        style->setIsDefault(true);
    }
    // Runs for found and new entries alike, so a changed category or level set is reset to the
    // table's values, headings included.
    style->setCategory(row.category);
    style->setApplicableLevels(row.levels);
}

void DefaultStyles::addDefaultStyles(Config& config) {
    for (const Row& row : DEFAULT_STYLES()) applyRow(row, config);
    common::CommonDefaultStyles::addDefaultSettingsStyles(config);
}

void DefaultStyles::addDefaultStyle(Config& config, int index) {
    const std::vector<Row>& rows = DEFAULT_STYLES();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) {
        throw std::out_of_range("default style index " + std::to_string(index) + " outside 0.." +
                                std::to_string(rows.size() - 1));
    }
    applyRow(rows[static_cast<std::size_t>(index)], config);
}

void DefaultStyles::restoreToDefaults(Config& config, const common::Style& style) {
    const String& name = style.getName();
    // Heading rows have blank selectors, so an empty name would otherwise match them and append
    // missing headings.
    if (common::StringUtils::isBlank(name)) return;
    for (const Row& row : DEFAULT_STYLES()) {
        // Nothing in the parsing makes selectors unique, so the scan goes on after a match;
        // applyRow skips rows of the other edition.
        if (row.selector == name) applyRow(row, config);
    }
}

} // namespace rizezivor
