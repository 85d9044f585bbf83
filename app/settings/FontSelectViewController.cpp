/*
 * Keeps the picker's state apart from any widget: its own list of font entries, the index of the
 * edited one and the family it started with. select changes only that list, and rows reads the
 * ticks from it. okButtonPressed compares the choice with the starting family and hands a changed
 * entry to its collection, so closing without OK drops the choice.
 */
#include "settings/FontSelectViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"

#include "common/config/font/Fonts.h"
#include "common/lang/Log.h"
#include "rizezivor/config/Config.h"

namespace app {

using common::String;

FontSelectViewController::FontSelectViewController(std::vector<TextAppearanceFont> fonts, int bcIndex)
    : mFonts(std::move(fonts)), mIndex(bcIndex) {
    if (hasEntry()) mStartingFont = mFonts[static_cast<std::size_t>(mIndex)].selectedFontFamily;
}

bool FontSelectViewController::hasEntry() const {
    // The size is cast to int for the comparison, so an index of -1 is not turned into a huge
    // unsigned number.
    return mIndex >= 0 && mIndex < static_cast<int>(mFonts.size()) &&
           !mFonts[static_cast<std::size_t>(mIndex)].fontFamilies.empty();
}

std::vector<FontSelectViewController::Row> FontSelectViewController::rows() const {
    std::vector<Row> result;
    if (!hasEntry()) return result;
    const TextAppearanceFont& entry = mFonts[static_cast<std::size_t>(mIndex)];
    for (const String& family : entry.fontFamilies) {
        Row row;
        row.family = family;
        const String display = TextAppearanceFont::getFontDisplayName(config.getFonts(), family);
        row.displayName = display.isEmpty() ? family : display;
        // Matched by name: when the selected family is not among those offered, no row is ticked.
        row.selected = family == entry.selectedFontFamily;
        row.accessibilityId = row.selected ? family + u" Selected" : family;
        result.push_back(std::move(row));
    }
    return result;
}

void FontSelectViewController::select(int row) {
    if (!hasEntry()) return;
    TextAppearanceFont& entry = mFonts[static_cast<std::size_t>(mIndex)];
    if (row < 0 || row >= static_cast<int>(entry.fontFamilies.size())) return;
    entry.selectedFontFamily = entry.fontFamilies[static_cast<std::size_t>(row)];
}

FontSelectViewController::Outcome FontSelectViewController::okButtonPressed() {
    if (!hasEntry()) return Outcome::Closed;
    const TextAppearanceFont& entry = mFonts[static_cast<std::size_t>(mIndex)];
    // Only the end result counts: going from A to B and back to A closes with nothing stored.
    if (entry.selectedFontFamily == mStartingFont) return Outcome::Closed;
    // Looked up by id only now, since the collection may have gone while the picker was open.
    auto collection = rizezivor->getBookManager().getBookCollectionById_id(entry.id);
    if (!collection) {
        KAV_LOG_WARNING("FontSelectViewController: the collection " + entry.id.toUtf8() + " is gone; nothing stored");
        return Outcome::Closed;
    }
    collection->updateFont_fontChoices(entry);
    return Outcome::Changed;
}

}  // namespace app
