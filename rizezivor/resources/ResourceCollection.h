#pragma once

#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/resources/ResourceType.h"

#include <memory>
#include <optional>

namespace rizezivor {

class ResourceItems;

/// A collection of texts shown beside the scripture text (study notes, a dictionary, ...),
/// as the app definition lists it: id, collection code, language, title, file name, its
/// display features and its styles.
class ResourceCollection {
public:
    static const common::String FEATURE_BLOCK_DISPLAY;
    static const common::String FEATURE_TITLE_DISPLAY;

    explicit ResourceCollection(const common::String& id) : mId(id) {}
    ResourceCollection(const ResourceCollection&) = delete;
    ResourceCollection& operator=(const ResourceCollection&) = delete;

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    const common::String& getCollectionCode() const noexcept { return mCollectionCode; }
    void setCollectionCode(const common::String& code) { mCollectionCode = code; }
    bool hasCollectionCode() const;
    const common::String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const common::String& language) { mLanguage = language; }
    bool hasLanguage() const;
    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = title; }
    bool hasTitle() const;
    const common::String& getFilename() const noexcept { return mFilename; }
    void setFilename(const common::String& filename) { mFilename = filename; }
    bool hasFilename() const;

    /// Made on first use with the default block display mode and title display type.
    common::Features& getFeatures();
    /// Made empty on first use.
    common::Styles& getStyles();
    /// Null when the collection has no features or styles yet (so that a test makes none).
    const common::Features* findFeatures() const noexcept { return mFeatures.get(); }
    const common::Styles* findStyles() const noexcept { return mStyles.get(); }

    /// From the collection code: the type of a known online collection, CUSTOM for a
    /// collection without a code, none for an unknown code.
    std::optional<ResourceType> getResourceType() const;
    /// The items, made empty for the collection's current id on first use.
    ResourceItems& getResourceItems();

private:
    common::String mId;
    common::String mCollectionCode;
    common::String mLanguage;
    common::String mTitle;
    common::String mFilename;
    std::unique_ptr<common::Features> mFeatures;
    std::unique_ptr<common::Styles> mStyles;
    std::shared_ptr<ResourceItems> mResourceItems;
};

} // namespace rizezivor
