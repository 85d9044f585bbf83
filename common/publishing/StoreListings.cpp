#include "common/publishing/StoreListings.h"

#include "common/text/Exceptions.h"

namespace common {
namespace {

void checkLanguage(const StoreListing* listing) {
    if (listing == nullptr || listing->getLanguage().isNull()) {
        throw NullPointerException("a store listing needs a language");
    }
}

} // namespace

void StoreListings::add(Ptr listing) {
    checkLanguage(listing.get());
    ObjectList<StoreListing>::add(std::move(listing));
}

void StoreListings::add(int index, Ptr listing) {
    checkLanguage(listing.get());
    ObjectList<StoreListing>::add(index, std::move(listing));
}

std::shared_ptr<StoreListing> StoreListings::findForLanguage(const String& language) const {
    for (const auto& listing : mItems) {
        if (listing->getLanguage() == language) return listing;
    }
    return nullptr;
}

std::shared_ptr<StoreListing> StoreListings::getForLanguage(const String& language) {
    if (auto listing = findForLanguage(language)) return listing;
    return addForLanguage(language);
}

bool StoreListings::hasForLanguage(const String& language) const {
    return findForLanguage(language) != nullptr;
}

std::shared_ptr<StoreListing> StoreListings::addForLanguage(const String& language) {
    auto listing = std::make_shared<StoreListing>(language);
    add(listing);
    return listing;
}

void StoreListings::removeForLanguage(const String& language) {
    if (auto listing = findForLanguage(language)) remove(listing.get());
}

} // namespace common
