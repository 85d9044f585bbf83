#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class Config;
class LayoutConfig;
class LayoutMode;
}  // namespace rizezivor

namespace app {

class Vedodurod;

/// The reading screen's layout model: the layout chosen (stored under "lastLayout"), the
/// collection id of each pane of the two-pane ("splitID1", "splitID2") and verse-by-verse
/// layouts ("vvID1" to "vvID3"), the defaults the app definition gives them, whether the two
/// panes scroll together, and the layout whose tab the layout chooser displays. One shared
/// instance, replaced on a reset; nobody is told of a change, readers ask. Main thread only.
class LayoutSettings {
public:
    static std::shared_ptr<LayoutSettings> sharedInstance();
    /// A fresh instance replaces the shared one; holders of the old one keep a valid object.
    /// The stored keys are untouched.
    static void resetSharedInstance();

    virtual ~LayoutSettings() = default;

    /// Fills the defaults from the definition's layouts and the app's collections, stores the
    /// definition's default layout when no layout is stored (single pane with fewer than two
    /// collections), then restoreSettings. Defaults of an earlier publication never stay.
    virtual void initSettings_rizezivor(rizezivor::Config& config, Vedodurod& context);
    /// setCurrentLayout_layout_config with currentDisplayed.
    virtual void applyCurrentLayout(rizezivor::Config& config);
    /// Stores one of the three layout texts under "lastLayout", sets it as the configuration's
    /// mode and as currentDisplayed. Any other text is refused (logged) and changes nothing.
    virtual void setCurrentLayout_layout_config(const common::String& layout, rizezivor::Config& config);
    /// The text stored under "lastLayout"; "single" when no text is stored.
    virtual common::String getCurrentLayout() const;
    /// Sets and stores the verse-by-verse ids; a third id "-" (the blank choice) is stored as
    /// the empty text, so two panes read back as two panes.
    virtual void setVerseByVerse_id1_id2_id3(const common::String& id1, const common::String& id2,
                                             const common::String& id3);
    /// Sets and stores the two-pane ids.
    virtual void setTwoPane_id1_id2(const common::String& id1, const common::String& id2);
    /// The last-used ids from the store (a stored empty text counts), else the defaults.
    virtual void restoreSettings();
    /// Whether the chooser shows a tab for the layout: its configuration exists and is enabled.
    virtual bool displayTab_mode(const common::String& mode) const;
    /// The two panes of the two-pane layout scroll together.
    virtual bool hasLinkPanesFeature() const { return twoPaneLinkPanes; }
    /// Empties the items of that mode's layout in the library's configuration and adds one per
    /// non-empty id, in pane order (in memory only). Nothing when there is no such layout.
    virtual void saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(const rizezivor::LayoutMode& mode,
                                                                  const common::String& id1,
                                                                  const common::String& id2 = u"",
                                                                  const common::String& id3 = u"");
    /// The library configuration's layout of that mode; none without a library or layout.
    virtual std::shared_ptr<rizezivor::LayoutConfig> getLayoutConfig_layoutMode(const rizezivor::LayoutMode& mode) const;

    /// The layout whose tab the layout chooser displays; applyCurrentLayout makes it the chosen one.
    common::String currentDisplayed{u"single"};
    common::String lastVerseByVerse1{u""};
    common::String lastVerseByVerse2{u""};
    /// Empty when the verse-by-verse layout has two panes.
    common::String lastVerseByVerse3{u""};
    common::String lastTwoPane1{u""};
    common::String lastTwoPane2{u""};
    /// The collection the definition names for the single pane; empty when it names none.
    common::String singlePaneDefault{u""};
    common::String twoPaneDefault1{u""};
    common::String twoPaneDefault2{u""};
    common::String verseByVerseDefault1{u""};
    common::String verseByVerseDefault2{u""};
    common::String verseByVerseDefault3{u""};
    bool twoPaneLinkPanes = true;
};

}  // namespace app
