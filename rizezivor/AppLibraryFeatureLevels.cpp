#include "rizezivor/AppLibrary.h"

#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

common::String AppLibrary::getFeatureValue(const std::shared_ptr<BookCollection>& collection,
                                           const std::shared_ptr<Book>& book, const common::String& name) {
    if (book && book->getFeatures().featureExists(name)) return book->getFeatures().getValue(name);
    if (collection && collection->getFeatures().featureExists(name)) return collection->getFeatures().getValue(name);
    return getConfig().getFeatures().getValue(name);
}

} // namespace rizezivor
