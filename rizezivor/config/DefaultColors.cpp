/*
 * Fills colour definitions with built-in values in two passes: first the rows of a parsed table
 * that suit the edition, then values derived from the configuration's colour scheme, which replace
 * the table's where both set the same name and theme. The reader themes must be in the
 * configuration before the table pass, because it writes one value for each theme it finds there.
 * The parsed table and the scripture set are function-local statics, built on first use and shared
 * afterwards. Separate lookups give book colours by position and follow a colour word through the
 * table to a hex value.
 */
#include "rizezivor/config/DefaultColors.h"

#include "rizezivor/config/Config.h"
#include "rizezivor/config/TableFile.h"
#include "rizezivor/tables/DefaultColors.h"

#include "common/config/color/ColorUtils.h"
#include "common/config/color/MaterialDesignColors.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace rizezivor {

using common::ColorDefs;
using common::MaterialDesignColors;
using common::String;
using common::StringUtils;

namespace {

constexpr std::string_view kTableFile = "DefaultColors.tsv";
constexpr int kBookColorCount = 10;

// The colour table as read from its data file, with an index by exact colour name.
struct ColorTableData {
    DefaultColors::ColorTable rows;
    // Holds positions in rows rather than pointers, so growth of the vector while loading does not
    // invalidate the entries.
    std::unordered_map<String, std::size_t> byName;
};

const ColorTableData& colorTableData() {
    // The language runs this initialiser once even when threads race to it. If a row fails with an
    // exception, nothing is stored and the next call parses again.
    static const ColorTableData data = [] {
        ColorTableData result;
        for (const auto& row : TableFile::readRows(tables::DefaultColors(), kTableFile, 8)) {
            // The result is dropped on purpose: the call only checks the mark, so that a bad one
            // is reported with its line number in the data file. The mark itself stays as text in
            // cell 0 and is read again when rows are chosen.
            TableFile::readEditions(row.cells[0], kTableFile, row.lineNumber);
            DefaultColors::ColorRow colorRow;
            for (std::size_t i = 0; i < colorRow.size(); ++i) colorRow[i] = String::fromUtf8(row.cells[i]);
            // The size is taken before the push_back, so it is the index this row is about to get.
            // When a name repeats, emplace keeps the first row's index.
            result.byName.emplace(colorRow[1], result.rows.size());
            result.rows.push_back(std::move(colorRow));
        }
        return result;
    }();
    return data;
}

const std::array<String, kBookColorCount>& charcoalBookColors() {
    static const std::array<String, kBookColorCount> colors = {u"#454545", u"#5A5A5A", u"#505050", u"#606060",
                                                               u"#4C4C4C", u"#555555", u"#626262", u"#4A4A4A",
                                                               u"#5C5C5C", u"#525252"};
    return colors;
}

// Theme names are matched ignoring letter case, as the theme list finds them: a theme named
// "dark" stands in for "Dark" when the themes are added, so it must also get the dark colours.
bool isTheme(const String& themeName, const String& builtInName) {
    return !themeName.isNull() && themeName.equalsIgnoreCase(builtInName);
}

// Which rows apply to the configuration's edition; every mark is read before any row is applied,
// so a table with an unknown mark fails (std::logic_error) without changing anything.
std::vector<bool> applyingRows(const Config& config, const DefaultColors::ColorTable& table) {
    std::vector<bool> applies;
    applies.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A table handed in by a caller carries no file line numbers, so errors give the row's
        // position counted from 1.
        auto editions = TableFile::readEditions(table[i][0].toUtf8(), "colour table row", static_cast<int>(i) + 1);
        // The two edition questions are exact opposites, so a row marked for both editions applies
        // whichever one is set.
        applies.push_back((config.isQelmo() && editions.scripture) || (config.isTolve() && editions.reading));
    }
    return applies;
}

// The values that the colour-scheme pass derives from one built-in scheme.
struct SchemeColors {
    bool light = false;
    String accent, control, primary, titles, shade700, primaryDark, shade300, shade200, shade100, shade75, shade50;
};

SchemeColors deriveSchemeColors(const common::ColorScheme& scheme) {
    const String& p = scheme.getPrimaryColor();
    int number = StringUtils::getIntFromString(scheme.getPrimaryColorNumber());
    // The primary dark colour lies two hundreds above the primary shade, or one hundred from 1000
    // upwards: 700 gives 900, while 1000 gives 1100. A sum for which the palette has no shade ends
    // in the black fallback below.
    int step = number < 1000 ? 200 : 100;
    // Looks up another shade of the scheme's primary palette. The fallbacks follow the shades:
    // black for 700, then greys that get lighter from 300 down to 50, so a palette with gaps still
    // gives a usable light-to-dark order.
    auto shade = [&p](const char16_t* shadeText, const char16_t* fallback) {
        return DefaultColors::getColor(p, String(shadeText), String(fallback));
    };
    SchemeColors colors;
    colors.light = scheme.getName() == u"White" || scheme.getName() == u"Amber";
    colors.accent = scheme.getAccentColor();
    colors.control = scheme.getControlColor();
    colors.primary = MaterialDesignColors::getColor(p, scheme.getPrimaryColorNumber());
    colors.titles = DefaultColors::getColor(p, scheme.getDarkColorNumber(), String(u"#000000"));
    colors.shade700 = shade(u"700", u"#000000");
    colors.primaryDark = DefaultColors::getColor(p, String::number(number + step), String(u"#000000"));
    colors.shade300 = shade(u"300", u"#c0c0c0");
    colors.shade200 = shade(u"200", u"#d0d0d0");
    colors.shade100 = shade(u"100", u"#e0e0e0");
    colors.shade75 = shade(u"75", u"#f0f0f0");
    colors.shade50 = shade(u"50", u"#f5f5f5");
    return colors;
}

// Writes the derived values into the definitions, nearly all for the normal theme alone. The
// colours are taken by value because some shades are replaced halfway through, which must not
// reach the caller's copy.
void applySchemeColors(const Config& config, ColorDefs& defs, const String& schemeName, SchemeColors c) {
    const String& normal = DefaultColors::NORMAL;
    const String& dark = DefaultColors::DARK;
    auto set = [&defs](std::initializer_list<const char16_t*> names, const String& theme, const String& value) {
        for (const char16_t* name : names) DefaultColors::updateColorMapping(defs, String(name), theme, value);
    };
    set({u"PrimaryColor"}, normal, c.primary);
    set({u"PrimaryDarkColor"}, normal, c.primaryDark);
    set({u"AccentColor"}, normal, c.accent);
    set({u"ControlColor"}, normal, c.control);
    set({u"TitlesColor", u"ContentsTitleColor", u"LinkColor"}, normal, c.titles);
    set({u"LinkColor"}, dark, c.shade100);
    set({u"LayoutTitleColor"}, normal, c.titles);
    // Asked of the configuration's own definitions, whichever set is being filled.
    if (config.getColorDefs().hasColorDef(String(u"VerseNumberColor"))) {
        set({u"VerseNumberColor"}, normal, c.shade700);
        set({u"VerseNumberColor"}, dark, c.shade100);
    }
    // Pale and black schemes take grey shades for the light surfaces below.
    if (schemeName == u"Black" || c.light) {
        // Only shades 200, 100 and 75 turn grey; 300 and 50 stay the scheme's own. The order
        // matters: the dark-theme link and verse number colours were set above from the original
        // shade 100, and moving this block before them would turn them grey too.
        c.shade200 = DefaultColors::getColor(String(u"Grey"), String(u"400"), String(u"#d0d0d0"));
        c.shade100 = DefaultColors::getColor(String(u"Grey"), String(u"350"), String(u"#e0e0e0"));
        c.shade75 = DefaultColors::getColor(String(u"Grey"), String(u"320"), String(u"#f0f0f0"));
    }
    // This is the name of another colour definition, not a hex value, so the tabs and buttons
    // below refer to that colour instead of holding a copy of it. Light schemes refer to the
    // control colour, the others to the primary one.
    String accentRef(c.light ? u"ControlColor" : u"PrimaryColor");
    set({u"BottomNavigationSelectedItemIconColor", u"BottomNavigationSelectedItemTextColor", u"DialogButtonColor",
         u"BookTabsIconColor", u"BookTabsTextColor", u"BookTabsIndicatorColor", u"LayoutTabsIndicatorColor",
         u"PlanTabsIconColor", u"PlanTabsTextColor", u"PlanTabsIndicatorColor"},
        normal, accentRef);
    set({u"SliderProgressColor"}, normal, c.light ? String(u"ControlColor") : c.shade300);
    set({u"ChapterButtonColor", u"BookButtonDefaultColor"}, normal, c.shade100);
    set({u"ChapterButtonIntroColor"}, normal, c.shade75);
    set({u"ResourceBackgroundColor", u"ResourceButtonBackgroundColor"}, normal, c.shade50);
    set({u"ResourceButtonTextColor"}, normal, c.titles);
    set({u"ResourceButtonHoverColor"}, normal, c.shade100);
    set({u"ButtonSelectedColor"}, normal, c.shade200);
    set({u"DownloadProgressBarColor"}, normal, c.primary);
    set({u"LayoutItemSelectedBackgroundColor", u"SearchResultSelectedBackgroundColor", u"PlanButtonColor",
         u"QuizAnswerBackgroundColor"},
        normal, c.shade100);
    set({u"QuizAnswerHighlightBackgroundColor"}, normal, c.shade300);
    set({u"BlockBackgroundColor1"}, normal, c.shade75);
    set({u"AssistantButtonColor"}, normal, c.shade100);
    set({u"AssistantChatQuestionColor"}, normal, c.shade75);
}

void addSchemeColors(const Config& config, ColorDefs& defs) {
    auto schemes = DefaultColors::getColorSchemes();
    auto scheme = schemes.getFromName(config.getColorScheme());
    // A scheme name that is not among the built-in ones leaves the values from the table pass as
    // they are.
    if (!scheme) return;
    applySchemeColors(config, defs, scheme->getName(), deriveSchemeColors(*scheme));
}

// Tries the exact name through the index first, then scans for a match in any letter case, where
// the first row in table order wins. The pointer leads into the shared table, so it stays valid
// after the call; null means that no row has the name.
const DefaultColors::ColorRow* findRow(const String& colorName) {
    const auto& data = colorTableData();
    auto found = data.byName.find(colorName);
    if (found != data.byName.end()) return &data.rows[found->second];
    for (const auto& row : data.rows) {
        if (row[1].equalsIgnoreCase(colorName)) return &row;
    }
    return nullptr;
}

} // namespace

const DefaultColors::ColorTable& DefaultColors::COLORS_DEFAULT() { return colorTableData().rows; }

const std::vector<DefaultColors::BookColorRow>& DefaultColors::BOOK_COLORS() {
    static const std::vector<BookColorRow> rows = {
        {u"0", u"150", u"#151515"}, {u"1", u"80", u"#303030"},  {u"2", u"125", u"#252525"},
        {u"3", u"175", u"#181818"}, {u"4", u"100", u"#292929"}, {u"5", u"75", u"#101010"},
        {u"6", u"120", u"#303030"}, {u"7", u"90", u"#212121"},  {u"8", u"140", u"#151515"},
        {u"9", u"100", u"#282828"},
    };
    return rows;
}

void DefaultColors::addDefaultColors(Config& config) {
    // Must come first: the table pass loops over the themes present at that moment, so a theme
    // added later would get no values from it.
    addDefaultReaderColorThemes(config);
    addDefaultColors(config, config.getColorDefs());
    config.getColorDefs().setFallback(getScriptureColorDefs());
}

std::shared_ptr<const ColorDefs> DefaultColors::getScriptureColorDefs() {
    static const std::shared_ptr<const ColorDefs> defs = [] {
        auto built = std::make_shared<ColorDefs>(String(u"main"));
        const ColorTable& table = COLORS_DEFAULT();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const ColorRow& row = table[i];
            auto editions = TableFile::readEditions(row[0].toUtf8(), "colour table row", static_cast<int>(i) + 1);
            if (!editions.scripture) continue;
            auto definition = built->add(row[1]);
            // The theme list is fixed here and not taken from a configuration, because one set
            // serves every configuration as its fallback.
            for (const char16_t* theme : {u"Normal", u"Sepia", u"Dark", u"Sage", u"Rose", u"Charcoal"}) {
                definition->updateColorMapping(String(theme), getColor(row, String(theme)));
            }
            definition->setIsDefault(true);
        }
        return std::shared_ptr<const ColorDefs>(std::move(built));
    }();
    return defs;
}

void DefaultColors::addDefaultColors(Config& config, ColorDefs& colorDefs) {
    addDefaultColors(config, colorDefs, COLORS_DEFAULT());
    // Runs second so that the scheme's values win; in the other order the table would write its
    // fixed values over them.
    addSchemeColors(config, colorDefs);
}

void DefaultColors::addDefaultColors(Config& config, ColorDefs& colorDefs, const ColorTable& table) {
    const auto& themes = config.getColorThemes();
    const std::vector<bool> applies = applyingRows(config, table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!applies[i]) continue;
        const ColorRow& row = table[i];
        // An existing definition is reused and keeps its place in the set; its values for the
        // current themes are overwritten.
        auto definition = colorDefs.getFromName(row[1]);
        if (!definition) definition = colorDefs.add(row[1]);
        // A theme with a name of its own, say "Blue", has no column and receives the "Normal"
        // values.
        for (const auto& theme : themes) definition->updateColorMapping(theme->getName(), getColor(row, theme->getName()));
        definition->setIsDefault(true);
    }
}

void DefaultColors::addDefaultReaderColorThemes(Config& config) {
    addDefaultColorThemes(config);
    addDefaultColorTheme(config, SAGE);
    addDefaultColorTheme(config, ROSE);
    addDefaultColorTheme(config, CHARCOAL);
}

// Returns a reference into the row, so the row must outlive its use. The column is between 2 and
// 7, which always fits the eight cells.
const String& DefaultColors::getColor(const ColorRow& row, const String& themeName) {
    return row[static_cast<std::size_t>(getColumn(themeName))];
}

int DefaultColors::getColumn(const String& themeName) {
    static const std::pair<const String*, int> kColumns[] = {{&SEPIA, 3}, {&DARK, 4}, {&SAGE, 5}, {&ROSE, 6},
                                                             {&CHARCOAL, 7}};
    for (const auto& [name, column] : kColumns) {
        if (isTheme(themeName, *name)) return column;
    }
    return 2;
}

String DefaultColors::getDefaultBookColor(const String& colorSchemeName, const String& themeName, int position) {
    // Positions wrap after ten and negative ones count as 0, so 13 uses row 3 and -4 uses row 0.
    const std::size_t i = static_cast<std::size_t>(std::max(position, 0) % kBookColorCount);
    // The two dark themes come first and return fixed colours, without regard to the scheme.
    // Sepia, Sage and Rose below fix the palette, so the scheme's name matters only for the
    // remaining themes. For example, position 13 in "Sepia" gives shade 175 of "Brown".
    if (isTheme(themeName, CHARCOAL)) return getDefaultCharcoalBookColor(static_cast<int>(i));
    if (isTheme(themeName, DARK)) return BOOK_COLORS()[i][2];
    String paletteName;
    if (isTheme(themeName, SEPIA)) {
        paletteName = u"Brown";
    } else if (isTheme(themeName, SAGE)) {
        paletteName = u"Light Green";
    } else if (isTheme(themeName, ROSE)) {
        paletteName = u"Pink";
    } else if (colorSchemeName == u"White" || colorSchemeName == u"Black") {
        paletteName = u"Grey";
    } else {
        paletteName = getColorSchemePrimaryColor(colorSchemeName);
    }
    String result;
    if (StringUtils::isNotBlank(paletteName)) {
        result = MaterialDesignColors::getColor(paletteName, StringUtils::getIntFromString(BOOK_COLORS()[i][1]));
    }
    // Reached with a blank result when the scheme has no primary palette or the palette has no
    // such shade; the fixed pale colour then stands in.
    return StringUtils::isBlank(result) ? String(u"#dddded") : result;
}

const String& DefaultColors::getDefaultCharcoalBookColor(int position) {
    // The checked access throws std::out_of_range outside 0 to 9. A negative position becomes a
    // huge index in the cast and throws as well, so callers must wrap the position first, as
    // getDefaultBookColor does.
    return charcoalBookColors().at(static_cast<std::size_t>(position));
}

String DefaultColors::getDefaultColorHex(const String& colorName, const String& themeName) {
    // A blank name, or a value that is already a hex colour, goes back unchanged.
    if (StringUtils::isBlank(colorName) || colorName.startsWith(u"#")) return colorName;
    const ColorRow* row = findRow(colorName);
    if (!row) return String(u"");
    String value = getColor(*row, themeName);
    // The table's words name other rows at most a few levels deep; the bound stops a circle.
    for (std::size_t depth = 0; depth < COLORS_DEFAULT().size() && !value.startsWith(u"#"); ++depth) {
        const ColorRow* next = findRow(value);
        // A word that names no further row ends the walk and is tried as an HTML colour name in
        // the return below. Only an unknown starting word gives the empty text.
        if (!next) break;
        value = getColor(*next, themeName);
    }
    return value.startsWith(u"#") ? value : common::ColorUtils::htmlColorNameToHexColor(value);
}

} // namespace rizezivor
