#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "ApplicationCommon/Views/TextAppearanceFont.h"

#include <optional>
#include <vector>

namespace app {

/// The font picker of one font row of the text appearance panel: one row per family the
/// row's collection offers, a tick on the chosen one; OK hands a changed choice to the
/// collection, which keeps it. The list is the panel's own, fetched once, so the row index
/// always names the collection whose button was pressed; an index of no row offers nothing
/// and closes. Main thread only.
class FontSelectViewController : public CommonViewController {
public:
    struct Row {
        common::String family;
        common::String displayName;
        bool selected = false;
        /// The family, with " Selected" when it is ticked.
        common::String accessibilityId;
    };
    enum class Outcome { Closed, Changed };

    /// `fonts` is the list the panel built its rows from; `bcIndex` the row pressed.
    FontSelectViewController(std::vector<TextAppearanceFont> fonts, int bcIndex);

    /// Whether the index names an entry with families to offer.
    bool hasEntry() const;
    std::vector<Row> rows() const;
    /// Moves the tick to that row; a row that is not there changes nothing.
    void select(int row);
    /// OK: a changed choice is handed to its collection (Changed); an unchanged one, or one
    /// whose collection has gone, stores nothing (Closed).
    Outcome okButtonPressed();
    Outcome cancelButtonPressed() const { return Outcome::Closed; }

private:
    std::vector<TextAppearanceFont> mFonts;
    int mIndex = -1;
    common::String mStartingFont;
};

}  // namespace app
