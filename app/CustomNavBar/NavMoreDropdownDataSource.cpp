/*
 * Builds rows from the stored items and reports a chosen one; both paths test for text alike, so
 * just the rows that highlight can report.
 */
#include "CustomNavBar/NavMoreDropdownDataSource.h"

#include "context/Vedodurod.h"

namespace app {

const char NavMoreDropdownDataSource::associatedKey = 0;

NavMoreDropdownDataSource::NavMoreDropdownDataSource(std::vector<NavRightButton> items, platform::Font font,
                                                     std::function<void(const NavRightButton&)> onSelect)
    : mItems(std::move(items)), mFont(std::move(font)), mOnSelect(std::move(onSelect)) {}

NavMoreDropdownDataSource::Row NavMoreDropdownDataSource::rowFor(int index) const {
    Row row;
    // With three items, -1 and 3 return the empty row here, before the cast to an unsigned index.
    if (index < 0 || index >= numberOfRows()) return row;
    const NavRightButton& item = mItems[static_cast<std::size_t>(index)];
    auto context = Vedodurod::sharedInstance();
    // Without a library the row keeps its default colours and the button its present ones.
    if (context && context->getLibrary()) {
        row.backgroundColor = context->getLayoutTabBackgroundColor_bc(nullptr);
        row.titleColor = context->getColorFromName_name(u"LayoutTitleColor");
        if (item.button) {
            // These colours are written to the shared button itself, so they outlast the row.
            item.button->backgroundColor = context->getBarBackgroundColor();
            item.button->tintColor = row.backgroundColor;
        }
    }
    row.button = item.button;
    row.highlights = !item.text.isEmpty();
    if (!item.text.isEmpty()) {
        platform::Label label;
        label.text = item.text;
        label.font = mFont;
        label.tintColor = row.titleColor;
        row.label = label;
    }
    return row;
}

void NavMoreDropdownDataSource::didSelectRow(int index) const {
    if (index < 0 || index >= numberOfRows()) return;
    const NavRightButton& item = mItems[static_cast<std::size_t>(index)];
    // Calling an empty std::function would throw, so a missing handler is skipped.
    if (!item.text.isEmpty() && mOnSelect) mOnSelect(item);
}

}  // namespace app
