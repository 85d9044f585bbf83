#pragma once

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/contents/ContentsItemFormattingType.h"
#include "rizezivor/contents/ContentsItemLayoutType.h"
#include "rizezivor/contents/ContentsItemType.h"
#include "rizezivor/contents/LinkLocation.h"
#include "rizezivor/contents/LinkType.h"

#include <memory>
#include <vector>

namespace common {
class ColorDef;
}

namespace rizezivor {

class ContentsItems;
class LayoutConfig;
class Reference;

/// One entry of the contents menu: its id (unique within the list that holds it), its kind,
/// its title, subtitle and audio per language, its image, its link (the link type, the target
/// text, a screen id or a reference text, and for a reference link the layout to show it in)
/// and its display settings (features). Features and sub-items are made on first use.
class ContentsItem {
public:
    static const common::String FEATURE_IMAGE_WIDTH;
    static const common::String FEATURE_LAYOUT_TYPE;
    static const common::String FEATURE_VISIBLE_ITEMS;
    static const common::String FEATURE_BACKGROUND;
    static const common::String FEATURE_MAX_ITEMS;
    static const common::String FEATURE_SHOW_REFERENCE;
    static const common::String FEATURE_INTERFACE_LANGUAGES;
    static const common::String FEATURE_PADDING;
    static const common::String FEATURE_PADDING_TOP;
    static const common::String FEATURE_PADDING_LEFT;
    static const common::String FEATURE_PADDING_BOTTOM;
    static const common::String FEATURE_PADDING_RIGHT;

    explicit ContentsItem(const common::String& id);
    /// A new item with the other's id and a copy of everything else (copyFrom).
    ContentsItem(const ContentsItem& other);
    ContentsItem& operator=(const ContentsItem&) = delete;

    /// Takes the other's fields: texts and features copied, the target layout shared, the
    /// sub-items copied deeply. Nothing for null.
    void copyFrom(const ContentsItem* other);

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
    bool isHeading() const noexcept { return mItemType.isHeading(); }

    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    /// True when the title has an entry (a blank text counts).
    bool hasTitle() const noexcept { return !mTitle.isEmpty(); }
    common::Translations& getSubtitle() noexcept { return mSubtitle; }
    const common::Translations& getSubtitle() const noexcept { return mSubtitle; }
    /// True when some subtitle text is not blank.
    bool hasSubtitle() const { return mSubtitle.hasText(); }
    bool hasTitleOrSubtitle() const { return hasTitle() || hasSubtitle(); }
    /// True when the item has an audio entry.
    bool hasAudio() const noexcept { return mAudio && !mAudio->isEmpty(); }

    /// Null until set.
    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    void setImageFilename(const common::String& filename) { mImageFilename = filename; }
    bool hasImage() const;

    /// The display settings, made empty on first use.
    common::Features& getFeatures();
    /// True when the features exist and are not empty; never makes them.
    bool hasFeatures() const noexcept { return mFeatures && !mFeatures->isEmpty(); }

    /// "layout" as a layout; IMAGE_LEFT_TEXT_RIGHT when absent or unknown.
    ContentsItemLayoutType getLayoutType();
    void setLayoutType(const ContentsItemLayoutType& type);
    /// "background" as a formatting type; DEFAULT when absent or unknown.
    ContentsItemFormattingType getBackgroundType();
    void setBackgroundType(const ContentsItemFormattingType& type);
    /// "padding" as a formatting type; DEFAULT when absent or unknown.
    ContentsItemFormattingType getPaddingType();
    void setPaddingType(const ContentsItemFormattingType& type);
    /// The padding features' integers; 0 when absent or not a number.
    int getPaddingTop() { return integerFeature(FEATURE_PADDING_TOP, 0); }
    int getPaddingLeft() { return integerFeature(FEATURE_PADDING_LEFT, 0); }
    int getPaddingBottom() { return integerFeature(FEATURE_PADDING_BOTTOM, 0); }
    int getPaddingRight() { return integerFeature(FEATURE_PADDING_RIGHT, 0); }
    void setPaddingTop(int value) { getFeatures().setIntegerValue(FEATURE_PADDING_TOP, value); }
    void setPaddingLeft(int value) { getFeatures().setIntegerValue(FEATURE_PADDING_LEFT, value); }
    void setPaddingBottom(int value) { getFeatures().setIntegerValue(FEATURE_PADDING_BOTTOM, value); }
    void setPaddingRight(int value) { getFeatures().setIntegerValue(FEATURE_PADDING_RIGHT, value); }
    /// An integer feature: the default when absent, 0 when present but not a whole number.
    int integerFeature(const common::String& name, int defaultValue);

    /// A colour definition holding, for each theme of the default one, the item's
    /// "background-<theme>" colour when set, else the default's colour.
    common::ColorDef getCustomBackgroundColor(const common::ColorDef& defaultColor);
    void setCustomBackgroundColor(const common::ColorDef& color);

    /// The codes of "interface-languages", trimmed, blanks left out; empty when absent.
    std::vector<common::String> getInterfaceLanguageCodes();
    /// An empty list hides the item for every language.
    void setInterfaceLanguageCodes(const std::vector<common::String>& codes);
    bool isShownForAllInterfaceLanguages();
    void setShownForAllInterfaceLanguages();
    /// True for every language without the feature; else for the listed ones (case ignored).
    bool isShownForInterfaceLanguage(const common::String& language);

    const LinkLocation& getLinkLocation() const noexcept { return mLinkLocation; }
    /// True when the location is not NONE.
    bool hasLinkLocation() const noexcept { return !(mLinkLocation == LinkLocation::NONE); }
    /// Any location but NONE first makes the item a LINK_TO_OTHER link.
    void setLinkLocation(const LinkLocation& location) noexcept;

    /// The sub-items of a carousel or grid, created empty on first use.
    ContentsItems& getSubItems();
    /// True when the sub-items exist and are not empty; never creates them.
    bool hasSubItems() const noexcept;
    void setSubItems(std::shared_ptr<ContentsItems> subItems) { mSubItems = std::move(subItems); }
    /// Appends to the sub-items with the list's id rule.
    void addSubItem(std::shared_ptr<ContentsItem> item);

    /// The item's audio file names by language; null when the item has none.
    const std::shared_ptr<common::Translations>& getAudio() const noexcept { return mAudio; }
    void setAudio(std::shared_ptr<common::Translations> audio) { mAudio = std::move(audio); }

    /// The same object, or every field equal: ids ignoring case, type, texts, image, link,
    /// target layout (both unset or equal), features and sub-items. Features or sub-items never
    /// made count as equal to empty ones, so that reading a setting never changes equality.
    /// False for null.
    bool isEqual(const ContentsItem* other) const;

private:
    common::String mId;
    common::Translations mTitle;
    common::Translations mSubtitle;
    common::String mImageFilename;
    std::shared_ptr<common::Features> mFeatures;
    LinkType mLinkType = LinkType::NONE;
    common::String mLinkTarget;
    std::shared_ptr<LayoutConfig> mTargetLayout;
    ContentsItemType mItemType = ContentsItemType::DEFAULT;
    LinkLocation mLinkLocation = LinkLocation::NONE;
    std::shared_ptr<ContentsItems> mSubItems;
    std::shared_ptr<common::Translations> mAudio;
};

} // namespace rizezivor
