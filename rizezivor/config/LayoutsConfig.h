#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutMode.h"

#include <memory>

namespace rizezivor {

/// The layouts of an app, one configuration per layout mode in the order added, and the
/// mode shown first. A new object holds the built-in defaults.
class LayoutsConfig : public common::ObjectList<LayoutConfig> {
public:
    LayoutsConfig();
    /// A deep copy of the other's configurations and default mode; no defaults are added.
    LayoutsConfig(const LayoutsConfig& other);
    LayoutsConfig& operator=(const LayoutsConfig&) = delete;

    /// Appends the built-in layouts (single pane, two panes with linked panes, verse by
    /// verse; all enabled) and makes single pane the default. Does not empty the list first.
    void initialise();

    LayoutMode getDefaultLayoutMode() const noexcept { return mDefaultLayoutMode; }
    void setDefaultLayoutMode(LayoutMode layoutMode) noexcept { mDefaultLayoutMode = layoutMode; }

    /// The first configuration of that mode; null when there is none.
    std::shared_ptr<LayoutConfig> getLayoutConfig(LayoutMode layoutMode) const;
    bool isLayoutEnabled(LayoutMode layoutMode) const;
    bool hasEnabledLayout() const;
    /// The mode of the first enabled configuration; single pane when none is enabled.
    LayoutMode getFirstEnabledLayoutMode() const;
    int getEnabledLayoutCount() const;

    /// Same default mode and the same number of configurations, equal pair by pair; false
    /// for null.
    bool isEqual(const LayoutsConfig* other) const;

private:
    LayoutMode mDefaultLayoutMode = LayoutMode::SINGLE_PANE;
};

} // namespace rizezivor
