#pragma once

#include "common/text/String.h"
#include "common/writer/epub/EpubContentItems.h"

#include <memory>

namespace common {

/// What is read from an EPUB package document: the title, the manifest items and the spine.
/// Spine entries are the manifest items themselves, not copies.
class EpubContent {
public:
    EpubContent() = default;

    const String& getTitle() const { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    const String& getContentFilename() const { return mContentFilename; }
    void setContentFilename(const String& filename) { mContentFilename = filename; }

    EpubContentItems& getContentItems() { return mContentItems; }
    const EpubContentItems& getContentItems() const { return mContentItems; }
    EpubContentItems& getSpineItems() { return mSpineItems; }
    const EpubContentItems& getSpineItems() const { return mSpineItems; }
    bool hasSpineItems() const { return !mSpineItems.isEmpty(); }

    /// The first manifest item whose id equals the id exactly, or null.
    std::shared_ptr<EpubContentItem> getContentItem(const String& id) const { return mContentItems.getItemFromId(id); }

private:
    String mTitle{u""};
    String mContentFilename{u""};
    EpubContentItems mContentItems;
    EpubContentItems mSpineItems;
};

} // namespace common
