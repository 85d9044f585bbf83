// The library's assistant, resource and YouVersion settings, and the operations that complete
// the library after an app definition has been read.
#include "rizezivor/AppLibrary.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/text/StringUtils.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultColors.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"

#include <algorithm>
#include <cstdio>

namespace rizezivor {

using common::String;
using common::StringUtils;

Assistant& AppLibrary::getAssistant() { return *getAssistantPtr(); }

// The assistant is made on the first request and kept, so later calls return the same object.
// Callers that must hold on to it can copy the shared pointer; getAssistant gives only a
// reference.
const std::shared_ptr<Assistant>& AppLibrary::getAssistantPtr() {
    if (!mAssistant) mAssistant = std::make_shared<Assistant>();
    return mAssistant;
}

// Asking for the collections creates them, so the pointer is set from then on. Code that only
// wants to know whether there are some uses hasResourceCollections, which creates nothing.
ResourceCollections& AppLibrary::getResourceCollections() {
    if (!mResourceCollections) mResourceCollections = std::make_unique<ResourceCollections>();
    return *mResourceCollections;
}

bool AppLibrary::hasResourceCollections() const {
    return mResourceCollections && !mResourceCollections->isEmpty();
}

YouVersionConfig& AppLibrary::getYouVersionConfig() {
    if (!mYouVersionConfig) mYouVersionConfig = std::make_unique<YouVersionConfig>();
    return *mYouVersionConfig;
}

// Letter case is ignored, so an id that differs from a new one only in case also blocks it.
bool AppLibrary::isBookCollectionIdUsed(const String& id) const {
    return std::any_of(mBookCollections.begin(), mBookCollections.end(), [&id](const BookCollectionPtr& collection) {
        return collection->getId().equalsIgnoreCase(id);
    });
}

void AppLibrary::ensureBookCollectionsHaveUniqueIds() {
    int counter = 0;
    for (const auto& collection : mBookCollections) {
        ++counter;
        if (collection->hasId()) continue;
        auto idFor = [](int number) {
            char digits[16];
            // Two digits are the least, not the most: 7 becomes "07" and 123 stays "123". The
            // buffer has room for the longest int with its sign and end mark.
            std::snprintf(digits, sizeof digits, "%02d", number);
            return BC_ID_PREFIX + String::fromUtf8(digits);
        };
        while (isBookCollectionIdUsed(idFor(counter))) ++counter;
        collection->setId(idFor(counter));
        // The lookup is built again on its next use.
        mBookCollectionsLookup.clear();
    }
}

// Run this after the resource collections have been read, since their study note ids are handed to
// each book collection's configuration. Without resource collections the configurations are
// cleared, so no ids from before stay behind.
void AppLibrary::updateResourceCollectionConfig() {
    if (hasResourceCollections()) {
        common::StringList ids = mResourceCollections->getResourceCollectionIds(ResourceType::STUDY_NOTES);
        for (const auto& collection : mBookCollections) collection->getResourceConfig().updateResourceIds(ids);
    } else {
        for (const auto& collection : mBookCollections) collection->getResourceConfig().clear();
    }
}

// Gives each book sub-group in use a colour definition with a colour for every theme. The
// sub-groups are gathered once each, in the order the collections name them, and missing
// definitions are added in that order. mConfig must be set before the call.
void AppLibrary::updateBookColorDefs() {
    common::StringList subGroups;
    for (const auto& collection : mBookCollections) {
        for (const auto& subGroup : collection->getUsedBookSubGroups()) {
            if (std::find(subGroups.begin(), subGroups.end(), subGroup) == subGroups.end()) subGroups.push_back(subGroup);
        }
    }
    common::ColorDefs& colorDefs = mConfig->getBookColorDefs();
    const String& scheme = mConfig->getColorScheme();
    for (const auto& subGroup : subGroups) {
        auto colorDef = colorDefs.getFromName(subGroup);
        if (!colorDef) colorDef = colorDefs.add(subGroup);
        // The position is taken after a missing definition was added, because it chooses the
        // default colour.
        int position = colorDefs.indexOf(colorDef.get());
        for (const auto& theme : mConfig->getColorThemes()) {
            // Only blank colours are filled, so those the app definition sets are kept and a
            // second run leaves filled themes alone.
            if (StringUtils::isBlank(colorDef->getColorString(theme->getName()))) {
                colorDef->updateColorMapping(theme->getName(),
                                             DefaultColors::getDefaultBookColor(scheme, theme->getName(), position));
            }
        }
    }
}

bool AppLibrary::hasOnlyPetalPlayerBooks() const {
    for (const auto& collection : mBookCollections) {
        for (const auto& book : collection->getBooks()) {
            if (!book->isUsingPetalPlayer()) return false;
        }
    }
    return true;
}

AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionFromAbbrevOrName(const String& text) const {
    auto hasText = [&text](const common::Translations& texts) {
        // Entries with null text are skipped, and the comparison is exact, unlike the one for ids.
        return std::any_of(texts.begin(), texts.end(),
                           [&text](const auto& entry) { return !entry->getText().isNull() && entry->getText() == text; });
    };
    for (const auto& collection : mBookCollections) {
        if (hasText(collection->getAbbrev())) return collection;
    }
    for (const auto& collection : mBookCollections) {
        if (hasText(collection->getName())) return collection;
    }
    return nullptr;
}

} // namespace rizezivor
