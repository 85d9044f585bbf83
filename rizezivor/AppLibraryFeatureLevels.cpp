/*
 * Resolves settings that can be given at several levels and fills in missing book colours. A
 * feature is looked up from the most specific level to the most general: book, collection, then
 * app configuration. The colour update gathers the sub-groups in use across the collections, then
 * completes each one's definition for every configured theme.
 */
#include "rizezivor/AppLibrary.h"
#include <algorithm>
#include "rizezivor/config/DefaultColors.h"
#include "common/text/StringUtils.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorDef.h"

#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

common::String AppLibrary::getFeatureValue(const std::shared_ptr<BookCollection>& collection,
                                           const std::shared_ptr<Book>& book, const common::String& name) {
    // Existence decides, not content: a book holding the name with "" hides a collection's "yes".
    // A null book or collection is skipped.
    if (book && book->getFeatures().featureExists(name)) return book->getFeatures().getValue(name);
    if (collection && collection->getFeatures().featureExists(name)) return collection->getFeatures().getValue(name);
    return getConfig().getFeatures().getValue(name);
}

using common::String;
using common::StringUtils;

void AppLibrary::updateBookColorDefs() {
    common::StringList subGroups;
    for (const auto& collection : mBookCollections) {
        for (const auto& subGroup : collection->getUsedBookSubGroups()) {
            // Keeps each sub-group once, in the order first met, which is also the order in which
            // missing definitions are added below.
            if (std::find(subGroups.begin(), subGroups.end(), subGroup) == subGroups.end()) subGroups.push_back(subGroup);
        }
    }
    common::ColorDefs& colorDefs = mConfig->getBookColorDefs();
    const String& scheme = mConfig->getColorScheme();
    for (const auto& subGroup : subGroups) {
        auto colorDef = colorDefs.getFromName(subGroup);
        // The definition must be added before its index is asked for, because that position
        // selects the default colour.
        if (!colorDef) colorDef = colorDefs.add(subGroup);
        int position = colorDefs.indexOf(colorDef.get());
        for (const auto& theme : mConfig->getColorThemes()) {
            // Only blank colours are filled, so one already set for a theme survives repeated
            // calls.
            if (StringUtils::isBlank(colorDef->getColorString(theme->getName()))) {
                colorDef->updateColorMapping(theme->getName(),
                                             DefaultColors::getDefaultBookColor(scheme, theme->getName(), position));
            }
        }
    }
}

} // namespace rizezivor
