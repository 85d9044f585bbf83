#include "rizezivor/resources/ResourceCollection.h"

#include "common/text/StringUtils.h"

#include <array>
#include <utility>

namespace rizezivor {

using common::String;
using common::StringUtils;

const String ResourceCollection::FEATURE_BLOCK_DISPLAY(u"block-display");
const String ResourceCollection::FEATURE_TITLE_DISPLAY(u"title-display");

bool ResourceCollection::hasCollectionCode() const { return StringUtils::isNotBlank(mCollectionCode); }
bool ResourceCollection::hasLanguage() const { return StringUtils::isNotBlank(mLanguage); }
bool ResourceCollection::hasTitle() const { return StringUtils::isNotBlank(mTitle); }
bool ResourceCollection::hasFilename() const { return StringUtils::isNotBlank(mFilename); }

common::Features& ResourceCollection::getFeatures() {
    if (!mFeatures) {
        mFeatures = std::make_unique<common::Features>();
        mFeatures->add(FEATURE_BLOCK_DISPLAY, String(u"default"));
        mFeatures->add(FEATURE_TITLE_DISPLAY, String(u"reference"));
    }
    return *mFeatures;
}

common::Styles& ResourceCollection::getStyles() {
    if (!mStyles) mStyles = std::make_unique<common::Styles>();
    return *mStyles;
}

std::optional<ResourceType> ResourceCollection::getResourceType() const {
    // The known online collections, by their codes.
    static const std::array<std::pair<std::u16string_view, ResourceType>, 6> known = {{
        {u"BiblicaStudyNotes", ResourceType::STUDY_NOTES},
        {u"BiblicaStudyNotesKeyTerms", ResourceType::DICTIONARY},
        {u"AquiferOpenStudyNotes", ResourceType::STUDY_NOTES},
        {u"KAVOpenTranslatorsNotes", ResourceType::STUDY_NOTES},
        {u"UWTranslationNotes", ResourceType::STUDY_NOTES},
        {u"TyndaleStudyNotes", ResourceType::STUDY_NOTES},
    }};
    if (!hasCollectionCode()) return ResourceType::CUSTOM;
    for (const auto& [code, type] : known) {
        if (mCollectionCode.view() == code) return type;
    }
    return std::nullopt;
}

} // namespace rizezivor
