#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class Config;
class LayoutMode;
}  // namespace rizezivor

namespace app {

class Vedodurod;

/// The reading screen's layout model: the layout shown (stored under "lastLayout") and the
/// collection id of each pane of each layout. One shared instance, replaced on a reset.
/// Main thread only.
class LayoutSettings {
public:
    static std::shared_ptr<LayoutSettings> sharedInstance();
    /// A fresh instance replaces the shared one; holders of the old one keep a valid object.
    static void resetSharedInstance();

    virtual ~LayoutSettings() = default;

    /// Takes the pane ids from the definition's layouts (single pane: its first item, else the
    /// first collection; two panes: items 0 and 1; verse by verse: up to three items), then the
    /// ids stored by earlier runs. With fewer than two collections only the single pane is set.
    void initSettings_rizezivor(rizezivor::Config& config, Vedodurod& context);

    /// The layout text stored under "lastLayout"; "single" when no text is stored.
    common::String getCurrentLayout() const;
    /// Stores the text under "lastLayout" and sets the configuration's layout mode from it
    /// (left unchanged for a text that names no layout).
    void setCurrentLayout_layout_config(const common::String& layout, rizezivor::Config& config);

    /// Sets the two-pane ids and stores them under "splitID1" and "splitID2".
    void setTwoPane_id1_id2(const common::String& id1, const common::String& id2);
    /// Sets the verse-by-verse ids and stores them under "vvID1", "vvID2" and "vvID3".
    void setVerseByVerse_id1_id2_id3(const common::String& id1, const common::String& id2, const common::String& id3);
    /// Empties the items of that mode's layout in the configuration given at initSettings and
    /// adds one item per non-empty id, in pane order. Nothing without a configuration.
    void saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(const rizezivor::LayoutMode& mode, const common::String& id1,
                                                          const common::String& id2, const common::String& id3);

    common::String singlePaneDefault{u""};
    common::String lastTwoPane1{u""};
    common::String lastTwoPane2{u""};
    common::String lastVerseByVerse1{u""};
    common::String lastVerseByVerse2{u""};
    common::String lastVerseByVerse3{u""};
    /// The two panes scroll together.
    bool linkedPanes = false;
    bool hasLinkPanesFeature() const { return linkedPanes; }
    // Layout screen: the layout mode whose configuration page is shown ("single" at first).
    common::String currentDisplayed{u"single"};

private:
    std::weak_ptr<rizezivor::Config> mConfig;
};

}  // namespace app
