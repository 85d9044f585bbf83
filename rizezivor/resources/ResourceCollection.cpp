/*
 * Holds the parts of a resource collection that are made or worked out on demand: features,
 * styles, items and resource type. Setters go through getFeatures, which creates the features with
 * their defaults, while const getters read through featureValue and create nothing. Display modes
 * are kept as text in the features and turned back into values on each read, with a default for
 * text that is not recognised.
 */
#include "rizezivor/resources/ResourceCollection.h"

#include "common/text/StringUtils.h"
#include "rizezivor/resources/AquiferCollections.h"
#include "rizezivor/resources/ResourceItems.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

const String ResourceCollection::CONTENT_STYLE(u".content");
const String ResourceCollection::TITLE_STYLE(u".title");
const String ResourceCollection::BLOCK_DISPLAY_MODE(u"block-display");
const String ResourceCollection::FEATURE_BLOCK_DISPLAY(u"block-display");
const String ResourceCollection::FEATURE_TITLE_DISPLAY(u"title-display");
const String ResourceCollection::FEATURE_TITLE_DISPLAY_CUSTOM(u"title-display-custom");

// This test and those below treat a text of nothing but whitespace as missing, like an empty one.
bool ResourceCollection::hasId() const { return StringUtils::isNotBlank(mId); }
bool ResourceCollection::hasCollectionCode() const { return StringUtils::isNotBlank(mCollectionCode); }
bool ResourceCollection::hasLanguage() const { return StringUtils::isNotBlank(mLanguage); }
bool ResourceCollection::hasTitle() const { return StringUtils::isNotBlank(mTitle); }
bool ResourceCollection::hasCopyright() const { return StringUtils::isNotBlank(mCopyright); }
bool ResourceCollection::hasFilename() const { return StringUtils::isNotBlank(mFilename); }

common::Features& ResourceCollection::getFeatures() {
    if (!mFeatures) {
        // Must be assigned before the defaults are set: both setters call getFeatures again, and
        // with mFeatures still null that would recurse without end.
        mFeatures = std::make_unique<common::Features>();
        setBlockDisplayMode(ResourceBlockDisplayMode::DEFAULT);
        setTitleDisplayType(ResourceTitleDisplayType::REFERENCE);
    }
    return *mFeatures;
}

common::Styles& ResourceCollection::getStyles() {
    if (!mStyles) mStyles = std::make_unique<common::Styles>();
    return *mStyles;
}

// Can be called repeatedly, since styles already present are left alone.
void ResourceCollection::initStyles() {
    common::Styles& styles = getStyles();
    styles.addStyleIfNotAlready(TITLE_STYLE, u"Title", u"font-family:inherit;");
    styles.addStyleIfNotAlready(CONTENT_STYLE, u"Content", u"font-family:inherit;");
}

// Works on mFeatures directly rather than through getFeatures, which is not const and would create
// the defaults as a side effect of reading.
String ResourceCollection::featureValue(const String& name) const {
    if (!mFeatures || !mFeatures->featureExists(name)) return String(u"");
    return mFeatures->getValue(name);
}

ResourceBlockDisplayMode ResourceCollection::getBlockDisplayMode() const {
    // An empty or unknown text matches no mode, so a collection without features reads as DEFAULT,
    // the same value that getFeatures would store.
    return ResourceBlockDisplayMode::fromString(featureValue(FEATURE_BLOCK_DISPLAY))
        .value_or(ResourceBlockDisplayMode::DEFAULT);
}

void ResourceCollection::setBlockDisplayMode(std::optional<ResourceBlockDisplayMode> mode) {
    getFeatures().setValue(FEATURE_BLOCK_DISPLAY, mode.value_or(ResourceBlockDisplayMode::DEFAULT).getText());
}

ResourceTitleDisplayType ResourceCollection::getTitleDisplayType() const {
    return ResourceTitleDisplayType::fromString(featureValue(FEATURE_TITLE_DISPLAY))
        .value_or(ResourceTitleDisplayType::REFERENCE);
}

void ResourceCollection::setTitleDisplayType(std::optional<ResourceTitleDisplayType> type) {
    getFeatures().setValue(FEATURE_TITLE_DISPLAY, type.value_or(ResourceTitleDisplayType::REFERENCE).getText());
}

String ResourceCollection::getTitleDisplayCustom() const { return featureValue(FEATURE_TITLE_DISPLAY_CUSTOM); }

void ResourceCollection::setTitleDisplayCustom(const String& text) {
    getFeatures().setValue(FEATURE_TITLE_DISPLAY_CUSTOM, text);
}

ResourceType ResourceCollection::getResourceType() const {
    // Set the collection code before the first call: the result is cached in a mutable member, and
    // setCollectionCode does not reset it.
    if (!mResourceType) mResourceType = AquiferCollections::getCollectionResourceType(mCollectionCode);
    return *mResourceType;
}

ResourceItems& ResourceCollection::getResourceItems() {
    if (!mResourceItems) mResourceItems = std::make_shared<ResourceItems>(mId);
    return *mResourceItems;
}

std::int32_t ResourceCollection::getItemCount() const {
    // Once the list exists its size wins, even when empty: with a stored count of 40, a first
    // getResourceItems call changes the answer from 40 to 0 until items are added.
    return mResourceItems ? mResourceItems->size() : mItemCount;
}

} // namespace rizezivor
