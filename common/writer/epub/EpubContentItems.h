#pragma once

#include "common/lang/ObjectList.h"
#include "common/writer/epub/EpubContentItem.h"

namespace common {

/// The files of an EPUB package, or its spine, in order.
class EpubContentItems : public ObjectList<EpubContentItem> {
public:
    /// The first item whose id equals the id exactly, or null.
    Ptr getItemFromId(const String& id) const {
        for (const Ptr& item : mItems) {
            if (item->getId() == id) return item;
        }
        return nullptr;
    }
};

} // namespace common
