/*
 * Applies the built-in style table to a style list and puts single styles back to it. Installing
 * walks the table in order and either updates what the list already has or adds it, so running it
 * again overwrites declarations instead of adding duplicates. Restoring uses the same table but
 * touches one style at most. Both change the list's own style objects through the pointers that
 * lookups return.
 */
#include "common/config/CommonDefaultStyles.h"

#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"

namespace common {

void CommonDefaultStyles::addDefaultSettingsStyles(Styles& styles) {
    for (const DefaultStyleRow& row : DEFAULT_COMMON_STYLES) {
        // Built afresh for each row with the app level as its only member, and set on styles and
        // headings alike.
        const StyleLevels levels{StyleLevel::APP_LEVEL};
        const String selector(row.selector);
        const String description(row.description);
        const String declarations(row.declarations);
        Styles::Ptr style;
        // A blank selector marks a heading row, which has no selector to look up and is found by
        // its description instead.
        if (StringUtils::isNotBlank(selector)) {
            style = styles.getStyle(selector);
            if (style) {
                // Only the declarations are replaced. Edits made to them earlier are lost, while
                // the row's description is used only when a style is created.
                style->setDeclarations(declarations);
            } else {
                style = styles.addStyle(selector, description, declarations, Style::SC_TEXT);
            }
            style->setIsDefault(true);
        } else {
            // A heading already in the list is kept: applying the defaults twice must not
            // leave the section with two headings.
            style = styles.getStyleSectionHeadingFromDescription(description);
            if (!style) style = styles.addStyleSectionHeading(description);
        }
        // Set for found and new entries alike, so a style that had another category or other
        // levels before is brought into line with the table.
        style->setCategory(Style::SC_TEXT);
        style->setApplicableLevels(levels);
    }
}

// The given style serves only as a name: the object changed is the one the list holds under it,
// which need not be the same object. The category and levels are left as they are, unlike when the
// whole table is installed.
void CommonDefaultStyles::restoreToDefaults(Styles& styles, const Style& style) {
    for (const DefaultStyleRow& row : DEFAULT_COMMON_STYLES) {
        // Heading rows are passed over first, because their empty selector would otherwise match a
        // style with an empty name and treat a heading as its defaults.
        if (StringUtils::isBlank(row.selector) || !(style.getName() == row.selector)) continue;
        // The table may know a name that the list doesn't hold; then nothing is added.
        if (Styles::Ptr current = styles.getStyle(String(row.selector))) {
            current->setDeclarations(String(row.declarations));
            current->setIsDefault(true);
        }
        // The first row with the name settles it, whether or not the list had the style.
        return;
    }
}

} // namespace common
