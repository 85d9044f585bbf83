#pragma once

#include "common/config/color/ColorDefs.h"
#include "common/config/color/CommonDefaultColors.h"
#include "common/text/String.h"

#include <array>
#include <memory>
#include <vector>

namespace rizezivor {

class Config;

/// The scripture library's built-in colours: the six reader colour themes, the default value of
/// every colour definition in each theme (table file DefaultColors.tsv), the values derived from
/// the app's colour scheme, and the default colours of book subgroups.
///
/// The tables are read once, on first use, and are shared read-only afterwards. The operations
/// change only the configuration and colour definitions given to them (no locking: callers use
/// them on the thread that owns the configuration).
class DefaultColors : public common::CommonDefaultColors {
public:
    /// One default-colour row: edition mark ("both", "scripture" or "reading"), colour name, then
    /// the values for "Normal", "Sepia", "Dark", "Sage", "Rose" and "Charcoal".
    using ColorRow = std::array<common::String, 8>;
    using ColorTable = std::vector<ColorRow>;
    /// One book-colour row: position, shade number for light themes, colour for "Dark".
    using BookColorRow = std::array<common::String, 3>;

    /// The default colour table, in table order.
    static const ColorTable& COLORS_DEFAULT();
    /// The ten book-colour rows, by position.
    static const std::vector<BookColorRow>& BOOK_COLORS();

    /// The reader colour themes, then the colour table and scheme values into the
    /// configuration's own colour definitions, with the scripture edition's colours behind them
    /// for resolving (so a colour word that the edition's rows lack still gives a colour).
    static void addDefaultColors(Config& config);
    /// The scripture edition's rows as colour definitions for the six themes, built once and
    /// shared read-only.
    static std::shared_ptr<const common::ColorDefs> getScriptureColorDefs();
    /// The colour table, then the values derived from the configuration's colour scheme.
    static void addDefaultColors(Config& config, common::ColorDefs& colorDefs);
    /// The rows of the table that apply to the configuration's edition, for every theme the
    /// configuration holds now; missing definitions are appended, and each is marked default.
    /// A row with an unknown edition mark raises std::logic_error before anything changes.
    static void addDefaultColors(Config& config, common::ColorDefs& colorDefs, const ColorTable& table);
    /// Normal (default), Sepia, Dark, Sage, Rose and Charcoal, each where missing.
    static void addDefaultReaderColorThemes(Config& config);

    /// The palette shade with a fallback, as the common colours give it.
    using common::CommonDefaultColors::getColor;
    /// The row's value for the theme (see getColumn).
    static const common::String& getColor(const ColorRow& row, const common::String& themeName);
    /// The column (2 to 7) of the theme, by its name in any letter case (as the theme list
    /// matches names); "Normal", null and any other name give 2.
    static int getColumn(const common::String& themeName);

    /// The default colour of the book colour definition at that (non-negative) position; theme
    /// names in any letter case, scheme names exact.
    static common::String getDefaultBookColor(const common::String& colorSchemeName, const common::String& themeName,
                                              int position);
    /// The "Charcoal" book colour at position 0 to 9.
    static const common::String& getDefaultCharcoalBookColor(int position);

    /// The value of a colour word in the scripture edition's table for the theme, followed
    /// through the words it names, as "#" and six hex digits; the empty text when the word is no
    /// row of the table. Lets a colour word that an edition's definitions lack resolve to a
    /// colour rather than reach a page as a bare word.
    static common::String getDefaultColorHex(const common::String& colorName, const common::String& themeName);
};

} // namespace rizezivor
