#pragma once

#include "common/config/CommonDefaultStyles.h"
#include "common/config/style/StyleLevels.h"
#include "common/text/String.h"

#include <vector>

namespace common {
class Style;
} // namespace common

namespace rizezivor {

class Config;

/// The built-in default styles of a scripture or reading app: the styles of its native screen
/// elements (category "ui") and the CSS rules of its generated pages (category "text"), with
/// the section headings that group them. The table is the data file DefaultStyles.tsv, parsed
/// once on first use and read-only afterwards, so any thread may read it.
class DefaultStyles : public common::CommonDefaultStyles {
public:
    /// One row of the table. An empty selector marks a section heading whose title is the
    /// description. Declarations are kept exactly as written, spacing included.
    struct Row {
        bool forQelmo = false;
        bool forTolve = false;
        common::StyleLevels levels;
        common::String category;
        common::String selector;
        common::String description;
        common::String declarations;

        bool isSectionHeading() const;
    };

    DefaultStyles() = default;

    /// The table, in the order a freshly initialised configuration holds its styles.
    static const std::vector<Row>& DEFAULT_STYLES();

    /// Applies every row that belongs to the configuration's edition, in order, then the common
    /// settings styles. Applying the defaults again adds no second style and no second heading.
    static void addDefaultStyles(Config& config);
    /// Applies one row (0 to the table size - 1); std::out_of_range for any other index.
    /// A style of the row's selector (found in any letter case) has its declarations replaced
    /// and keeps its name, description and place; otherwise the style is appended. A heading
    /// row appends its heading unless the list already has a heading of that title.
    static void addDefaultStyle(Config& config, int index);
    /// Re-applies the rows whose selector equals the style's name exactly (letter case counts).
    /// Only the name of the given style is read. A section heading (blank name) restores nothing.
    static void restoreToDefaults(Config& config, const common::Style& style);

private:
    static bool appliesTo(const Row& row, const Config& config);
    static void applyRow(const Row& row, Config& config);
};

} // namespace rizezivor
