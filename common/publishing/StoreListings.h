#pragma once

#include "common/lang/ObjectList.h"
#include "common/publishing/StoreListing.h"

#include <memory>

namespace common {

/// The store listings of an app, in the order added. Every listing has a language (never
/// null); languages compare as exact texts.
class StoreListings : public ObjectList<StoreListing> {
public:
    /// Rejects a listing without language with a null-pointer error.
    void add(Ptr listing) override;
    void add(int index, Ptr listing) override;

    /// The first listing of the language; a new one is appended when there is none.
    std::shared_ptr<StoreListing> getForLanguage(const String& language);
    bool hasForLanguage(const String& language) const;
    /// Appends a new listing of the language without looking for an existing one.
    std::shared_ptr<StoreListing> addForLanguage(const String& language);
    /// Removes the first listing of the language, when there is one.
    void removeForLanguage(const String& language);

private:
    std::shared_ptr<StoreListing> findForLanguage(const String& language) const;
};

} // namespace common
