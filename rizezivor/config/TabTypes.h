#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/config/TabType.h"

#include <memory>

namespace rizezivor {

/// The book tab types of an app in tab order. A tab type appended without an id gets the
/// smallest free number ("1", "2", ...) as its id.
class TabTypes : public common::ObjectList<TabType> {
public:
    TabTypes() = default;

    /// Makes a tab type with the id, appends it (see add of an element) and returns it.
    std::shared_ptr<TabType> add(const common::String& id);
    /// Appends the tab type and, when its id is blank, gives it the smallest free number.
    void add(std::shared_ptr<TabType> tabType) override;
    using common::ObjectList<TabType>::add;

    /// The first tab type whose id equals the argument exactly; null for a blank argument.
    std::shared_ptr<TabType> getFromId(const common::String& id) const;
    /// The first tab type with a name, in any language, equal to the argument ignoring
    /// letter case; null for a blank argument. A part of a name does not match.
    std::shared_ptr<TabType> getFromName(const common::String& name) const;
    /// True when an image of some tab type has exactly this file name.
    bool hasImageFilename(const common::String& filename) const;

    bool isDefault() const noexcept { return mDefault; }
    void setDefault(bool isDefault) noexcept { mDefault = isDefault; }

    /// The id of the first tab type; empty for an empty list.
    common::String getFirstId() const;

private:
    common::String getNextFreeId() const;

    bool mDefault = false;
};

} // namespace rizezivor
