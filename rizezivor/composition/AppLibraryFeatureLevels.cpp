#include "rizezivor/applibrary/AppLibrary.h"

#include "common/config/TranslationMapping.h"
#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultColors.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <algorithm>
#include <unordered_set>

namespace rizezivor {

using common::String;
using common::StringUtils;

// ----- Feature levels -----

FeatureLevel AppLibrary::getFeatureLevel(const BookCollectionPtr& collection, const std::shared_ptr<Book>& book,
                                         const String& name) {
    if (book && book->getFeatures().featureExists(name)) return FeatureLevel::BOOK_LEVEL;
    if (collection && collection->getFeatures().featureExists(name)) return FeatureLevel::BOOK_COLLECTION_LEVEL;
    return FeatureLevel::APP_LEVEL;
}

common::String AppLibrary::getFeatureValue(const std::shared_ptr<BookCollection>& collection,
                                           const std::shared_ptr<Book>& book, const common::String& name) {
    if (book && book->getFeatures().featureExists(name)) return book->getFeatures().getValue(name);
    if (collection && collection->getFeatures().featureExists(name)) return collection->getFeatures().getValue(name);
    return getConfig().getFeatures().getValue(name);
}

void AppLibrary::setFeatureValue(const BookCollectionPtr& collection, const std::shared_ptr<Book>& book,
                                 const FeatureLevel& level, const String& name, const String& value) {
    if (level == FeatureLevel::BOOK_LEVEL) {
        if (book) book->getFeatures().addOrModify(name, value);
        return;
    }
    if (level == FeatureLevel::BOOK_COLLECTION_LEVEL) {
        // With a book, the book only drops its own value so that it follows its collection.
        if (book) {
            book->getFeatures().removeFeature(name);
        } else if (collection) {
            collection->getFeatures().addOrModify(name, value);
        }
        return;
    }
    if (book) {
        book->getFeatures().removeFeature(name);
    } else if (collection) {
        collection->getFeatures().removeFeature(name);
    }
    getConfig().getFeatures().addOrModify(name, value);
}

// ----- Book colours -----

namespace {

common::StringList usedBookSubGroups(const AppLibrary::BookCollections& collections) {
    common::StringList subGroups;
    for (const auto& collection : collections) {
        for (const auto& subGroup : collection->getUsedBookSubGroups()) {
            if (std::find(subGroups.begin(), subGroups.end(), subGroup) == subGroups.end()) subGroups.push_back(subGroup);
        }
    }
    return subGroups;
}

/// The definition's own colour for the theme is missing or blank (a colour of another theme
/// does not count).
bool lacksColorForTheme(const common::ColorDef& colorDef, const String& theme) {
    auto mapping = colorDef.getMapping(theme);
    return !mapping || StringUtils::isBlank(mapping->getColorString());
}

} // namespace

void AppLibrary::updateBookColorDefs() {
    const common::StringList subGroups = usedBookSubGroups(mBookCollections);
    common::ColorDefs& colorDefs = mConfig->getBookColorDefs();
    const String& scheme = mConfig->getColorScheme();
    for (const auto& subGroup : subGroups) {
        // Names are found without regard to case; a new definition goes at the end.
        auto colorDef = colorDefs.getFromName(subGroup);
        if (!colorDef) colorDef = colorDefs.add(subGroup);
        int position = colorDefs.indexOf(colorDef.get());
        for (const auto& theme : mConfig->getColorThemes()) {
            if (lacksColorForTheme(*colorDef, theme->getName())) {
                colorDef->updateColorMapping(theme->getName(),
                                             DefaultColors::getDefaultBookColor(scheme, theme->getName(), position));
            }
        }
    }
    // The publishing tool tidies definitions of sub-groups no longer in use; the app keeps them.
    if (isTomewright() && !subGroups.empty()) {
        colorDefs.removeUnusedColorDefs(std::unordered_set<String>(subGroups.begin(), subGroups.end()));
    }
}

// ----- Book groups -----

namespace {

const String kBookGroupPrefix(u"Book_Group_");

/// The string id of a group: the prefix and the group with every space made "_".
String bookGroupIdForm(const String& group) { return group.replace(u" ", u"_"); }

bool isBuiltInBookGroup(const String& rest) { return rest == u"OT" || rest == u"NT" || rest == u"DC"; }

} // namespace

common::StringList AppLibrary::getUsedBookGroups() const {
    common::StringList groups;
    for (const auto& collection : mBookCollections) collection->addUsedBookGroups(groups);
    return groups;
}

void AppLibrary::updateBookGroupTranslationMappings() {
    common::TranslationMappings& mappings = mConfig->getTranslationMappings();
    const common::StringList groups = getUsedBookGroups();
    std::unordered_set<String> usedIdForms;
    for (const auto& group : groups) {
        String idForm = bookGroupIdForm(group);
        usedIdForms.insert(idForm);
        String id = kBookGroupPrefix + idForm;
        if (!mappings.hasTranslations(id)) mappings.add(id)->addTranslation(String(u"en"), group);
    }
    // Marked first and removed by object, so that a mapping whose id differs only in case from
    // a used one is the one that goes.
    std::vector<const common::TranslationMapping*> marked;
    for (const auto& mapping : mappings) {
        const String& id = mapping->getId();
        if (id.isNull() || !id.startsWith(kBookGroupPrefix.view())) continue;
        String rest = id.substring(kBookGroupPrefix.length());
        if (!isBuiltInBookGroup(rest) && usedIdForms.count(rest) == 0) marked.push_back(mapping.get());
    }
    for (const auto* mapping : marked) mappings.remove(mapping);
}

} // namespace rizezivor
