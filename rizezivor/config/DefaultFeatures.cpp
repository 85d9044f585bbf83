/*
 * Parses the built-in feature table once into three lists and copies the rows that suit an edition
 * into a feature list. Each public method chooses a list, an edition and a target, and all of them
 * end in one shared row-copying helper. Parsing is strict: an unknown table name, an empty key or
 * an EPUB row not marked for both editions fails with its line number, so no partly read table is
 * ever used.
 */
#include "rizezivor/config/DefaultFeatures.h"

#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/SelectedTextToolbarButton.h"
#include "rizezivor/config/TableFile.h"
#include "rizezivor/tables/DefaultFeatures.h"

#include <string_view>
#include <vector>

namespace rizezivor {

namespace {

constexpr std::string_view kFeaturesFileName = "DefaultFeatures.tsv";

struct FeatureRow {
    TableFile::Editions editions;
    common::String key;
    common::String value;
};

struct FeatureTables {
    std::vector<FeatureRow> app;
    std::vector<FeatureRow> bookCollection;
    std::vector<FeatureRow> epub;
};

// Returns the list itself and not a copy, because the caller appends to it and compares its
// address. An unknown name ends in the failure call, which must not return, since no list could be
// given back.
std::vector<FeatureRow>& tableNamed(FeatureTables& tables, std::string_view name, int lineNumber) {
    if (name == "app") return tables.app;
    if (name == "book-collection") return tables.bookCollection;
    if (name == "epub") return tables.epub;
    TableFile::fail(kFeaturesFileName, lineNumber, "unknown table");
}

/// Cells: table, edition mark, key, value. Values are taken exactly as written.
FeatureTables parseTables(std::string_view data) {
    FeatureTables tables;
    for (const TableFile::Row& row : TableFile::readRows(data, kFeaturesFileName, 4)) {
        const TableFile::Editions editions = TableFile::readEditions(row.cells[1], kFeaturesFileName, row.lineNumber);
        std::vector<FeatureRow>& table = tableNamed(tables, row.cells[0], row.lineNumber);
        // EPUB rows are later added without an edition, which selects by the scripture mark alone.
        // A row marked only for reading would then be silently left out, so it is refused here.
        if (&table == &tables.epub && !(editions.scripture && editions.reading)) {
            TableFile::fail(kFeaturesFileName, row.lineNumber, "EPUB rows apply to every edition");
        }
        if (row.cells[2].empty()) TableFile::fail(kFeaturesFileName, row.lineNumber, "empty key");
        table.push_back({editions, common::String::fromUtf8(row.cells[2]), common::String::fromUtf8(row.cells[3])});
    }
    return tables;
}

const FeatureTables& featureTables() {
    // Later calls share this one parsed result. An exception during parsing stores nothing, so the
    // next call parses again and reports the same failure.
    static const FeatureTables parsed = parseTables(rizezivor::tables::DefaultFeatures());
    return parsed;
}

void addRows(const std::vector<FeatureRow>& rows, const std::optional<common::TomewrightProgram>& edition,
             common::Features& features, bool modify) {
    // Only the reading edition takes the reading rows; every other edition, and none, the scripture rows.
    const bool reading = edition == common::TomewrightProgram::TOLVE;
    // Rows go in by table order, which decides the outcome when the table holds a key twice.
    for (const FeatureRow& row : rows) {
        if (!(reading ? row.editions.reading : row.editions.scripture)) continue;
        if (modify) {
            features.addOrModify(row.key, row.value);
        } else {
            features.add(row.key, row.value);
        }
    }
}

} // namespace

const common::String DefaultFeatures::DEFAULT_TEXT_SELECT_TOOLBAR_ORDER =
    SelectedTextToolbarButton::toCsv(SelectedTextToolbarButton::values());

void DefaultFeatures::addDefaultFeatures(Config& config) {
    addDefaultFeatures(config.getProgram(), config.getFeatures(), false);
}

void DefaultFeatures::addOrModifyDefaultFeatures(Config& config,
                                                 const std::optional<common::TomewrightProgram>& edition) {
    // The edition given may differ from the configuration's own, which is not changed here. Keys
    // of the list that the chosen rows do not name keep their values.
    addDefaultFeatures(edition, config.getFeatures(), true);
}

std::unique_ptr<common::Features>
DefaultFeatures::getDefaultFeatures(const std::optional<common::TomewrightProgram>& edition) {
    // Starts from an empty list that belongs to the caller, so changing it affects neither the
    // parsed table nor any configuration.
    auto features = std::make_unique<common::Features>();
    addDefaultFeatures(edition, *features, false);
    return features;
}

void DefaultFeatures::addDefaultFeatures(const std::optional<common::TomewrightProgram>& edition,
                                         common::Features& features, bool modify) {
    addRows(featureTables().app, edition, features, modify);
}

void DefaultFeatures::addDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition,
                                                       common::Features& features) {
    addRows(featureTables().bookCollection, edition, features, false);
}

std::unique_ptr<common::Features>
DefaultFeatures::getDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition) {
    auto features = std::make_unique<common::Features>();
    addDefaultBookCollectionFeatures(edition, *features);
    return features;
}

void DefaultFeatures::addDefaultEpubFeatures(common::Features& features) {
    // No edition selects the scripture rows. Parsing has made sure that every EPUB row carries
    // both marks, so none is filtered out.
    addRows(featureTables().epub, std::nullopt, features, false);
}

} // namespace rizezivor
