#pragma once

#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/resources/ResourceBlockDisplayMode.h"
#include "rizezivor/resources/ResourceTitleDisplayType.h"
#include "rizezivor/resources/ResourceType.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {

class ResourceItems;

/// A collection of texts shown beside the scripture text (study notes, a dictionary, ...),
/// as the app definition lists it: id, collection code, language, title, copyright, file name,
/// its display features and its styles.
class ResourceCollection {
public:
    static const common::String CONTENT_STYLE;
    static const common::String TITLE_STYLE;
    static const common::String BLOCK_DISPLAY_MODE;
    static const common::String FEATURE_BLOCK_DISPLAY;
    static const common::String FEATURE_TITLE_DISPLAY;
    static const common::String FEATURE_TITLE_DISPLAY_CUSTOM;

    ResourceCollection() = default;
    explicit ResourceCollection(const common::String& id) : mId(id) {}
    ResourceCollection(const ResourceCollection&) = delete;
    ResourceCollection& operator=(const ResourceCollection&) = delete;

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    bool hasId() const;
    const common::String& getCollectionCode() const noexcept { return mCollectionCode; }
    void setCollectionCode(const common::String& code) { mCollectionCode = code; }
    bool hasCollectionCode() const;
    const common::String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const common::String& language) { mLanguage = language; }
    bool hasLanguage() const;
    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = title; }
    bool hasTitle() const;
    const common::String& getCopyright() const noexcept { return mCopyright; }
    void setCopyright(const common::String& copyright) { mCopyright = copyright; }
    bool hasCopyright() const;
    const common::String& getFilename() const noexcept { return mFilename; }
    void setFilename(const common::String& filename) { mFilename = filename; }
    bool hasFilename() const;

    /// Made on first use with the default block display mode and title display type.
    common::Features& getFeatures();
    /// Made empty on first use.
    common::Styles& getStyles();
    /// Adds the ".title" and ".content" styles unless the collection has them already.
    void initStyles();
    /// Null when the collection has no features or styles yet (so that a test makes none).
    const common::Features* findFeatures() const noexcept { return mFeatures.get(); }
    const common::Styles* findStyles() const noexcept { return mStyles.get(); }

    /// The "block-display" feature; DEFAULT when missing or not a mode's exact text.
    ResourceBlockDisplayMode getBlockDisplayMode() const;
    /// A null mode counts as DEFAULT.
    void setBlockDisplayMode(std::optional<ResourceBlockDisplayMode> mode);
    /// The "title-display" feature; REFERENCE when missing or not a type's exact text.
    ResourceTitleDisplayType getTitleDisplayType() const;
    /// A null type counts as REFERENCE.
    void setTitleDisplayType(std::optional<ResourceTitleDisplayType> type);
    /// The "title-display-custom" feature; empty when missing.
    common::String getTitleDisplayCustom() const;
    void setTitleDisplayCustom(const common::String& text);

    /// The type of the collection code in the table of known collections (CUSTOM for an
    /// unknown or missing code), found on first request and kept.
    ResourceType getResourceType() const;
    bool hasResourceType() const { return true; }
    /// The items, made empty for the collection's current id on first use.
    ResourceItems& getResourceItems();
    bool hasResourceItems() const noexcept { return mResourceItems != nullptr; }
    /// The size of the item list once made, else the stored count.
    std::int32_t getItemCount() const;
    void setItemCount(std::int32_t count) noexcept { mItemCount = count; }

private:
    /// The feature's value, empty when the collection has no such feature (none are made).
    common::String featureValue(const common::String& name) const;

    common::String mId;
    mutable std::optional<ResourceType> mResourceType;
    common::String mCollectionCode;
    common::String mLanguage;
    common::String mTitle;
    common::String mCopyright;
    common::String mFilename;
    std::shared_ptr<ResourceItems> mResourceItems;
    std::unique_ptr<common::Features> mFeatures;
    std::unique_ptr<common::Styles> mStyles;
    std::int32_t mItemCount = 0;
};

} // namespace rizezivor
