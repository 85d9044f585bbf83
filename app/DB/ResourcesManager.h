#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class Links;
}

namespace app {

/// The resource items of a publication, which its pages link to with "r-" codes: each item's
/// page and the links that page refers to. No publication here has a resources database, so
/// every id answers an empty page. Main thread only.
class ResourcesManager {
public:
    struct ResourcePage {
        common::String html{u""};
        std::shared_ptr<rizezivor::Links> links;
    };

    virtual ~ResourcesManager() = default;
    /// The page of the item with that id; an empty HTML text when no item has it.
    virtual ResourcePage onResourceLinkPressed(const common::String& resourceId);
};

}  // namespace app
