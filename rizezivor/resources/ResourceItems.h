#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/resources/ResourceItem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rizezivor {

/// The items of one resource collection, with look-ups by id and by reference id.
/// Items are shared with the collection's own list.
class ResourceItems : public common::ObjectList<ResourceItem> {
public:
    explicit ResourceItems(const common::String& resourceCollectionId);

    const common::String& getResourceCollectionId() const noexcept { return mResourceCollectionId; }
    /// Appends the item and files it under its id (0 included) and, when it has one, its
    /// reference id; a later item of the same id takes the look-up. Always true.
    bool addItem(std::shared_ptr<ResourceItem> item);
    /// Sets the item's reference id from the text and files it under the result, 0 included.
    void setReferenceId(const std::shared_ptr<ResourceItem>& item, const common::String& referenceId);
    void add(Ptr item) override { addItem(std::move(item)); }
    using common::ObjectList<ResourceItem>::add;
    std::shared_ptr<ResourceItem> getFromId(std::int32_t id) const;
    std::shared_ptr<ResourceItem> getFromReferenceId(std::int32_t referenceId) const;
    void clear() override;
    Ptr removeAt(int index) override;

    /// The items whose reference names the book and contains the chapter, in list order. The
    /// items are put in buckets by book and chapter on the first call after the list changed
    /// (references are read then: set them before asking). A reference spanning more than
    /// kMaxChapterSpan chapters is filed under its first kMaxChapterSpan + 1 only.
    const std::vector<Ptr>& getItemsForChapter(const common::String& bookId, std::int32_t chapter) const;
    /// The first item whose reference ends at the verse; null when none. Bucketed once per change.
    Ptr getFirstItemEndingAtVerse(std::int32_t verse) const;

    static constexpr std::int32_t kMaxChapterSpan = 200;

private:
    /// Forgets the buckets; they are made again when next asked for.
    void changed() noexcept;
    /// Drops the removed item's look-up entries; an entry passes to the last item still
    /// listed under the same id, so that a surviving duplicate stays found.
    void forget(const ResourceItem& item);

    common::String mResourceCollectionId;
    std::unordered_map<std::int32_t, Ptr> mLookupId;
    std::unordered_map<std::int32_t, Ptr> mLookupReferenceId;
    /// Book id, then chapter, to the items there; made on demand.
    mutable std::unordered_map<common::String, std::unordered_map<std::int32_t, std::vector<Ptr>>> mByChapter;
    mutable bool mChaptersBucketed = false;
    mutable std::unordered_map<std::int32_t, Ptr> mByEndVerse;
    mutable bool mEndVersesBucketed = false;
};

} // namespace rizezivor
