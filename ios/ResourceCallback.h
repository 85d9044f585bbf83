#pragma once

#include <memory>

namespace rizezivor {
class Book;
class BookCollection;
class Chapter;
} // namespace rizezivor

namespace ios {

/// How the platform factory asks the app to load the resource items of a chapter it has
/// just loaded; the app's resources manager implements it.
class ResourceCallback {
public:
    virtual ~ResourceCallback() = default;
    virtual void loadResourcesForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                         const std::shared_ptr<rizezivor::Book>& book,
                                         const std::shared_ptr<rizezivor::Chapter>& chapter) = 0;
};

} // namespace ios
