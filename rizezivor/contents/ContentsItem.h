#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"
#include "rizezivor/contents/ContentsItemType.h"
#include "rizezivor/contents/LinkLocation.h"
#include "rizezivor/contents/LinkType.h"

#include <memory>

namespace rizezivor {

class ContentsItems;
class LayoutConfig;
class Reference;

/// One entry of the contents menu: its id (unique within the list that holds it) and its link:
/// the link type, the target text (a screen id or a reference text) and, for a reference link,
/// the layout to show the reference in.
class ContentsItem {
public:
    explicit ContentsItem(const common::String& id);

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    /// True when the id is not blank.
    bool hasId() const;

    const LinkType& getLinkType() const noexcept { return mLinkType; }
    void setLinkType(const LinkType& linkType) noexcept { mLinkType = linkType; }
    bool isLinkToScreen() const noexcept { return mLinkType == LinkType::LINK_TO_SCREEN; }
    bool isLinkToReference() const noexcept { return mLinkType == LinkType::LINK_TO_REFERENCE; }

    /// Null until set.
    const common::String& getLinkTarget() const noexcept { return mLinkTarget; }
    void setLinkTarget(const common::String& target) { mLinkTarget = target; }
    bool hasLinkTarget() const;
    /// A new reference read from the link target (no book for a missing target).
    Reference getReference() const;

    /// The layout a reference link opens; the object itself is stored, not a copy.
    const std::shared_ptr<LayoutConfig>& getTargetLayout() const noexcept { return mTargetLayout; }
    void setTargetLayout(std::shared_ptr<LayoutConfig> layout) { mTargetLayout = std::move(layout); }
    bool hasTargetLayout() const noexcept { return mTargetLayout != nullptr; }

    const ContentsItemType& getItemType() const noexcept { return mItemType; }
    void setItemType(const ContentsItemType& itemType) noexcept { mItemType = itemType; }

    const LinkLocation& getLinkLocation() const noexcept { return mLinkLocation; }
    /// True when the location is not NONE.
    bool hasLinkLocation() const noexcept { return !(mLinkLocation == LinkLocation::NONE); }
    /// Any location but NONE first makes the item a LINK_TO_OTHER link.
    void setLinkLocation(const LinkLocation& location) noexcept;

    /// The sub-items of a carousel or grid, created empty on first use.
    ContentsItems& getSubItems();
    /// True when the sub-items exist and are not empty; never creates them.
    bool hasSubItems() const noexcept;

    /// The item's audio file names by language; null when the item has none.
    const std::shared_ptr<common::Translations>& getAudio() const noexcept { return mAudio; }
    void setAudio(std::shared_ptr<common::Translations> audio) { mAudio = std::move(audio); }

    /// The same object, or ids equal ignoring case with the same link type, link target and an
    /// equal target layout (both unset or equal). False for null.
    bool isEqual(const ContentsItem* other) const;

private:
    common::String mId;
    LinkType mLinkType = LinkType::NONE;
    common::String mLinkTarget;
    std::shared_ptr<LayoutConfig> mTargetLayout;
    ContentsItemType mItemType = ContentsItemType::DEFAULT;
    LinkLocation mLinkLocation = LinkLocation::NONE;
    std::shared_ptr<ContentsItems> mSubItems;
    std::shared_ptr<common::Translations> mAudio;
};

} // namespace rizezivor
