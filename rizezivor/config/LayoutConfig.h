#pragma once

#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutMode.h"

#include <memory>

namespace rizezivor {

/// The settings of one layout mode: whether the app offers it, the collection of each pane
/// and the layout's own features.
class LayoutConfig {
public:
    /// The two panes are linked (scroll together).
    static const common::String FEATURE_LINK;
    /// Integer size settings of the panes in portrait and landscape orientation.
    static const common::String FEATURE_SIZE_PORTRAIT;
    static const common::String FEATURE_SIZE_LANDSCAPE;

    explicit LayoutConfig(LayoutMode layoutMode);
    /// A deep copy: the other's mode, enabled flag, items and features. The enabled flag is
    /// kept so that copying a configuration never switches on a layout the app left out.
    LayoutConfig(const LayoutConfig& other);
    LayoutConfig& operator=(const LayoutConfig&) = delete;

    /// Sets the mode, enables the layout and replaces items and features by empty lists.
    void init(LayoutMode layoutMode);

    LayoutMode getLayoutMode() const noexcept { return mLayoutMode; }
    void setLayoutMode(LayoutMode layoutMode) noexcept { mLayoutMode = layoutMode; }
    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }
    common::Features& getFeatures() noexcept { return *mFeatures; }
    const common::Features& getFeatures() const noexcept { return *mFeatures; }
    LayoutItems& getItems() noexcept { return *mLayoutItems; }
    const LayoutItems& getItems() const noexcept { return *mLayoutItems; }

    bool hasItem() const noexcept { return !mLayoutItems->isEmpty(); }
    /// True when an item holds exactly this collection id (letter case counts); blank ids
    /// never match.
    bool hasBookCollection(const common::String& bookCollectionId) const;
    /// Removes every item that holds exactly this collection id; the others keep their order.
    void removeBookCollection(const common::String& bookCollectionId);

    /// Same mode, same enabled flag, equal items pair by pair and equal features; false for null.
    bool isEqual(const LayoutConfig* other) const;

private:
    static bool holdsCollection(const LayoutItem& item, const common::String& bookCollectionId);

    LayoutMode mLayoutMode;
    bool mEnabled = true;
    std::unique_ptr<LayoutItems> mLayoutItems;
    std::unique_ptr<common::Features> mFeatures;
};

} // namespace rizezivor
