#include "rizezivor/config/DefaultFeatures.h"

#include "common/features/Features.h"

#include <string_view>

namespace rizezivor {

namespace {

/// Editions a row applies to.
enum class Editions { BOTH, SCRIPTURE_ONLY, READING_ONLY };

struct FeatureRow {
    Editions editions;
    std::u16string_view key;
    std::u16string_view value;
};

constexpr Editions B = Editions::BOTH;
constexpr Editions S = Editions::SCRIPTURE_ONLY;

// In the order in which the rows are added.
constexpr FeatureRow kBookCollectionRows[] = {
    // References
    {B, u"show-scripture-refs", u"true"},
    {B, u"ref-chapter-verse-separator", u":"},
    {B, u"ref-verse-range-separator", u"-"},
    {B, u"ref-verse-list-separator", u","},
    {B, u"ref-chapter-range-separator", u"\u2014"},
    {B, u"ref-chapter-list-separator", u";"},
    {B, u"ref-extra-material", u""},
    {S, u"ref-parse-introductions", u"false"},
    {S, u"ref-parse-glossary", u"false"},
    // Notes and numerals
    {B, u"show-footnotes", u"true"},
    {B, u"footnote-caller-type", u"default"},
    {B, u"footnote-caller-symbol", u""},
    {B, u"footnote-caller-no-caller-to-auto", u"true"},
    {B, u"show-cross-refs", u"true"},
    {B, u"crossref-caller-type", u"default"},
    {B, u"crossref-caller-symbol", u""},
    {B, u"crossref-caller-no-caller-to-auto", u"true"},
    {B, u"numerals-type", u"default"},
    // Permissions
    {B, u"bc-allow-copy-text", u"true"},
    {B, u"bc-allow-long-press-select", u"true"},
    {B, u"bc-allow-share-text", u"true"},
    {S, u"bc-allow-text-on-image", u"true"},
    {S, u"bc-allow-text-on-image-edit-text", u"true"},
    {S, u"bc-allow-verse-of-the-day", u"true"},
    {B, u"bc-allow-share-audio", u"false"},
    {B, u"bc-allow-share-video", u"false"},
    // Layouts
    {B, u"bc-layout-allow-single-pane", u"true"},
    {S, u"bc-layout-allow-two-pane", u"true"},
    {S, u"bc-layout-allow-verse-by-verse", u"true"},
    {B, u"bc-layout-selector-single-pane", u"true"},
    {S, u"bc-layout-selector-two-pane-1", u"true"},
    {S, u"bc-layout-selector-two-pane-2", u"true"},
    {S, u"bc-layout-selector-verse-by-verse-1", u"true"},
    {S, u"bc-layout-selector-verse-by-verse-2", u"true"},
    {B, u"bc-layout-restricted", u"false"},
    // Study notes
    {S, u"study-bible-explanatory-text-box", u"false"},
    {S, u"study-bible-explanatory-text-collapsible", u"false"},
    {S, u"study-bible-sidebars-collapsible", u"true"},
    {S, u"study-bible-footnote-keyword-links", u"true"},
};

bool appliesTo(Editions editions, bool reading) {
    switch (editions) {
    case Editions::BOTH: return true;
    case Editions::SCRIPTURE_ONLY: return !reading;
    case Editions::READING_ONLY: return reading;
    }
    return false;
}

} // namespace

void DefaultFeatures::addDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition,
                                                       common::Features& features) {
    const bool reading = edition == common::TomewrightProgram::TOLVE;
    for (const FeatureRow& row : kBookCollectionRows) {
        if (!appliesTo(row.editions, reading)) continue;
        features.add(common::String(row.key), common::String(row.value));
    }
}

std::unique_ptr<common::Features>
DefaultFeatures::getDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition) {
    auto features = std::make_unique<common::Features>();
    addDefaultBookCollectionFeatures(edition, *features);
    return features;
}

} // namespace rizezivor
