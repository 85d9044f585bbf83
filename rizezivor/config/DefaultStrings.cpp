/*
 * Turns a built-in table of interface texts into translation mappings for a configuration. The
 * first call to addDefaultTranslations parses the whole table through defaultStrings, and later
 * calls reuse the same vector. Each call then filters the rows by the configuration's edition, so
 * the parsed list itself stays independent of any configuration.
 */
#include "rizezivor/config/DefaultStrings.h"

#include "common/config/TranslationMappings.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TableFile.h"
#include "rizezivor/tables/DefaultStrings.h"

#include <string_view>
#include <vector>

namespace rizezivor {

namespace {

struct DefaultString {
    bool scripture = false;
    bool reading = false;
    common::String id;
    common::String text;
};

const common::String kEnglish(u"en");
constexpr std::string_view kStringsFileName = "DefaultStrings.tsv";

/// Cells: edition mark, id, English text.
std::vector<DefaultString> parseStringsTable(std::string_view data) {
    std::vector<DefaultString> rows;
    for (const TableFile::Row& line : TableFile::readRows(data, kStringsFileName, 3)) {
        const TableFile::Editions editions = TableFile::readEditions(line.cells[0], kStringsFileName, line.lineNumber);
        if (line.cells[1].empty()) TableFile::fail(kStringsFileName, line.lineNumber, "empty id");
        // Escapes are resolved in the text cell only; the id is taken as written.
        rows.push_back({editions.scripture, editions.reading, common::String::fromUtf8(line.cells[1]),
                        common::String::fromUtf8(TableFile::unescape(line.cells[2]))});
    }
    return rows;
}

/// DEFAULT_STRINGS: built on first use, read-only afterwards.
const std::vector<DefaultString>& defaultStrings() {
    // If parsing throws, the static stays uninitialised and the next call parses again.
    static const std::vector<DefaultString> rows = parseStringsTable(tables::DefaultStrings());
    return rows;
}

} // namespace

void DefaultStrings::addDefaultTranslations(Config& config) {
    const bool scripture = config.isQelmo();
    const bool reading = !scripture && config.isTolve();
    common::TranslationMappings& mappings = config.getTranslationMappings();
    for (const DefaultString& row : defaultStrings()) {
        // A row marked for both editions passes once, so it yields one mapping, not two.
        if ((scripture && row.scripture) || (reading && row.reading)) {
            mappings.add(row.id)->addTranslation(kEnglish, row.text);
        }
    }
}

} // namespace rizezivor
