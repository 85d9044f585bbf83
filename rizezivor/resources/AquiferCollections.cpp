/*
 * Answers questions about known resource collections from one table held in memory. The public
 * getters go through getColumn, which finds the row by code and returns one cell, or a null text
 * when there is no row. Each getter then decides what a missing row means: null, a fallback value
 * or an empty text. The GitHub getters also cut the location cell into its parts on each call.
 */
#include "rizezivor/resources/AquiferCollections.h"

#include "common/text/StringUtils.h"

#include <array>

namespace rizezivor {

using common::String;

namespace {

using Row = std::array<String, 6>;

/// The known collections: code, display name, short name, resource type, source, location.
const std::vector<Row>& collections() {
    // Filled once, on the first call; C++ makes the initialization of a local static thread-safe,
    // and the rows are const afterwards. The cells of a row must stay in the order of the COLUMN_
    // constants, as getColumn picks them by index.
    static const std::vector<Row> rows = [] {
        const String studyNotes = ResourceType::STUDY_NOTES.getText();
        const String dictionary = ResourceType::DICTIONARY.getText();
        return std::vector<Row>{
            {u"BiblicaStudyNotes", u"Biblica Study Notes", u"BSN", studyNotes, u"api", u""},
            {u"BiblicaStudyNotesKeyTerms", u"Biblica Bible Dictionary", u"BSNW", dictionary, u"api", u""},
            {u"AquiferOpenStudyNotes", u"Aquifer Open Study Notes", u"AOSN", studyNotes, u"github",
             u"BibleAquifer/AquiferOpenStudyNotes"},
            {u"KAVOpenTranslatorsNotes", u"KAV Open Translator's Notes", u"KOTN", studyNotes, u"github",
             u"BibleAquifer/KAVOpenTranslatorsNotes"},
            {u"UWTranslationNotes", u"unfoldingWord Translation Notes", u"UWTN", studyNotes, u"github",
             u"BibleAquifer/UWTranslationNotes"},
            {u"TyndaleStudyNotes", u"Tyndale Study Notes", u"TSN", studyNotes, u"api", u""},
        };
    }();
    return rows;
}

} // namespace

String AquiferCollections::getColumn(const String& code, int column) {
    if (code.isNull()) return String();
    for (const Row& row : collections()) {
        if (row[COLUMN_CODE].equalsIgnoreCase(code)) {
            // A column outside 0 to 5 gives null, just as an unknown code does.
            return column >= 0 && column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : String();
        }
    }
    return String();
}

String AquiferCollections::getCollectionDisplayName(const String& code) { return getColumn(code, COLUMN_DISPLAY_NAME); }

String AquiferCollections::getCollectionShortName(const String& code) { return getColumn(code, COLUMN_SHORT_NAME); }

ResourceType AquiferCollections::getCollectionResourceType(const String& code) {
    // The table holds the type as its text, so it is turned back into a ResourceType here. A
    // missing row gives null text, which ends in CUSTOM.
    return ResourceType::fromString(getColumn(code, COLUMN_RESOURCE_TYPE)).value_or(ResourceType::CUSTOM);
}

String AquiferCollections::getCollectionSourceType(const String& code) {
    String source = getColumn(code, COLUMN_SOURCE_TYPE);
    return source.isNull() ? SOURCE_API : source;
}

bool AquiferCollections::isGitHubSourced(const String& code) {
    return getCollectionSourceType(code).equalsIgnoreCase(SOURCE_GITHUB);
}

// Cuts at the first two slashes only: "a/b/c/d" gives "a", "b" and "c/d", while "a/b" gives just
// two parts. A blank location, as the "api" rows have, gives none.
std::vector<String> AquiferCollections::splitGitHubLocation(const String& code) {
    String location = getColumn(code, COLUMN_GITHUB_LOCATION);
    std::vector<String> parts;
    if (common::StringUtils::isBlank(location)) return parts;
    // A view into location's text, not a copy, so location must outlive the loop.
    std::u16string_view rest = location.view();
    while (parts.size() < 2) {
        std::size_t slash = rest.find(u'/');
        if (slash == std::u16string_view::npos) break;
        parts.emplace_back(rest.substr(0, slash));
        rest.remove_prefix(slash + 1);
    }
    // What is left after the last cut is added even when empty, so "a/" gives "a" and an empty
    // part.
    parts.emplace_back(rest);
    return parts;
}

String AquiferCollections::part(const String& code, std::size_t index) {
    std::vector<String> parts = splitGitHubLocation(code);
    return index < parts.size() ? parts[index] : String(u"");
}

String AquiferCollections::getCollectionGitHubOwner(const String& code) { return part(code, 0); }
String AquiferCollections::getCollectionGitHubRepo(const String& code) { return part(code, 1); }
String AquiferCollections::getCollectionGitHubBasePath(const String& code) { return part(code, 2); }

} // namespace rizezivor
