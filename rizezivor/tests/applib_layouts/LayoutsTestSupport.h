#pragma once

#include "common/features/Features.h"
#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace rizezivor::layoutstest {

using Ptr = AppLibrary::BookCollectionPtr;

inline std::shared_ptr<AppLibrary> newLibrary() {
    return common::create<AppLibrary>(common::TomewrightProgram::QELMO);
}

/// The layout features, which a new collection has on by default (restricted: off).
inline constexpr const char16_t* kLayoutFeatures[] = {
    u"bc-layout-allow-single-pane",         u"bc-layout-allow-two-pane",
    u"bc-layout-allow-verse-by-verse",      u"bc-layout-selector-single-pane",
    u"bc-layout-selector-two-pane-1",       u"bc-layout-selector-two-pane-2",
    u"bc-layout-selector-verse-by-verse-1", u"bc-layout-selector-verse-by-verse-2",
    u"bc-layout-restricted",
};

/// A collection with the id whose layout features are exactly the named ones, set to "true".
inline Ptr addCollection(AppLibrary& library, const char16_t* id, std::initializer_list<const char16_t*> on = {}) {
    Ptr collection = library.addBookCollection(common::String(id));
    for (const char16_t* name : kLayoutFeatures) collection->getFeatures().removeFeature(common::String(name));
    for (const char16_t* name : on) collection->getFeatures().addOrModify(common::String(name), common::String(u"true"));
    return collection;
}

/// The ids of the collections, "-" for a null entry: readable in a failure message.
inline std::vector<std::string> ids(const AppLibrary::BookCollectionList& list) {
    std::vector<std::string> result;
    for (const auto& collection : list) result.push_back(collection ? collection->getId().toUtf8() : "-");
    return result;
}

inline std::shared_ptr<Book> addBook(const Ptr& collection, const char16_t* bookId) {
    return collection->addBook(common::String(bookId));
}

} // namespace rizezivor::layoutstest
