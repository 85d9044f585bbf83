#pragma once

namespace rizezivor {

class Config;

/// The built-in English texts of the interface strings of a scripture or reading app.
///
/// The table is the data file tables/DefaultStrings.tsv: one row per string, marked for the
/// scripture edition, the reading edition or both. It is read once, on first use (thread-safe),
/// and is read-only afterwards.
class DefaultStrings {
public:
    DefaultStrings() = delete;

    /// Appends one mapping per row of the configuration's edition to its translation mappings,
    /// in table order, each holding the row's text under "en". A configuration of the reading
    /// edition takes the reading rows; every other one takes the scripture rows. Existing
    /// mappings are not looked for: the configuration calls this on freshly reset mappings,
    /// before the app definition adds or replaces texts.
    static void addDefaultTranslations(Config& config);
};

} // namespace rizezivor
