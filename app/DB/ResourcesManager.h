#pragma once

#include "common/text/String.h"
#include "ios/ResourceCallback.h"

#include <cstdint>
#include <memory>

namespace rizezivor {
class Links;
}

namespace app {

class DBManagerDelegate;

/// The app's loader of resource items, one per application context: the platform factory
/// calls it for every chapter it makes sure is loaded (on the main thread), and the pages ask
/// it for the page of a tapped resource link. The items come from the publication's database.
class ResourcesManager : public ios::ResourceCallback {
public:
    /// The page of one resource item and the links the page writer found in it.
    struct LinkPage {
        common::String html{u""};
        std::shared_ptr<rizezivor::Links> links;
    };

    ResourcesManager() = default;

    /// Refills the chapter's resource items: one list for each displayed collection of the
    /// book collection's resource settings that has items for the chapter, in the settings'
    /// order. Nothing without collection, book or chapter.
    void loadResourcesForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                 const std::shared_ptr<rizezivor::Book>& book,
                                 const std::shared_ptr<rizezivor::Chapter>& chapter) override;
    /// The page of the item with that id, written by the context's page writer; an empty page
    /// and empty links when there is no such item.
    LinkPage onResourceLinkPressed(std::int64_t resourceId);

    /// A replacement for the database manager (tests); none: the shared DBManager.
    void setTestDb(std::shared_ptr<DBManagerDelegate> db) { mTestDb = std::move(db); }

private:
    DBManagerDelegate& localDb() const;

    std::shared_ptr<DBManagerDelegate> mTestDb;
};

}  // namespace app
